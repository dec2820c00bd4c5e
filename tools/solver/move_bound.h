#pragma once
// A lower bound on the moves a position still needs, for pruning the search:
// a position whose depth plus bound passes the budget cannot lie on a win, so
// the shortest length and the wins are found exactly as without it. That holds only for
// the features it knows how they move pieces: `models` names them. On a level whose row
// has another the bound is 0 everywhere (a feature that moves a rabbit farther than the
// leaps counted here would allow for): the search stays exact, it only prunes by the
// budget alone.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "CODE/rules/level_state.h"
#include "CODE/rules/variant.h"

namespace burrow::solver {

class MoveBound {
public:
    explicit MoveBound(const rules::LevelState& start);
    int operator()(const rules::LevelState& s) const;

    // The features the bound is admissible for.
    static bool models(rules::Feature f);
    // The first feature of the row the bound does not model, if any.
    static std::optional<rules::Feature> unmodelled(const rules::VariantRules& row);

    // paddles[cell]: paddles a ring on that cell needs to reach a set of water cells.
    using Paddles = std::array<std::uint8_t, rules::board_length * rules::board_hight>;
    // Each cell's dry component (cells joined by leaps that touch no water; -1 on water or
    // where nothing stands), per component the paddles a ring needs to reach water its
    // rabbits can first touch, and the paddles to water from which the hole's component
    // is reached dry.
    struct RingTravel {
        std::array<int, rules::board_length * rules::board_hight> dry_comp{};
        int hole_comp = -1;
        std::vector<Paddles> to_first_water;
        Paddles to_last_water{};
    };

private:
    bool off_ = false;  // the row has a feature the bound does not model
    using Table = std::array<std::uint8_t, rules::board_length * rules::board_hight * 4>;
    // leaps_[k][cell * 4 + facing]: fewest leaps to the hole from the cell, facing that way
    // (right, left, down, up), with k other rabbits on the board to leap over.
    std::vector<Table> leaps_;
    // alone_[cell]: fewest moves to the hole in any facing leaping over no rabbit. A move
    // takes the farthest rabbit at most one closer by it: a rabbit leapt over is within
    // one move of where the leap began, so the farthest stays at least that far.
    std::array<std::uint8_t, rules::board_length * rules::board_hight> alone_{};
    // turns_[k]: the turns each rabbit needs when a carrier takes a turn a cell (logs and
    // pads only): no rabbit scores sooner, so the largest bounds the moves too.
    std::vector<Table> turns_;
    // The same with paddles free: the moves that are not paddles (rings only).
    std::vector<Table> leaps_off_paddles_;
    bool rings_ = false;
    RingTravel travel_;
    static int nearest_ring(const rules::LevelState& s, const Paddles& to);
};

}  // namespace burrow::solver
