/*
 * Polls the click at the fixed rate, with the visible `Rotator` standing in for a hover test:
 * without that child the signal never fires.
 */
#include "CODE/settings/option_button.h"

#include "engine/input.h"
#include "engine/node2d.h"
#include "engine/scene_tree.h"

namespace burrow {

void OptionButton::physics_process(double /*delta*/) {
  if (!tree()) return;
  auto* rotator = get<engine::Node2D>("Rotator");
  if (rotator && rotator->visible() && tree()->input().is_action_just_pressed("click")) signal.emit();
}

}  // namespace burrow
