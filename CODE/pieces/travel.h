#pragma once
// How every moving piece moves itself: one frame of travel toward a goal along a facing,
// and the delayed start shared by rides, carries and rolls.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math.h"
#include "engine/task.h"

namespace burrow::pieces {

constexpr float CELL_SIZE = 32.0f;
// Rides, carries and rolls all wait this long and then travel at this speed, so a rider
// and the carrier under it leave together and arrive together.
constexpr double RIDE_DELAY = 0.3;
constexpr float CARRY_SPEED = 100.0f;

// The unit step of a facing word: "right" +x, "left" -x, "down" +y, "up" -y.
std::optional<engine::Vec2> direction_vector(std::string_view direction);

// How a travel lands: on the goal's coordinate along its axis only, or on the whole goal.
enum class Landing { on_axis, on_goal };

// One frame of travel along `direction`. While the position is short of the goal's
// coordinate it advances by speed * delta; in the first frame at or past it, that
// coordinate is put on the goal's (`on_goal`: the whole position) and the travel has ended
// (true). The test comes before the step, so the last step may overshoot by less than one
// step until the next frame snaps it. The other coordinate is touched only when landing
// `on_goal`. An unknown word ends the travel at once where the piece stands.
bool travel_step(engine::Vec2& position, engine::Vec2 goal, std::string_view direction,
                 float speed, double delta, Landing landing = Landing::on_axis);

// The delayed starts a piece has waiting. Writing its travel flags false does not stop
// them (a start still follows its wait); cancel() does, for undo and restart.
struct DelayedStarts {
  int pending = 0;
  unsigned generation = 0;
  void cancel() {
    ++generation;
    pending = 0;
  }
};

// Waits `seconds` of scene time, then runs `then`, unless `starts` was cancelled meanwhile.
// Counted in `starts.pending`, so a piece can tell it is busy before it moves.
engine::Task start_after(double seconds, DelayedStarts& starts, std::function<void()> then);

}  // namespace burrow::pieces
