// The game executable: opens the window, starts the services and enters the world map, or
// the scene named by --scene (the options are in CODE/scenes/start_options.h).
#include <string>
#include <vector>

#include "CODE/core/services.h"
#include "CODE/scenes/game_scenes.h"
#include "CODE/scenes/start_options.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

int main(int argc, char** argv) {
  const burrow::StartOptions options = burrow::parse_start_options(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto status = burrow::exit_before_start(options, stdout, stderr)) return *status;
  engine::SdlPlatform platform;
  if (!platform.ok()) return 1;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  // Progress and settings are loaded here, before the first scene takes input.
  burrow::create_services(tree);
  tree.set_scene_factory(burrow::build_game_scene);
  if (!tree.change_scene_to_file(options.scene)) return 1;
  // SDL shuts down with the platform, after the tree and mixer are gone.
  return engine::run_game(platform, tree, options.run);
}
