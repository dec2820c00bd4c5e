#pragma once
// Where things stand on the world map: the view, the camera stations along the strip,
// the portals of each world and the arrow tints.
#include <array>
#include <string>

#include "engine/math.h"

namespace burrow::map_layout {

// 640 x 360 fills 720p, 1080p, 1440p and 4K screens by whole-number scaling (2, 3, 4, 6);
// each station's view is one such screen, and the stations lie 1280 pixels apart.
inline constexpr engine::Vec2i VIEW_SIZE{640, 360};
inline constexpr float VIEW_W = 640.0f;
inline constexpr float VIEW_H = 360.0f;
inline constexpr float CAMERA_Y = VIEW_H / 2.0f;

inline constexpr float SETTINGS_STATION = -3520.0f;
inline constexpr float CREDITS_STATION = -2240.0f;
inline constexpr float OPENING_STATION = -960.0f;
inline constexpr float STATION_STEP = 1280.0f;
inline constexpr std::array<float, 4> WORLD_STATIONS{320.0f, 1600.0f, 2880.0f, 4160.0f};

// The station of world 1..4 (anything else: world 1).
float world_station(int world);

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
// Where portal `place` (1..) of a world of `count` portals stands in its world view, as an
// offset from the view's top-left corner.
engine::Vec2 portal_offset(int place, int count);

inline constexpr engine::Color TINT_IDLE{1, 1, 1, 1};
inline constexpr engine::Color TINT_HOVERED{1, 0.4f, 1, 1};
inline constexpr engine::Color TINT_LOCKED{0.314f, 0.314f, 1, 1};
inline constexpr engine::Color HIGHLIGHT_HIDDEN_TINT{1, 1, 1, 0};

}  // namespace burrow::map_layout
