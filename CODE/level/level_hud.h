#pragma once
// The level's heads-up layer `LevelHud`: the three menu buttons, the turn counter,
// the cell selector, the three move circles, the circle wipe and the flash.
#include <array>
#include <memory>
#include <optional>

#include "CODE/level/menu_button.h"
#include "CODE/level/turn_counter.h"
#include "engine/animated_sprite.h"
#include "engine/canvas_layer.h"

namespace burrow {

// The tints of `Cell_selector`: choosing a piece, and a piece picked.
constexpr engine::Color SELECTOR_IDLE_COLOR{0.36f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color SELECTOR_PICKED_COLOR{1.0f, 0.45f, 0.0f, 1.0f};

// The children the controller switches on one HUD button.
struct HudButtonParts {
  MenuButton* button = nullptr;
  engine::Node2D* white = nullptr;
  engine::Node2D* key_hint = nullptr;
  engine::Node2D* key_hint_label = nullptr;  // null on Button_Home, whose hint has no label
  engine::Node2D* pad_hints = nullptr;
};

// A move circle: over the hole it fades, so the hole stays plain to see between its band and
// its dot; the gold still reads on the hole's dark at that strength.
class MoveCircle : public engine::AnimatedSprite {
 public:
  using engine::AnimatedSprite::AnimatedSprite;
  std::optional<engine::Vec2> hole_centre;
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;

  static constexpr float OVER_HOLE_ALPHA = 0.6f;
};

class LevelHud : public engine::CanvasLayer {
 public:
  LevelHud();

  button_restart* Button_Restart = nullptr;
  button_undo* Button_Undo = nullptr;
  button_home* Button_Home = nullptr;
  HudButtonParts restart_parts, undo_parts, home_parts;
  turn_counter* Turn_counter = nullptr;
  engine::Node2D* Cell_selector = nullptr;
  std::array<engine::Node2D*, 3> move_circles{};  // Move_Circle, Move_Circle2, Move_Circle3
  engine::Node2D* White_Circle = nullptr;
  engine::AnimatedSprite* wipe_player = nullptr;  // "open" reveals the board, "close" covers it
  engine::Node2D* Color_White = nullptr;

  // How the scene starts the wipe: covering the board (a level with the opening wipe)
  // or hidden (a level that takes input at once).
  void set_wipe_covering(bool covering);
  // Where the hole is on the screen, for the move circles that land on it.
  void set_hole_centre(engine::Vec2 centre);
  // A button is armed (its `white` shown): a click now is that button's, not the board's.
  bool button_armed() const;

  static constexpr float BUTTON_SIZE = 38.0f;
};

}  // namespace burrow
