// level_shots SCENE OUT.png [x y [tx ty [seconds]]]: opens a level scene headless, lets the
// opening wipe pass, optionally clicks the cell (x, y) (a rabbit: its targets show) and
// then (tx, ty) (a move), waits `seconds`, hovers the restart button and writes the frame.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CODE/core/services.h"
#include "CODE/level/level_scene.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/scene_tree.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: level_shots SCENES/level_1_3 out.png [x y]\n");
    return 2;
  }
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  platform.attach(tree);
  burrow::ServiceOptions options;
  options.data_folder = "/tmp/level_shots/";
  options.mobile_build = false;
  burrow::create_services(tree, std::move(options));
  tree.set_scene_factory([](const std::string& path) { return burrow::build_level_scene(path); });
  if (!tree.change_scene_to_file(argv[1])) return 1;
  platform.step_frames(100);
  for (int a = 3; a + 1 < argc && a < 7; a += 2) {
    const float x = std::strtof(argv[a], nullptr) * 32 + 16;
    const float y = std::strtof(argv[a + 1], nullptr) * 32 + 16;
    platform.inject_click({x, y});
    platform.step_frames(4);
  }
  if (argc >= 8) platform.step_frames(static_cast<int>(std::strtod(argv[7], nullptr) * 60));
  platform.inject_mouse_move({704 - 24, 22});
  platform.step_frames(3);
  return platform.save_png(argv[2]) ? 0 : 1;
}
