/*
 * Reads tile set JSON into a TileSet and tells which atlas index a tile shows at a given time.
 * load hands parse to load_cached; parse requires a texture and a tiles object, while tile_size
 * and animated may be absent. index_list checks the lists of both named groups and animations, and
 * because it refuses empty ones, shown_tile can divide by the frame count of a parsed set.
 */
#include "engine/tile_set.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data_cache.h"
#include "engine/files.h"
#include "engine/json_text.h"

namespace engine {

namespace {

using nlohmann::json;

// Entries are appended as they are checked, so `out` can hold the leading ones when this returns
// false; both callers then discard it.
bool index_list(const json& j, std::vector<int>& out) {
  if (!j.is_array() || j.empty()) return false;
  for (const auto& v : j) {
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000) return false;
    out.push_back(v.get<int>());
  }
  return true;
}

bool parse_animated(const json& j, TileSet& set, std::string& error) {
  if (!j.is_object()) return reject(error, "field \"animated\" must be an object");
  for (const auto& [key, a] : j.items()) {
    const std::string where = "animated." + key;
    char* end = nullptr;
    const long index = std::strtol(key.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so `end` must have reached the terminator:
    // "12" passes and "12a" does not. An empty key needs its own test, because there `end` is at
    // the terminator too.
    if (key.empty() || *end != '\0' || index < 0) return reject(error, where + ": the key must be an atlas index");
    TileAnimation anim;
    if (!a.is_object() || !a.contains("frames") || !index_list(a["frames"], anim.frames))
      return reject(error, where + ".frames must be a non-empty list of atlas indices");
    if (a.contains("fps") && (!a["fps"].is_number() || a["fps"].get<double>() < 0))
      return reject(error, where + ".fps must be a number >= 0");
    // value throws when the field has an unsuitable type, so the check above has to come first.
    anim.fps = a.value("fps", 4.0);
    set.animated[static_cast<int>(index)] = std::move(anim);
  }
  return true;
}

}  // namespace

const std::vector<int>& TileSet::tiles_named(const std::string& name) const {
  // The function returns a reference, so a miss needs a list that outlives the call; unknown names
  // share this one.
  static const std::vector<int> NONE;
  auto it = tiles.find(name);
  return it == tiles.end() ? NONE : it->second;
}

int TileSet::shown_tile(int tile, double seconds) const {
  auto it = animated.find(tile);
  // A rate of 0 shows the tile's own index, not the first entry of its frames.
  if (it == animated.end() || it->second.fps <= 0) return tile;
  const auto& frames = it->second.frames;
  // With 3 frames at 4 fps, 1.3 seconds gives step 5, and 5 % 3 picks frames[2].
  const auto step = static_cast<long long>(std::floor(seconds * it->second.fps));
  return frames[static_cast<std::size_t>(step % static_cast<long long>(frames.size()))];
}

std::shared_ptr<TileSet> TileSet::parse(const std::string& json_text, const std::string& base_dir, std::string& error) {
  std::string problem;
  json j = parse_json_text(json_text, &problem);
  if (j.is_discarded()) return fail(error, problem);
  if (!j.is_object()) return fail(error, "top level is not an object");
  auto set = std::make_shared<TileSet>();
  if (!j.contains("texture") || !j["texture"].is_string() || j["texture"].get<std::string>().empty())
    return fail(error, "field \"texture\" missing or not a file name");
  set->texture = (std::filesystem::path(base_dir) / j["texture"].get<std::string>()).string();
  if (j.contains("tile_size")) {
    if (!j["tile_size"].is_number_integer() || j["tile_size"].get<long long>() <= 0 || j["tile_size"].get<long long>() > 4096)
      return fail(error, "field \"tile_size\" must be a whole number > 0");
    set->tile_size = j["tile_size"].get<int>();
  }
  if (!j.contains("tiles") || !j["tiles"].is_object()) return fail(error, "field \"tiles\" missing or not an object");
  for (const auto& [name, list] : j["tiles"].items()) {
    std::vector<int> indices;
    if (!index_list(list, indices)) return fail(error, "tiles." + name + " must be a non-empty list of atlas indices");
    set->tiles[name] = std::move(indices);
  }
  if (j.contains("animated") && !parse_animated(j["animated"], *set, error)) return nullptr;
  return set;
}

std::shared_ptr<const TileSet> TileSet::load(const std::string& path) {
  return load_cached<TileSet>(path, "tile set", &TileSet::parse);
}

}  // namespace engine
