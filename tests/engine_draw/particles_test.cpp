// The particle emitter: a one-shot burst dies out once and can be restarted; a stream keeps
// about amount / lifetime particles a second alive.
#include <gtest/gtest.h>

#include "engine/particles.h"

namespace {

void run(engine::Particles& p, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) p.process(1.0 / 60.0);
}

TEST(Particles, OneShotBurstsOnceFinishesOnceAndRestarts) {
  engine::Particles burst;
  burst.one_shot = true;
  burst.amount = 12;
  burst.lifetime = 0.5;
  int finished = 0;
  burst.finished.connect([&] { ++finished; });
  run(burst, 0.1);
  EXPECT_EQ(burst.live_count(), 12u);
  EXPECT_FALSE(burst.emitting);
  run(burst, 1.0);
  EXPECT_EQ(burst.live_count(), 0u);
  EXPECT_EQ(finished, 1);
  burst.restart();
  run(burst, 0.1);
  EXPECT_EQ(burst.live_count(), 12u);
  run(burst, 1.0);
  EXPECT_EQ(finished, 2);
}

TEST(Particles, StreamKeepsASteadyCount) {
  engine::Particles stream;
  stream.amount = 30;
  stream.lifetime = 1.0;
  run(stream, 3.0);
  EXPECT_NEAR(static_cast<double>(stream.live_count()), 30.0, 2.0);
  stream.emitting = false;
  run(stream, 1.1);
  EXPECT_EQ(stream.live_count(), 0u);
}

}  // namespace
