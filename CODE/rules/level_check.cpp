/*
 * Tests a level's layout before play and reports the first problem found as a field name and a
 * message, or nothing when the layout passes. check_layout() runs the tests in a fixed order, and
 * later ones lean on earlier ones. Lists of taken cells grow as pieces pass, so a clash is blamed
 * on the later piece and names the earlier one. The last test plays the lily pads' drifts forward
 * until their positions repeat.
 */
#include "CODE/rules/level_check.h"

#include <set>
#include <vector>

#include "CODE/rules/variant.h"

namespace burrow::rules {

namespace {

using Problem = std::optional<LayoutProblem>;

Problem problem(std::string field, std::string message) {
    return LayoutProblem{std::move(field), std::move(message)};
}

Problem check_cell(const std::string& field, Cell c) {
    if (!on_board(c)) return problem(field, "cell " + cell_text(c) + " is off the board");
    return std::nullopt;
}

// A cell that some piece already holds, with the field that placed it.
struct Taken {
    Cell cell;
    std::string field;
};

// Only looks; the caller adds the cell to the list once its other tests have passed. Which pieces
// may share a cell is therefore decided by the lists a caller passes in.
Problem check_free(const std::vector<Taken>& taken, const std::string& field, Cell c,
                   const std::string& what) {
    for (const Taken& t : taken) {
        if (t.cell == c) return problem(field, "cell " + cell_text(c) + " already holds " + what + " (" + t.field + ")");
    }
    return std::nullopt;
}

// Looks at the logs' starting cells as the level lists them. For the rabbits this runs before
// check_log() has seen those logs.
bool on_a_log(const LevelData& l, Cell c) {
    for (const WoodEntry& w : l.woods) {
        for (Cell at : w.cells) {
            if (at == c) return true;
        }
    }
    return false;
}

// `on_logs`: the pieces may also start on a log lying off the ground.
Problem check_standers(const LevelData& l, const std::vector<PieceEntry>& list, const char* prefix,
                       std::vector<Taken>& standers, const std::vector<Taken>& objects, int first = 1,
                       bool on_logs = false) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = group_name(prefix, static_cast<int>(i), first) + "_coords";
        const Cell c = list[i].cell;
        if (auto p = check_cell(field, c)) return p;
        if (!l.ground_at(c) && !(on_logs && on_a_log(l, c))) {
            return problem(field, "cell " + cell_text(c) + (on_logs ? " is neither ground nor a log" : " is not ground"));
        }
        if (list[i].direction == Direction::none) {
            return problem(group_name(prefix, static_cast<int>(i), first) + "_direction", "no direction");
        }
        if (c == l.HOLE) return problem(field, "a piece cannot start on the hole");
        if (auto p = check_free(standers, field, c, "a piece")) return p;
        if (auto p = check_free(objects, field, c, "an obstacle")) return p;
        // Added only after the tests above, or the piece would clash with itself. The list
        // outlives the call, so squirrels are also compared with the rabbits placed before them.
        standers.push_back({c, field});
    }
    return std::nullopt;
}

// Cells must run without gaps in growing order along the axis. A vertical log of (4, 2), (4, 3)
// passes; (4, 3), (4, 2) and (4, 2), (4, 4) are both refused.
Problem check_log(const WoodEntry& w, const std::string& name) {
    const std::string field = name + "_coords";
    if (w.cells.empty()) return problem(field, "a log covers at least one cell");
    for (size_t k = 0; k < w.cells.size(); ++k) {
        if (auto p = check_cell(field, w.cells[k])) return p;
        // The first cell has no cell before it to be compared with.
        if (k == 0) continue;
        const Cell a = w.cells[k - 1];
        const Cell b = w.cells[k];
        const bool next = w.axis == WoodAxis::vertical ? (a.x == b.x && b.y == a.y + 1)
                                                       : (a.y == b.y && b.x == a.x + 1);
        if (!next) {
            return problem(field, std::string("a ") + std::string(axis_name(w.axis)) +
                                      " log lists neighbouring cells of one " +
                                      (w.axis == WoodAxis::vertical ? "column" : "row") + ", top/left first");
        }
    }
    return std::nullopt;
}

Problem check_variant_pieces(const LevelData& l) {
    // The row's features say which pieces a level may have.
    const VariantRules& v = level_rules(l);
    const std::string variant(variant_name(l.variant));
    Problem found;
    each_piece_kind([&](const auto& kind) {
        // The callback cannot stop the walk over the kinds, so once a problem is found the
        // remaining calls do nothing and the first one is kept.
        if (found || v.has_kind(kind.kind) || (l.*kind.level_list).empty()) return;
        found = problem(group_name(kind.group, 0), "the " + variant + " variant has no " + kind.group + " pieces");
    });
    if (found) return found;
    if (!v.has(Feature::crabs) && l.crab_trio) return problem("crab_trio", "the " + variant + " variant has no crabs");
    // Rotators are tested through the pads feature, because turning pads is their only use in this
    // check.
    if (!v.has(Feature::pads) && !l.rotators.empty()) {
        return problem("Rotator_1_coords", "the " + variant + " variant has no lily pads to turn");
    }
    return std::nullopt;
}

}  // namespace

// Drifts the pads on a copy, one cell per drift, until a full state of cells and directions comes
// back. The next state depends only on the present one, so a repeat proves that later drifts bring
// nothing new. Expects pads on the board with a real direction, which check_layout() has tested by
// then.
Problem check_pad_circuits(const LevelData& l) {
    struct Pad {
        Cell cell;
        Direction dir;
        // The set of seen states needs an ordering; vectors of pads get theirs from this one.
        auto operator<=>(const Pad&) const = default;
    };
    std::vector<Pad> pads;
    for (const PieceEntry& p : l.lilies) pads.push_back({p.cell, p.direction});
    if (pads.empty()) return std::nullopt;
    // The direction is part of the state: the same cells with other directions lead to another
    // path.
    std::set<std::vector<Pad>> seen;
    constexpr int MAX_DRIFTS = 200000;
    // The state is recorded before it drifts, the start included. A pad at (3, 3) going right,
    // with rotators turning it down at (4, 3), left at (4, 4), up at (3, 4) and right at (3, 3),
    // is back in its first state after 4 drifts, and the fifth insert ends the loop.
    for (int drift = 1; seen.insert(pads).second; ++drift) {
        // Pads with loops of different lengths repeat together only after the least common
        // multiple of those lengths, so the states are capped to bound time and memory.
        if (drift > MAX_DRIFTS) return problem("Lily_1", "the pads' paths do not close");
        for (size_t i = 0; i < pads.size(); ++i) {
            const std::string field = group_name("Lily", static_cast<int>(i)) + "_direction";
            const Cell to = step(pads[i].cell, pads[i].dir);
            if (!on_board(to)) {
                return problem(field, "the pad's path leaves the board at " + cell_text(to) + " on drift " +
                                          std::to_string(drift));
            }
            for (size_t j = 0; j < pads.size(); ++j) {
                // Pads move in list order, so those before this one have already moved and those
                // after it have not. With Lily_1 at (4, 3) and Lily_2 at (5, 3), both going right,
                // Lily_1 is refused although Lily_2 would leave the cell in the same drift; listed
                // the other way round, they pass this step.
                if (j != i && pads[j].cell == to) {
                    return problem(field, "the pad meets " + group_name("Lily", static_cast<int>(j)) + " at " +
                                              cell_text(to) + " on drift " + std::to_string(drift));
                }
            }
            pads[i].cell = to;
            for (const RotatorEntry& r : l.rotators) {
                if (r.cell == to) {
                    // The turn counts from the next drift. A pad that starts on a rotator first
                    // leaves in its own direction and is turned only on arriving at one.
                    pads[i].dir = r.direction;
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

// Rings: on the board, one to a cell. Obstacles stay off water, where a paddle could carry
// a rabbit onto them (open water does not look at obstacles).
Problem check_water_pieces(const LevelData& l) {
    if (!level_rules(l).has(Feature::water)) return std::nullopt;
    for (size_t i = 0; i < l.objects.size(); ++i) {
        if (l.water_at(l.objects[i])) {
            return problem(group_name("Object", static_cast<int>(i)) + "_coords",
                           "cell " + cell_text(l.objects[i]) + " is water: an obstacle stands on ground");
        }
    }
    // Rings are compared only with one another, so a ring may share its cell with another kind of
    // piece.
    std::vector<Taken> rings;
    for (size_t i = 0; i < l.swim_rings.size(); ++i) {
        const std::string field = group_name("Swim_Ring", static_cast<int>(i)) + "_coords";
        if (auto p = check_cell(field, l.swim_rings[i].cell)) return p;
        if (auto p = check_free(rings, field, l.swim_rings[i].cell, "a swim ring")) return p;
        rings.push_back({l.swim_rings[i].cell, field});
    }
    return std::nullopt;
}

// Crabs stand on free ground, one to a cell; a trio's row of three lies on the board and
// walks along its row, since its side crabs stand left and right of the middle one.
Problem check_crabs(const LevelData& l, std::vector<Taken>& taken) {
    // Also refuses a trio flag on a level without crabs.
    if (l.crab_trio && l.crabs.size() != 1) return problem("crab_trio", "a trio is one crab group, Crab_1");
    for (size_t i = 0; i < l.crabs.size(); ++i) {
        const std::string name = group_name("Crab", static_cast<int>(i));
        const CrabEntry& c = l.crabs[i];
        if (c.lane == Direction::none) return problem(name + "_slide_direction", "no lane");
        if (l.crab_trio && !horizontal(c.lane)) {
            return problem(name + "_slide_direction", "a trio walks along its row: left or right");
        }
        // The whole row is tested, so a trio whose middle crab stands at x = 0 is refused for its
        // left crab at x = -1.
        for (Cell cell : crab_row(c.cell, l.crab_trio)) {
            if (auto p = check_cell(name + "_coords", cell)) return p;
            if (!l.ground_at(cell)) return problem(name + "_coords", "cell " + cell_text(cell) + " is not ground");
            if (cell == l.HOLE) return problem(name + "_coords", "a crab cannot start on the hole");
            if (auto p = check_free(taken, name + "_coords", cell, "a piece")) return p;
            // Added cell by cell, so the next crab is compared with the ones before it as well as
            // with the pieces passed in.
            taken.push_back({cell, name + "_coords"});
        }
    }
    return std::nullopt;
}

// The order matters: the board test of a cell comes before its ground test, and the obstacles are
// gathered before the pieces that must keep clear of them.
Problem check_layout(const LevelData& l) {
    if (!level_rules(l).flags_fit()) {
        return problem("variant", "the " + std::string(variant_name(l.variant)) +
                                      " row's features use board flags beyond its CELL_PARAMS");
    }
    // Both ends are allowed: 1 and MAX_TURN_BUDGET pass, 0 is refused.
    if (l.turn_budget < 1 || l.turn_budget > MAX_TURN_BUDGET) {
        return problem("turns", "the turn budget must be from 1 to " + std::to_string(MAX_TURN_BUDGET) + ", got " +
                                    std::to_string(l.turn_budget));
    }
    if (l.rabbit_count <= 0) return problem("rabbits", "a level has at least one rabbit");
    // The count is known to be positive here, so an empty rabbit list is reported as a mismatch.
    if (static_cast<int>(l.rabbits.size()) != l.rabbit_count) {
        return problem("rabbits", "the level counts " + std::to_string(l.rabbit_count) + " rabbits but places " +
                                      std::to_string(l.rabbits.size()));
    }
    if (auto p = check_variant_pieces(l)) return p;
    if (auto p = check_cell("HOLE", l.HOLE)) return p;
    if (!l.ground_at(l.HOLE)) return problem("HOLE", "cell " + cell_text(l.HOLE) + " is not ground");

    std::vector<Taken> objects;
    for (size_t i = 0; i < l.objects.size(); ++i) {
        const std::string field = group_name("Object", static_cast<int>(i)) + "_coords";
        if (auto p = check_cell(field, l.objects[i])) return p;
        if (l.objects[i] == l.HOLE) return problem(field, "an obstacle cannot stand on the hole");
        if (auto p = check_free(objects, field, l.objects[i], "an obstacle")) return p;
        objects.push_back({l.objects[i], field});
    }
    std::vector<Taken> standers;
    if (auto p = check_standers(l, l.rabbits, "Rabbit", standers, objects, l.rabbit_numbers_from, l.log_riders)) return p;
    // Squirrels take the defaults: numbered from 1 and, unlike rabbits in a level with log_riders,
    // refused on a log that lies off the ground.
    if (auto p = check_standers(l, l.squirrels, "Squirell", standers, objects)) return p;

    std::vector<Taken> logs;
    for (size_t i = 0; i < l.woods.size(); ++i) {
        const std::string name = group_name("Wood", static_cast<int>(i));
        if (auto p = check_log(l.woods[i], name)) return p;
        for (Cell c : l.woods[i].cells) {
            // Logs are compared with logs and obstacles but not with standers, since a rabbit may
            // start on a log. Ground is not asked for either.
            if (auto p = check_free(logs, name + "_coords", c, "a log")) return p;
            if (auto p = check_free(objects, name + "_coords", c, "an obstacle")) return p;
            // Added within the loop over the log's own cells; check_log() has already made sure
            // they differ, so a log cannot clash with itself.
            logs.push_back({c, name + "_coords"});
        }
    }
    std::vector<Taken> pads;
    for (size_t i = 0; i < l.lilies.size(); ++i) {
        const std::string name = group_name("Lily", static_cast<int>(i));
        if (auto p = check_cell(name + "_coords", l.lilies[i].cell)) return p;
        if (l.lilies[i].direction == Direction::none) return problem(name + "_direction", "no direction");
        // Pads are compared only with pads and need no ground, so one may lie under a piece.
        if (auto p = check_free(pads, name + "_coords", l.lilies[i].cell, "a pad")) return p;
        pads.push_back({l.lilies[i].cell, name + "_coords"});
    }
    std::vector<Taken> rotators;
    for (size_t i = 0; i < l.rotators.size(); ++i) {
        const std::string field = group_name("Rotator", static_cast<int>(i)) + "_coords";
        if (auto p = check_cell(field, l.rotators[i].cell)) return p;
        // A rotator without a direction would hand `none` to a pad, which would then stand still
        // in the drift test.
        if (l.rotators[i].direction == Direction::none) {
            return problem(group_name("Rotator", static_cast<int>(i)) + "_direction", "no direction");
        }
        if (auto p = check_free(rotators, field, l.rotators[i].cell, "a rotator")) return p;
        rotators.push_back({l.rotators[i].cell, field});
    }
    if (auto p = check_water_pieces(l)) return p;
    // A copy: crabs must keep off standers and obstacles, and crab cells are added to it without
    // changing the list of standers. Logs and pads are not in it.
    std::vector<Taken> crab_taken = standers;
    crab_taken.insert(crab_taken.end(), objects.begin(), objects.end());
    if (auto p = check_crabs(l, crab_taken)) return p;
    // Last, because it steps pads and rotators whose cells and directions were tested above; its
    // answer is the answer of the whole check.
    return check_pad_circuits(l);
}

}  // namespace burrow::rules
