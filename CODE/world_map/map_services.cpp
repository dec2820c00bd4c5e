#include "CODE/world_map/map_services.h"

#include "CODE/core/console.h"
#include "CODE/core/global.h"
#include "CODE/core/save_manager.h"
#include "engine/scene_tree.h"

namespace burrow {

namespace {

template <class T>
T* service(const engine::Node& node, const char* name) {
  if (!node.tree()) return nullptr;
  return dynamic_cast<T*>(node.tree()->root().child(name));
}

}  // namespace

Global& global_of(const engine::Node& node) {
  if (Global* global = service<Global>(node, "Global")) return *global;
  static Global stand_in;
  return stand_in;
}

void save_settings_of(const engine::Node& node) {
  if (SaveManager* saves = service<SaveManager>(node, "SaveManager")) {
    saves->save_settings();
  } else {
    console_error("No SaveManager: the settings stay in force for this run but are not written.");
  }
}

}  // namespace burrow
