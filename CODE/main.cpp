// The game executable: opens the window, starts the services and enters the world map.
//   burrow [--screenshot PATH --frames N]   (render N frames, write the last as PNG, quit)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CODE/core/services.h"
#include "CODE/scenes/game_scenes.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace {

struct Arguments {
  engine::RunOptions run;
  bool ok = true;
};

Arguments parse_arguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--screenshot") == 0 && has_value) {
      args.run.screenshot_path = argv[++i];
    } else if (std::strcmp(argv[i], "--frames") == 0 && has_value) {
      args.run.max_frames = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: burrow [--screenshot PATH --frames N]\n");
      args.ok = false;
    }
  }
  if (!args.run.screenshot_path.empty() && args.run.max_frames <= 0) args.run.max_frames = 30;
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args = parse_arguments(argc, argv);
  if (!args.ok) return 2;
  engine::SdlPlatform platform;
  if (!platform.ok()) return 1;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  // Progress and settings are loaded here, before the first scene takes input.
  burrow::create_services(tree);
  tree.set_scene_factory(burrow::build_game_scene);
  if (!tree.change_scene_to_file(burrow::FIRST_SCENE)) return 1;
  // SDL shuts down with the platform, after the tree and mixer are gone.
  return engine::run_game(platform, tree, args.run);
}
