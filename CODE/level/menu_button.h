#pragma once
// The menu button rule shared by the level HUD and the menus: at the fixed rate, a
// "click" just pressed while the child `white` is shown fires the button's one signal.
// The button never uses a press notification of its own; the hover handlers of its
// owner show and hide `white`, which is what arms it.
#include <string>

#include "engine/control.h"
#include "engine/signal.h"

namespace burrow {

class MenuButton : public engine::Control {
 public:
  using engine::Control::Control;

  void physics_process(double delta) override;
  // `white` as its owner shows it (null while the scene has none).
  engine::Node2D* white() const;

 protected:
  virtual void fire() = 0;
};

class button_restart : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> restart;

 protected:
  void fire() override { restart.emit(); }
};

class button_undo : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> undo;

 protected:
  void fire() override { undo.emit(); }
};

class button_home : public MenuButton {
 public:
  using MenuButton::MenuButton;
  engine::Signal<> home;

 protected:
  void fire() override { home.emit(); }
};

}  // namespace burrow
