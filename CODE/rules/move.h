#pragma once
// The move of a picked piece, split into the steps of a turn so the level
// controller can run them one by one with its waits in between:
//   move_begin, move_depart, move_jump, move_land, move_paddle or (wait) move_score,
//   move_release, move_count, move_lose, move_after, undo_list_add.
// play_move runs them back to back.
#include <optional>

#include "CODE/rules/level_state.h"
#include "CODE/rules/swim_ring.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

struct MoveStart {
    PieceRef piece;
    Cell from;
    Cell to;
    Direction facing = Direction::none;
    int jump_length = 0;
};
// Facing and length; writes the new facing into the entry. Needs a picked
// piece and a target that is offered now; otherwise nothing happens.
std::optional<MoveStart> move_begin(LevelState& s, Cell target);

// The variant's step before the jump (the log roll in the log variants).
DepartResult move_depart(LevelState& s, const MoveStart& m);

// The mover's flag goes from its cell to the target; its entry takes the target.
void move_jump(LevelState& s, const MoveStart& m);

// Which move it is: a rabbit landing on the open hole with no log on it scores (the hole
// jump); a rabbit on water going one cell onto water without a ring paddles; else a jump.
struct LandResult {
    bool hole_jump = false;
    bool paddle = false;
};
LandResult move_land(const LevelState& s, const MoveStart& m);

// The paddle: the ring under the rabbit goes with it (the controller adds one to lazy_swim).
std::optional<Paddle> move_paddle(LevelState& s, const MoveStart& m, const LandResult& land);

// After the landing: the move ends its pick (the selection reset, no squirrel picked).
void move_release(LevelState& s);

struct ScoreResult {
    bool scored = false;  // the controller adds one to rabbit_commander
    bool won = false;     // the last rabbit: the win starts (victory is set)
    int rabbits_left = 0;
};
ScoreResult move_score(LevelState& s, const MoveStart& m, const LandResult& land);

struct CountResult {
    int turns_left = 0;
    bool label_shows = false;  // the counter label is written only at 0 or more
};
CountResult move_count(LevelState& s);

// Lose step: the budget is spent with rabbits left, the hole closes.
struct LoseResult {
    bool lost = false;
};
LoseResult move_lose(LevelState& s);

// The variant's after-move phase (the lily drift); nothing in base and wood.
AfterMoveResult move_after(LevelState& s);

// Records the state as snapshot current_turn + 1.
void undo_list_add(LevelState& s);

struct MoveReport {
    MoveStart start;
    DepartResult depart;
    LandResult land;
    std::optional<Paddle> paddle;
    ScoreResult score;
    CountResult count;
    LoseResult lose;
    AfterMoveResult after;
};
// The whole move on an offered target, with no waits. `record` false skips
// the history (the solver keeps its own).
std::optional<MoveReport> play_move(LevelState& s, Cell target, bool record = true);

// A solution click pair: pick the piece on `pick`, then move it to `target`.
std::optional<MoveReport> play_click(LevelState& s, Click click, bool record = true);

}  // namespace burrow::rules
