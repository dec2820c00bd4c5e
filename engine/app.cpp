/*
 * Runs the frame loop: pump events, measure the elapsed time, step the tree, draw, then present.
 */
#include "engine/app.h"

#include <algorithm>

#include "engine/platform.h"
#include "engine/scene_tree.h"

namespace engine {

int run_game(Platform& platform, SceneTree& tree, const RunOptions& options) {
  int exit_code = 0;
  double last = platform.now_seconds();
  for (int frame = 1; !tree.quit_requested(); ++frame) {
    if (!platform.pump_events()) break;
    const double now = platform.now_seconds();
    // The lower bound keeps the step from going negative should the clock move backwards.
    const double delta = std::clamp(now - last, 0.0, options.max_delta);
    last = now;
    tree.step(delta);
    platform.draw(tree);
    const bool last_frame = options.max_frames > 0 && frame >= options.max_frames;
    // `frame` counts from 1, so max_frames 3 saves during the third pass.
    if (last_frame && !options.screenshot_path.empty() && !platform.save_png(options.screenshot_path)) exit_code = 1;
    platform.present();
    if (last_frame) break;
  }
  return exit_code;
}

}  // namespace engine
