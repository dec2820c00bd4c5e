#include "CODE/level/menu_button.h"

#include "engine/input.h"
#include "engine/scene_tree.h"

namespace burrow {

engine::Node2D* MenuButton::white() const { return dynamic_cast<engine::Node2D*>(child("white")); }

void MenuButton::physics_process(double /*delta*/) {
  if (!tree()) return;
  engine::Node2D* highlight = white();
  // The highlight's own visibility arms the button, even when it is made transparent.
  if (highlight && highlight->visible() && tree()->input().is_action_just_pressed("click")) fire();
}

}  // namespace burrow
