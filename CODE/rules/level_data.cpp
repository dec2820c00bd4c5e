#include "CODE/rules/level_data.h"

namespace burrow::rules {

std::string_view variant_name(Variant v) {
    switch (v) {
        case Variant::base: return "base";
        case Variant::wood: return "wood";
        case Variant::lily: return "lily";
        case Variant::ring: return "ring";
    }
    return "";
}

const TileLayer* LevelData::layer(std::string_view name) const {
    for (const TileLayer& l : layers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

namespace {

// The tile of `layer` at `c`, or nullptr where it has none.
const TileKind* tile_at(const LevelData& l, const TileLayer* layer, Cell c) {
    if (!layer || !on_board(c) || c.y >= static_cast<int>(layer->rows.size())) return nullptr;
    const std::string& row = layer->rows[static_cast<size_t>(c.y)];
    if (c.x >= static_cast<int>(row.size())) return nullptr;
    auto it = l.legend.find(row[static_cast<size_t>(c.x)]);
    return it == l.legend.end() ? nullptr : &it->second;
}

}  // namespace

bool LevelData::ground_at(Cell c) const {
    const TileKind* tile = tile_at(*this, layer("Grass"), c);
    return tile && tile->terrain == 0;
}

bool LevelData::water_at(Cell c) const {
    return on_board(c) && !tile_at(*this, layer("Grass"), c) && !tile_at(*this, layer("Borders"), c);
}

std::string group_name(std::string_view prefix, int index0) {
    return std::string(prefix) + "_" + std::to_string(index0 + 1);
}

}  // namespace burrow::rules
