#pragma once
// The scene shown at start until the world map exists: a few sprites, a title and a
// sound, proving the window, drawing, audio and input paths end to end.
#include <memory>

#include "engine/node.h"

namespace burrow {

std::unique_ptr<engine::Node> make_first_scene();

}  // namespace burrow
