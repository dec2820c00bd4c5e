#pragma once
// A level as its file describes it: the tile layers, the layout fields and
// the level's own numbers and quirks. Plain data; load_level fills it.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "CODE/rules/cell.h"

namespace burrow::rules {

enum class Variant { base, wood, lily, ring, crab, snow, snow_wood, late_snow_wood };
struct VariantRules;
std::string_view variant_name(Variant v);

struct PieceEntry {
    Cell cell;
    Direction direction = Direction::none;
    // A rabbit snowed in: it stays put, offers no move, and is freed at the end of a move
    // that leaps over it. The one record of it: the piece's look follows.
    bool snow = false;
    bool operator==(const PieceEntry&) const = default;
};

struct WoodEntry {
    std::vector<Cell> cells;
    WoodAxis axis = WoodAxis::vertical;
    bool operator==(const WoodEntry&) const = default;
};

// A swim ring: it floats on water, is a landing cell, and moves only under a paddling rabbit.
struct SwimRingEntry {
    Cell cell;
    bool operator==(const SwimRingEntry&) const = default;
};

// A crab: its cell and its lane, the way its next shuttle step walks (reversed every turn).
struct CrabEntry {
    Cell cell;
    Direction lane = Direction::none;
    bool operator==(const CrabEntry&) const = default;
};

struct RotatorEntry {
    Cell cell;
    Direction direction = Direction::none;
};

// The terrain of an ice tile on the "Ice" layer.
inline constexpr int ICE_TERRAIN = 1;

struct TileKind {
    std::string tile;
    int terrain = 0;
};

// One tile layer: 13 rows of 22 characters, each a legend key; ' ' or '.' is no tile.
struct TileLayer {
    std::string name;
    std::vector<std::string> rows;
};

// Waits of the level's controller, in seconds, where a level's differ.
struct Timings {
    double jump = 0.6;
    double hole_jump = 0.8;
    double paddle = 0.6;
    double drift = 0.05;             // after the move, before the pads drift
    double crab_walk = 0.3;          // each crab that walks, before its snap
    double end_of_turn_pause = 0.0;  // from the turn's record to input's return
    double lose = 0.2;
    double opening_wipe = 1.5;
};

// The longest wait a level may set: no shipped one is over 1.5 s, and input comes
// back only once a wait is over, so a far longer one reads as a hang.
inline constexpr double MAX_TIMING_SECONDS = 5.0;

// One click of a stored solution: pick the piece on `pick`, then its target.
struct Click {
    Cell pick;
    Cell target;
    bool operator==(const Click&) const = default;
};

// Level numbers run from 1 to this; each is a key of the progress table.
inline constexpr int LEVEL_COUNT = 50;

// The progress record a win opens: the next number in the chain, so a world's last level
// opens the next world's first.
constexpr int level_opened_by_win(int level_number) { return level_number + 1; }

// Turn budgets run from 1 to this, well above any level's (all under 100): a budget
// past it is a slip, and the solver would deepen once a turn of it.
inline constexpr int MAX_TURN_BUDGET = 999;

struct LevelData {
    std::string path;
    std::string label;      // "1-3"
    int level_number = 0;   // its key in the progress table
    Variant variant = Variant::base;
    // A row of features given in code, in place of the variant's (a test's mix); files
    // always name a variant.
    const VariantRules* rules = nullptr;
    int turn_budget = 0;    // on "hard"
    int rabbit_count = 0;
    bool opening_wipe = true;
    std::string next_scene;
    Timings timings;
    // Undo into a lost turn makes the rabbits cry again (not in the first two levels).
    bool undo_lost_cries = true;
    // The undo button carries out the undo steps itself instead of calling undo().
    bool undo_button_inline = false;

    std::map<char, TileKind> legend;
    std::vector<TileLayer> layers;

    std::vector<PieceEntry> rabbits;
    // The number of the first rabbit group: 1, or 2 in a level whose rabbits are
    // "Rabbit_2" and "Rabbit_3" (the scene's names; every rule treats them alike).
    int rabbit_numbers_from = 1;
    std::vector<PieceEntry> squirrels;
    std::vector<Cell> objects;
    std::vector<std::string> object_looks;
    std::vector<WoodEntry> woods;
    std::vector<PieceEntry> lilies;
    std::vector<RotatorEntry> rotators;
    std::vector<SwimRingEntry> swim_rings;
    std::vector<CrabEntry> crabs;
    std::vector<Direction> crab_facings;  // the scene's; no rule ever turns a crab
    // Crab_1 is the middle of a row of three crabs that step as one.
    bool crab_trio = false;
    // A rabbit may start on a log lying off the ground (it stands on the log, and is marked
    // there at the start as undo and restart mark it).
    bool log_riders = false;
    Cell HOLE;

    std::vector<Click> solution;
    std::string notes;

    const TileLayer* layer(std::string_view name) const;
    // The legend's tile that `layer` has at `c`, or nullptr where it has none.
    const TileKind* tile_at(std::string_view layer, Cell c) const;
    // CELL_GROUND: the "Grass" layer has a tile there whose terrain is 0, or the cell is ice.
    bool ground_at(Cell c) const;
    // Ice: the "Ice" layer has a tile there whose terrain is 1. A piece landing on it slides on.
    bool ice_at(Cell c) const;
    // Powder: an "Ice" tile of another terrain. No ice; a landing there is a snow step.
    bool powder_at(Cell c) const;
    // CELL_WATER (the variants with water): neither "Grass" nor "Borders" has a tile there.
    bool water_at(Cell c) const;
};

// The cells a crab entry stands on: its own and, for a trio's middle crab, the cells left
// and right of it along its row.
struct CrabRow {
    std::array<Cell, 3> cells{};
    int count = 1;
    const Cell* begin() const { return cells.data(); }
    const Cell* end() const { return cells.data() + count; }
};
CrabRow crab_row(Cell middle, bool trio);

// Names of the layout groups, numbered from `first` (1 but for one level's rabbits):
// "Rabbit_2", "Squirell_1", ...
std::string group_name(std::string_view prefix, int index0, int first = 1);

}  // namespace burrow::rules
