/*
 * Creates the process-wide nodes in dependency order and gives scenes a way to look up three of
 * them. The tree owns each node; the slots here hold only a raw pointer with a weak handle on the
 * node's lifetime, so a lookup after the tree is gone gives null. Each slot is filled once its
 * node has been added, and a later create_services call would point the slots at the newer nodes.
 */
#include "CODE/core/services.h"

#include <memory>

#include "engine/files.h"
#include "engine/input.h"

namespace burrow {

namespace {

// A service pointer that reads as null once its node is gone.
template <class T>
struct Registered {
  T* node = nullptr;
  std::weak_ptr<void> alive;
  // `node` itself is not cleared when its node dies, so read it only through this check.
  T* get() const { return alive.expired() ? nullptr : node; }
  void set(T* n) {
    node = n;
    alive = n->lifetime();
  }
};

// A static inside a function is built on first call, so the slot is ready whatever order the
// program's other statics start in.
Registered<Global>& global_slot() {
  static Registered<Global> slot;
  return slot;
}
Registered<SaveManager>& save_slot() {
  static Registered<SaveManager> slot;
  return slot;
}
Registered<InputManager>& input_slot() {
  static Registered<InputManager> slot;
  return slot;
}

template <class T, class... A>
T* add_service(engine::SceneTree& tree, A&&... args) {
  return static_cast<T*>(tree.add_service(std::make_unique<T>(std::forward<A>(args)...)));
}

}  // namespace

Global* Services::global() { return global_slot().get(); }
SaveManager* Services::save_manager() { return save_slot().get(); }
InputManager* Services::input_manager() { return input_slot().get(); }

ServiceNodes create_services(engine::SceneTree& tree, ServiceOptions options) {
  engine::Input& input = tree.input();
  if (!input.has_action("click")) input.load_action_map(engine::data_path("data/input_map.json"));

  ServiceNodes s;
  s.global = add_service<Global>(tree, options.mobile_build);
  global_slot().set(s.global);

  // A folder given in the options is used as it is, even an empty one; the per-user folder is
  // asked for only when none was given.
  const std::string folder = options.data_folder ? *options.data_folder : engine::user_data_dir();
  // Adding it starts it: progress and settings are loaded before the first scene exists.
  s.save_manager = add_service<SaveManager>(tree, *s.global, folder);
  // Set after the node has started, so Services::save_manager() does not return it during its own
  // loading.
  save_slot().set(s.save_manager);

  s.input_manager = add_service<InputManager>(tree, input);
  input_slot().set(s.input_manager);

  auto plugin = options.achievements_plugin ? std::move(options.achievements_plugin)
                                            : find_achievements_plugin();
  s.google_manager = add_service<Google_manager>(tree, std::move(plugin));

  auto layer = std::make_unique<engine::CanvasLayer>("Pointer_layer");
  layer->layer = POINTER_LAYER;
  // The pointers stay valid after the move below, which hands over the layer's ownership without
  // moving the nodes.
  s.pointer = layer->add<cursor>(*s.global, *s.input_manager);
  s.click_manager = layer->add<gamepad_click_manager>();
  s.pointer_layer = static_cast<engine::CanvasLayer*>(tree.add_service(std::move(layer)));
  return s;
}

}  // namespace burrow
