/*
 * Builds the small level the piece tests run in and the known assets they run on. The constructor
 * puts Level/Pieces and a cursor area into the tree, and prepare() gives a piece the shared test
 * sheet and tone before it is added, so timings follow from fixed frame counts. Nothing reacts
 * until time is stepped: a test moves the cursor or calls a piece, then uses frames() or
 * run_until_idle() to let the tree respond. The raw pointers kept by the fixture are owned by the
 * tree.
 */
#include "piece_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/sprite_frames.h"

namespace piece_test {

namespace {

using nlohmann::json;

// Lists frames 0 to frame_count - 1, so one pass lasts frame_count / fps: focus, with 4 frames at
// 12 fps, takes 0.33 s or 20 steps.
json animation(int frame_count, double fps, bool loop) {
  json frames = json::array();
  for (int i = 0; i < frame_count; ++i) frames.push_back(i);
  return {{"frames", frames}, {"fps", fps}, {"loop", loop}};
}

json test_sheet() {
  json animations = json::object();
  const struct {
    const char* stem;
    int frames;
    double fps;
    bool loop;
  } STEMS[] = {{"idle", 2, 5, true},      {"cry", 2, 6, true},        {"snow_idle", 2, 3, true},
               {"jump", 10, 15, false},   {"jump_hole", 10, 15, false}, {"focus", 4, 12, false},
               {"de_focus", 3, 12, false}, {"snow_free", 4, 12, false}};
  for (const auto& s : STEMS) {
    for (const char* facing : {"right", "left", "up", "down"}) {
      animations[std::string(s.stem) + "_" + facing] = animation(s.frames, s.fps, s.loop);
    }
  }
  animations["default"] = animation(2, 2, true);
  animations["stop"] = animation(1, 1, false);
  animations["roll"] = animation(6, 20, false);
  animations["pressed"] = animation(1, 1, false);
  for (const char* lane : {"right", "left", "up", "down"}) animations[lane] = animation(2, 3, true);  // lane marks
  for (const char* code : {"LR", "LD", "LU", "RL", "RD", "RU", "DL", "DR", "DU", "UL", "UR", "UD"}) {
    animations[code] = animation(4, 8, true);
  }
  return {{"texture", "test.png"}, {"frame_width", 32}, {"frame_height", 32}, {"animations", animations}};
}

// Visits the parent before its children, to any depth. The callback must not add or remove
// children, since the list is being walked.
void visit(engine::Node& node, const auto& fn) {
  fn(node);
  for (const auto& child : node.children()) visit(*child, fn);
}

}  // namespace

// Parsed once and shared by the sprites. The check is an EXPECT because ASSERT macros need a
// function that returns void.
engine::SpriteFramesPtr test_frames() {
  static engine::SpriteFramesPtr frames = [] {
    std::string error;
    auto parsed = engine::SpriteFrames::parse(test_sheet().dump(), "", error);
    EXPECT_TRUE(parsed) << error;
    return engine::SpriteFramesPtr(parsed);
  }();
  return frames;
}

void give_sounds(engine::Node& node) {
  static auto tone = std::make_shared<engine::Sound>(engine::Sound{std::vector<float>(441, 0.1f), 44100});
  visit(node, [](engine::Node& n) {
    if (auto* player = dynamic_cast<engine::AudioStreamPlayer*>(&n)) player->stream = tone;
  });
}

// Missing numbers are skipped, so a prefix with fewer than eight players works too.
int playing_count(const engine::Node& node, const std::string& prefix) {
  int count = 0;
  for (int i = 1; i <= 8; ++i) {
    auto* player = node.get<engine::AudioStreamPlayer>(prefix + std::to_string(i));
    if (player && player->playing()) ++count;
  }
  return count;
}

PieceFixture::PieceFixture() {
  level = tree.root().add_child(std::make_unique<engine::Node>("Level"));
  pieces = level->add_child(std::make_unique<engine::Node>("Pieces"));
  auto pointer = std::make_unique<engine::Area2D>("Cursor");
  pointer->extents = {2, 2};
  pointer->add_to_group("cursor");
  cursor = static_cast<engine::Area2D*>(tree.root().add_child(std::move(pointer)));
  point_away();
}

void PieceFixture::prepare(engine::Node& piece) {
  visit(piece, [](engine::Node& n) {
    if (auto* sprite = dynamic_cast<engine::AnimatedSprite*>(&n)) sprite->set_sprite_frames(test_frames());
  });
  give_sounds(piece);
}

void PieceFixture::frames(int n) {
  for (int i = 0; i < n; ++i) tree.step(FRAME);
}

bool PieceFixture::run_until_idle() {
  // Steps before asking, so whatever the test has just changed is handled at least once. 600 steps
  // make 10 s.
  for (int i = 0; i < 600; ++i) {
    tree.step(FRAME);
    if (tree.is_idle()) return true;
  }
  return false;
}

}  // namespace piece_test
