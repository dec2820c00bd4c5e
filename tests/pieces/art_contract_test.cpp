// The generated art carries every animation the pieces play, in the form they rely on, every
// sound they play is there, and a jump with the real sheets still lands where it should.
#include <cmath>
#include <string>
#include <vector>

#include "CODE/pieces/crab.h"
#include "CODE/pieces/lily.h"
#include "CODE/pieces/piece_sprite.h"
#include "CODE/pieces/rabbit.h"
#include "CODE/pieces/rabbit_snow.h"
#include "CODE/pieces/squirell.h"
#include "CODE/pieces/wood_log.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/sprite_frames.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

using namespace burrow::pieces;

enum class Form { looping, once, jump, any };  // jump: plays once, at least four frames

struct Needs {
  std::string sheet;
  std::vector<std::pair<std::string, Form>> stems;  // each with the four facings
  std::vector<std::pair<std::string, Form>> names;  // exact names
};
void PrintTo(const Needs& n, std::ostream* os) { *os << n.sheet; }

const std::vector<std::pair<std::string, Form>> RABBIT_STEMS = {
    {"idle", Form::looping}, {"cry", Form::looping},  {"jump", Form::jump},
    {"jump_hole", Form::jump}, {"focus", Form::once}, {"de_focus", Form::once}};
const std::vector<std::pair<std::string, Form>> MOVER_STEMS = {
    {"idle", Form::looping}, {"jump", Form::jump}, {"focus", Form::once}, {"de_focus", Form::once}};

std::vector<Needs> all_needs() {
  std::vector<Needs> out = {
      {"rabbit", RABBIT_STEMS, {}},
      {"rabbit_moon", RABBIT_STEMS, {}},
      {"rabbit_snow", RABBIT_STEMS, {}},
      {"squirell", MOVER_STEMS, {}},
      // The walk loops for as long as the crab travels; its arrival redraws it.
      {"crab", {{"idle", Form::looping}, {"jump", Form::looping}, {"focus", Form::once}, {"de_focus", Form::once}}, {}},
      {"crab_lane", {}, {{"right", Form::looping}, {"left", Form::looping}, {"up", Form::looping}, {"down", Form::looping}}},
      {"lily", {}, {{"default", Form::looping}}},
      {"swim_ring", {}, {{"default", Form::looping}, {"front", Form::looping}}},
      {"platform", {}, {{"default", Form::looping}, {"stop", Form::once}}},
      {"switch_button", {}, {{"default", Form::once}, {"pressed", Form::once}}},
      {"energy_button", {}, {{"default", Form::once}, {"pressed", Form::once}}},
  };
  out[2].stems.push_back({"snow_idle", Form::looping});
  out[2].stems.push_back({"snow_free", Form::once});
  for (WoodAxis axis : {WoodAxis::horizontal, WoodAxis::vertical}) {
    for (int cells : {2, 3, 4}) {
      out.push_back({log_sheet(axis, cells), {}, {{"default", Form::once}, {"roll", Form::once}}});
    }
  }
  Needs belt{"conveyor", {}, {}};
  for (const char* code : {"LR", "LD", "LU", "RL", "RD", "RU", "DL", "DR", "DU", "UL", "UR", "UD"}) {
    belt.names.push_back({code, Form::looping});
  }
  out.push_back(belt);
  return out;
}

class ArtContract : public ::testing::TestWithParam<Needs> {};

void expect_form(const engine::SpriteFrames& frames, const std::string& name, Form form) {
  SCOPED_TRACE(name);
  const engine::SpriteAnimation* animation = frames.animation(name);
  ASSERT_NE(animation, nullptr) << "missing";
  if (form != Form::any) {
    EXPECT_EQ(animation->loop, form == Form::looping);
  }
  if (form == Form::jump) {
    EXPECT_GE(animation->frames.size(), 4u);
  }
}

TEST_P(ArtContract, SheetHasEveryAnimationThePiecePlays) {
  const Needs& needs = GetParam();
  auto frames = engine::SpriteFrames::load(sheet_path(needs.sheet));
  ASSERT_NE(frames, nullptr) << needs.sheet;
  for (const auto& [stem, form] : needs.stems) {
    for (const char* facing : {"right", "left", "up", "down"}) expect_form(*frames, stem + "_" + facing, form);
  }
  for (const auto& [name, form] : needs.names) expect_form(*frames, name, form);
}

INSTANTIATE_TEST_SUITE_P(Sheets, ArtContract, ::testing::ValuesIn(all_needs()),
                         [](const auto& info) { return info.param.sheet; });

// The ring's near half, drawn over its rider, bobs frame for frame with the whole ring.
TEST(ArtContractRing, TheFrontBobsWithTheRing) {
  auto frames = engine::SpriteFrames::load(sheet_path("swim_ring"));
  ASSERT_NE(frames, nullptr);
  const engine::SpriteAnimation* ring = frames->animation("default");
  const engine::SpriteAnimation* front = frames->animation("front");
  ASSERT_TRUE(ring && front);
  EXPECT_EQ(front->frames.size(), ring->frames.size());
  EXPECT_EQ(front->fps, ring->fps);
}

// The lane mark lies on the ground clear of its crab: over a second of the idle loop and the
// mark's nudge, no pixel the crab draws in any facing is one the mark of any lane draws, so
// no claw or shell half hides it.
TEST(ArtContractCrab, TheLaneMarkLiesClearOfTheCrab) {
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  constexpr int BOX = 96;  // the crab's cell and half of each cell round it
  const engine::Vec2 centre{BOX / 2, BOX / 2};
  auto scene = std::make_unique<engine::Node2D>("Board");
  auto* piece = static_cast<crab*>(scene->add_child(make_crab("Crab_1", centre, "down", "left")));
  tree.change_scene_to_node(std::move(scene));
  const engine::Color ground = platform.renderer().background;
  const auto drawn = [&] {
    std::vector<bool> mask(BOX * BOX, false);
    for (int f = 0; f < 60; ++f) {
      platform.step_frames(1);
      for (int y = 0; y < BOX; ++y) {
        for (int x = 0; x < BOX; ++x) {
          const engine::Color c = platform.pixel(x, y);
          if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 0.01f) {
            mask[y * BOX + x] = true;
          }
        }
      }
    }
    return mask;
  };
  for (const char* facing : {"right", "left", "up", "down"}) {
    piece->direction = facing;
    piece->redraw();
    piece->lane_mark = false;
    piece->sprite()->show();
    const std::vector<bool> body = drawn();
    piece->lane_mark = true;
    piece->sprite()->hide();
    for (const char* lane : {"right", "left", "up", "down"}) {
      SCOPED_TRACE(std::string("facing ") + facing + ", lane " + lane);
      piece->slide_direction = lane;
      const std::vector<bool> mark = drawn();
      int marked = 0, covered = 0;
      for (int i = 0; i < BOX * BOX; ++i) {
        marked += mark[i];
        covered += mark[i] && body[i];
      }
      EXPECT_GT(marked, 0) << "the mark is drawn";
      EXPECT_EQ(covered, 0) << "pixels of the mark under the crab";
    }
  }
}

// Every sound player of every piece found its generated file (a missing one plays silence).
TEST(ArtContractSounds, EveryPieceSoundIsGenerated) {
  std::vector<std::unique_ptr<engine::Node>> built;
  built.push_back(make_rabbit("Rabbit_1", {}, "down"));
  built.push_back(make_rabbit_snow("Rabbit_2", {}, "down", false));
  built.push_back(make_squirell("Squirell_1", {}, "down"));
  built.push_back(make_crab("Crab_1", {}, "down", "left"));
  built.push_back(make_wood_log("Wood_1", {}, WoodAxis::horizontal, 2));
  built.push_back(make_lily_sound());
  int players = 0;
  const auto check = [&](const auto& self, const engine::Node& node) -> void {
    if (const auto* player = dynamic_cast<const engine::AudioStreamPlayer*>(&node)) {
      ++players;
      EXPECT_NE(player->stream, nullptr) << node.name();
    }
    for (const auto& child : node.children()) self(self, *child);
  };
  for (const auto& node : built) check(check, *node);
  EXPECT_GT(players, 0);
}

// With the generated sheets, not the test ones: a jump still ends on its goal, idle.
TEST_F(PieceFixture, RealSheetsJumpAndLand) {
  std::vector<JumpingPiece*> jumpers;
  const engine::Vec2 at{64, 64};
  jumpers.push_back(static_cast<JumpingPiece*>(pieces->add_child(make_rabbit("Rabbit_1", at, "down"))));
  jumpers.push_back(static_cast<JumpingPiece*>(
      pieces->add_child(make_rabbit("Rabbit_2", at + engine::Vec2{64, 0}, "down", RabbitLook::moon))));
  jumpers.push_back(static_cast<JumpingPiece*>(
      pieces->add_child(make_rabbit_snow("Rabbit_3", at + engine::Vec2{128, 0}, "down", false))));
  jumpers.push_back(static_cast<JumpingPiece*>(
      pieces->add_child(make_squirell("Squirell_1", at + engine::Vec2{192, 0}, "down"))));
  frames(1);
  for (auto* piece : jumpers) {
    piece->jumping = true;
    piece->jump(2);
  }
  ASSERT_TRUE(run_until_idle());
  for (auto* piece : jumpers) {
    SCOPED_TRACE(piece->name());
    EXPECT_FLOAT_EQ(piece->position.y, at.y + 64);
    EXPECT_EQ(piece->sprite()->animation(), "idle_down");
    EXPECT_TRUE(piece->hover_sensitive());
  }
}

}  // namespace
}  // namespace piece_test
