/*
 * Plays one turn as a chain of phases that share a TurnReport. move_begin or move_of fixes the
 * start and turns the piece, then run_phase carries out each phase, later ones reading what
 * earlier ones wrote to the state and the report. play_click sits on play_move, which sits on
 * play_turn. The phase order matters: scoring comes before the count and the lose check, and the
 * snapshot comes last.
 */
#include "CODE/rules/move.h"

#include "CODE/rules/swim_ring.h"
#include "CODE/rules/targets.h"

namespace burrow::rules {

namespace {

// Keeps the old cell in MoveStart, since the jump overwrites the entry's cell and later phases
// still need it. The entry's facing changes here, before any phase runs.
MoveStart start_of(LevelState& s, PieceRef piece, Cell target) {
    PieceEntry& e = s.entry(piece);
    const JumpLine line = jump_line(e.cell, target);
    e.direction = line.facing;
    return MoveStart{piece, e.cell, target, line.facing, line.length};
}

// The entry moves first because refresh_piece_flag recomputes the old cell from the entries; a
// second piece of the kind still there keeps its flag.
void move_jump(LevelState& s, const MoveStart& m) {
    s.entry(m.piece).cell = m.to;
    refresh_piece_flag(s, m.piece.kind, m.from);
    s.board.set(m.to, kind_flag(m.piece.kind), true);
}

LandResult move_land(const LevelState& s, const MoveStart& m) {
    LandResult land;
    const bool rabbit = m.piece.kind == PieceKind::rabbit;
    // A log over the hole covers it, so a rabbit landing there does not score.
    land.hole_jump = rabbit && s.board.has(m.to, CELL_HOLE) && !s.board.has(m.to, CELL_WOOD);
    land.paddle = !land.hole_jump && rabbit && s.rules->has(Feature::rings) &&
                  is_paddle(s, m.from, m.to, m.jump_length);
    return land;
}

ScoreResult move_score(LevelState& s, const MoveStart& m, const LandResult& land) {
    if (!land.hole_jump) return {false, false, s.rabbits_left};
    // The entry leaves the board before the refresh, so the rabbit flag at the hole clears. With 2
    // rabbits left this scores and leaves 1; with 1 left it also wins.
    s.entry(m.piece).cell = SCORED_COORDS;
    refresh_piece_flag(s, PieceKind::rabbit, m.to);
    s.rabbits_left -= 1;
    const bool won = s.rabbits_left <= 0;
    if (won) s.victory = true;
    return {true, won, s.rabbits_left};
}

}  // namespace

std::optional<MoveStart> move_begin(LevelState& s, Cell target) {
    if (s.player_state != PlayerState::choose_move || !s.chosen) return std::nullopt;
    // A refusal here or above leaves the state untouched, the piece's facing included.
    if (!s.board.has(target, CELL_MOVE_TARGET)) return std::nullopt;
    return start_of(s, *s.chosen, target);
}

MoveStart move_of(LevelState& s, PieceRef piece, Cell target) { return start_of(s, piece, target); }

void run_phase(LevelState& s, TurnReport& t, TurnPhase phase) {
    const MoveStart& m = t.start;
    switch (phase) {
        case TurnPhase::depart:
            // Steps run in the order of the row's features, and a feature without a depart step is
            // skipped. The log roll needs the mover still on its old cell.
            for (Feature f : s.rules->features) {
                if (auto step = feature_rules(f).depart) step(s, m, t.depart);
            }
            break;
        case TurnPhase::jump:
            move_jump(s, m);
            t.land = move_land(s, m);
            break;
        case TurnPhase::score: t.score = move_score(s, m, t.land); break;
        case TurnPhase::landing:
            for (Feature f : s.rules->features) {
                if (auto step = feature_rules(f).landing) step(s, m, t.land, t.landing);
            }
            break;
        case TurnPhase::release:
            selection_reset(s);
            s.squirell_is_picked = false;
            break;
        case TurnPhase::count:
            s.turns_left -= 1;
            // Going from 1 to 0 still shows the label; from 0 to -1 does not.
            t.count = {s.turns_left, s.turns_left >= 0};
            break;
        case TurnPhase::lose:
            // Relies on score and count having run: a last turn that brings the last rabbit home
            // leaves 0 rabbits, so it is not lost.
            t.lose = {s.lost()};
            if (t.lose.lost) s.board.set(s.HOLE, CELL_HOLE, false);
            break;
        case TurnPhase::after_move:
            // Runs after a win or a loss too, as nothing here checks for either.
            for (Feature f : s.rules->features) {
                if (auto step = feature_rules(f).after_move) step(s, t.after);
            }
            break;
        case TurnPhase::record:
            // Taken after the after-move steps, so the snapshot holds the drifted pads and walked
            // crabs.
            if (t.record) undo_list_add(s);
            break;
    }
}

void undo_list_add(LevelState& s) {
    s.current_turn += 1;
    // Drops snapshots newer than the current turn. With snapshots 0 to 4 and current_turn 2, it
    // becomes 3, the list is cut to 0, 1 and 2, and the new one lands at index 3.
    s.undo_list.resize(static_cast<size_t>(s.current_turn));
    s.undo_list.push_back(TurnSnapshot{s.pieces, s.turns_left, s.rabbits_left});
}

void play_turn(LevelState& s, const MoveStart& start, TurnReport& t, bool record) {
    t.start = start;
    t.land = {};
    t.score = {};
    t.count = {};
    t.lose = {};
    // Clearing keeps the lists' storage, so a report reused over many turns allocates less.
    t.depart.clear();
    t.landing.clear();
    t.after.clear();
    t.record = record;
    for (TurnPhase phase : TURN_PHASES) run_phase(s, t, phase);
}

std::optional<TurnReport> play_move(LevelState& s, Cell target, bool record) {
    auto start = move_begin(s, target);
    if (!start) return std::nullopt;
    TurnReport t;
    play_turn(s, *start, t, record);
    return t;
}

std::optional<TurnReport> play_click(LevelState& s, Click click, bool record) {
    // An earlier pick is dropped so that the first click is read as a fresh pick.
    if (s.player_state == PlayerState::choose_move) selection_reset(s);
    const ClickResult picked = click_cell(s, click.pick);
    if (picked.action != ClickAction::picked) return std::nullopt;
    const ClickResult moved = click_cell(s, click.target);
    if (moved.action != ClickAction::start_move) {
        // A target that starts no move drops the pick again, and no turn is spent.
        if (s.player_state == PlayerState::choose_move) selection_reset(s);
        return std::nullopt;
    }
    return play_move(s, click.target, record);
}

}  // namespace burrow::rules
