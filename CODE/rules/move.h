#pragma once
// The move of a picked piece, as the one ordered list of a turn's phases (TURN_PHASES).
// The game, the solver and the replays all go through it: play_move runs the phases back
// to back, the level controller runs them one by one with its waits in between, and every
// phase writes what it did into the turn's report.
#include <array>
#include <optional>

#include "CODE/rules/level_state.h"
#include "CODE/rules/motion.h"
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
// The same for `piece` to `target`, one of its targets (see piece_targets), with no pick:
// the search's door.
MoveStart move_of(LevelState& s, PieceRef piece, Cell target);

// Which move it is: a rabbit landing on the open hole with no log on it scores (the hole
// jump); a rabbit on water going one cell onto water without a ring paddles; else a jump.
struct LandResult {
    bool hole_jump = false;
    bool paddle = false;
};

struct ScoreResult {
    bool scored = false;  // the controller adds one to rabbit_commander
    bool won = false;     // the last rabbit: the win starts (victory is set)
    int rabbits_left = 0;
};

struct CountResult {
    int turns_left = 0;
    bool label_shows = false;  // the counter label is written only at 0 or more
};

// Lose step: the budget is spent with rabbits left, the hole closes.
struct LoseResult {
    bool lost = false;
};

enum class TurnPhase {
    depart,      // the row's depart steps (the log roll), before the jump
    jump,        // the mover's flag goes from its cell to the target; the landing is told
    score,       // a hole jump scores; the last rabbit wins
    landing,     // the row's landing steps (the paddle; later ice slides and buttons)
    release,     // the move ends its pick (the selection reset, no squirrel picked)
    count,       // one turn spent
    lose,        // the budget spent with rabbits left: the hole closes
    after_move,  // the row's after-move steps (the pads' drift, the crabs' shuttle)
    record,      // the state becomes snapshot current_turn + 1
};
inline constexpr std::array<TurnPhase, 9> TURN_PHASES{
    TurnPhase::depart,  TurnPhase::jump,  TurnPhase::score,      TurnPhase::landing, TurnPhase::release,
    TurnPhase::count,   TurnPhase::lose,  TurnPhase::after_move, TurnPhase::record,
};

// One turn as it went, phase by phase.
struct TurnReport {
    MoveStart start;
    LandResult land;
    ScoreResult score;
    CountResult count;
    LoseResult lose;
    Motions depart;   // what the depart steps moved, in the row's order
    Motions landing;  // the landing steps'
    Motions after;    // the after-move steps'
    bool record = true;  // false: the history is not written (the solver keeps its own)
};

// Runs one phase of the turn `t` (begun with move_begin or move_of).
void run_phase(LevelState& s, TurnReport& t, TurnPhase phase);

// Records the state as snapshot current_turn + 1.
void undo_list_add(LevelState& s);

// The whole move on an offered target, with no waits. `record` false skips the history.
std::optional<TurnReport> play_move(LevelState& s, Cell target, bool record = true);
// The whole move of `piece` to one of its targets, into `t` (its lists reused).
void play_turn(LevelState& s, const MoveStart& start, TurnReport& t, bool record);

// A solution click pair: pick the piece on `pick`, then move it to `target`.
std::optional<TurnReport> play_click(LevelState& s, Click click, bool record = true);

}  // namespace burrow::rules
