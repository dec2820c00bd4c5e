#pragma once
// Picking a piece and its three target scans (left hand, right hand, ahead;
// never behind), the selection reset and the click dispatch.
#include <array>
#include <optional>

#include "CODE/rules/level_state.h"

namespace burrow::rules {

enum class CellClass { gap, free, occupied };

CellClass classify(const LevelState& s, Cell c, PieceKind mover);

// One scan: from the piece's neighbour outward, occupied cells are jumped
// over, the first free cell is the target; a gap or the edge gives no move.
std::optional<Cell> scan_target(const LevelState& s, Cell from, Direction d, PieceKind mover);

struct TargetScan {
    std::array<std::optional<Cell>, 3> targets;  // Move_1, Move_2, Move_3
};
TargetScan scan_targets(const LevelState& s, Cell from, Direction facing, PieceKind mover);

// What a click on `cell` picks: the later rabbit standing there, else the later squirrel.
std::optional<PieceRef> piece_at(const LevelState& s, Cell cell);

// Every target of a picked piece, Move_1 to Move_3: its three scans and, for a rabbit on a
// ring on water, the paddles into open water where a scan found nothing. A pure function
// of the state: the click dispatch marks what it gives, the solver plays it.
TargetScan piece_targets(const LevelState& s, PieceRef piece);

struct PickResult {
    PieceRef piece;
    Cell cell;
    std::array<MoveEntry, 3> moves;  // the move_list after the pick
};
// rabbit_select / squirell_select: picks the piece of `kind` on `cell`
// (the later one if two share it), scans and marks its targets.
std::optional<PickResult> select_piece(LevelState& s, PieceKind kind, Cell cell);

// Clears the marks of the stored targets (those off the board are skipped),
// disables the moves and returns to "choose_rabbit".
void selection_reset(LevelState& s);

enum class ClickAction {
    idle,        // nothing picked; the selector takes its idle tint
    picked,      // a piece was picked (again); see `pick`
    start_move,  // a target was clicked: run the move steps on it
    reset,       // the pick was dropped
};
struct ClickResult {
    ClickAction action = ClickAction::idle;
    std::optional<PickResult> pick;
};
// The click dispatch; a cell off the board counts as an empty cell.
ClickResult click_cell(LevelState& s, Cell cell);

}  // namespace burrow::rules
