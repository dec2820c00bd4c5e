/*
 * Reads animation JSON into a SpriteFrames and looks animations up by name. load hands parse to
 * load_cached as its reader; parse checks a field before converting it and gives each animation
 * entry to parse_animation. The first problem ends the parse with null, so a half-filled object
 * never reaches the caller.
 */
#include "engine/sprite_frames.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data_cache.h"
#include "engine/files.h"
#include "engine/json_text.h"

namespace engine {

namespace {

using nlohmann::json;

// The key is looked for first because operator[] on a const json needs it to exist. A value
// written 32.0 is refused, since the library holds it as a float.
bool positive_int(const json& j, const char* key) {
  return j.contains(key) && j[key].is_number_integer() && j[key].get<long long>() > 0;
}

// Absent fps and loop keep their defaults, 5.0 and true. On failure `out` may be partly filled,
// and parse then drops it.
bool parse_animation(const json& a, SpriteAnimation& out, std::string& error, const std::string& where) {
  if (!a.is_object()) return reject(error, where + " is not an object");
  if (!a.contains("frames") || !a["frames"].is_array() || a["frames"].empty())
    return reject(error, where + ".frames must be a non-empty array");
  for (const auto& f : a["frames"]) {
    // Reading as long long lets an oversized index be refused here instead of being narrowed by
    // get<int> below.
    if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > 1'000'000)
      return reject(error, where + ".frames must hold frame indices (whole numbers from 0)");
    out.frames.push_back(f.get<int>());
  }
  if (a.contains("fps")) {
    if (!a["fps"].is_number() || a["fps"].get<double>() < 0) return reject(error, where + ".fps must be a number >= 0");
    out.fps = a["fps"].get<double>();
  }
  if (a.contains("loop")) {
    if (!a["loop"].is_boolean()) return reject(error, where + ".loop must be true or false");
    out.loop = a["loop"].get<bool>();
  }
  return true;
}

}  // namespace

// The pointer aims into the `animations` map, so it must not outlive this object.
const SpriteAnimation* SpriteFrames::animation(const std::string& name) const {
  auto it = animations.find(name);
  return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<SpriteFrames> SpriteFrames::parse(const std::string& json_text, const std::string& base_dir,
                                                  std::string& error) {
  std::string problem;
  json j = parse_json_text(json_text, &problem);
  if (j.is_discarded()) return fail(error, problem);
  if (!j.is_object()) return fail(error, "top level is not an object");
  auto frames = std::make_shared<SpriteFrames>();
  if (!j.contains("texture") || !j["texture"].is_string() || j["texture"].get<std::string>().empty())
    return fail(error, "field \"texture\" missing or not a file name");
  // The path operator `/` appends a relative name to base_dir, while an absolute name replaces
  // base_dir.
  frames->texture = (std::filesystem::path(base_dir) / j["texture"].get<std::string>()).string();
  if (!positive_int(j, "frame_width")) return fail(error, "field \"frame_width\" missing or not a whole number > 0");
  if (!positive_int(j, "frame_height")) return fail(error, "field \"frame_height\" missing or not a whole number > 0");
  frames->frame_width = j["frame_width"].get<int>();
  frames->frame_height = j["frame_height"].get<int>();
  // The default is the frame's centre with halves kept, so a width of 33 gives 16.5. It needs the
  // frame size set above, and an "origin" field then overrides it.
  frames->origin = {frames->frame_width / 2.0f, frames->frame_height / 2.0f};
  if (j.contains("origin")) {
    const json& o = j["origin"];
    if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number())
      return fail(error, "field \"origin\" must be [x, y]");
    frames->origin = {o[0].get<float>(), o[1].get<float>()};
  }
  if (!j.contains("animations") || !j["animations"].is_object() || j["animations"].empty())
    return fail(error, "field \"animations\" missing or empty");
  for (const auto& [name, a] : j["animations"].items()) {
    SpriteAnimation anim;
    if (!parse_animation(a, anim, error, "animations." + name)) return nullptr;
    frames->animations.emplace(name, std::move(anim));
  }
  return frames;
}

std::shared_ptr<const SpriteFrames> SpriteFrames::load(const std::string& path) {
  return load_cached<SpriteFrames>(path, "animation data", &SpriteFrames::parse);
}

}  // namespace engine
