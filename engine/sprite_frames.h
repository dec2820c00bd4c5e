#pragma once
// Named animations over one sprite sheet, loaded from the animation JSON (docs/formats.md).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct SpriteAnimation {
  std::vector<int> frames;  // sheet indices, row-major
  double fps = 5.0;
  bool loop = true;
};

class SpriteFrames {
 public:
  std::string texture;  // full path of the sheet
  int frame_width = 32;
  int frame_height = 32;
  Vec2 origin{16, 16};  // pixel of the frame placed on the node's position
  std::map<std::string, SpriteAnimation> animations;

  bool has_animation(const std::string& name) const { return animations.contains(name); }
  const SpriteAnimation* animation(const std::string& name) const;

  // Loads once per path (relative paths are under data_path()). On a bad file prints the
  // file and the field at fault and returns null (also on later calls, silently).
  static std::shared_ptr<const SpriteFrames> load(const std::string& path);
  // Parses the JSON text; `error` gets the field at fault.
  static std::shared_ptr<SpriteFrames> parse(const std::string& json_text, const std::string& base_dir,
                                             std::string& error);
};
using SpriteFramesPtr = std::shared_ptr<const SpriteFrames>;

}  // namespace engine
