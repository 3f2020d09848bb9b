/*
 * Checks the int and float overloads of Range and the effect of seeding. The int overload leaves
 * out its upper bound while the float one may return either end, so their assertions differ. The
 * tests use fixed seeds, so a failing sequence can be repeated.
 */
#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(Random, IntegerRangeExcludesMaxAndReachesEveryValue) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(0, 6);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 6);
    seen.insert(value);
  }
  // Over 2000 draws from six values, a missing one points to a range that cannot reach it, not to
  // bad luck.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(Random, EmptyAndExtremeIntegerRanges) {
  Random random(1);
  EXPECT_EQ(random.Range(0, 1), 0);  // one candidate
  EXPECT_EQ(random.Range(5, 5), 5);  // empty range gives min
  EXPECT_EQ(random.Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    // The width of this range is 4294967295, which does not fit an int.
    const int value = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(value, INT_MAX);
    const int negative = random.Range(-3, -1);
    EXPECT_TRUE(negative == -3 || negative == -2);
  }
}

TEST(Random, FloatRangeStaysInsideBothEndsInEitherOrder) {
  Random random(3);
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Range(-12.5f, 12.5f);
    ASSERT_GE(value, -12.5f);
    ASSERT_LE(value, 12.5f);
    const float swapped = random.Range(1.0f, -1.0f);
    ASSERT_GE(swapped, -1.0f);
    ASSERT_LE(swapped, 1.0f);
  }
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedRepeatsTheSequence) {
  Random a(42), b(42);
  std::vector<float> first, second;
  for (int i = 0; i < 20; ++i) {
    first.push_back(static_cast<float>(a.Range(0, 1000)) + a.Range(0.0f, 1.0f));
    second.push_back(static_cast<float>(b.Range(0, 1000)) + b.Range(0.0f, 1.0f));
  }
  EXPECT_EQ(first, second);
  // Reseeding restarts the sequence at its first draw instead of going on with the 21st.
  a.Seed(42);
  EXPECT_EQ(static_cast<float>(a.Range(0, 1000)) + a.Range(0.0f, 1.0f), first[0]);
}

}  // namespace
}  // namespace platform
