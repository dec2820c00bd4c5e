#include "CODE/rules/move.h"

#include "CODE/rules/targets.h"

namespace burrow::rules {

std::optional<MoveStart> move_begin(LevelState& s, Cell target) {
    if (s.player_state != PlayerState::choose_move || !s.chosen) return std::nullopt;
    if (!s.board.has(target, CELL_MOVE_TARGET)) return std::nullopt;
    PieceEntry& e = s.entry(*s.chosen);
    const JumpLine line = jump_line(e.cell, target);
    e.direction = line.facing;
    return MoveStart{*s.chosen, e.cell, target, line.facing, line.length};
}

DepartResult move_depart(LevelState& s, const MoveStart& m) {
    if (!s.rules->depart) return {};
    return s.rules->depart(s, m.from, m.facing);
}

void move_jump(LevelState& s, const MoveStart& m) {
    s.entry(m.piece).cell = m.to;
    refresh_piece_flag(s, m.piece.kind, m.from);
    s.board.set(m.to, piece_flag(m.piece.kind), true);
}

LandResult move_land(const LevelState& s, const MoveStart& m) {
    LandResult land;
    land.hole_jump = m.piece.kind == PieceKind::rabbit && s.board.has(m.to, CELL_HOLE) && !s.board.has(m.to, CELL_WOOD);
    land.paddle = !land.hole_jump && s.rules->has_swim_rings && m.piece.kind == PieceKind::rabbit &&
                  is_paddle(s, m.to, m.jump_length);
    return land;
}

std::optional<Paddle> move_paddle(LevelState& s, const MoveStart& m, const LandResult& land) {
    if (!land.paddle) return std::nullopt;
    return paddle_ring(s, m.from, m.to, m.facing);
}

ScoreResult move_score(LevelState& s, const MoveStart& m, const LandResult& land) {
    if (!land.hole_jump) return {false, false, s.rabbits_left};
    s.entry(m.piece).cell = SCORED_COORDS;
    refresh_piece_flag(s, PieceKind::rabbit, m.to);
    s.rabbits_left -= 1;
    const bool won = s.rabbits_left <= 0;
    if (won) s.victory = true;
    return {true, won, s.rabbits_left};
}

CountResult move_count(LevelState& s) {
    s.turns_left -= 1;
    return {s.turns_left, s.turns_left >= 0};
}

LoseResult move_lose(LevelState& s) {
    if (!s.lost()) return {};
    s.board.set(s.HOLE, CELL_HOLE, false);
    return {true};
}

AfterMoveResult move_after(LevelState& s) {
    if (!s.rules->after_move) return {};
    return s.rules->after_move(s);
}

void undo_list_add(LevelState& s) {
    s.current_turn += 1;
    s.undo_list.resize(static_cast<size_t>(s.current_turn));
    s.undo_list.push_back(TurnSnapshot{s.pieces, s.turns_left, s.rabbits_left});
}

void move_release(LevelState& s) {
    selection_reset(s);
    s.squirell_is_picked = false;
}

std::optional<MoveReport> play_move(LevelState& s, Cell target, bool record) {
    auto start = move_begin(s, target);
    if (!start) return std::nullopt;
    MoveReport r;
    r.start = *start;
    r.depart = move_depart(s, *start);
    move_jump(s, *start);
    r.land = move_land(s, *start);
    r.paddle = move_paddle(s, *start, r.land);
    r.score = move_score(s, *start, r.land);
    move_release(s);
    r.count = move_count(s);
    r.lose = move_lose(s);
    r.after = move_after(s);
    if (record) undo_list_add(s);
    return r;
}

std::optional<MoveReport> play_click(LevelState& s, Click click, bool record) {
    if (s.player_state == PlayerState::choose_move) selection_reset(s);
    const ClickResult picked = click_cell(s, click.pick);
    if (picked.action != ClickAction::picked) return std::nullopt;
    const ClickResult moved = click_cell(s, click.target);
    if (moved.action != ClickAction::start_move) {
        if (s.player_state == PlayerState::choose_move) selection_reset(s);
        return std::nullopt;
    }
    return play_move(s, click.target, record);
}

}  // namespace burrow::rules
