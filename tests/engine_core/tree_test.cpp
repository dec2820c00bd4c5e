#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas_layer.h"
#include "engine/node.h"
#include "engine/node2d.h"
#include "tree_fixture.h"

using namespace engine;

namespace {

struct Recorder : Node {
  std::vector<std::string>* log;
  Recorder(std::string name, std::vector<std::string>* l) : Node(std::move(name)), log(l) {}
  void ready() override { log->push_back("ready " + name()); }
  void exit_tree() override { log->push_back("exit " + name()); }
  void physics_process(double) override { log->push_back("physics " + name()); }
  void process(double) override { log->push_back("process " + name()); }
};

}  // namespace

TEST(Tree, PathsGroupsAndReadyOrder) {
  std::vector<std::string> log;  // outlives the tree, whose nodes write to it
  TreeFixture f;
  auto scene = std::make_unique<Recorder>("Level", &log);
  auto* hud = scene->add<Recorder>("LevelHud", &log);
  auto* button = hud->add<Node>("Button_Undo");
  button->add_to_group("button");
  scene->add<Node>("Rabbit_2")->add_to_group("rabbit");
  scene->add<Node>("Rabbit_10")->add_to_group("rabbit");
  auto* level = f.tree.root().add_child(std::move(scene));
  EXPECT_EQ(log, (std::vector<std::string>{"ready LevelHud", "ready Level"}));
  EXPECT_EQ(level->get_node("LevelHud/Button_Undo"), button);
  EXPECT_EQ(button->get_node("../.."), level);
  EXPECT_EQ(button->get_node("/root/Level/Rabbit_2"), level->child("Rabbit_2"));
  EXPECT_EQ(level->get_node("Nope/Button_Undo"), nullptr);
  std::vector<std::string> called;
  f.tree.call_group("rabbit", [&](Node& n) { called.push_back(n.name()); });
  EXPECT_EQ(called, (std::vector<std::string>{"Rabbit_2", "Rabbit_10"}));
}

TEST(Tree, PhysicsRunsAtSixtyHertzBeforeProcess) {
  std::vector<std::string> log;  // outlives the tree, whose nodes write to it
  TreeFixture f;
  f.tree.root().add<Recorder>("n", &log);
  log.clear();
  f.tree.step(1.0 / 120.0);  // half a physics step: process only
  f.tree.step(1.0 / 120.0);
  EXPECT_EQ(log, (std::vector<std::string>{"process n", "physics n", "process n"}));
  log.clear();
  f.tree.step(3.0 / 60.0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "physics n"), 3);
}

TEST(Tree, SceneChangeFreesTheOldSceneAtTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the tree, whose nodes write to it
  TreeFixture f;
  f.tree.set_scene_factory([&](const std::string& path) -> std::unique_ptr<Node> {
    if (path == "SCENES/missing") return nullptr;
    return std::make_unique<Recorder>(path, &log);
  });
  ASSERT_TRUE(f.tree.change_scene_to_file("SCENES/a"));
  f.frames(1);
  EXPECT_EQ(f.tree.current_scene()->name(), "SCENES/a");
  EXPECT_FALSE(f.tree.change_scene_to_file("SCENES/missing"));
  ASSERT_TRUE(f.tree.change_scene_to_file("SCENES/b"));
  log.clear();
  f.frames(1);
  // a still processed in the frame of the change, then left, then b became ready.
  EXPECT_EQ(log, (std::vector<std::string>{"physics SCENES/a", "process SCENES/a", "exit SCENES/a",
                                           "ready SCENES/b"}));
  EXPECT_EQ(f.tree.current_scene_path(), "SCENES/b");
}

TEST(Tree, VisibilityIsInheritedThroughItemsAndLayers) {
  TreeFixture f;
  auto* layer = f.tree.root().add<CanvasLayer>("LevelHud");
  auto* hint = layer->add<Node2D>("Key_hint");
  auto* label = hint->add<Node2D>("Label");
  EXPECT_TRUE(label->is_visible_in_tree());
  hint->hide();
  EXPECT_FALSE(label->is_visible_in_tree());
  EXPECT_TRUE(label->visible());
  hint->show();
  layer->hide();
  EXPECT_FALSE(label->is_visible_in_tree());
  std::vector<Node2D*> drawn;
  f.tree.collect_draw_list(drawn);
  EXPECT_TRUE(drawn.empty());
}

TEST(Tree, DrawOrderIsLayerThenZThenTreeOrder) {
  TreeFixture f;
  auto* world = f.tree.root().add<Node2D>("world");
  auto* a = world->add<Node2D>("a");
  auto* b = world->add<Node2D>("b");
  auto* hud = f.tree.root().add<CanvasLayer>("hud");
  auto* button = hud->add<Node2D>("button");
  auto* jumping = world->add<Node2D>("jumping");
  jumping->z_index = 5;
  b->z_index = 3;
  std::vector<Node2D*> drawn;
  f.tree.collect_draw_list(drawn);
  EXPECT_EQ(drawn, (std::vector<Node2D*>{world, a, b, jumping, button}));
}

// A y-sorted board: rows order the items of one z, a child's subtree goes with it, and a
// moving child takes its place by where it is now.
TEST(Tree, YSortedChildrenDrawByTheirCurrentRowWithinTheirZ) {
  TreeFixture f;
  auto* board = f.tree.root().add<Node2D>("board");
  board->y_sort_enabled = true;
  auto make = [&](const char* name, float y, int z) {
    auto* item = board->add<Node2D>(name);
    item->position = {0, y};
    item->z_index = z;
    return item;
  };
  auto* low = make("low", 64, 3);
  auto* jumping = make("jumping", 0, 5);
  auto* high = make("high", 32, 3);
  auto* high_sprite = high->add<Node2D>("Sprite");
  auto* beside = make("beside", 64, 3);
  auto* carrier = make("carrier", 64, 1);
  std::vector<Node2D*> drawn;
  f.tree.collect_draw_list(drawn);
  EXPECT_EQ(drawn, (std::vector<Node2D*>{board, carrier, high, high_sprite, low, beside, jumping}));

  high->position.y = 80;  // on its way down a row
  f.tree.collect_draw_list(drawn);
  EXPECT_EQ(drawn, (std::vector<Node2D*>{board, carrier, low, beside, high, high_sprite, jumping}));
}

// A group that sorts into its y-sorted parent: its children take their rows among the
// parent's children (by their y in the parent's frame, at the group's place in tree order
// where rows tie), each with its subtree; a plain or merely y-sorted group draws as one
// item at its own row, and a hidden group hides its children.
TEST(Tree, AGroupSortedIntoItsParentDrawsItsChildrenAmongTheParentsRows) {
  struct Case {
    const char* name;
    bool into_parent, group_sorted, hidden;
    std::vector<const char*> order;
  };
  const Case cases[] = {
      {"into_parent", true, false, false, {"board", "group", "top", "first", "in_row1", "front", "in_row2", "second"}},
      {"into_parent_and_y_sorted", true, true, false,
       {"board", "group", "top", "first", "in_row1", "front", "in_row2", "second"}},
      {"plain_group", false, false, false, {"board", "group", "in_row2", "in_row1", "front", "top", "first", "second"}},
      {"y_sorted_group", false, true, false, {"board", "group", "in_row1", "front", "in_row2", "top", "first", "second"}},
      {"hidden_group", true, false, true, {"board", "top", "first", "second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeFixture f;
    auto* board = f.tree.root().add<Node2D>("board");
    board->y_sort_enabled = true;
    auto make = [](Node& parent, const char* name, float y) {
      auto* item = parent.add<Node2D>(name);
      item->position = {0, y};
      return item;
    };
    make(*board, "top", 16);
    make(*board, "first", 48);
    auto* group = make(*board, "group", 0);  // at the board's origin, as a level's groups
    group->y_sort_into_parent = c.into_parent;
    group->y_sort_enabled = c.group_sorted;
    group->set_visible(!c.hidden);
    make(*group, "in_row2", 80);
    make(*make(*group, "in_row1", 48), "front", 0);
    make(*board, "second", 80);
    std::vector<Node2D*> drawn;
    f.tree.collect_draw_list(drawn);
    std::vector<std::string> names;
    for (const Node2D* item : drawn) names.push_back(item->name());
    EXPECT_EQ(names, std::vector<std::string>(c.order.begin(), c.order.end()));
  }
}

// The group's own offset counts: its children sort by where they stand on the board.
TEST(Tree, AGroupSortedIntoItsParentSortsItsChildrenInTheParentsFrame) {
  TreeFixture f;
  auto* board = f.tree.root().add<Node2D>("board");
  board->y_sort_enabled = true;
  auto* group = board->add<Node2D>("group");
  group->y_sort_into_parent = true;
  group->position = {0, 40};
  auto* child = group->add<Node2D>("child");
  child->position = {0, 10};  // 50 on the board
  auto* above = board->add<Node2D>("above");
  above->position = {0, 45};
  auto* below = board->add<Node2D>("below");
  below->position = {0, 55};
  std::vector<Node2D*> drawn;
  f.tree.collect_draw_list(drawn);
  EXPECT_EQ(drawn, (std::vector<Node2D*>{board, group, above, child, below}));
}
