// Per-object random sources: inclusive whole-number ranges, reproducible by seed.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace {

// With 2000 draws over eight values, one that can come up is missed with a chance near (7/8)^2000,
// so an absent 1 or 8 means the range leaves out that end.
TEST(RandomNumberGenerator, WholeNumbersCoverBothEndsAndNothingElse) {
  engine::RandomNumberGenerator rng(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(rng.randi_range(1, 8));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (int i = 0; i < 2000; ++i) {
    const float pitch = rng.randf_range(0.9f, 1.1f);
    ASSERT_GE(pitch, 0.9f);
    ASSERT_LE(pitch, 1.1f);
  }
  EXPECT_EQ(rng.randi_range(5, 5), 5);
}

TEST(RandomNumberGenerator, SameSeedSameSequence) {
  engine::RandomNumberGenerator a(42), b(42);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.randi_range(0, 1000000), b.randi_range(0, 1000000));
  b.seed(43);
  int differences = 0;
  for (int i = 0; i < 50; ++i) differences += a.randi_range(0, 1000000) != b.randi_range(0, 1000000);
  // Unrelated draws from 1000001 values can still coincide, so up to nine equal pairs in 50 pass.
  EXPECT_GT(differences, 40);
}

}  // namespace
