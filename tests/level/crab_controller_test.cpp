// The crab controller: crabs walk one after another after the move, each that walks for
// its wait, their nodes take the new lanes; undo and restart put crabs and lanes back;
// a trio's side crabs go with their middle one; a level's end-of-turn pause. The lane marks
// follow the lanes, hide for the walks, and a trio marks its lane at its leading end only.
#include <SDL.h>

#include "CODE/level/crab_nodes.h"
#include "CODE/pieces/crab.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;
using rules::Direction;

// A beach on rows 3..7 of x 2..12. Rabbit_1 at (2, 3) walks along the top row to spend
// turns; the crabs share row 5.
std::string crab_level(int turns, const std::string& crabs, const std::string& extra = "") {
  std::vector<std::string> rows(13, "");
  for (int y = 3; y <= 7; ++y) rows[static_cast<std::size_t>(y)] = "..ggggggggggg";
  return level_json(rows,
                    R"("HOLE": [12, 7], "Rabbit_1": "rabbit", "Rabbit_1_coords": [2, 3], "Rabbit_1_direction": "right")" +
                        (crabs.empty() ? "" : ", " + crabs),
                    turns, 1, "crab", extra);
}

const pieces::crab* crab_node(const LevelController& game, std::size_t i) {
  return dynamic_cast<const pieces::crab*>(game.nodes().crabs()[i]);
}

class CrabController : public LevelTest {};

// A piece that notes whether the HUD's cover shows when undo or restart stops it, in the
// middle of their work.
class CoverProbe : public pieces::BoardPiece {
 public:
  explicit CoverProbe(const engine::Node2D* cover) : pieces::BoardPiece("Cover_Probe", "rabbit"), cover_(cover) {}
  void stop_travel() override {
    pieces::BoardPiece::stop_travel();
    seen.push_back(cover_ && cover_->visible());
  }
  std::vector<bool> seen;

 private:
  const engine::Node2D* cover_;
};

TEST_F(CrabController, UndoAndRestartShowTheWhiteCoverWhileTheyRunAndHideItAfter) {
  open_ready("SCENES/level_crab_cover", crab_level(9, R"("Crab_1": "crab", "Crab_1_coords": [6, 5], "Crab_1_slide_direction": "left")"));
  LevelController* game = level();
  const engine::Node2D* cover = game->nodes().hud->Color_White;
  ASSERT_NE(cover, nullptr);
  auto* probe = game->add<CoverProbe>(cover);
  LevelNodes nodes = game->nodes();
  nodes.of(rules::PieceKind::crab).push_back(probe);  // beyond the entries: stopped, never placed
  game->set_nodes(nodes);
  move({2, 3}, {3, 3});
  key(SDLK_z);
  frames(2);
  key(SDLK_r);
  frames(2);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, true})) << "shown while undo, then restart, ran";
  EXPECT_FALSE(cover->visible()) << "hidden again before they return";
  EXPECT_EQ(game->current_turn(), 1) << "undo, then restart as a turn";
}

TEST_F(CrabController, CrabsWalkInTurnAndInputWaitsForEachThatWalks) {
  struct Case {
    const char* name;
    std::string crabs;
    double input_back;  // from the target click: the jump's 0.6 s, then 0.3 s per walking crab
  };
  const Case cases[] = {
      {"one crab walks", R"("Crab_1": "crab", "Crab_1_coords": [4, 5], "Crab_1_slide_direction": "right")", 0.9},
      {"two walk", R"("Crab_1": "crab", "Crab_1_coords": [4, 5], "Crab_1_slide_direction": "right",)"
                   R"( "Crab_2": "crab", "Crab_2_coords": [3, 6], "Crab_2_slide_direction": "left")", 1.2},
      {"blocked, no wait", R"("Crab_1": "crab", "Crab_1_coords": [2, 5], "Crab_1_slide_direction": "left")", 0.6},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_ready("SCENES/level_crab_lock_" + std::to_string(n++), crab_level(9, c.crabs));
    LevelController* game = level();
    click({2, 3});
    frames(2);
    click({3, 3});
    frames(1);
    seconds(c.input_back - 3.0 / 60.0);
    EXPECT_FALSE(game->player_active);
    seconds(4.0 / 60.0);
    EXPECT_TRUE(game->player_active);
    EXPECT_EQ(game->current_turn(), 1) << "recorded after the crabs";
  }
}

TEST_F(CrabController, NodesFollowTheirCellsAndLanesThroughUndoAndRestart) {
  open_ready("SCENES/level_crab_undo",
             crab_level(9, R"("Crab_1": "crab", "Crab_1_coords": [4, 5], "Crab_1_slide_direction": "right", "Crab_1_direction": "up")"));
  LevelController* game = level();
  move({2, 3}, {3, 3});
  seconds(0.2);
  EXPECT_EQ(game->state().pieces.crab_list[0].cell, (Cell{12, 5}));
  EXPECT_EQ(game->nodes().crabs()[0]->position, centre({12, 5}));
  EXPECT_EQ(crab_node(*game, 0)->slide_direction, "left");
  EXPECT_EQ(crab_node(*game, 0)->direction, "up") << "a crab's facing never changes";
  move({3, 3}, {4, 3});
  seconds(0.2);
  EXPECT_EQ(game->nodes().crabs()[0]->position, centre({2, 5}));
  key(SDLK_z);
  frames(3);
  EXPECT_EQ(game->nodes().crabs()[0]->position, centre({12, 5}));
  EXPECT_EQ(crab_node(*game, 0)->slide_direction, "left");
  key(SDLK_r);
  frames(3);
  EXPECT_EQ(game->nodes().crabs()[0]->position, centre({4, 5}));
  EXPECT_EQ(crab_node(*game, 0)->slide_direction, "right");
  EXPECT_EQ(crab_node(*game, 0)->direction, "up");
}

TEST_F(CrabController, ATriosSideCrabsGoWithTheMiddleOne) {
  open_ready("SCENES/level_crab_trio",
             crab_level(9, R"("Crab_1": "crab", "Crab_1_coords": [5, 5], "Crab_1_slide_direction": "right")",
                        R"("crab_trio": true)"));
  LevelController* game = level();
  ASSERT_NE(game->nodes().crab_sides[0], nullptr);
  move({2, 3}, {3, 3});
  seconds(0.5);
  EXPECT_EQ(game->nodes().crabs()[0]->position, centre({11, 5}));
  EXPECT_EQ(game->nodes().crab_sides[0]->position, centre({10, 5}));
  EXPECT_EQ(game->nodes().crab_sides[1]->position, centre({12, 5}));
  for (engine::Node2D* side : game->nodes().crab_sides) {
    EXPECT_EQ(dynamic_cast<pieces::crab*>(side)->slide_direction, "left");
  }
  key(SDLK_r);
  frames(3);
  EXPECT_EQ(game->nodes().crab_sides[0]->position, centre({4, 5}));
  EXPECT_EQ(game->nodes().crab_sides[1]->position, centre({6, 5}));
}

TEST_F(CrabController, ALevelsEndOfTurnPauseHoldsInputAfterTheRecord) {
  open_ready("SCENES/level_crab_pause",
             crab_level(9, "", R"("timings": {"end_of_turn_pause": 0.3})"));
  LevelController* game = level();
  click({2, 3});
  frames(2);
  click({3, 3});
  frames(1);
  seconds(0.62);
  EXPECT_EQ(game->current_turn(), 1) << "recorded";
  EXPECT_FALSE(game->player_active) << "paused";
  seconds(0.3);
  EXPECT_TRUE(game->player_active);
}

// The last two beach levels have no crabs: 2-11 gives input back with the turn's record,
// 2-12 its end-of-turn pause later. Each plays its stored solution's first move.
TEST_F(CrabController, TheLastBeachLevelsGiveInputBackAfterTheirOwnPause) {
  struct Pause {
    const char* level;
    bool paused;
  };
  for (const Pause& c : {Pause{"SCENES/level_2_11", false}, Pause{"SCENES/level_2_12", true}}) {
    SCOPED_TRACE(c.level);
    const std::optional<rules::LevelData> loaded = open_stored(c.level);
    ASSERT_TRUE(loaded);
    ASSERT_FALSE(loaded->solution.empty());
    const rules::Click first = loaded->solution.front();
    LevelController* game = level();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->player_active);
    click(first.pick);
    frames(2);
    click(first.target);
    frames(1);
    seconds(0.62);
    EXPECT_EQ(game->current_turn(), 1) << "recorded";
    EXPECT_EQ(game->player_active, !c.paused);
    seconds(0.3);
    EXPECT_TRUE(game->player_active);
  }
}

// What a crab's lane mark shows: nothing, or the lane's word.
std::string mark(const pieces::crab* crab) {
  if (!crab || !crab->lane_sprite()->visible()) return "";
  return crab->lane_sprite()->animation();
}

TEST_F(CrabController, TheMarkFollowsTheLaneThroughAStepUndoAndRestart) {
  open_ready("SCENES/level_crab_mark",
             crab_level(9, R"("Crab_1": "crab", "Crab_1_coords": [4, 5], "Crab_1_slide_direction": "right")"));
  LevelController* game = level();
  const pieces::crab* crab = crab_node(*game, 0);
  EXPECT_EQ(mark(crab), "right");
  click({2, 3});
  frames(2);
  click({3, 3});
  frames(1);
  int walking_frames = 0;
  for (int i = 0; i < 300 && !game->player_active; ++i) {
    frames(1);
    if (!crab->slide) continue;
    ++walking_frames;
    EXPECT_EQ(mark(crab), "") << "the walk hides it";
  }
  ASSERT_TRUE(game->player_active);
  EXPECT_GT(walking_frames, 0);
  frames(1);  // snapped on its goal, the walk ends in the crab's next frame
  EXPECT_EQ(crab->position, centre({12, 5}));
  EXPECT_EQ(mark(crab), "left") << "the lane reversed after the step";
  key(SDLK_z);
  frames(3);
  EXPECT_EQ(crab->position, centre({4, 5}));
  EXPECT_EQ(mark(crab), "right") << "undo";
  move({2, 3}, {3, 3});
  frames(1);
  EXPECT_EQ(mark(crab), "left");
  key(SDLK_r);
  frames(3);
  EXPECT_EQ(crab->position, centre({4, 5}));
  EXPECT_EQ(mark(crab), "right") << "restart";
}

TEST_F(CrabController, ATrioMarksItsLaneAtTheLeadingEndOnly) {
  open_ready("SCENES/level_crab_trio_mark",
             crab_level(9, R"("Crab_1": "crab", "Crab_1_coords": [5, 5], "Crab_1_slide_direction": "right")",
                        R"("crab_trio": true)"));
  LevelController* game = level();
  const pieces::crab* middle = crab_node(*game, 0);
  const auto* left = dynamic_cast<const pieces::crab*>(game->nodes().crab_sides[0]);
  const auto* right = dynamic_cast<const pieces::crab*>(game->nodes().crab_sides[1]);
  ASSERT_TRUE(middle && left && right);
  const auto marks = [&] { return mark(left) + "|" + mark(middle) + "|" + mark(right); };
  EXPECT_EQ(marks(), "||right");
  move({2, 3}, {3, 3});
  frames(1);  // the side crabs end their walks on their goals by themselves
  EXPECT_EQ(right->position, centre({12, 5}));
  EXPECT_EQ(marks(), "left||") << "the lane turned: the left end leads";
  key(SDLK_z);
  frames(3);
  EXPECT_EQ(right->position, centre({6, 5}));
  EXPECT_EQ(marks(), "||right");
}

// Which node of a crab entry shows the lane.
TEST(CrabNodeMarks, LoneCrabsAlwaysATrioAtTheEndItsLaneLeadsTo) {
  const struct {
    CrabNode node;
    bool trio;
    Direction lane;
    bool marks;
  } cases[] = {
      {CrabNode::middle, false, Direction::left, true},     {CrabNode::middle, false, Direction::up, true},
      {CrabNode::middle, true, Direction::left, false},     {CrabNode::middle, true, Direction::right, false},
      {CrabNode::left_side, true, Direction::left, true},   {CrabNode::left_side, true, Direction::right, false},
      {CrabNode::right_side, true, Direction::right, true}, {CrabNode::right_side, true, Direction::left, false},
      {CrabNode::middle, true, Direction::down, true},      {CrabNode::left_side, true, Direction::down, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crab_node_marks_lane(c.node, c.trio, c.lane), c.marks)
        << static_cast<int>(c.node) << " trio " << c.trio << " lane " << rules::direction_name(c.lane);
  }
}

}  // namespace
}  // namespace burrow::testing
