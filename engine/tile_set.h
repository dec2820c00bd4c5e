#pragma once
// A tile atlas: one texture cut into square tiles, names for groups of tiles, and
// optional animated tiles (water). Loaded from the tile set JSON (docs/formats.md).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TileAnimation {
  std::vector<int> frames;  // atlas indices shown in turn
  double fps = 4.0;
};

class TileSet {
 public:
  std::string texture;  // full path of the atlas
  int tile_size = 32;
  std::map<std::string, std::vector<int>> tiles;  // name -> atlas indices
  std::map<int, TileAnimation> animated;          // atlas index -> its frames

  // The atlas indices of a name (empty when unknown).
  const std::vector<int>& tiles_named(const std::string& name) const;
  // The atlas index shown for `tile` at time `seconds`.
  int shown_tile(int tile, double seconds) const;

  // Loads once per path; on a bad file prints the file and the field at fault, returns null.
  static std::shared_ptr<const TileSet> load(const std::string& path);
  static std::shared_ptr<TileSet> parse(const std::string& json_text, const std::string& base_dir, std::string& error);
};
using TileSetPtr = std::shared_ptr<const TileSet>;

}  // namespace engine
