#include "CODE/rules/level_data.h"

namespace burrow::rules {

std::string_view variant_name(Variant v) {
    switch (v) {
        case Variant::base: return "base";
        case Variant::wood: return "wood";
        case Variant::lily: return "lily";
    }
    return "";
}

const TileLayer* LevelData::layer(std::string_view name) const {
    for (const TileLayer& l : layers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

bool LevelData::ground_at(Cell c) const {
    const TileLayer* grass = layer("Grass");
    if (!grass || !on_board(c) || c.y >= static_cast<int>(grass->rows.size())) return false;
    const std::string& row = grass->rows[static_cast<size_t>(c.y)];
    if (c.x >= static_cast<int>(row.size())) return false;
    auto it = legend.find(row[static_cast<size_t>(c.x)]);
    return it != legend.end() && it->second.terrain == 0;
}

std::string group_name(std::string_view prefix, int index0) {
    return std::string(prefix) + "_" + std::to_string(index0 + 1);
}

}  // namespace burrow::rules
