#pragma once
// The frame loop shared by the game and tools.
#include <string>

namespace engine {

class Platform;
class SceneTree;

struct RunOptions {
  double max_delta = 0.1;       // a long stall (window drag, breakpoint) counts as this much
  int max_frames = 0;           // > 0: stop after this many frames
  std::string screenshot_path;  // with max_frames: the last frame is written here as a PNG
};

// Runs frames until the tree quits, the window is closed or max_frames have passed.
// Returns the exit code: 0, or 1 when a requested screenshot could not be written.
int run_game(Platform& platform, SceneTree& tree, const RunOptions& options = {});

}  // namespace engine
