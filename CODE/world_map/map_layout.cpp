#include "CODE/world_map/map_layout.h"

namespace burrow::map_layout {

float world_station(int world) {
  if (world < 1 || world > 4) return WORLD_STATIONS[0];
  return WORLD_STATIONS[static_cast<std::size_t>(world - 1)];
}

int world_of_index(int index) {
  int first = 0;
  for (int w = 0; w < 4; ++w) {
    first += WORLD_LEVELS[static_cast<std::size_t>(w)];
    if (index < first) return w + 1;
  }
  return 4;
}

int place_of_index(int index) {
  int first = 0;
  for (int w = 0; w < world_of_index(index) - 1; ++w) first += WORLD_LEVELS[static_cast<std::size_t>(w)];
  return index - first + 1;
}

std::string portal_label(int index) {
  return std::to_string(world_of_index(index)) + "-" + std::to_string(place_of_index(index));
}

std::string level_scene_path(int index) {
  return "SCENES/level_" + std::to_string(world_of_index(index)) + "_" +
         std::to_string(place_of_index(index));
}

std::string portal_node_path(int index) {
  const int world = world_of_index(index);
  const int place = place_of_index(index);
  std::string path = world == 1 ? "Levels/" : "World_" + std::to_string(world) + "/Levels/";
  path += "Level_portal";
  if (place > 1) path += std::to_string(place);
  return path;
}

engine::Vec2 portal_offset(int place, int count) {
  // A winding path of three rows, left to right, then back, then on again.
  const int per_row = (count + 2) / 3;
  const int row = (place - 1) / per_row;
  int column = (place - 1) % per_row;
  if (row % 2 == 1) column = per_row - 1 - column;
  const float margin = 80.0f;
  const float step = per_row > 1 ? (VIEW_W - 2 * margin) / static_cast<float>(per_row - 1) : 0.0f;
  const float x = margin + step * static_cast<float>(column);
  const float y = 112.0f + 84.0f * static_cast<float>(row) + ((column % 2 == 0) ? 0.0f : 10.0f);
  return {x, y};
}

}  // namespace burrow::map_layout
