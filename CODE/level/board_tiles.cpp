#include "CODE/level/board_tiles.h"

#include "CODE/core/console.h"
#include "CODE/rules/variant.h"

#include "engine/tile_set.h"

namespace burrow {

namespace {

constexpr int W = rules::board_length, H = rules::board_hight;
constexpr int UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8;
constexpr engine::Color DECOR_SHADE{0.78f, 0.80f, 0.76f, 1.0f};

// A stable per-cell number, so the ground varies without looking stamped.
unsigned cell_hash(int x, int y) { return static_cast<unsigned>((x * 73856093) ^ (y * 19349663)) & 0xffffu; }

std::size_t index_of(rules::Cell c) { return static_cast<std::size_t>(c.y * W + c.x); }

// Membership in a board-sized cell set; off the board is never in it.
bool in(const std::vector<bool>& set, int x, int y) { return rules::on_board({x, y}) && set[index_of({x, y})]; }

int pick(const engine::TileSet& set, const std::string& name, unsigned variant) {
  const std::vector<int>& tiles = set.tiles_named(name);
  if (tiles.empty()) return engine::TileMap::NO_TILE;
  return tiles[variant % tiles.size()];
}

void put(engine::TileMap& map, const std::string& layer, rules::Cell c, int tile, int terrain = engine::TileMap::NO_TERRAIN) {
  if (tile != engine::TileMap::NO_TILE) map.set_cell(layer, {c.x, c.y}, tile, terrain);
}

// The sides of (x, y) for which `side(nx, ny)` holds: 1 up, 2 right, 4 down, 8 left.
template <class Side>
int side_mask(const Side& side, int x, int y) {
  return (side(x, y - 1) ? UP : 0) | (side(x + 1, y) ? RIGHT : 0) | (side(x, y + 1) ? DOWN : 0) |
         (side(x - 1, y) ? LEFT : 0);
}

// The sides of (x, y) that face no land.
template <class Land>
int edge_mask(const Land& land, int x, int y) {
  return side_mask([&](int nx, int ny) { return !land(nx, ny); }, x, y);
}

// The pad's circuit from its start: one drift after another, turned by the rotators it
// lands on, until its cell and heading repeat or it would leave the board.
void trace_pad(const rules::LevelData& level, const rules::PieceEntry& pad, std::vector<bool>& lane) {
  std::vector<bool> seen(static_cast<std::size_t>(W * H * 5), false);
  rules::Cell c = pad.cell;
  rules::Direction d = pad.direction;
  while (rules::on_board(c)) {
    const std::size_t state = index_of(c) * 5 + static_cast<std::size_t>(d);
    if (seen[state]) return;
    seen[state] = true;
    if (!level.ground_at(c)) lane[index_of(c)] = true;
    if (d == rules::Direction::none) return;
    c = rules::step(c, d);
    for (const rules::RotatorEntry& r : level.rotators) {
      if (r.cell == c) d = r.direction;
    }
  }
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

std::vector<bool> pond_cells(const rules::LevelData& level) {
  // Flood the gaps from the board's edge; what stays dry is enclosed by ground.
  std::vector<bool> outside(W * H, false);
  std::vector<rules::Cell> todo;
  auto reach = [&](int x, int y) {
    if (!rules::on_board({x, y}) || outside[index_of({x, y})]) return;
    if (level.ground_at({x, y})) return;
    outside[index_of({x, y})] = true;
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
    for (int x = 0; x < W; ++x) pond[index_of({x, y})] = !outside[index_of({x, y})] && !level.ground_at({x, y});
  }
  return pond;
}

std::vector<bool> pad_lane_cells(const rules::LevelData& level) {
  std::vector<bool> lane(W * H, false);
  for (const rules::RotatorEntry& r : level.rotators) {
    if (rules::on_board(r.cell) && !level.ground_at(r.cell)) lane[index_of(r.cell)] = true;
  }
  for (const rules::PieceEntry& pad : level.lilies) trace_pad(level, pad, lane);
  return lane;
}

std::vector<bool> water_cells(const rules::LevelData& level) {
  std::vector<bool> water = pond_cells(level);
  const std::vector<bool> lane = pad_lane_cells(level);
  for (std::size_t i = 0; i < water.size(); ++i) water[i] = water[i] || lane[i];
  return water;
}

namespace {

// What a cell shows: playing ground, decorated land, water, an open gap (the sky) or a
// border (rocks or a pier in the sea).
enum class Shows { ground, decor, water, open, border };

// What the board shows in each cell, worked out once from the level's layers.
struct BoardLook {
  const rules::LevelData& level;
  // A level with water of its own (the rings' sea): every cell without a tile is water, and
  // the sea runs on past the board's edge. Else the land floats over open gaps.
  bool sea;
  std::vector<Shows> shows;
  // Islands: the ponds (water also under their decorations) and the pads' lanes.
  std::vector<bool> pond, lane;

  BoardLook(const rules::LevelData& l, bool lanes)
      : level(l), sea(rules::level_rules(l).has(rules::Feature::water)), shows(W * H, Shows::open) {
    if (sea) {
      for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) shows[index_of({x, y})] = sea_cell({x, y});
      }
      return;
    }
    pond = pond_cells(l);
    lane = lanes ? pad_lane_cells(l) : std::vector<bool>(W * H);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) shows[index_of({x, y})] = island_cell(x, y);
    }
  }

  Shows at(int x, int y) const {
    if (!rules::on_board({x, y})) return sea ? Shows::water : Shows::open;
    return shows[index_of({x, y})];
  }
  bool ground(int x, int y) const { return at(x, y) == Shows::ground; }
  bool decorated(int x, int y) const { return at(x, y) == Shows::decor; }
  // What looks like land: the playing ground and its decorations.
  bool land(int x, int y) const { return ground(x, y) || decorated(x, y); }
  bool wet(int x, int y) const { return at(x, y) == Shows::water; }
  bool open(int x, int y) const { return at(x, y) == Shows::open; }
  bool border(int x, int y) const { return at(x, y) == Shows::border; }
  // Water under land meets it in a low bank.
  bool banked(int x, int y) const { return wet(x, y) && land(x, y - 1); }
  // The island's face hangs in an open gap under land and under the island's water.
  bool cliffed(int x, int y) const { return open(x, y) && (land(x, y - 1) || wet(x, y - 1)); }
  // Where the water map lays water: the sea, and under what stands in it (the borders, the
  // land's rims with their rounded corners); on islands the lanes and the ponds, a pond's
  // decorations too, for the rounded corners of its rim.
  bool under_water(int x, int y) const {
    if (sea) return !land(x, y) || edge_mask([&](int nx, int ny) { return land(nx, ny); }, x, y) != 0;
    return in(pond, x, y) || in(lane, x, y);
  }

 private:
  // The sea's cells: the "Grass" layer's ground and decorations (any other terrain), the
  // "Borders" layer's tiles where "Grass" has none, and water where neither has a tile.
  Shows sea_cell(rules::Cell c) const {
    if (const rules::TileKind* tile = level.tile_at("Grass", c)) return tile->terrain == 0 ? Shows::ground : Shows::decor;
    return level.water_at(c) ? Shows::water : Shows::border;
  }

  Shows island_cell(int x, int y) const {
    if (level.ground_at({x, y})) return Shows::ground;
    if (island_decoration(x, y)) return Shows::decor;
    return in(lane, x, y) || in(pond, x, y) ? Shows::water : Shows::open;
  }

  // A decoration of the file's "Decor" layer is kept where it borders the playing ground,
  // so the island gets a ragged rim of flowers and pebbles instead of floating specks.
  // A pad's lane stays water whatever the layer puts there.
  bool island_decoration(int x, int y) const {
    const rules::TileLayer* decor = level.layer("Decor");
    if (!decor || y >= static_cast<int>(decor->rows.size()) || in(lane, x, y)) return false;
    const std::string& row = decor->rows[static_cast<std::size_t>(y)];
    if (x >= static_cast<int>(row.size())) return false;
    const char ch = row[static_cast<std::size_t>(x)];
    if (ch == '.' || ch == ' ') return false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (level.ground_at({x + dx, y + dy})) return true;
      }
    }
    return false;
  }
};

// A face runs on into the cell beside where that cell has the same face; else it rounds off.
template <class Face>
int run_mask(const Face& face, int x, int y) {
  return (face(x - 1, y) ? 1 : 0) | (face(x + 1, y) ? 2 : 0);
}

void put_face(engine::TileMap& map, const BoardLook& look, int x, int y, unsigned h) {
  const engine::TileSet& set = *map.tile_set;
  if (look.banked(x, y)) {
    // The land beside carries a bank on, square into it; it rounds off only where it stops
    // in open water or at the sky.
    const int bm = run_mask([&](int nx, int ny) { return look.banked(nx, ny) || look.land(nx, ny); }, x, y);
    const std::string bank = "bank_" + std::to_string(bm);
    if (!set.tiles_named(bank).empty()) {
      put(map, "Cliff", {x, y}, pick(set, bank, h));
      return;
    }
    // A world without banks: its cliff face under the land, as over open gaps.
    const int cm = run_mask([&](int nx, int ny) { return look.banked(nx, ny) || look.cliffed(nx, ny); }, x, y);
    put(map, "Cliff", {x, y}, pick(set, "cliff_" + std::to_string(cm), h));
  } else if (look.cliffed(x, y)) {
    const int cm = run_mask([&](int nx, int ny) { return look.cliffed(nx, ny); }, x, y);
    put(map, "Cliff", {x, y}, pick(set, "cliff_" + std::to_string(cm), h));
  }
}

// A border takes the tiles its legend's name gives where the set has them, else the set's
// `border` (rocks): pieces that join by the sides they meet the same border or land on
// (`jetty_5`, a pier running up and down; `border_2`, rocks that run on to the right), else
// variants by the cell.
void put_border(engine::TileMap& map, const BoardLook& look, int x, int y, unsigned h) {
  const engine::TileSet& set = *map.tile_set;
  const rules::TileKind* kind = look.level.tile_at("Borders", {x, y});
  const std::string name = kind ? kind->tile : "border";
  const int joins = side_mask(
      [&](int nx, int ny) {
        const rules::TileKind* other = look.border(nx, ny) ? look.level.tile_at("Borders", {nx, ny}) : nullptr;
        return look.land(nx, ny) || (other && other->tile == name);
      },
      x, y);
  for (const std::string& tiles : {name, std::string("border")}) {
    const std::string joined = tiles + "_" + std::to_string(joins);
    for (const std::string& named : {joined, tiles}) {
      if (set.tiles_named(named).empty()) continue;
      put(map, "Borders", {x, y}, pick(set, named, h));
      return;
    }
  }
}

}  // namespace

namespace {

// Ice over the snow ground, rounded off where it meets any other cell; powder drifts on
// their own cells. Only rows with ice have it, as only they slide.
void put_ice(engine::TileMap& map, const rules::LevelData& level) {
  if (!map.tile_set || !rules::level_rules(level).has(rules::Feature::ice)) return;
  auto ice = [&](int x, int y) { return level.ice_at({x, y}); };
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const unsigned h = cell_hash(x, y);
      if (ice(x, y)) {
        const int mask = edge_mask(ice, x, y);
        put(map, "Ice", {x, y}, pick(*map.tile_set, mask ? "ice_edge_" + std::to_string(mask) : "ice", h));
      } else if (level.powder_at({x, y})) {
        put(map, "Ice", {x, y}, pick(*map.tile_set, "powder", h));
      }
    }
  }
}

}  // namespace

void build_board_tiles(engine::TileMap& map, const rules::LevelData& level) {
  map.add_layer("Grass");
  map.add_layer("Ice");
  map.add_layer("Cliff");
  map.add_layer("Decor");
  map.add_layer("Borders");
  // Decorated land is no playing ground: a shade darker, so the board's cells stand out.
  map.set_layer_modulate("Decor", DECOR_SHADE);
  if (!map.tile_set) {
    console_print("❌ No tile set for " + level.path + ": the board is drawn without tiles");
  }
  // The lanes are water where the world has water of its own (a moon platform's lane is
  // open space).
  const bool lanes = map.tile_set && !map.tile_set->tiles_named("water_frame_0").empty();
  const BoardLook look(level, lanes);
  auto land = [&](int x, int y) { return look.land(x, y); };
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const unsigned h = cell_hash(x, y);
      if (look.ground(x, y)) {
        const int mask = edge_mask(land, x, y);
        const int tile = map.tile_set ? (mask ? pick(*map.tile_set, "ground_edge_" + std::to_string(mask), h)
                                              : pick(*map.tile_set, "ground", h))
                                      : engine::TileMap::NO_TILE;
        // Terrain 0 on every playing cell: the ground is read back from it.
        map.set_cell("Grass", {x, y}, tile == engine::TileMap::NO_TILE ? 0 : tile, 0);
        continue;
      }
      if (!map.tile_set) continue;
      if (look.decorated(x, y)) {
        // Decorated land rounds off at the island's rim like the ground does.
        const int mask = edge_mask(land, x, y);
        put(map, "Decor", {x, y}, pick(*map.tile_set, mask ? "decor_edge_" + std::to_string(mask) : "decor", h));
      } else if (look.border(x, y)) {
        put_border(map, look, x, y, h);
      } else {
        put_face(map, look, x, y, h);
      }
    }
  }
  put_ice(map, level);
}

void build_pond_tiles(engine::TileMap& map, const rules::LevelData& level, bool lanes) {
  map.add_layer("Water");
  map.add_layer("Foam");
  map.add_layer("Rim");
  if (!map.tile_set) return;
  const engine::TileSet& set = *map.tile_set;
  const BoardLook look(level, lanes);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (!look.under_water(x, y)) continue;
      put(map, "Water", {x, y}, pick(set, "water_frame_0", cell_hash(x, y)));
      if (!look.wet(x, y)) continue;
      // Where the water runs to the island's open edge, a low dam holds it, where the
      // world has one; 1 above, 2 right, 4 below, 8 left.
      const int open = side_mask([&](int nx, int ny) { return look.open(nx, ny); }, x, y);
      const std::string rim = "pond_rim_" + std::to_string(open);
      const bool dammed = open && !set.tiles_named(rim).empty();
      if (dammed) put(map, "Rim", {x, y}, pick(set, rim, 0));
      // A light line on the other sides where the water ends: at the shore, and at the
      // open edge where no dam is drawn. The borders ring themselves with foam.
      const int shore =
          side_mask([&](int nx, int ny) { return !look.wet(nx, ny) && !look.border(nx, ny); }, x, y) & ~(dammed ? open : 0);
      if (shore) put(map, "Foam", {x, y}, pick(set, "foam_" + std::to_string(shore), 0));
    }
  }
}

engine::TileSetPtr with_water_animation(engine::TileSetPtr set) {
  if (!set) return set;
  std::vector<const std::vector<int>*> frames;
  for (int n = 0;; ++n) {
    const std::vector<int>& tiles = set->tiles_named("water_frame_" + std::to_string(n));
    if (tiles.empty()) break;
    frames.push_back(&tiles);
  }
  if (frames.size() < 2) return set;
  const std::vector<int>& first = *frames.front();
  for (int tile : first) {
    if (set->animated.count(tile)) return set;  // the art animates its own water
  }
  auto animated = std::make_shared<engine::TileSet>(*set);
  for (std::size_t k = 0; k < first.size(); ++k) {
    engine::TileAnimation cycle;
    cycle.fps = WATER_FPS;
    for (const std::vector<int>* frame : frames) cycle.frames.push_back((*frame)[k % frame->size()]);
    animated->animated[first[k]] = std::move(cycle);
  }
  return animated;
}

}  // namespace burrow
