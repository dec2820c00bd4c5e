#pragma once
// The moves a player can make from a position, from the same pure functions the click
// dispatch uses: on each piece's cell, what a click there picks (a rabbit before a
// squirrel), then each target the pick offers. The search can never play a move the
// player could not, and it marks nothing on the board to find them.
#include <vector>

#include "CODE/rules/level_state.h"
#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"

namespace burrow::solver {

// Copies what a move can change: the board, the pieces, the counters and the pick. The
// level's fixed lists (rotators, rules) and the start copy and history, which the search
// leaves empty, stay as `to` has them: it is a copy of the same level.
void copy_position(rules::LevelState& to, const rules::LevelState& from);

// Scratch reused from move to move, so expanding a position allocates nothing.
struct MoveScratch {
    // `level`: a state of the level the moves are played in (copy_position's fixed part).
    explicit MoveScratch(const rules::LevelState& level) : after(level) {}
    rules::LevelState after;
    rules::TurnReport turn;
    std::vector<rules::Cell> cells;
};

// Calls `played(click, after)` for every move from `position` (which must be
// waiting for a pick), with `after` the state once the move has been played;
// `played` returns false to stop early. `position` is left as it was.
template <typename Played>
void for_each_player_move(const rules::LevelState& position, MoveScratch& scratch, Played&& played) {
    using namespace rules;
    std::vector<Cell>& cells = scratch.cells;
    cells.clear();
    for (const PieceEntry& e : position.pieces.rabbit_list) {
        if (on_board(e.cell)) cells.push_back(e.cell);
    }
    for (const PieceEntry& e : position.pieces.squirell_list) {
        if (on_board(e.cell)) cells.push_back(e.cell);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        bool repeated = false;
        for (std::size_t j = 0; j < i; ++j) repeated = repeated || cells[j] == cells[i];
        if (repeated) continue;
        const std::optional<PieceRef> piece = piece_at(position, cells[i]);
        if (!piece) continue;
        const TargetScan scan = piece_targets(position, *piece);
        for (const std::optional<Cell>& target : scan.targets) {
            if (!target) continue;
            copy_position(scratch.after, position);
            play_turn(scratch.after, move_of(scratch.after, *piece, *target), scratch.turn, false);
            if (!played(Click{cells[i], *target}, scratch.after)) return;
        }
    }
}

// A state ready for the search: no history, no start copy (the search keeps its own).
rules::LevelState search_state(const rules::LevelData& level);

int rabbits_out(const rules::PieceLists& p);

}  // namespace burrow::solver
