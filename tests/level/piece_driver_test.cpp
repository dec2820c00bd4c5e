// Undo and restart stop a piece whatever its travel is doing: a ride, roll or drift still
// waiting out its 0.3 s delay never sets off after the stop.
#include "CODE/level/piece_driver.h"
#include "CODE/pieces/lily.h"
#include "CODE/pieces/rabbit.h"
#include "CODE/pieces/squirell.h"
#include "CODE/pieces/wood_log.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

class PieceDriver : public LevelTest {};

TEST_F(PieceDriver, StopDropsTravelStillWaitingForItsStart) {
  auto scene = std::make_unique<engine::Node2D>("Stand_in");
  auto* root = scene.get();
  auto* holder = root->add<engine::Node2D>("Pieces");  // carriers find their sound two levels up
  root->add_child(pieces::make_lily_sound());
  const engine::Vec2 at{112, 112};
  std::vector<engine::Node2D*> moved{
      static_cast<engine::Node2D*>(holder->add_child(pieces::make_rabbit("Rabbit_1", at, "up"))),
      static_cast<engine::Node2D*>(holder->add_child(pieces::make_squirell("Squirell_1", at, "up"))),
      static_cast<engine::Node2D*>(
          holder->add_child(pieces::make_wood_log("Wood_1", at, pieces::WoodAxis::vertical, 2))),
      static_cast<engine::Node2D*>(holder->add_child(pieces::make_lily("Lily_1", at))),
  };
  tree.change_scene_to_node(std::move(scene));
  frames(2);
  const engine::Vec2 goal = at + engine::Vec2{32, 0};
  piece_driver::ride(moved[0], rules::Direction::right, goal);
  piece_driver::ride(moved[1], rules::Direction::right, goal);
  piece_driver::roll(moved[2], rules::Direction::right, goal);
  piece_driver::drift(moved[3], rules::Direction::right, goal);
  frames(6);  // well inside the delay
  for (engine::Node2D* piece : moved) piece_driver::stop(piece);
  seconds(1.0);
  for (engine::Node2D* piece : moved) EXPECT_EQ(piece->position, at) << piece->name();
}

}  // namespace
}  // namespace burrow::testing
