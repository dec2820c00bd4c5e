/*
 * Holds the two button bodies that test a condition before they emit: the exit button's build
 * check and the arrows' click polling.
 */
#include "CODE/world_map/map_buttons.h"

#include "CODE/core/global.h"
#include "CODE/world_map/map_services.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace burrow {

void world_map_exit_button::fire() {
  if (!map_global().Mobile_build) menu_exit.emit();
}

void ArrowButton::physics_process(double /*delta*/) {
  if (!tree()) return;
  if (modulate != engine::Color::white() && tree()->input().is_action_just_pressed("click")) fire();
}

}  // namespace burrow
