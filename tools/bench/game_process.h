#pragma once
// The game's process as its executable starts it (CODE/main.cpp): the window, input, mixer
// and tree, then the services and the scene factory. The platform is declared first, so it
// goes last: SDL shuts down after the tree and mixer are gone.
#include "CODE/core/services.h"
#include "CODE/scenes/game_scenes.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace burrow::bench {

struct GameProcess {
  engine::SdlPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};

  // False when no window opened.
  bool start() {
    if (!platform.ok()) return false;
    platform.attach(tree);
    create_services(tree);
    tree.set_scene_factory(build_game_scene);
    return true;
  }
};

}  // namespace burrow::bench
