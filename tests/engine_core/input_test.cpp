/*
 * Feeds events into Input and checks what nodes and callers read back: just-pressed state, the
 * pointer position, a stick vector and the loaded action map. Events go in through parse_event or
 * inject_mouse_button, and a stepped frame then lets nodes poll the resulting action state. Stick
 * values are read without a frame in between. The action map cases use an Input on its own, with
 * no tree.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/node.h"
#include "tree_fixture.h"

using namespace engine;

namespace {

// Counts the frames and physics steps in which "click" reads as just pressed. The two counters are
// separate because each kind of callback must see a press once, without one using it up for the
// other.
struct Poller : Node {
  Input* input;
  int process_hits = 0, physics_hits = 0;
  Poller(Input* i) : Node("poller"), input(i) {}
  void process(double) override { process_hits += input->is_action_just_pressed("click"); }
  void physics_process(double) override { physics_hits += input->is_action_just_pressed("click"); }
};

// Two bindings feed one action, so the tests can overlap a mouse press with a controller press.
Action click_action() {
  return Action{"click", 0.5f,
                {ActionBinding{ActionBinding::Kind::MouseButton, 1, 0},
                 ActionBinding{ActionBinding::Kind::JoyButton, SDL_CONTROLLER_BUTTON_A, 0}}};
}

}  // namespace

TEST(Input, JustPressedOnceForEachKindOfPollerPerPress) {
  TreeFixture f;
  f.input.add_action(click_action());
  auto* poller = f.tree.root().add<Poller>(&f.input);
  f.input.parse_event(InputEvent{MouseButtonEvent{MouseButton::Left, true, {5, 5}, false}});
  f.frames(10);  // held for ten frames
  f.input.parse_event(InputEvent{MouseButtonEvent{MouseButton::Left, false, {5, 5}, false}});
  f.frames(2);
  EXPECT_EQ(poller->process_hits, 1);
  EXPECT_EQ(poller->physics_hits, 1);
  // A second binding held while the first is down is the same press.
  f.input.parse_event(InputEvent{MouseButtonEvent{MouseButton::Left, true, {5, 5}, false}});
  // The mouse button is still down here, so the action is already pressed and the count rises from
  // 1 to 2 for the pair, not to 3.
  f.input.parse_event(InputEvent{JoyButtonEvent{0, SDL_CONTROLLER_BUTTON_A, true}});
  f.frames(3);
  EXPECT_EQ(poller->process_hits, 2);
  // Press and release between two frames still counts once.
  f.input.parse_event(InputEvent{MouseButtonEvent{MouseButton::Left, false, {5, 5}, false}});
  // Both bindings have to be up before the action counts as released. With one still held, the
  // next mouse press would be part of the same press and the count would stay at 2.
  f.input.parse_event(InputEvent{JoyButtonEvent{0, SDL_CONTROLLER_BUTTON_A, false}});
  f.frames(1);
  f.input.parse_event(InputEvent{MouseButtonEvent{MouseButton::Left, true, {5, 5}, false}});
  f.input.parse_event(InputEvent{MouseButtonEvent{MouseButton::Left, false, {5, 5}, false}});
  f.frames(3);
  EXPECT_EQ(poller->process_hits, 3);
  EXPECT_EQ(poller->physics_hits, 3);
}

TEST(Input, InjectedClickReachesActionsAndWatchers) {
  TreeFixture f;
  f.input.add_action(click_action());
  // Keeps copies of the mouse events, so that they can be examined after the emit that delivered
  // them is over.
  std::vector<MouseButtonEvent> watched;
  f.input.event_received.connect([&](const InputEvent& e) {
    if (auto* mb = e.as<MouseButtonEvent>()) watched.push_back(*mb);
  });
  f.frames(1);
  // An injected click takes the same route as a real one: it moves the pointer to its position,
  // presses the action and reaches event_received. Only the injected flag tells a watcher the
  // difference.
  f.input.inject_mouse_button(MouseButton::Left, true, {100, 40});
  f.frames(1);
  EXPECT_TRUE(f.input.is_action_just_pressed("click"));
  EXPECT_EQ(f.input.mouse_position(), (Vec2{100, 40}));
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_TRUE(watched[0].injected);
}

TEST(Input, StickVectorAndDeadZone) {
  TreeFixture f;
  // Binds one direction of the same physical axis to an action; the sign picks which half of its
  // travel counts.
  auto axis = [&](const char* name, int sign) {
    f.input.add_action(Action{name, 0.2f, {ActionBinding{ActionBinding::Kind::JoyAxis, SDL_CONTROLLER_AXIS_LEFTX, sign}}});
  };
  axis("cursor_left", -1);
  axis("cursor_right", 1);
  // get_vector takes four action names, so the vertical pair exists without bindings and adds
  // nothing to the result.
  f.input.add_action(Action{"cursor_up", 0.2f, {}});
  f.input.add_action(Action{"cursor_down", 0.2f, {}});
  struct Case {
    float value;
    float expected_x;
  };
  // With a dead zone of 0.2, a value of 0.1 reads as 0, while 0.6 comes through as 0.6. It is not
  // rescaled over the remaining range, which would give (0.6 - 0.2) / 0.8 = 0.5. At -1 the left
  // action is at full strength, and the final 0 checks that it lets go again.
  for (Case c : {Case{0.1f, 0.0f}, Case{0.6f, 0.6f}, Case{-1.0f, -1.0f}, Case{0.0f, 0.0f}}) {
    f.input.parse_event(InputEvent{JoyAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, c.value}});
    Vec2 v = f.input.get_vector("cursor_left", "cursor_right", "cursor_up", "cursor_down");
    EXPECT_FLOAT_EQ(v.x, c.expected_x) << "axis " << c.value;
  }
}

TEST(Input, ActionMapFileErrorsNameTheFileAndKeepTheMap) {
  const std::string path = testing::TempDir() + "bad_input_map.json";
  struct Case {
    const char* text;
    const char* what;
  };
  for (Case c : {Case{"{", "not a JSON object"}, Case{R"({"actions":{"click":{"events":[{"type":"key","key":"NoSuchKey"}]}}})", "unknown key"},
                 Case{R"({"actions":{"click":{"events":[{"type":"warp"}]}}})", "unknown binding type"},
                 Case{R"({"actions":{"click":{"deadzone":"x","events":[]}}})", "deadzone"}}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load_action_map opens the file.
    std::ofstream(path) << c.text;
    Input input;
    // Stands for a map already in use. A failed load must leave it in place and add nothing, not
    // even the "click" that three of the bad files name before their error.
    input.add_action(Action{"undo", 0.5f, {}});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(input.load_action_map(path));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(c.what), std::string::npos) << err;
    EXPECT_TRUE(input.has_action("undo"));
    EXPECT_FALSE(input.has_action("click"));
  }
}

TEST(Input, ShippedActionMapHasTheEightActions) {
  Input input;
  // Asserted, not just expected, because the lookups below mean nothing if the file did not load.
  ASSERT_TRUE(input.load_action_map(std::string(BURROW_DATA_DIR) + "/data/input_map.json"));
  for (const char* a : {"click", "restart", "undo", "back", "cursor_left", "cursor_right", "cursor_up", "cursor_down"})
    EXPECT_TRUE(input.has_action(a)) << a;
}
