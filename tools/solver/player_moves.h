#pragma once
// The moves a player can make from a position, taken from the click dispatch
// itself: a click on each piece's cell picks what the game would pick there
// (a rabbit before a squirrel), then a click on each offered target starts the
// move. The search can never play a move the player could not.
#include <vector>

#include "CODE/rules/level_state.h"
#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"

namespace burrow::solver {

// Scratch reused from move to move, so expanding a position allocates nothing.
struct MoveScratch {
    rules::LevelState after;
    std::vector<rules::Cell> cells;
};

// Calls `played(click, after)` for every move from `position` (which must be
// waiting for a pick), with `after` the state once the move has been played;
// `played` returns false to stop early. `position` is picked from and handed
// back waiting for a pick again.
template <typename Played>
void for_each_player_move(rules::LevelState& position, MoveScratch& scratch, Played&& played) {
    using namespace rules;
    std::vector<Cell>& cells = scratch.cells;
    cells.clear();
    for (const PieceEntry& e : position.pieces.rabbit_list) {
        if (on_board(e.cell)) cells.push_back(e.cell);
    }
    for (const PieceEntry& e : position.pieces.squirell_list) {
        if (on_board(e.cell)) cells.push_back(e.cell);
    }
    bool going = true;
    for (std::size_t i = 0; i < cells.size() && going; ++i) {
        bool repeated = false;
        for (std::size_t j = 0; j < i; ++j) repeated = repeated || cells[j] == cells[i];
        if (repeated) continue;
        const ClickResult pick = click_cell(position, cells[i]);
        if (pick.action != ClickAction::picked) continue;
        for (const MoveEntry& m : position.move_list) {
            if (!m.enabled) continue;
            scratch.after = position;
            if (click_cell(scratch.after, m.target).action != ClickAction::start_move) continue;
            if (!play_move(scratch.after, m.target, false)) continue;
            if (!played(Click{cells[i], m.target}, scratch.after)) {
                going = false;
                break;
            }
        }
        selection_reset(position);  // the player drops the pick before the next one
    }
}

// A state ready for the search: no history, no start copy (the search keeps its own).
rules::LevelState search_state(const rules::LevelData& level);

int rabbits_out(const rules::PieceLists& p);

}  // namespace burrow::solver
