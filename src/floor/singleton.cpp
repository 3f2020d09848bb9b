/*
 * Names the object made for a missing singleton: the registered component name, else the C++ class
 * name without its namespace.
 */
#include "floor/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

namespace floor_detail {

std::string InstanceObjectName(const std::type_info& type) {
  if (const auto* entry = platform::ComponentRegistry::Global().Find(std::type_index(type)))
    return entry->name;
  int status = 0;
  // __cxa_demangle returns malloc memory, so std::free must release it; on failure the mangled
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Keep the last name of a qualified one ("ns::Type" -> "Type").
  if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace floor_detail
