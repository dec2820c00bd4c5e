/*
 * Moves a position one frame at a time toward a goal, and runs a callback after a wait unless it
 * was cancelled.
 */
#include "CODE/pieces/travel.h"

#include <cstdio>
#include <string>

namespace burrow::pieces {

std::optional<engine::Vec2> direction_vector(std::string_view direction) {
  if (direction == "right") return engine::Vec2{1, 0};
  if (direction == "left") return engine::Vec2{-1, 0};
  if (direction == "down") return engine::Vec2{0, 1};
  if (direction == "up") return engine::Vec2{0, -1};
  return std::nullopt;
}

bool travel_step(engine::Vec2& position, engine::Vec2 goal, std::string_view direction,
                 float speed, double delta, Landing landing) {
  const auto unit = direction_vector(direction);
  if (!unit) {
    std::fprintf(stderr, "piece: no travel toward \"%s\"; stopping where it stands\n",
                 std::string(direction).c_str());
    return true;
  }
  const bool along_x = unit->x != 0;
  float& coordinate = along_x ? position.x : position.y;
  const float target = along_x ? goal.x : goal.y;
  const float sense = along_x ? unit->x : unit->y;
  // Strict, so standing exactly on the target counts as arrived. At speed 100 and delta 0.016, x =
  // 31 with target 32 steps to 32.6, and the next call puts it on 32.
  const bool short_of_goal = sense > 0 ? coordinate < target : coordinate > target;
  if (short_of_goal) {
    coordinate += sense * speed * static_cast<float>(delta);
    return false;
  }
  coordinate = target;
  if (landing == Landing::on_goal) position = goal;
  return true;
}

engine::Task start_after(double seconds, DelayedStarts& starts, std::function<void()> then) {
  const unsigned generation = starts.generation;
  ++starts.pending;
  co_await engine::wait(seconds);
  // cancel() has already zeroed `pending`; lowering it here would uncount a start made since.
  if (generation != starts.generation) co_return;
  // Lowered first, so `then` no longer finds its own start counted.
  --starts.pending;
  then();
}

}  // namespace burrow::pieces
