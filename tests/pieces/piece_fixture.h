#pragma once
// A headless scene tree holding a level stand-in ("Level/Pieces/..."), test sprite sheets
// with known frame counts, a pointer area and helpers to step virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animated_sprite.h"
#include "engine/area.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace piece_test {

constexpr double FRAME = 1.0 / 60.0;

// Known animation data, independent of the generated art: every facing of every stem.
// Jumps: 10 frames at 15 fps, once. Focus 4 and de-focus 3 frames at 12 fps, once.
// Freeing 4 frames at 12 fps, once. Idle, cry, snowed-in and the crab's walk loop.
// Logs: "default" and "roll" (6 frames at 20 fps, once). Belts: the twelve codes.
engine::SpriteFramesPtr test_frames();

// Gives every sound player under `node` a short tone, so a started sound can be seen.
void give_sounds(engine::Node& node);
// How many of the children "<prefix>1", "<prefix>2", ... of `node` are playing.
int playing_count(const engine::Node& node, const std::string& prefix);

struct PieceFixture : ::testing::Test {
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  engine::Node* level = nullptr;   // the carriers' grandparent
  engine::Node* pieces = nullptr;  // where the pieces live
  engine::Area2D* cursor = nullptr;

  PieceFixture();

  // Adds a piece under Level/Pieces with the test sheet and audible sounds.
  template <class T>
  T* place(std::unique_ptr<T> piece) {
    prepare(*piece);
    return static_cast<T*>(pieces->add_child(std::move(piece)));
  }
  void prepare(engine::Node& piece);

  void frames(int n);
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Steps until nothing is busy or waiting (at most 10 s); false if it never settles.
  bool run_until_idle();
  void point_at(engine::Vec2 p) { cursor->position = p; }
  void point_away() { cursor->position = {-500, -500}; }
};

}  // namespace piece_test
