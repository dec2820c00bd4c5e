/*
 * Gives callers the registered `Global` or a local one, and passes a settings save on to
 * SaveManager.
 */
#include "CODE/world_map/map_services.h"

#include "CODE/core/console.h"
#include "CODE/core/global.h"
#include "CODE/core/save_manager.h"
#include "CODE/core/services.h"

namespace burrow {

Global& map_global() {
  if (Global* global = Services::global()) return *global;
  // Static, so that values changed in it last from call to call.
  static Global stand_in;
  return stand_in;
}

void map_save_settings() {
  if (SaveManager* saves = Services::save_manager()) {
    saves->save_settings();
  } else {
    console_error("No SaveManager: the settings stay in force for this run but are not written.");
  }
}

}  // namespace burrow
