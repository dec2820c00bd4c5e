#include "CODE/level/level_hud.h"

#include <cmath>

#include "CODE/level/circle_wipe.h"
#include "CODE/level/hud_shapes.h"
#include "engine/sprite.h"

namespace burrow {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 VIEW{704, 416};

engine::Sprite* add_picture(engine::Node& parent, const std::string& name, const std::string& file, Vec2 at) {
  auto* sprite = parent.add<engine::Sprite>(name);
  sprite->texture = "assets/ui/" + file + ".png";
  sprite->centered = false;
  sprite->position = at;
  return sprite;
}

template <class S = engine::AnimatedSprite>
S* add_animated(engine::Node& parent, const std::string& name, const std::string& sheet) {
  auto* sprite = parent.add<S>(name);
  sprite->load_sprite_frames("assets/ui/" + sheet + ".json");
  return sprite;
}

// One button: its picture, the hover highlight `white` (hidden), the key hint and the
// pad hint (hidden) under it.
template <class B>
HudButtonParts make_button(LevelHud& hud, const std::string& name, const std::string& picture, Vec2 at,
                           const std::string& key, const std::string& pad, bool key_label) {
  const float s = LevelHud::BUTTON_SIZE;
  auto* button = hud.add<B>(name);
  button->position = at;
  button->size = {s, s};
  add_picture(*button, "Texture", picture, {0, 0});
  auto* white = add_picture(*button, "white", picture + "_white", {0, 0});
  white->hide();

  HudButtonParts parts{button, white, nullptr, nullptr, nullptr};
  const Vec2 hint_at{s / 2 - 8, s + 1};
  if (key_label) {
    // The hint holds only its label, the key cap with its letter: hiding the label (a
    // gamepad in use) leaves nothing of the key behind.
    auto* hint = button->template add<engine::Node2D>("Key_hint");
    hint->position = hint_at;
    parts.key_hint = hint;
    parts.key_hint_label = add_picture(*hint, "Key_hint_label", key, {0, 0});
  } else {
    // The home hint is one picture with its key drawn in, hence no label of its own.
    parts.key_hint = add_picture(*button, "Key_hint", key, {s / 2 - 12, s + 1});
  }
  parts.pad_hints = add_picture(*button, "Pad_hints", pad, hint_at);
  parts.pad_hints->hide();
  return parts;
}

}  // namespace

LevelHud::LevelHud() : engine::CanvasLayer("LevelHud") {
  layer = 5;
  // Selector and circles first: the buttons and the counter draw over them.
  auto* selector = add_animated(*this, "Cell_selector", "cell_selector");
  selector->play("default");
  selector->modulate = SELECTOR_IDLE_COLOR;
  Cell_selector = selector;
  const char* circle_names[3] = {"Move_Circle", "Move_Circle2", "Move_Circle3"};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* circle = add_animated<MoveCircle>(*this, circle_names[i], "move_circle");
    circle->play("default");
    circle->hide();
    move_circles[i] = circle;
  }

  home_parts = make_button<button_home>(*this, "Button_Home", "button_home", {6, 4}, "key_esc", "pad_b", false);
  undo_parts = make_button<button_undo>(*this, "Button_Undo", "button_undo", {VIEW.x - 2 * BUTTON_SIZE - 12, 4},
                                        "key_z", "pad_x", true);
  restart_parts = make_button<button_restart>(*this, "Button_Restart", "button_restart",
                                              {VIEW.x - BUTTON_SIZE - 6, 4}, "key_r", "pad_y", true);
  Button_Home = static_cast<button_home*>(home_parts.button);
  Button_Undo = static_cast<button_undo*>(undo_parts.button);
  Button_Restart = static_cast<button_restart*>(restart_parts.button);

  Turn_counter = add<turn_counter>("Turn_counter");
  Turn_counter->position = {6 + BUTTON_SIZE + 10, 3};

  Color_White = add<FlatRect>("Color_White", VIEW, Color{1, 1, 1, 0.25f});
  Color_White->hide();

  White_Circle = add<engine::Node2D>("White_Circle");
  wipe_player = add_animated<LevelWipe>(*White_Circle, "Wipe", "white_circle");
  wipe_player->centered = false;
  set_wipe_covering(true);
}

void MoveCircle::draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) {
  const bool over_hole = hole_centre && std::abs(hole_centre->x - position.x) < 1.0f &&
                         std::abs(hole_centre->y - position.y) < 1.0f;
  if (over_hole) tint.a *= OVER_HOLE_ALPHA;
  engine::AnimatedSprite::draw(renderer, at, tint);
}

void LevelHud::set_hole_centre(engine::Vec2 centre) {
  for (engine::Node2D* circle : move_circles) static_cast<MoveCircle*>(circle)->hole_centre = centre;
}

void LevelHud::set_wipe_covering(bool covering) {
  // The first frame of "open" covers the whole board.
  wipe_player->play("open");
  wipe_player->stop();
  White_Circle->set_visible(covering);
}

bool LevelHud::button_armed() const {
  for (const HudButtonParts* parts : {&restart_parts, &undo_parts, &home_parts}) {
    if (parts->white && parts->white->visible()) return true;
  }
  return false;
}

}  // namespace burrow
