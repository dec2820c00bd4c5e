/*
 * Turns portal indices into worlds, places, labels and node paths by walking the WORLD_LEVELS
 * table, and loads the spots where the map's parts stand. Loading starts from the defaults in
 * MapSpots and a computed portal path, then overwrites them with the well-formed values found in
 * the layout files. The first call of spots() builds the result, and later calls return the same
 * object.
 */
#include "CODE/world_map/map_layout.h"

#include <nlohmann/json.hpp>

#include "CODE/core/console.h"
#include "engine/files.h"
#include "engine/json_text.h"

namespace burrow::map_layout {

using nlohmann::json;

float world_station(int world) {
  if (world < 1 || world > 4) return WORLD_STATIONS[0];
  return WORLD_STATIONS[static_cast<std::size_t>(world - 1)];
}

float view_left(float station) { return station - VIEW_W / 2; }

// Adds up level counts until the running total passes the index. The totals are 15, 27, 39 and 50,
// so index 14 is world 1 and index 15 is world 2. An index of 50 or more falls through to world 4.
int world_of_index(int index) {
  int first = 0;
  for (int w = 0; w < 4; ++w) {
    first += WORLD_LEVELS[static_cast<std::size_t>(w)];
    if (index < first) return w + 1;
  }
  return 4;
}

// Subtracts the levels of the earlier worlds: for index 27, in world 3, `first` is 15 + 12 = 27,
// which gives place 1.
int place_of_index(int index) {
  int first = 0;
  for (int w = 0; w < world_of_index(index) - 1; ++w) first += WORLD_LEVELS[static_cast<std::size_t>(w)];
  return index - first + 1;
}

std::string portal_label(int index) {
  return std::to_string(world_of_index(index)) + "-" + std::to_string(place_of_index(index));
}

std::string level_scene_path(int index) {
  return "SCENES/level_" + std::to_string(world_of_index(index)) + "_" + std::to_string(place_of_index(index));
}

std::string portal_node_path(int index) {
  const int world = world_of_index(index);
  const int place = place_of_index(index);
  // World 1's portals have no world prefix, and the first portal of a world has no number: index 0
  // gives Levels/Level_portal, index 16 gives World_2/Levels/Level_portal2.
  std::string path = world == 1 ? "Levels/" : "World_" + std::to_string(world) + "/Levels/";
  path += "Level_portal";
  if (place > 1) path += std::to_string(place);
  return path;
}

namespace {

// A winding path of three rows when the art gives no portal spots.
std::vector<engine::Vec2> fallback_portals(int count) {
  std::vector<engine::Vec2> out;
  // Rounds up so that three rows are enough: 11 portals give 4 per row and leave 3 for the last.
  const int per_row = (count + 2) / 3;
  for (int i = 0; i < count; ++i) {
    const int row = i / per_row;
    int column = i % per_row;
    // Odd rows run from right to left, so the path goes straight down at the end of a row.
    if (row % 2 == 1) column = per_row - 1 - column;
    // Leaves 160 pixels on each side: 4 per row gives a step of 960 / 3 = 320. The max avoids a
    // division by zero with a single column.
    const float step = (VIEW_W - 320.0f) / static_cast<float>(std::max(per_row - 1, 1));
    out.push_back({160.0f + step * static_cast<float>(column), 200.0f + 170.0f * static_cast<float>(row)});
  }
  return out;
}

std::optional<json> read_json(const std::string& relative) {
  const auto text = engine::read_file(engine::data_path(relative));
  // A missing file is passed over in silence; a file that is there but unusable gets a console
  // message.
  if (!text) return std::nullopt;
  json parsed = engine::parse_json_text(*text);
  if (parsed.is_discarded() || !parsed.is_object()) {
    console_error(relative + ": not a JSON object; the map uses its own layout");
    return std::nullopt;
  }
  return parsed;
}

// Reads [x, y] into `out` when `j` is a pair of numbers.
bool pair_of(const json& j, engine::Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

void take(const json& j, const char* key, engine::Vec2& out) {
  // A missing key or malformed pair leaves `out` untouched, which keeps its default.
  if (auto it = j.find(key); it != j.end()) pair_of(*it, out);
}

void take_portals(const json& layout, MapSpots& s) {
  const json worlds = layout.value("worlds", json::object());
  for (int w = 0; w < 4; ++w) {
    const std::size_t count = static_cast<std::size_t>(WORLD_LEVELS[static_cast<std::size_t>(w)]);
    std::vector<engine::Vec2> spots;
    json list = json::array();
    if (worlds.is_object()) {
      const json world = worlds.value(std::to_string(w + 1), json::object());
      if (world.is_object()) list = world.value("portals", json::array());
    }
    if (!list.is_array()) continue;
    for (const json& p : list) {
      engine::Vec2 at;
      if (pair_of(p, at)) spots.push_back(at);
    }
    // Taken only when the valid pairs match the world's level count; with 14 of 15 the whole
    // fallback path stays, so the two are not mixed.
    if (spots.size() == count) s.portals[static_cast<std::size_t>(w)] = std::move(spots);
  }
}

MapSpots load_spots() {
  MapSpots s;
  // The fallbacks go in first, because take_portals() replaces a world's list only on success.
  for (int w = 0; w < 4; ++w) s.portals[static_cast<std::size_t>(w)] = fallback_portals(WORLD_LEVELS[static_cast<std::size_t>(w)]);
  if (auto layout = read_json("assets/map/portals.json")) {
    take_portals(*layout, s);
    const json children = layout->value("portal_children", json::object());
    if (children.is_object()) {
      take(children, "label_centre", s.label);
      take(children, "lock", s.lock);
      take(children, "star", s.star);
      take(children, "carrot", s.carrot);
    }
    const json hud = layout->value("hud", json::object());
    if (hud.is_object()) {
      take(hud, "Carrot_counter", s.carrot_counter);
      take(hud, "Star_counter", s.star_counter);
      take(hud, "Settings_Button", s.settings_button);
      take(hud, "Credits_Button", s.credits_button);
      take(hud, "Exit_Button", s.exit_button);
      const json list = hud.value("Worlds_List", json::object());
      if (list.is_object()) {
        take(list, "Left_Button", s.left_arrow);
        take(list, "icon", s.world_icon);
        take(list, "Right_Button", s.right_arrow);
      }
    }
  }
  if (auto credits = read_json("assets/map/credits_layout.json")) {
    take(*credits, "back", s.credits_back);
    auto area = credits->find("text_area");
    if (area != credits->end() && area->is_array() && area->size() == 4) {
      for (std::size_t i = 0; i < 4; ++i) {
        // Each of the four numbers is taken by itself, so a wrong type in one keeps just that
        // default.
        if ((*area)[i].is_number()) s.credits_text[i] = (*area)[i].get<float>();
      }
    }
  }
  if (auto settings = read_json("assets/map/settings_layout.json")) {
    take(*settings, "back", s.settings_back);
    const json options = settings->value("options", json::object());
    if (options.is_object()) {
      for (const auto& [path, at] : options.items()) {
        engine::Vec2 spot;
        if (pair_of(at, spot)) s.options[path] = spot;
      }
    }
  }
  return s;
}

}  // namespace

const MapSpots& spots() {
  static const MapSpots loaded = load_spots();
  return loaded;
}

}  // namespace burrow::map_layout
