/*
 * Gives each object a process-wide unique id and a shared life token that destruction clears.
 */
#include "platform/engine/object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object()
    : life_(std::make_shared<detail::LifeToken>()), instanceId_(nextInstanceId.fetch_add(1)) {}

Object::~Object() {
  life_->alive = false;
}

}  // namespace platform
