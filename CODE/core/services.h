#pragma once
// How scenes reach the process-wide services, and the start-up that creates them.
//
// create_services() adds every service under the tree's root, before any scene, in this
// order: Global (defaults), SaveManager (loads progress, then settings, as it starts),
// InputManager, Google_manager, and the pointer layer holding `cursor` and
// `gamepad_click_manager`. They live until the tree is destroyed. Scenes then use
// Services::global() and friends; each is null while its service does not exist.
#include <optional>
#include <string>

#include "CODE/core/cursor.h"
#include "CODE/core/gamepad_click_manager.h"
#include "CODE/core/global.h"
#include "CODE/core/google_manager.h"
#include "CODE/core/input_manager.h"
#include "CODE/core/save_manager.h"
#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"

namespace burrow {

class Services {
 public:
  static Global* global();
  static SaveManager* save_manager();
  static InputManager* input_manager();
};

struct ServiceOptions {
  // The folder of the three save files; by default the per-user data folder.
  std::optional<std::string> data_folder;
  bool mobile_build = MOBILE_BUILD;
  // The achievements plugin; by default whatever the platform registers (none on desktop).
  std::unique_ptr<AchievementsPlugin> achievements_plugin;
};

struct ServiceNodes {
  Global* global = nullptr;
  SaveManager* save_manager = nullptr;
  InputManager* input_manager = nullptr;
  Google_manager* google_manager = nullptr;
  engine::CanvasLayer* pointer_layer = nullptr;
  cursor* pointer = nullptr;
  gamepad_click_manager* click_manager = nullptr;
};

// The pointer draws above every scene layer and ignores cameras, so its position is the
// view position the input reports.
inline constexpr int POINTER_LAYER = 128;

// Loads the input map (unless actions are already set) and adds all services to `tree`.
// Call once, before the first scene.
ServiceNodes create_services(engine::SceneTree& tree, ServiceOptions options = {});

}  // namespace burrow
