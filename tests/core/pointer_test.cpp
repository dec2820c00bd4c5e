// The on-screen cursor (stick movement, click sound, both build forms) and the click
// injector (a press at the pointer, its release one frame later).
#include <SDL.h>
#include <gtest/gtest.h>

#include "CODE/core/console.h"
#include "CODE/core/cursor.h"
#include "CODE/core/gamepad_click_manager.h"
#include "CODE/core/global.h"
#include "CODE/core/input_manager.h"
#include "core_fixture.h"
#include "engine/canvas_layer.h"

using burrow::InputDevice;
using core_test::mouse_button;
using core_test::mouse_motion;
using core_test::pad_axis;
using core_test::pad_button;
using engine::Vec2;

namespace {

const int A = SDL_CONTROLLER_BUTTON_A;
const int LEFTX = SDL_CONTROLLER_AXIS_LEFTX;
const int LEFTY = SDL_CONTROLLER_AXIS_LEFTY;

// The pointer services of one build form in a tree, with the pointer resting at (100, 100).
struct Pointer : core_test::Tree {
  burrow::Global* global;
  burrow::InputManager* devices;
  burrow::cursor* sprite;
  burrow::gamepad_click_manager* clicks;
  std::vector<engine::MouseButtonEvent> injected;
  burrow::ConsoleCapture quiet;

  explicit Pointer(bool mobile) {
    global =
        static_cast<burrow::Global*>(tree.add_service(std::make_unique<burrow::Global>(mobile)));
    devices = static_cast<burrow::InputManager*>(
        tree.add_service(std::make_unique<burrow::InputManager>(input)));
    auto layer = std::make_unique<engine::CanvasLayer>("Pointer_layer");
    sprite = layer->add<burrow::cursor>(*global, *devices);
    clicks = layer->add<burrow::gamepad_click_manager>();
    tree.add_service(std::move(layer));
    input.event_received.connect([this](const engine::InputEvent& e) {
      if (auto* b = e.as<engine::MouseButtonEvent>(); b && b->injected) injected.push_back(*b);
    });
    send(mouse_motion({100, 100}));
    frames(1);
  }
  void use_pad() {
    input.joypad_connected(0, true);
    ASSERT_EQ(devices->current_input_device, InputDevice::GAMEPAD);
  }
};

// A scene that counts the "click" presses it sees, as a level's input loop would.
struct ClickCounter : engine::Node {
  int* count;
  explicit ClickCounter(int* c) : engine::Node("scene"), count(c) {}
  void process(double) override { *count += tree()->input().is_action_just_pressed("click"); }
};

}  // namespace

TEST(Cursor, StickTargetRoundsEachCoordinateHalvesAwayFromZero) {
  struct Case {
    Vec2 from, v;
    double dt;
    Vec2 to;
  };
  const double FRAME = 1.0 / 60.0;
  const Case cases[] = {
      {{100, 100}, {1, 0}, FRAME, {108, 100}},           // 107.5
      {{100, 100}, {-1, 0}, FRAME, {93, 100}},           // 92.5
      {{-10, -10}, {-1, -1}, FRAME, {-18, -18}},         // -17.5
      {{100, 100}, {0.06f, -0.06f}, FRAME, {100, 100}},  // under a fifteenth: stays
      {{100, 100}, {0.07f, -0.07f}, FRAME, {101, 99}},  {{100.4f, 50.6f}, {0, 0}, FRAME, {100, 51}},
      {{0, 0}, {0.6f, 0.8f}, 1.0 / 30.0, {9, 12}},      {{20, 20}, {1, 0}, 0.0, {20, 20}},
  };
  for (const Case& c : cases) {
    const Vec2 to = burrow::cursor::stick_target(c.from, c.v, c.dt);
    EXPECT_EQ(to, c.to) << c.from.x << "," << c.from.y << " by " << c.v.x << "," << c.v.y << " -> "
                        << to.x << "," << to.y;
  }
}

TEST(Cursor, StickMovesThePointerOnlyInGamepadMode) {
  for (bool mobile : {false, true}) {
    Pointer p(mobile);
    p.send(pad_axis(0, LEFTX, 1.0f));  // no pad known yet: ignored
    p.frames(3);
    EXPECT_EQ(p.input.mouse_position(), (Vec2{100, 100}));

    p.use_pad();
    p.frames(3);  // full right: 107.5 -> 108, then 8 more each frame
    EXPECT_EQ(p.input.mouse_position(), (Vec2{124, 100}));
    EXPECT_EQ(p.sprite->position, (Vec2{116, 100}));  // the sprite follows a frame behind
    EXPECT_EQ(p.devices->current_input_device, InputDevice::GAMEPAD);  // warps are not mouse input

    p.send(pad_axis(0, LEFTX, 0.0f));
    p.send(pad_axis(0, LEFTY, -0.5f));
    p.frames(2);  // 3.75 up a frame: 96.25 -> 96, 92.25 -> 92
    EXPECT_EQ(p.input.mouse_position(), (Vec2{124, 92}));

    p.send(mouse_motion({10, 10}));  // the real mouse takes over
    p.frames(2);
    EXPECT_EQ(p.devices->current_input_device, InputDevice::KEYBOARD_MOUSE);
    EXPECT_EQ(p.input.mouse_position(), (Vec2{10, 10}));
    EXPECT_EQ(p.sprite->position, (Vec2{10, 10}));
  }
}

TEST(Cursor, SpriteHiddenOnlyInTheMobileFormWhichStillClicksAndSteers) {
  for (bool mobile : {false, true}) {
    Pointer p(mobile);
    EXPECT_EQ(p.sprite->visible(), !mobile);
    // Its overlap area is what the pieces test for hover.
    auto in_group = p.tree.nodes_in_group("cursor");
    ASSERT_EQ(in_group.size(), 1u);
    EXPECT_EQ(in_group[0], p.sprite->area());

    p.send(mouse_button(true, {100, 100}));
    p.frames(1);
    EXPECT_TRUE(p.sprite->click_sound()->playing()) << mobile;
    EXPECT_GE(p.sprite->click_sound()->pitch_scale, 0.9);
    EXPECT_LE(p.sprite->click_sound()->pitch_scale, 1.1);

    p.use_pad();
    p.send(pad_axis(0, LEFTY, 1.0f));
    p.frames(1);
    EXPECT_EQ(p.input.mouse_position(), (Vec2{100, 108})) << mobile;
  }
}

TEST(ClickInjector, MouseClickIsFollowedByAnInjectedPressAndAReleaseOneFrameLater) {
  Pointer p(false);
  p.send(mouse_button(true, {30, 40}));
  p.frames(1);
  ASSERT_EQ(p.injected.size(), 1u);
  EXPECT_TRUE(p.injected[0].pressed);
  EXPECT_EQ(p.injected[0].button, engine::MouseButton::Left);
  EXPECT_EQ(p.injected[0].position, (Vec2{30, 40}));

  p.send(mouse_motion({60, 60}));  // the release stays where the press was
  p.frames(1);
  ASSERT_EQ(p.injected.size(), 2u);
  EXPECT_FALSE(p.injected[1].pressed);
  EXPECT_EQ(p.injected[1].position, (Vec2{30, 40}));
  p.frames(5);
  EXPECT_EQ(p.injected.size(), 2u);
}

TEST(ClickInjector, PadClickReachesTheGameAsMouseEventsAndKeepsThePadInUse) {
  Pointer p(false);
  p.use_pad();
  int clicks = 0;
  p.tree.change_scene_to_node(std::make_unique<ClickCounter>(&clicks));
  p.frames(1);
  p.send(pad_button(0, A));  // held down for the whole test
  p.frames(1);
  ASSERT_EQ(p.injected.size(), 1u);
  EXPECT_EQ(p.injected[0].position, (Vec2{100, 100}));
  p.frames(1);
  ASSERT_EQ(p.injected.size(), 2u);
  EXPECT_FALSE(p.injected[1].pressed);  // released whether or not "click" is still held
  EXPECT_TRUE(p.input.is_action_pressed("click"));
  p.frames(3);
  EXPECT_EQ(clicks, 1);
  // The injector's own events are not mouse use: the stick still steers.
  EXPECT_EQ(p.devices->current_input_device, InputDevice::GAMEPAD);
  p.send(pad_axis(0, LEFTX, 1.0f));
  p.frames(1);
  EXPECT_EQ(p.input.mouse_position(), (Vec2{108, 100}));
}

TEST(ClickInjector, AClickLetGoWithinItsFrameStaysOneClick) {
  for (bool from_pad : {false, true}) {
    Pointer p(false);
    p.use_pad();
    int clicks = 0;
    p.tree.change_scene_to_node(std::make_unique<ClickCounter>(&clicks));
    p.frames(1);
    if (from_pad) {
      p.send(pad_button(0, A, true));
      p.send(pad_button(0, A, false));
    } else {
      p.send(mouse_button(true, {50, 50}));  // a touchpad tap: press and release together
      p.send(mouse_button(false, {50, 50}));
    }
    p.frames(10);
    // Pressing our button now would start a second "click", which would come back to us.
    EXPECT_EQ(clicks, 1) << from_pad;
    EXPECT_TRUE(p.injected.empty()) << from_pad;
  }
}
