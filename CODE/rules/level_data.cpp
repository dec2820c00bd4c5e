/*
 * Answers questions about a level's cells by finding a character in a named tile layer and looking
 * it up in the legend, so ground, ice, powder and water are worked out on each call. The cell
 * tests all go through tile_at and take its null as "no tile here".
 */
#include "CODE/rules/level_data.h"

namespace burrow::rules {

std::string_view variant_name(Variant v) {
    switch (v) {
        case Variant::base: return "base";
        case Variant::wood: return "wood";
        case Variant::lily: return "lily";
        case Variant::ring: return "ring";
        case Variant::crab: return "crab";
        case Variant::snow: return "snow";
        case Variant::snow_wood: return "snow_wood";
        case Variant::late_snow_wood: return "late_snow_wood";
    }
    return "";
}

const TileLayer* LevelData::layer(std::string_view name) const {
    for (const TileLayer& l : layers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

const TileKind* LevelData::tile_at(std::string_view layer_name, Cell c) const {
    const TileLayer* l = layer(layer_name);
    // Rows may be fewer or shorter than the board in a level built in code; such cells count as
    // having no tile.
    if (!l || !on_board(c) || c.y >= static_cast<int>(l->rows.size())) return nullptr;
    const std::string& row = l->rows[static_cast<size_t>(c.y)];
    if (c.x >= static_cast<int>(row.size())) return nullptr;
    auto it = legend.find(row[static_cast<size_t>(c.x)]);
    return it == legend.end() ? nullptr : &it->second;
}

bool LevelData::ground_at(Cell c) const {
    const TileKind* tile = tile_at("Grass", c);
    return (tile && tile->terrain == 0) || ice_at(c);
}

bool LevelData::ice_at(Cell c) const {
    const TileKind* tile = tile_at("Ice", c);
    return tile && tile->terrain == ICE_TERRAIN;
}

bool LevelData::powder_at(Cell c) const {
    const TileKind* tile = tile_at("Ice", c);
    return tile && tile->terrain != ICE_TERRAIN;
}

bool LevelData::water_at(Cell c) const {
    // The on_board test comes first because a cell off the board has no tiles either and would
    // pass as water.
    return on_board(c) && !tile_at("Grass", c) && !tile_at("Borders", c);
}

CrabRow crab_row(Cell middle, bool trio) {
    if (!trio) return {{middle}, 1};
    // The crab's own cell comes first, then left, then right.
    return {{middle, step(middle, Direction::left), step(middle, Direction::right)}, 3};
}

std::string group_name(std::string_view prefix, int index0, int first) {
    return std::string(prefix) + "_" + std::to_string(index0 + first);
}

}  // namespace burrow::rules
