// TypeCast gives what dynamic_cast gives, also when asked again (the kept answer) and when more
// types are asked about than it keeps.
#include "platform/engine/type_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace platform;

namespace {

struct Base {
  virtual ~Base() = default;
  int base = 0;
};
// A second base that is not a Base, as an event handler interface is for a component: a T part
// that is not at the start of the object.
struct Handler {
  virtual ~Handler() = default;
  int handled = 0;
};
struct Left : Base {
  int left = 0;
};
struct Both : Left, Handler {
  int both = 0;
};
struct Other : Base {};
template <int N>
struct Numbered : Base {
  int number = N;
};

template <class T>
void ExpectSameAsDynamicCast(Base* p) {
  EXPECT_EQ(TypeCast<T>(p), dynamic_cast<T*>(p));
}

void ExpectAllCasts(Base* p) {
  ExpectSameAsDynamicCast<Left>(p);
  ExpectSameAsDynamicCast<Handler>(p);
  ExpectSameAsDynamicCast<Both>(p);
  ExpectSameAsDynamicCast<Other>(p);
  ExpectSameAsDynamicCast<Numbered<3>>(p);
}

template <int... N>
void AddNumbered(std::vector<std::unique_ptr<Base>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Numbered<N>>()), ...);
}

TEST(TypeCast, AgreesWithDynamicCastForEveryTypeAskedAgainAndAfterEviction) {
  std::vector<std::unique_ptr<Base>> objects;
  objects.push_back(std::make_unique<Base>());
  objects.push_back(std::make_unique<Left>());
  objects.push_back(std::make_unique<Both>());
  objects.push_back(std::make_unique<Both>());  // a second object of a type already seen
  objects.push_back(std::make_unique<Other>());
  // More dynamic types than the table has room for, so answers are replaced and found again.
  AddNumbered(objects, std::make_integer_sequence<int, 40>{});
  for (int round = 0; round < 3; ++round)
    for (const auto& o : objects) {
      const Base& object = *o;
      SCOPED_TRACE(typeid(object).name());
      ExpectAllCasts(o.get());
    }
  // The handler part of a Both is not at its start: the kept step lands on it.
  Both& both = static_cast<Both&>(*objects[2]);
  EXPECT_EQ(TypeCast<Handler>(objects[2].get()), static_cast<Handler*>(&both));
  EXPECT_NE(static_cast<void*>(TypeCast<Handler>(objects[2].get())),
            static_cast<void*>(objects[2].get()));
  EXPECT_EQ(TypeCast<Left>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
