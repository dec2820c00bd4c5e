#include "CODE/level/board_tiles.h"

#include "CODE/core/console.h"

#include "engine/tile_set.h"

namespace burrow {

namespace {

constexpr int UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8;
constexpr engine::Color DECOR_SHADE{0.78f, 0.80f, 0.76f, 1.0f};

// A stable per-cell number, so the ground varies without looking stamped.
unsigned cell_hash(int x, int y) { return static_cast<unsigned>((x * 73856093) ^ (y * 19349663)) & 0xffffu; }

int pick(const engine::TileSet& set, const std::string& name, unsigned variant) {
  const std::vector<int>& tiles = set.tiles_named(name);
  if (tiles.empty()) return engine::TileMap::NO_TILE;
  return tiles[variant % tiles.size()];
}

void put(engine::TileMap& map, const std::string& layer, rules::Cell c, int tile, int terrain = engine::TileMap::NO_TERRAIN) {
  if (tile != engine::TileMap::NO_TILE) map.set_cell(layer, {c.x, c.y}, tile, terrain);
}

}  // namespace

std::string world_style(int world) {
  switch (world) {
    case 2: return "beach";
    case 3: return "snow";
    case 4: return "moon";
    default: return "grass";
  }
}

int world_of(const rules::LevelData& level) {
  const int world = level.label.empty() ? 1 : level.label.front() - '0';
  return world >= 1 && world <= 4 ? world : 1;
}

namespace {

// A decoration of the file's "Decor" layer is kept where it borders the playing ground,
// so the island gets a ragged rim of flowers and pebbles instead of floating specks.
bool decorated(const rules::LevelData& level, const rules::TileLayer* decor, int x, int y) {
  if (!decor || y < 0 || y >= static_cast<int>(decor->rows.size())) return false;
  const std::string& row = decor->rows[static_cast<std::size_t>(y)];
  if (x < 0 || x >= static_cast<int>(row.size())) return false;
  const char ch = row[static_cast<std::size_t>(x)];
  if (ch == '.' || ch == ' ' || level.ground_at({x, y})) return false;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (level.ground_at({x + dx, y + dy})) return true;
    }
  }
  return false;
}

// The sides of (x, y) that face no land: 1 up, 2 right, 4 down, 8 left.
template <class Land>
int edge_mask(const Land& land, int x, int y) {
  return (!land(x, y - 1) ? UP : 0) | (!land(x + 1, y) ? RIGHT : 0) | (!land(x, y + 1) ? DOWN : 0) |
         (!land(x - 1, y) ? LEFT : 0);
}

}  // namespace

std::vector<bool> pond_cells(const rules::LevelData& level) {
  // Flood the gaps from the board's edge; what stays dry is enclosed by ground.
  constexpr int W = rules::board_length, H = rules::board_hight;
  std::vector<bool> outside(W * H, false);
  std::vector<rules::Cell> todo;
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= W || y >= H || outside[static_cast<std::size_t>(y * W + x)]) return;
    if (level.ground_at({x, y})) return;
    outside[static_cast<std::size_t>(y * W + x)] = true;
    todo.push_back({x, y});
  };
  for (int x = 0; x < W; ++x) {
    reach(x, 0);
    reach(x, H - 1);
  }
  for (int y = 0; y < H; ++y) {
    reach(0, y);
    reach(W - 1, y);
  }
  while (!todo.empty()) {
    const rules::Cell c = todo.back();
    todo.pop_back();
    reach(c.x + 1, c.y);
    reach(c.x - 1, c.y);
    reach(c.x, c.y + 1);
    reach(c.x, c.y - 1);
  }
  std::vector<bool> pond(W * H, false);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const auto i = static_cast<std::size_t>(y * W + x);
      pond[i] = !outside[i] && !level.ground_at({x, y});
    }
  }
  return pond;
}

void build_board_tiles(engine::TileMap& map, const rules::LevelData& level) {
  map.add_layer("Grass");
  map.add_layer("Cliff");
  map.add_layer("Decor");
  // Decorated land is no playing ground: a shade darker, so the board's cells stand out.
  map.set_layer_modulate("Decor", DECOR_SHADE);
  if (!map.tile_set) {
    console_print("❌ No tile set for " + level.path + ": the board is drawn without tiles");
  }
  const rules::TileLayer* decor = level.layer("Decor");
  const std::vector<bool> pond = pond_cells(level);
  auto ground = [&](int x, int y) { return level.ground_at({x, y}); };
  // What looks like land: the playing ground and its decorated rim.
  auto land = [&](int x, int y) { return ground(x, y) || decorated(level, decor, x, y); };
  for (int y = 0; y < rules::board_hight; ++y) {
    for (int x = 0; x < rules::board_length; ++x) {
      const rules::Cell c{x, y};
      const unsigned h = cell_hash(x, y);
      if (ground(x, y)) {
        const int mask = edge_mask(land, x, y);
        const int tile = map.tile_set ? (mask ? pick(*map.tile_set, "ground_edge_" + std::to_string(mask), h)
                                              : pick(*map.tile_set, "ground", h))
                                      : engine::TileMap::NO_TILE;
        // Terrain 0 on every playing cell: the ground is read back from it.
        map.set_cell("Grass", {x, y}, tile == engine::TileMap::NO_TILE ? 0 : tile, 0);
        continue;
      }
      if (!map.tile_set) continue;
      if (decorated(level, decor, x, y)) {
        // Decorated land rounds off at the island's rim like the ground does.
        const int mask = edge_mask(land, x, y);
        put(map, "Decor", c, pick(*map.tile_set, mask ? "decor_edge_" + std::to_string(mask) : "decor", h));
      } else if (land(x, y - 1)) {
        // A cliff face hangs under the land; it runs on where the land beside does. Over a
        // pond the land meets the water in a low bank instead, where the world has one.
        const int cm = (land(x - 1, y - 1) && !land(x - 1, y) ? 1 : 0) | (land(x + 1, y - 1) && !land(x + 1, y) ? 2 : 0);
        const std::string bank = "bank_" + std::to_string(cm);
        const bool banked = pond[static_cast<std::size_t>(y * rules::board_length + x)] &&
                            !map.tile_set->tiles_named(bank).empty();
        put(map, "Cliff", c, pick(*map.tile_set, banked ? bank : "cliff_" + std::to_string(cm), h));
      }
    }
  }
}

void build_pond_tiles(engine::TileMap& map, const rules::LevelData& level) {
  map.add_layer("Water");
  map.add_layer("Foam");
  if (!map.tile_set) return;
  const std::vector<bool> pond = pond_cells(level);
  auto ground = [&](int x, int y) { return level.ground_at({x, y}); };
  for (int y = 0; y < rules::board_hight; ++y) {
    for (int x = 0; x < rules::board_length; ++x) {
      if (!pond[static_cast<std::size_t>(y * rules::board_length + x)]) continue;
      put(map, "Water", {x, y}, pick(*map.tile_set, "water_frame_0", 0));
      // The light line where the water meets the ground: 1 ground above, 2 right, 4 below, 8 left.
      const int shore = (ground(x, y - 1) ? UP : 0) | (ground(x + 1, y) ? RIGHT : 0) | (ground(x, y + 1) ? DOWN : 0) |
                        (ground(x - 1, y) ? LEFT : 0);
      if (shore) put(map, "Foam", {x, y}, pick(*map.tile_set, "foam_" + std::to_string(shore), 0));
    }
  }
}

}  // namespace burrow
