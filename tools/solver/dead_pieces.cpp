#include "tools/solver/dead_pieces.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "CODE/rules/level_check.h"
#include "CODE/rules/move.h"
#include "CODE/rules/piece_kinds.h"
#include "CODE/rules/replay.h"
#include "tools/solver/parallel.h"

namespace burrow::solver {

using namespace burrow::rules;

namespace {

template <typename T>
void each_removed(const LevelData& level, std::vector<T> LevelData::*list, const char* prefix,
                  std::vector<PieceRemoval>& out, int first = 1) {
    for (std::size_t i = 0; i < (level.*list).size(); ++i) {
        PieceRemoval r{group_name(prefix, static_cast<int>(i), first), Removed::piece, level, -1, {}};
        auto& l = r.level.*list;
        l.erase(l.begin() + static_cast<long>(i));
        out.push_back(std::move(r));
    }
}

// The whole level's shortest win with the taken rabbit's own clicks left out, played on the
// board without it: when that still wins, in fewer moves, taking the rabbit away shortens the
// win, so it is not dead and nothing need be searched. (Where the others leapt over it, their
// clicks no longer play, and the search decides.)
bool wins_sooner_without(const PieceRemoval& removal, const SearchResult& full) {
    if (removal.rabbit < 0 || full.solution.empty()) return false;
    LevelData whole = removal.level;
    whole.rabbits.insert(whole.rabbits.begin() + removal.rabbit, removal.rabbit_entry);
    whole.rabbit_count = static_cast<int>(whole.rabbits.size());
    LevelState s = new_level_state(whole);
    std::vector<Click> others;
    for (const Click& click : full.solution) {
        const bool its_own = s.pieces.rabbit_list[static_cast<std::size_t>(removal.rabbit)].cell == click.pick;
        if (!play_click(s, click)) return false;
        if (!its_own) others.push_back(click);
    }
    const ReplayResult without = replay_clicks(removal.level, others);
    return without.won && without.moves < full.shortest;
}

// The snow taken away: every rabbit starts free. The ice: its cells plain ground on
// "Grass", the "Ice" layer (and its powder, only a sound) gone.
void add_feature_removals(const LevelData& level, std::vector<PieceRemoval>& out) {
    const VariantRules& row = level_rules(level);
    const auto snowed = [](const PieceEntry& r) { return r.snow; };
    if (row.has(Feature::snow) && std::any_of(level.rabbits.begin(), level.rabbits.end(), snowed)) {
        PieceRemoval r{"snow", Removed::feature, level, -1, {}};
        for (PieceEntry& rabbit : r.level.rabbits) rabbit.snow = false;
        out.push_back(std::move(r));
    }
    const auto ground = std::find_if(level.legend.begin(), level.legend.end(), [](const auto& k) { return k.second.terrain == 0; });
    if (!row.has(Feature::ice) || !level.layer("Ice") || !level.layer("Grass") || ground == level.legend.end()) return;
    PieceRemoval r{"ice", Removed::feature, level, -1, {}};
    bool any_ice = false;
    for (TileLayer& layer : r.level.layers) {
        if (layer.name != "Grass") continue;
        for (int y = 0; y < static_cast<int>(layer.rows.size()); ++y) {
            std::string& cells = layer.rows[static_cast<std::size_t>(y)];
            for (int x = 0; x < static_cast<int>(cells.size()); ++x) {
                if (!level.ice_at({x, y})) continue;
                cells[static_cast<std::size_t>(x)] = ground->first;
                any_ice = true;
            }
        }
    }
    std::erase_if(r.level.layers, [](const TileLayer& layer) { return layer.name == "Ice"; });
    if (any_ice) out.push_back(std::move(r));
}

}  // namespace

std::vector<PieceRemoval> piece_removals(const LevelData& level) {
    std::vector<PieceRemoval> out;
    // Obstacles are no kind of moving piece, but a piece all the same; they come after the
    // squirrels as they always have.
    auto remove_objects = [&] {
        const std::size_t from = out.size();
        each_removed(level, &LevelData::objects, "Object", out);
        for (std::size_t i = from; i < out.size(); ++i) {
            LevelData& l = out[i].level;
            if (l.object_looks.size() > l.objects.size()) l.object_looks.erase(l.object_looks.begin() + static_cast<long>(i - from));
        }
    };
    each_piece_kind([&](const auto& row) {
        const std::size_t from = out.size();
        if (row.kind == PieceKind::rabbit && level.rabbits.size() <= 1) return;
        each_removed(level, row.level_list, row.group, out, first_group_number(level, row.kind));
        for (std::size_t i = from; i < out.size(); ++i) {
            LevelData& l = out[i].level;
            const std::size_t k = i - from;
            if (row.kind == PieceKind::rabbit) {
                l.rabbit_count = static_cast<int>(l.rabbits.size());
                out[i].rabbit = static_cast<int>(k);
                out[i].rabbit_entry = level.rabbits[k];
            }
            if (row.kind == PieceKind::crab) {
                if (l.crab_facings.size() > l.crabs.size()) l.crab_facings.erase(l.crab_facings.begin() + static_cast<long>(k));
                // Without its one crab a trio is no trio.
                if (l.crabs.empty()) l.crab_trio = false;
            }
        }
        if (row.kind == PieceKind::squirrel) remove_objects();
    });
    each_piece_kind([&](const auto& row) {
        if (row.kind == PieceKind::rabbit || (level.*row.level_list).size() < 2) return;
        PieceRemoval r{row.group, Removed::kind, level, -1, {}};
        (r.level.*row.level_list).clear();
        if (row.kind == PieceKind::crab) {
            r.level.crab_facings.clear();
            r.level.crab_trio = false;
        }
        out.push_back(std::move(r));
    });
    add_feature_removals(level, out);
    return out;
}

Verdict removal_verdict(const PieceRemoval& removal, const SearchResult& full, const SearchLimits& limits, bool large) {
    if (!full.won || check_layout(removal.level) || wins_sooner_without(removal, full)) return Verdict::live;
    SearchLimits quick = limits;
    quick.analyse = false;
    quick.max_depth = full.shortest;  // a longer win is a change already
    // One search to that length finds a shorter win as well. Without a rabbit (its own moves
    // gone) or the snow (its freeing leaps gone) the win is shorter as a rule: on a large
    // search, rounds that deepen toward the length, each pruned to its own depth, find it
    // far sooner (on a small one the rounds below cost more than they save).
    quick.deepen = large && (removal.rabbit >= 0 || (removal.what == Removed::feature && removal.piece == "snow"));
    const SearchResult without = solve(removal.level, quick);
    if (without.gave_up) return Verdict::cut_short;
    if (!without.won || without.shortest != full.shortest) return Verdict::live;
    return removal.rabbit < 0 || without.shortest_wins == full.shortest_wins ? Verdict::dead : Verdict::live;
}

bool removal_is_dead(const PieceRemoval& removal, const SearchResult& full, const SearchLimits& limits, bool large) {
    // A search cut short by the cap cannot show that the piece matters.
    return removal_verdict(removal, full, limits, large) != Verdict::live;
}

std::vector<std::string> dead_pieces(const LevelData& level, const SearchResult& full, const SearchLimits& limits,
                                     std::size_t enough) {
    const std::vector<PieceRemoval> removals = piece_removals(level);
    SearchLimits one = limits;
    one.threads = 1;
    std::vector<std::uint8_t> is_dead(removals.size(), 0);
    std::atomic<std::size_t> found{0};
    parallel_for(removals.size(), limits.threads ? limits.threads : default_threads(), 1, [&](unsigned, std::size_t i) {
        if (found.load(std::memory_order_relaxed) > enough) return;
        is_dead[i] = removal_is_dead(removals[i], full, one);
        if (is_dead[i]) found.fetch_add(1, std::memory_order_relaxed);
    });
    std::vector<std::string> dead;
    for (std::size_t i = 0; i < removals.size(); ++i) {
        if (is_dead[i]) dead.push_back(removals[i].piece);
    }
    return dead;
}

bool notes_explain(const LevelData& level, const std::string& piece) {
    // The name must stand alone: "Object_1" is not explained by "Object_12", nor the kind
    // "Crab" by "Crab_1".
    for (std::size_t at = level.notes.find(piece); at != std::string::npos; at = level.notes.find(piece, at + 1)) {
        const std::size_t end = at + piece.size();
        if (end >= level.notes.size()) return true;
        const char next = level.notes[end];
        if (!std::isdigit(static_cast<unsigned char>(next)) && next != '_') return true;
    }
    return false;
}

bool notes_explain(const LevelData& level, const PieceRemoval& removal) {
    return notes_explain(level, removal.what == Removed::feature ? removal.piece + " does not matter" : removal.piece);
}

}  // namespace burrow::solver
