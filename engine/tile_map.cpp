/*
 * Keeps cells in named layers, each an ordered map from cell to tile and terrain, and draws the
 * visible ones. Access goes through find_layer and find_cell, whose null result means an unknown
 * layer or an empty cell. set_cell makes a missing layer, while the other cell edits ignore it.
 * process advances the clock from which draw picks the current picture of animated tiles.
 */
#include "engine/tile_map.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace engine {

// A repeated name changes nothing, so the layer keeps its cells and its place in the draw order.
// Appending may move the layers in memory, which ends the validity of Layer pointers taken
// earlier.
void TileMap::add_layer(const std::string& name) {
  if (find_layer(name)) return;
  Layer layer;
  layer.name = name;
  layers_.push_back(std::move(layer));
}

bool TileMap::has_layer(const std::string& name) const { return find_layer(name) != nullptr; }

std::vector<std::string> TileMap::layer_names() const {
  std::vector<std::string> out;
  for (const auto& l : layers_) out.push_back(l.name);
  return out;
}

void TileMap::set_layer_visible(const std::string& name, bool visible) {
  if (Layer* l = find_layer(name)) l->visible = visible;
}

void TileMap::set_layer_modulate(const std::string& name, Color tint) {
  if (Layer* l = find_layer(name)) l->modulate = tint;
}

TileMap::Layer* TileMap::find_layer(const std::string& name) {
  auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.name == name; });
  return it == layers_.end() ? nullptr : &*it;
}

const TileMap::Layer* TileMap::find_layer(const std::string& name) const {
  return const_cast<TileMap*>(this)->find_layer(name);
}

const TileMap::CellData* TileMap::find_cell(const std::string& layer, Vec2i cell) const {
  const Layer* l = find_layer(layer);
  if (!l) return nullptr;
  auto it = l->cells.find(cell);
  return it == l->cells.end() ? nullptr : &it->second;
}

void TileMap::set_cell(const std::string& layer, Vec2i cell, int tile, int terrain) {
  add_layer(layer);
  Layer* l = find_layer(layer);
  // A cell is kept while either value is set: tile -1 with terrain 2 stays as a terrain cell that
  // is not drawn, but -1 with -1 removes it.
  if (tile < 0 && terrain < 0) {
    l->cells.erase(cell);
    return;
  }
  // Both values are replaced together, so a call that omits the terrain clears the one stored
  // before.
  l->cells[cell] = CellData{std::max(tile, NO_TILE), std::max(terrain, NO_TERRAIN)};
}

void TileMap::erase_cell(const std::string& layer, Vec2i cell) {
  if (Layer* l = find_layer(layer)) l->cells.erase(cell);
}

void TileMap::clear_layer(const std::string& layer) {
  if (Layer* l = find_layer(layer)) l->cells.clear();
}

int TileMap::get_cell_tile(const std::string& layer, Vec2i cell) const {
  const CellData* c = find_cell(layer, cell);
  return c ? c->tile : NO_TILE;
}

int TileMap::get_cell_terrain(const std::string& layer, Vec2i cell) const {
  const CellData* c = find_cell(layer, cell);
  return c ? c->terrain : NO_TERRAIN;
}

std::vector<Vec2i> TileMap::get_used_cells(const std::string& layer) const {
  std::vector<Vec2i> out;
  if (const Layer* l = find_layer(layer)) {
    for (const auto& [cell, data] : l->cells) out.push_back(cell);
  }
  return out;
}

Vec2 TileMap::map_to_local(Vec2i cell) const {
  const float size = static_cast<float>(cell_size);
  return {cell.x * size + size / 2.0f, cell.y * size + size / 2.0f};
}

Vec2i TileMap::local_to_map(Vec2 position) const {
  const float size = static_cast<float>(std::max(cell_size, 1));
  // The floor must come before the cast, which cuts toward zero: at cell size 32, x = -20 gives
  // -0.625 and so cell -1, where the cast alone would give 0.
  return {static_cast<int>(std::floor(position.x / size)), static_cast<int>(std::floor(position.y / size))};
}

void TileMap::process(double delta) { time_ += delta; }

void TileMap::draw(Renderer& renderer, const Transform2D& at, Color tint) {
  if (!tile_set) return;
  const TextureInfo& tex = renderer.texture(tile_set->texture);
  const int ts = tile_set->tile_size;
  // At least one column, or a texture narrower than a tile would make the modulo and division
  // below divide by zero.
  const int columns = std::max(tex.width / ts, 1);
  const float size = static_cast<float>(cell_size);
  for (const Layer& layer : layers_) {
    if (!layer.visible) continue;
    const Color layer_tint = tint * layer.modulate;
    for (const auto& [cell, data] : layer.cells) {
      if (data.tile < 0) continue;
      const int shown = tile_set->shown_tile(data.tile, time_);
      // The index is read row by row: 10 in an atlas of 8 columns and 32-pixel tiles starts at
      // (64, 32).
      Rect2i src{(shown % columns) * ts, (shown / columns) * ts, ts, ts};
      DrawSpec spec{{cell.x * size, cell.y * size}, {size, size}};
      renderer.draw_texture(tex, src, spec, at, layer_tint);
    }
  }
}

}  // namespace engine
