#include "CODE/rules/targets.h"

#include "CODE/rules/swim_ring.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

CellClass classify(const LevelState& s, Cell c, PieceKind mover) {
    const VariantRules& r = *s.rules;
    if (!s.board.any(c, s.standable)) return CellClass::gap;  // off the board too
    if (mover == PieceKind::squirrel && r.squirrel_hole_is_gap && s.board.has(c, CELL_HOLE) &&
        !s.board.has(c, CELL_WOOD)) {
        return CellClass::gap;
    }
    return s.board.any(c, s.occupied) ? CellClass::occupied : CellClass::free;
}

std::optional<Cell> scan_target(const LevelState& s, Cell from, Direction d, PieceKind mover) {
    if (d == Direction::none) return std::nullopt;
    for (Cell c = step(from, d); on_board(c); c = step(c, d)) {
        switch (classify(s, c, mover)) {
            case CellClass::gap: return std::nullopt;
            case CellClass::free: return c;
            case CellClass::occupied: break;
        }
    }
    return std::nullopt;
}

TargetScan scan_targets(const LevelState& s, Cell from, Direction facing, PieceKind mover) {
    TargetScan scan;
    auto dirs = scan_directions(facing);
    if (!dirs) return scan;
    scan.targets[0] = scan_target(s, from, dirs->left_hand, mover);
    scan.targets[1] = scan_target(s, from, dirs->right_hand, mover);
    scan.targets[2] = scan_target(s, from, dirs->ahead, mover);
    return scan;
}

namespace {

// The later entry of `list` on `cell`: the one a click there takes.
std::optional<int> last_on(const std::vector<PieceEntry>& list, Cell cell) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].cell == cell) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Picks `piece` on `cell` and marks its targets.
PickResult pick(LevelState& s, PieceRef piece, Cell cell) {
    const PieceKind kind = piece.kind;
    s.squirell_is_picked = kind == PieceKind::squirrel;
    s.player_state = PlayerState::choose_move;
    // Only a pick marks targets, and it keeps each one in move_list: clearing
    // those clears every mark.
    for (MoveEntry& m : s.move_list) {
        s.board.set(m.target, CELL_MOVE_TARGET, false);
        m.enabled = false;
    }
    s.chosen = piece;
    if (kind == PieceKind::rabbit && s.rules->has(Feature::rings)) s.rabbit_on_water = s.board.has(cell, CELL_WATER);
    const TargetScan scan = piece_targets(s, piece);
    for (size_t i = 0; i < 3; ++i) {
        if (!scan.targets[i]) continue;  // a move not offered keeps its old target
        s.move_list[i] = MoveEntry{*scan.targets[i], true};
        s.board.set(*scan.targets[i], CELL_MOVE_TARGET, true);
    }
    return PickResult{piece, cell, s.move_list};
}

std::optional<PickResult> pick_at(LevelState& s, Cell cell) {
    const std::optional<PieceRef> piece = piece_at(s, cell);
    if (!piece) return std::nullopt;
    return pick(s, *piece, cell);
}

}  // namespace

std::optional<PieceRef> piece_at(const LevelState& s, Cell cell) {
    if (!on_board(cell)) return std::nullopt;
    for (PieceKind kind : {PieceKind::rabbit, PieceKind::squirrel}) {
        if (!s.board.has(cell, kind_flag(kind))) continue;
        if (const auto i = last_on(s.list(kind), cell)) return PieceRef{kind, *i};
    }
    return std::nullopt;
}

TargetScan piece_targets(const LevelState& s, PieceRef piece) {
    const PieceEntry& e = s.entry(piece);
    if (e.snow) return {};  // a snowed-in rabbit is picked with nothing to move to
    TargetScan scan = scan_targets(s, e.cell, e.direction, piece.kind);
    if (piece.kind != PieceKind::rabbit || !s.rules->has(Feature::rings) || !s.board.has(e.cell, CELL_WATER)) {
        return scan;
    }
    // Open water next to a rabbit is a gap, so its scan found nothing there: a paddle
    // target never displaces a jump.
    if (auto dirs = scan_directions(e.direction)) {
        const std::array<Direction, 3> ways{dirs->left_hand, dirs->right_hand, dirs->ahead};
        for (size_t i = 0; i < 3; ++i) {
            if (auto paddle = paddle_target(s, e.cell, ways[i])) scan.targets[i] = paddle;
        }
    }
    return scan;
}

std::optional<PickResult> select_piece(LevelState& s, PieceKind kind, Cell cell) {
    const std::optional<int> found = on_board(cell) ? last_on(s.list(kind), cell) : std::nullopt;
    if (!found) return std::nullopt;
    return pick(s, PieceRef{kind, *found}, cell);
}

void selection_reset(LevelState& s) {
    for (MoveEntry& m : s.move_list) {
        s.board.set(m.target, CELL_MOVE_TARGET, false);  // NO_TARGET is dropped by the board
        m.enabled = false;
    }
    s.player_state = PlayerState::choose_rabbit;
}

ClickResult click_cell(LevelState& s, Cell cell) {
    if (s.player_state == PlayerState::choose_move && s.board.has(cell, CELL_MOVE_TARGET)) {
        return {ClickAction::start_move, std::nullopt};
    }
    if (auto pick = pick_at(s, cell)) return {ClickAction::picked, pick};
    if (s.player_state == PlayerState::choose_move) {
        selection_reset(s);
        return {ClickAction::reset, std::nullopt};
    }
    return {ClickAction::idle, std::nullopt};
}

}  // namespace burrow::rules
