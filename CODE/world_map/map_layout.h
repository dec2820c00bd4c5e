#pragma once
// Where things stand on the world map: the view, the camera stations along the strip,
// the portals of each world, the menu layer's parts, and the arrow tints. The spots come
// from the map art's layout files (assets/map/*.json); the numbers here are their
// fallbacks, so a missing or damaged file still gives a usable map.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"

namespace burrow::map_layout {

// One station's view. 1280 x 720 is shown whole-number scaled on 720p/768p (1x), 1440p
// (2x) and 4K (3x) screens, and 1:1 in the middle of a 1080p screen.
inline constexpr engine::Vec2i VIEW_SIZE{1280, 720};
inline constexpr float VIEW_W = 1280.0f;
inline constexpr float VIEW_H = 720.0f;
inline constexpr float CAMERA_Y = VIEW_H / 2.0f;

inline constexpr float SETTINGS_STATION = -3520.0f;
inline constexpr float CREDITS_STATION = -2240.0f;
inline constexpr float OPENING_STATION = -960.0f;
inline constexpr float STATION_STEP = 1280.0f;
inline constexpr std::array<float, 4> WORLD_STATIONS{320.0f, 1600.0f, 2880.0f, 4160.0f};

// The station of world 1..4 (anything else: world 1).
float world_station(int world);
// The top-left corner of a station's view in the strip (the camera stands at its centre).
float view_left(float station);

inline constexpr int TOTAL_LEVELS = 50;
inline constexpr std::array<int, 4> WORLD_LEVELS{15, 12, 12, 11};
// Completions that open worlds 2, 3 and 4: the levels of the worlds before each.
inline constexpr std::array<int, 3> WORLD_THRESHOLDS{15, 27, 39};

// Portal index 0..49 -> world 1..4 and the level's place 1.. in its world.
int world_of_index(int index);
int place_of_index(int index);
// "1-1" .. "4-11".
std::string portal_label(int index);
// "SCENES/level_1_1" .. "SCENES/level_4_11".
std::string level_scene_path(int index);
// The portal node's path from the map's root ("Levels/Level_portal2", "World_2/Levels/...").
std::string portal_node_path(int index);

struct MapSpots {
  // Portal centres per world, local to the world's view, in level order.
  std::array<std::vector<engine::Vec2>, 4> portals;
  // A portal's children, from its centre.
  engine::Vec2 label{0, 4}, lock{0, 26}, star{32, -22}, carrot{-40, 10};
  // The menu layer, in view pixels: counter panels by their top-left corner, the rest by centre.
  engine::Vec2 carrot_counter{24, 20}, star_counter{164, 20};
  engine::Vec2 settings_button{1134, 39}, credits_button{1180, 39}, exit_button{1226, 39};
  engine::Vec2 left_arrow{560, 680}, world_icon{640, 682}, right_arrow{720, 680};
  // Credits: the text area (x, y, width, height) and the back button's centre.
  std::array<float, 4> credits_text{300, 150, 680, 410};
  engine::Vec2 credits_back{1010, 600};
  // Settings: option centres by node path ("m_volume/m2") and the back button's centre.
  std::map<std::string, engine::Vec2> options;
  engine::Vec2 settings_back{1010, 600};
};

// The spots from the art's layout files, read once per run.
const MapSpots& spots();

inline constexpr engine::Color TINT_IDLE{1, 1, 1, 1};
inline constexpr engine::Color TINT_HOVERED{1, 0.4f, 1, 1};
inline constexpr engine::Color TINT_LOCKED{0.314f, 0.314f, 1, 1};
inline constexpr engine::Color HIGHLIGHT_HIDDEN_TINT{1, 1, 1, 0};

}  // namespace burrow::map_layout
