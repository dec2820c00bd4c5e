#pragma once
// Small boards for the rules tests: rows of text from the top-left cell,
// '.' ground, ' ' no tile; everything outside the rows has no tile.
#include <string>
#include <vector>

#include "CODE/rules/level_data.h"
#include "CODE/rules/level_state.h"
#include "CODE/rules/motion.h"

namespace burrow::rules::testing {

inline LevelData board_level(const std::vector<std::string>& rows, Variant variant = Variant::base) {
    LevelData l;
    l.path = "test.json";
    l.label = "test";
    l.variant = variant;
    l.turn_budget = 10;
    l.legend['.'] = {"ground", 0};
    l.legend['c'] = {"cliff", 1};
    TileLayer grass{"Grass", std::vector<std::string>(board_hight, std::string(board_length, ' '))};
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) grass.rows[y][x] = rows[y][x];
    }
    l.layers.push_back(grass);
    return l;
}

// An "Ice" layer tile at `c`: ice (terrain 1), or with `powder` a snow tile (terrain 2).
inline LevelData& add_ice(LevelData& l, Cell c, bool powder = false) {
    l.legend['i'] = {"ice", ICE_TERRAIN};
    l.legend['p'] = {"powder", 2};
    if (!l.layer("Ice")) l.layers.push_back({"Ice", std::vector<std::string>(board_hight, std::string(board_length, ' '))});
    for (TileLayer& layer : l.layers) {
        if (layer.name == "Ice") layer.rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = powder ? 'p' : 'i';
    }
    return l;
}

inline LevelData& add_rabbit(LevelData& l, Cell c, Direction d) {
    l.rabbits.push_back({c, d});
    l.rabbit_count = static_cast<int>(l.rabbits.size());
    return l;
}

// The first motion of a cause in a phase's list, or nullptr.
inline const Motion* motion_of(const Motions& motions, MotionCause cause) {
    for (const Motion& m : motions) {
        if (m.cause == cause) return &m;
    }
    return nullptr;
}

// The rides carried by the motion at `carrier`.
inline std::size_t riders_of(const Motions& motions, const Motion* carrier) {
    std::size_t n = 0;
    for (const Motion& m : motions) n += m.cause == MotionCause::ride && &motions[static_cast<std::size_t>(m.carrier)] == carrier;
    return n;
}

// Full rows of ground over the whole board.
inline std::vector<std::string> open_field() {
    return std::vector<std::string>(board_hight, std::string(board_length, '.'));
}

}  // namespace burrow::rules::testing
