// The log roll: a piece that jumps off a log across its length rolls the log
// one cell the other way, with every other rabbit and squirrel on it.
#include "CODE/rules/move.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

namespace {

// The roll direction of a log jumped off in `jump`; none along its length.
Direction roll_direction(WoodAxis axis, Direction jump) {
    const bool across = axis == WoodAxis::vertical ? (jump == Direction::left || jump == Direction::right)
                                                    : (jump == Direction::up || jump == Direction::down);
    return across ? opposite(jump) : Direction::none;
}

constexpr FlagSet ROLL_BLOCKERS =
    flag_bit(CELL_RABBIT) | flag_bit(CELL_OBJECT) | flag_bit(CELL_WOOD) | flag_bit(CELL_SQUIRREL);

// Every destination must lie on the board and hold no rabbit, obstacle, log
// or squirrel. Off the board blocks like an occupied cell.
bool roll_clear(const LevelState& s, const std::vector<Cell>& destinations) {
    for (Cell d : destinations) {
        if (!on_board(d) || s.board.any(d, ROLL_BLOCKERS)) return false;
    }
    return true;
}
}  // namespace

void wood_roll(LevelState& s, const MoveStart& m, Motions& out) {
    const Cell coords = m.from;
    if (!s.board.has(coords, CELL_WOOD)) return;
    std::optional<int> chosen;
    for (size_t i = 0; i < s.pieces.wood_list.size(); ++i) {
        for (Cell c : s.pieces.wood_list[i].cells) {
            if (c == coords) chosen = static_cast<int>(i);
        }
    }
    if (!chosen) return;
    s.chosen_wood = chosen;  // the log under the piece, rolled or not
    WoodEntry& log = s.pieces.wood_list[static_cast<size_t>(*chosen)];
    const Direction d = roll_direction(log.axis, m.facing);
    if (d == Direction::none) return;
    std::vector<Cell> destinations;
    for (Cell c : log.cells) destinations.push_back(step(c, d));
    if (!roll_clear(s, destinations)) return;

    // The log's node takes its goal from the cells it rolls onto.
    const int roll = static_cast<int>(out.size());
    out.push_back({MotionCause::roll, PieceRef{PieceKind::wood, *chosen}, log.cells.front(), destinations.front(), d, 1});
    for (size_t k = 0; k < log.cells.size(); ++k) {
        const Cell c = log.cells[k];
        const Cell to = destinations[k];
        if (c != coords) {
            if (s.board.has(c, CELL_RABBIT)) {
                carry_rider(s, PieceKind::rabbit, c, to, roll, out);
            } else if (s.board.has(c, CELL_SQUIRREL)) {
                carry_rider(s, PieceKind::squirrel, c, to, roll, out);
            }
        }
        s.board.set(c, CELL_WOOD, false);
        log.cells[k] = to;
    }
    for (Cell c : log.cells) s.board.set(c, CELL_WOOD, true);
}

}  // namespace burrow::rules
