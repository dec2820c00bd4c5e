#pragma once
// What each variant adds to the base rules, through named hooks: which flags
// make a cell standable or occupied, the squirrels' hole rule, the step
// before the jump (depart) and the phase after the move.
#include <optional>
#include <vector>

#include "CODE/rules/board.h"
#include "CODE/rules/level_state.h"

namespace burrow::rules {

struct RiderMove {
    PieceRef piece;
    Cell from;
    Cell to;
};

// A carrier (log, pad) takes its rider along: the first `kind` piece on `from` moves to
// `to`, its flags follow, and the ride is added to `riders`. One rider of each kind rides.
void carry_rider(LevelState& s, PieceKind kind, Cell from, Cell to, std::vector<RiderMove>& riders);

// What the depart step did: in the log variants, the roll of the log under
// the departing piece.
struct WoodRoll {
    int wood = -1;                  // chosen_wood: index into wood_list
    Direction direction = Direction::none;
    std::vector<Cell> from_cells;   // the log's cells before the roll
    std::vector<Cell> to_cells;     // after; the log's goal is their centres
    std::vector<RiderMove> riders;  // carried rabbits and squirrels
};
struct DepartResult {
    std::optional<int> chosen_wood;  // the log under the piece, rolled or not
    std::optional<WoodRoll> roll;    // set only when the log rolled
};

struct PadStep {
    int lily = 0;
    Cell from;
    Cell to;                         // equals `from` when the pad stayed
    Direction direction = Direction::none;
    Direction next_direction = Direction::none;  // after a rotator
    bool moved = false;
    std::vector<RiderMove> riders;
};
// One crab's shuttle step: the walk to the far end of its free run along its lane (or
// none), then the lane reversed.
struct CrabStep {
    int crab = 0;
    Cell from;
    Cell to;                            // equals `from` when the crab stayed
    Direction lane = Direction::none;   // the way it walked, or would have
    int length = 0;                     // cells walked
    bool moved = false;
};
struct AfterMoveResult {
    std::vector<PadStep> pad_steps;    // lily drift
    std::vector<CrabStep> crab_steps;  // crab shuttle
};

using DepartHook = DepartResult (*)(LevelState&, Cell from, Direction jump);
using AfterMoveHook = AfterMoveResult (*)(LevelState&);

struct VariantRules {
    Variant variant;
    int CELL_PARAMS;
    FlagSet standable;          // a piece can stand here
    FlagSet occupied;           // jumped over, never landed on
    bool squirrel_hole_is_gap;  // the open hole without a log stops a squirrel's scan
    DepartHook depart;          // nullptr: nothing happens before the jump
    AfterMoveHook after_move;   // nullptr: the move has no after-move phase
    bool has_squirrels;
    bool has_logs;
    bool has_lilies;
    bool has_water = false;       // CELL_WATER from the two tile layers
    bool has_swim_rings = false;  // rings float on water; a rabbit on one paddles
    bool has_crabs = false;       // crabs walk their lanes after every move
};

const VariantRules& variant_rules(Variant v);

// Hook bodies, public so later variants can reuse them.
DepartResult wood_roll(LevelState& s, Cell coords, Direction jump);
AfterMoveResult lily_move(LevelState& s);
AfterMoveResult crab_move(LevelState& s);

}  // namespace burrow::rules
