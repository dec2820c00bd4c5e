// level_shots SCENE OUT.png [x y [tx ty ...]] [seconds]: opens a level scene headless, lets
// the opening wipe pass, clicks the cells given in pairs (a rabbit, then its target: a
// move; later pairs wait for the move before them), waits `seconds` (a trailing odd
// number) after the last click, hovers the restart button and writes the frame.
// level_shots SCENE OUT.png --start S: the frame S seconds after the scene starts (the wipe).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CODE/core/services.h"
#include "CODE/level/level_scene.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/scene_tree.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: level_shots SCENES/level_1_3 out.png [x y [tx ty ...]] [seconds]\n");
    return 2;
  }
  std::vector<double> numbers;
  for (int a = 3; a < argc; ++a) numbers.push_back(std::strtod(argv[a], nullptr));
  double seconds = 0.0;
  if (numbers.size() % 2 == 1) {
    seconds = numbers.back();
    numbers.pop_back();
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
  if (argc == 5 && std::string(argv[3]) == "--start") {
    platform.step_frames(static_cast<int>(std::strtod(argv[4], nullptr) * 60));
    return platform.save_png(argv[2]) ? 0 : 1;
  }
  platform.step_frames(100);
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
    const float x = static_cast<float>(numbers[i]) * 32 + 16;
    const float y = static_cast<float>(numbers[i + 1]) * 32 + 16;
    platform.inject_click({x, y});
    platform.step_frames(4);
    // A target clicked with more clicks to come: let its move (and a lose step) end.
    const bool more = i + 2 < numbers.size();
    if (i % 4 == 2 && more) platform.step_frames(90);
  }
  platform.step_frames(static_cast<int>(seconds * 60));
  platform.inject_mouse_move({704 - 24, 22});
  platform.step_frames(3);
  return platform.save_png(argv[2]) ? 0 : 1;
}
