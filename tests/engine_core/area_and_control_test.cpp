/*
 * Drives Area2D and Control nodes through a TreeFixture and checks which signals fire, and when.
 * Area overlaps are reported by a physics step, so those cases change a position or a shape and
 * then run a frame before reading the log. Control hover follows pointer motion as it is parsed,
 * so those cases read the log straight after move_pointer or hide. The handlers write to local
 * logs and counters, whose order and length are what the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/area.h"
#include "engine/canvas_layer.h"
#include "engine/control.h"
#include "engine/pointer_tracker.h"
#include "tree_fixture.h"

using namespace engine;

TEST(Area, SwitchingAShapeOffReportsExitsAtTheNextPhysicsStep) {
  TreeFixture f;
  auto* piece = f.tree.root().add<Area2D>("rabbit");
  auto* cursor = f.tree.root().add<Area2D>("cursor");
  piece->position = {48, 48};
  // The cursor's centre is only 2 units from the piece's on each axis, so the two areas overlap
  // from the start. The first step still has to report that as an entry.
  cursor->position = {50, 50};
  cursor->extents = {2, 2};
  std::vector<std::string> log;
  piece->area_entered.connect([&](Area2D* a) { log.push_back("enter " + a->name()); });
  piece->area_exited.connect([&](Area2D* a) { log.push_back("exit " + a->name()); });
  EXPECT_TRUE(log.empty()) << "nothing before a physics step";
  f.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter cursor"}));
  piece->set_shape_enabled(false);
  EXPECT_EQ(log.size(), 1u) << "not at once";
  f.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter cursor", "exit cursor"}));
  // The areas have not moved since the exit, so switching the shape back on must count as a fresh
  // entry at the next step.
  piece->set_shape_enabled(true);
  f.frames(1);
  EXPECT_EQ(log.back(), "enter cursor");
  cursor->position = {200, 200};
  f.frames(1);
  EXPECT_EQ(log.back(), "exit cursor");
}

TEST(Control, EnterAndLeaveFollowThePointerAndVisibility) {
  TreeFixture f;
  auto* layer = f.tree.root().add<CanvasLayer>("LevelHud");
  auto* button = layer->add<Control>("Button_Undo");
  button->position = {10, 10};
  button->size = {20, 20};
  std::vector<std::string> log;
  button->mouse_entered.connect([&] { log.push_back("enter"); });
  button->mouse_exited.connect([&] { log.push_back("exit"); });

  // The button covers 10 to 30 on both axes, so (15, 15), (16, 16) and (17, 15) are all inside it
  // and only visibility can cause an exit until the pointer goes to (100, 100).
  f.move_pointer({15, 15});
  EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
  f.move_pointer({16, 16});
  EXPECT_EQ(log.size(), 1u) << "moving inside is no new entry";

  layer->hide();  // hidden through its layer: leave at once
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
  layer->show();  // shown under a resting pointer: nothing until it moves
  f.frames(2);
  EXPECT_EQ(log.size(), 2u);
  f.move_pointer({17, 15});
  EXPECT_EQ(log.back(), "enter");

  button->hide();
  EXPECT_EQ(log.back(), "exit");
  f.move_pointer({15, 17});
  EXPECT_EQ(log.back(), "exit") << "a hidden control is never entered";
  button->show();
  // Showing the button again does not enter it by itself; this motion does, and the next one
  // leaves it. That gives the third enter and exit pair in the final log.
  f.move_pointer({15, 15});
  f.move_pointer({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "enter", "exit", "enter", "exit"}));
}

// A scene that comes up under a resting pointer asks for the hover at once.
TEST(Control, HoverUnderPointerEntersWhatARestingPointerIsOn) {
  TreeFixture f;
  auto* layer = f.tree.root().add<CanvasLayer>("Levels");
  layer->hide();
  // Both controls cover (5, 5). The one added later lies on top, which is why the portal takes the
  // hover and this one must not.
  auto* below = layer->add<Control>("below");
  below->size = {50, 50};
  auto* portal = layer->add<Control>("Level_portal");
  portal->size = {20, 20};
  int entries = 0;
  portal->mouse_entered.connect([&] { ++entries; });
  // The pointer arrives while the layer is hidden, so nothing is entered, but the tracker now has
  // a position for hover_under_pointer to work from.
  f.move_pointer({5, 5});
  layer->show();
  f.frames(1);
  EXPECT_EQ(entries, 0) << "shown under a resting pointer";
  f.tree.pointer()->hover_under_pointer();
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(portal->has_pointer());
  EXPECT_FALSE(below->has_pointer()) << "only the topmost";
  f.tree.pointer()->hover_under_pointer();
  EXPECT_EQ(entries, 1) << "no second entry while it stays hovered";
}

TEST(Control, TopmostControlTakesThePointer) {
  TreeFixture f;
  auto* below = f.tree.root().add<Control>("below");
  below->size = {50, 50};
  // The control in the canvas layer wins over the one placed directly under the root where they
  // overlap, at (5, 5). The point (30, 30) is outside its 20 by 20 area but inside the 50 by 50
  // one, so the hover passes to the lower control.
  auto* hud = f.tree.root().add<CanvasLayer>("hud");
  auto* above = hud->add<Control>("above");
  above->size = {20, 20};
  f.move_pointer({5, 5});
  EXPECT_TRUE(above->has_pointer());
  EXPECT_FALSE(below->has_pointer());
  f.move_pointer({30, 30});
  EXPECT_TRUE(below->has_pointer());
  EXPECT_FALSE(above->has_pointer());
}
