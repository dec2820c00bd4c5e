// InputManager: the device state table, pad connections, and subscribers that go away.
#include "CODE/core/input_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "CODE/core/console.h"
#include "core_fixture.h"

using burrow::ConsoleCapture;
using burrow::InputDevice;
using burrow::InputManager;
using core_test::key;
using core_test::mouse_button;
using core_test::mouse_motion;
using core_test::pad_axis;
using core_test::pad_button;
using Lines = std::vector<std::string>;

namespace {

constexpr InputDevice KM = InputDevice::KEYBOARD_MOUSE;
constexpr InputDevice PAD = InputDevice::GAMEPAD;

// Counts what a level's hint switch would see.
struct Signals {
  int keyboard_mouse = 0, gamepad = 0;
  // The lambdas hold `this`, so a Signals must stay at its address for as long as the manager can
  // emit.
  explicit Signals(InputManager& m) {
    m.input_device_changed_keyboard_mouse.connect([this] { ++keyboard_mouse; });
    m.input_device_changed_gamepad.connect([this] { ++gamepad; });
  }
};

}  // namespace

// Each row sends one event from a given starting state and checks both signal counts, so a signal
// sent without a change of device fails as surely as a missing one.
TEST(InputManager, DeviceFollowsRealInputOnly) {
  struct Case {
    const char* what;
    InputDevice from;
    int pad_id;
    engine::InputEvent event;
    InputDevice to;
    int keyboard_mouse_signals, gamepad_signals;
  };
  const int A = SDL_CONTROLLER_BUTTON_A, LEFTX = SDL_CONTROLLER_AXIS_LEFTX;
  const Case cases[] = {
      {"pad button, no pad known", KM, -1, pad_button(0, A), KM, 0, 0},
      {"stick, no pad known", KM, -1, pad_axis(0, LEFTX, 1.0f), KM, 0, 0},
      {"pad button", KM, 0, pad_button(0, A), PAD, 0, 1},
      {"pad button released", KM, 0, pad_button(0, A, false), PAD, 0, 1},
      {"another pad's button", KM, 0, pad_button(3, A), PAD, 0, 1},
      {"stick past the dead zone", KM, 0, pad_axis(0, LEFTX, -0.5f), PAD, 0, 1},
      {"stick inside the dead zone", KM, 0, pad_axis(0, LEFTX, 0.1f), KM, 0, 0},
      {"pad button while on the pad", PAD, 0, pad_button(0, A), PAD, 0, 0},
      {"key", PAD, 0, key(SDLK_z), KM, 1, 0},
      {"key released", PAD, 0, key(SDLK_z, false), KM, 1, 0},
      {"mouse button", PAD, 0, mouse_button(true), KM, 1, 0},
      {"mouse motion", PAD, 0, mouse_motion({5, 6}), KM, 1, 0},
      {"injected click", PAD, 0, mouse_button(true, {5, 6}, true), PAD, 0, 0},
      {"injected release", PAD, 0, mouse_button(false, {5, 6}, true), PAD, 0, 0},
      {"pointer warp", PAD, 0, mouse_motion({5, 6}, true), PAD, 0, 0},
      {"key while on keyboard", KM, 0, key(SDLK_z), KM, 0, 0},
      {"mouse while on keyboard", KM, -1, mouse_motion({1, 1}), KM, 0, 0},
  };
  for (const Case& c : cases) {
    engine::Input input;
    InputManager manager(input);
    // The starting state is assigned directly instead of being reached through a connection, which
    // would itself signal; the counts below then belong to the one event.
    manager.current_input_device = c.from;
    manager.gamepad_device_id = c.pad_id;
    Signals seen(manager);
    input.parse_event(c.event);
    EXPECT_EQ(manager.current_input_device, c.to) << c.what;
    // Input never changes which pad is stored: a button on pad 3 while pad 0 is stored switches
    // the device but leaves the id at 0.
    EXPECT_EQ(manager.gamepad_device_id, c.pad_id) << c.what;
    EXPECT_EQ(seen.keyboard_mouse, c.keyboard_mouse_signals) << c.what;
    EXPECT_EQ(seen.gamepad, c.gamepad_signals) << c.what;
  }
}

TEST(InputManager, StartsOnKeyboardWithNoPadKnown) {
  engine::Input input;
  InputManager manager(input);
  EXPECT_EQ(manager.current_input_device, KM);
  EXPECT_EQ(manager.gamepad_device_id, -1);
}

TEST(InputManager, ConnectionsStoreTheLastPadAndOnlyItsLossCounts) {
  engine::Input input;
  InputManager manager(input);
  Signals seen(manager);
  ConsoleCapture console;

  input.joypad_connected(0, true);
  input.joypad_connected(1, true);
  EXPECT_EQ(manager.gamepad_device_id, 1);
  EXPECT_EQ(manager.current_input_device, PAD);
  EXPECT_EQ(seen.gamepad, 2);  // signalled again while already on the pad

  // Pad 0 is still connected at this point, yet losing the stored pad clears the id to -1 and does
  // not fall back to pad 0.
  input.joypad_connected(1, false);
  EXPECT_EQ(manager.gamepad_device_id, -1);
  EXPECT_EQ(manager.current_input_device, KM);
  EXPECT_EQ(seen.keyboard_mouse, 1);

  input.parse_event(pad_button(0, SDL_CONTROLLER_BUTTON_A));  // pad 0 is ignored now
  EXPECT_EQ(manager.current_input_device, KM);
  input.joypad_connected(0, false);  // not the stored pad: only printed
  EXPECT_EQ(seen.keyboard_mouse, 1);
  EXPECT_EQ(seen.gamepad, 2);

  // The stored pad's loss is signalled even when the keyboard is already in use.
  input.joypad_connected(4, true);
  input.parse_event(key(SDLK_r));
  input.joypad_connected(4, false);
  // One from losing pad 1, one from the key that took over from pad 4, and one from losing pad 4
  // with the keyboard already in use.
  EXPECT_EQ(seen.keyboard_mouse, 3);
  EXPECT_EQ(console.lines(),
            (Lines{"Gamepad connected: 0", "Gamepad connected: 1", "Gamepad disconnected: 1",
                   "Gamepad disconnected: 0", "Gamepad connected: 4", "Gamepad disconnected: 4"}));
}

TEST(InputManager, AFreedLevelReceivesNothing) {
  core_test::Tree t;
  auto* manager =
      static_cast<InputManager*>(t.tree.add_service(std::make_unique<InputManager>(t.input)));
  struct Level : engine::Node {
    int hints = 0;
    Level() : engine::Node("level") {}
  };
  auto scene = std::make_unique<Level>();
  // The tree takes ownership below, so this pointer is good only until the level is freed.
  Level* level = scene.get();
  t.tree.change_scene_to_node(std::move(scene));
  t.frames(1);
  // The counter lives outside the level so that it can still be read once the level, and its
  // `hints`, are gone.
  int after_free = 0;
  // A level subscribes as it starts; its connections must end with it.
  manager->input_device_changed_gamepad.connect(*level, [level, &after_free] {
    ++level->hints;
    ++after_free;
  });
  manager->input_device_changed_keyboard_mouse.connect(*level, [level, &after_free] {
    ++level->hints;
    ++after_free;
  });
  ConsoleCapture quiet;
  t.input.joypad_connected(0, true);
  // Shows that the subscription works at all; without this the zero expected later would prove
  // nothing.
  EXPECT_EQ(after_free, 1);

  level->queue_free();
  t.frames(1);
  // Reset after the frame that frees the level, so only later deliveries count.
  after_free = 0;
  // The pad is in use here, so the key, the connection and the disconnection would each signal:
  // live subscriptions would bring the counter to 3.
  t.input.parse_event(key(SDLK_r));
  t.input.joypad_connected(0, true);
  t.input.joypad_connected(0, false);
  EXPECT_EQ(after_free, 0);
  // The connections must be removed, not merely skipped when signalling, or each level played
  // would leave some behind.
  EXPECT_EQ(manager->input_device_changed_gamepad.connection_count(), 0u);
  EXPECT_EQ(manager->input_device_changed_keyboard_mouse.connection_count(), 0u);
}
