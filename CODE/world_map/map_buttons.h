#pragma once
// The seven buttons of the world map. Five follow the menu button rule (armed while their
// `white` is shown); the two world arrows are armed while their tint is anything but plain
// white, so a locked arrow (dimmed tint) is armed all the time and its receiver refuses it.
#include "CODE/level/menu_button.h"
#include "engine/control.h"
#include "engine/signal.h"

namespace burrow {

class world_map_credits_button : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> menu_credits;

 protected:
  void fire() override { menu_credits.emit(); }
};

class world_map_credits_back_button : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> menu_credits_back;

 protected:
  void fire() override { menu_credits_back.emit(); }
};

class world_map_settings_button : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> menu_settings;

 protected:
  void fire() override { menu_settings.emit(); }
};

class world_map_settings_back_button : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> menu_settings_back;

 protected:
  void fire() override { menu_settings_back.emit(); }
};

// The phone build has no exit: the button stays silent there even with its highlight on.
class world_map_exit_button : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> menu_exit;

 protected:
  void fire() override;
};

// A world arrow: polls "click" at the fixed rate and emits while its tint is not plain white.
class ArrowButton : public engine::Control {
 public:
  using engine::Control::Control;
  void physics_process(double delta) override;

 protected:
  virtual void fire() = 0;
};

class world_map_right_button : public ArrowButton {
 public:
  using ArrowButton::ArrowButton;
  engine::Signal<> swipe_world_right;

 protected:
  void fire() override { swipe_world_right.emit(); }
};

class world_map_left_button : public ArrowButton {
 public:
  using ArrowButton::ArrowButton;
  engine::Signal<> swipe_world_left;

 protected:
  void fire() override { swipe_world_left.emit(); }
};

}  // namespace burrow
