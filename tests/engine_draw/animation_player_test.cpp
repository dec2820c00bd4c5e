// Property tracks: linear and discrete keys, loop, finish signal, JSON loading.
#include <gtest/gtest.h>

#include "engine/animation_player.h"
#include "engine/node2d.h"
#include "temp_dir.h"

namespace {

using engine::AnimationPlayer;
using engine::Node2D;
using engine::Vec2;

// The player sits below the sprite, and its paths start at its parent, so "." means the sprite.
// The root must be declared first because the initialisers of both pointers add nodes to it.
struct Rig {
  Node2D root{"Piece"};
  Node2D* sprite = root.add<Node2D>("Sprite");
  AnimationPlayer* player = sprite->add<AnimationPlayer>("Vertical_Player");
};

// The "jump" tracks give no interpolation: the number is blended between keys, while the boolean
// switches at its key. The "blink" track gives no path and still acts on the player's parent.
const char* HOP_JSON = R"({"animations": {
  "jump": {"length": 0.4, "loop": false, "tracks": [
    {"path": ".", "property": "position:y", "keys": [[0, 0], [0.2, -8], [0.4, 0]]},
    {"path": ".", "property": "visible", "keys": [[0, true], [0.3, false]]}
  ]},
  "blink": {"length": 1.0, "loop": true, "tracks": [
    {"property": "modulate:a", "interpolation": "discrete", "keys": [[0, 1], [0.5, 0.25]]}
  ]}
}})";

TEST(AnimationPlayer, LinearAndDiscreteTracksAndOneFinish) {
  TempDir dir;
  Rig rig;
  ASSERT_TRUE(rig.player->load(dir.write("hop.json", HOP_JSON)));
  std::vector<std::string> finished;
  rig.player->animation_finished.connect([&](const std::string& name) { finished.push_back(name); });
  rig.player->play("jump");
  // Halfway between the keys at 0 and 0.2 s, so y is halfway from 0 to -8.
  rig.player->process(0.1);
  EXPECT_FLOAT_EQ(rig.sprite->position.y, -4.0f);
  rig.player->play("jump");  // already playing: runs on
  // Now at 0.3 s, halfway back from -8 to 0, and exactly on the key that hides the sprite. Had the
  // second play restarted the animation, it would be at 0.2 s with y at -8.
  rig.player->process(0.2);
  EXPECT_FLOAT_EQ(rig.sprite->position.y, -4.0f);
  EXPECT_FALSE(rig.sprite->visible());
  EXPECT_TRUE(finished.empty());
  // Reaches 0.5 s, past the length of 0.4 s, so the track stays on its last key and the finish is
  // reported.
  rig.player->process(0.2);
  EXPECT_FLOAT_EQ(rig.sprite->position.y, 0.0f);
  EXPECT_EQ(finished, std::vector<std::string>{"jump"});
  EXPECT_FALSE(rig.player->is_playing());
  rig.player->process(1.0);
  EXPECT_EQ(finished.size(), 1u);
}

TEST(AnimationPlayer, LoopWrapsAndDiscreteHoldsEachKey) {
  TempDir dir;
  Rig rig;
  ASSERT_TRUE(rig.player->load(dir.write("hop.json", HOP_JSON)));
  rig.player->play("blink");
  // Past the key at 0.5 s, so its value holds in full. Blending would not apply even if another
  // key followed.
  rig.player->process(0.75);
  EXPECT_FLOAT_EQ(rig.sprite->modulate.a, 0.25f);
  rig.player->process(0.5);  // 1.25 s: wrapped to 0.25
  EXPECT_FLOAT_EQ(rig.sprite->modulate.a, 1.0f);
  EXPECT_TRUE(rig.player->is_playing());
  EXPECT_FALSE(rig.player->is_busy());
}

TEST(AnimationPlayer, BuiltInCodeTargetsByPathAndIgnoresMissingNodes) {
  Rig rig;
  engine::PropertyAnimation slide{"slide", 1.0, false, {}};
  engine::Track track;
  track.path = "Sprite";
  track.property = engine::TrackProperty::Position;
  track.keys = {{0.0, engine::TrackValue::of(Vec2{0, 0})}, {1.0, engine::TrackValue::of(Vec2{32, 64})}};
  // The track with the missing target comes first, so the test also shows that skipping it does
  // not stop the tracks after it.
  engine::Track lost = track;
  lost.path = "Nobody";
  slide.tracks = {lost, track};
  // This player is a child of the root, not of the sprite, so the path "Sprite" is looked up from
  // the root.
  AnimationPlayer* player = rig.root.add<AnimationPlayer>("Player");
  player->add_animation(slide);
  player->play("slide");
  player->process(0.5);
  EXPECT_EQ(rig.sprite->position, (Vec2{16, 32}));
  testing::internal::CaptureStderr();
  // An unknown name is reported on stderr and leaves the current animation as it was.
  player->play("nothing");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"nothing\""), std::string::npos);
  EXPECT_EQ(player->current_animation(), "slide");
}

}  // namespace
