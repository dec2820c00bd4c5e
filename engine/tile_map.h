#pragma once
// A grid of square cells in named layers ("Grass", "Borders", "Ice", "Decor"). Each cell
// of a layer holds a tile (an atlas index of the tile set, or -1) and a terrain id (or -1).
// Layers draw in the order they were first made.
#include <map>
#include <string>
#include <vector>

#include "engine/node2d.h"
#include "engine/tile_set.h"

namespace engine {

class TileMap : public Node2D {
 public:
  static constexpr int NO_TILE = -1;
  static constexpr int NO_TERRAIN = -1;

  using Node2D::Node2D;

  TileSetPtr tile_set;
  int cell_size = 32;

  // Makes the layer if it does not exist yet.
  void add_layer(const std::string& name);
  bool has_layer(const std::string& name) const;
  std::vector<std::string> layer_names() const;
  void set_layer_visible(const std::string& name, bool visible);
  void set_layer_modulate(const std::string& name, Color tint);

  void set_cell(const std::string& layer, Vec2i cell, int tile, int terrain = NO_TERRAIN);
  void erase_cell(const std::string& layer, Vec2i cell);
  void clear_layer(const std::string& layer);
  // NO_TILE / NO_TERRAIN for an empty cell or an unknown layer.
  int get_cell_tile(const std::string& layer, Vec2i cell) const;
  int get_cell_terrain(const std::string& layer, Vec2i cell) const;
  std::vector<Vec2i> get_used_cells(const std::string& layer) const;

  // The centre of a cell in the map's own pixels: cell * size + size / 2.
  Vec2 map_to_local(Vec2i cell) const;
  // The cell holding a point (floor division: x = -1 lies in cell -1).
  Vec2i local_to_map(Vec2 position) const;

  void process(double delta) override;
  void draw(Renderer& renderer, const Transform2D& at, Color tint) override;

 private:
  struct CellData {
    int tile = NO_TILE;
    int terrain = NO_TERRAIN;
  };
  struct Layer {
    std::string name;
    bool visible = true;
    Color modulate{};
    std::map<Vec2i, CellData> cells;
  };
  Layer* find_layer(const std::string& name);
  const Layer* find_layer(const std::string& name) const;
  const CellData* find_cell(const std::string& layer, Vec2i cell) const;

  std::vector<Layer> layers_;
  double time_ = 0.0;  // for animated tiles
};

}  // namespace engine
