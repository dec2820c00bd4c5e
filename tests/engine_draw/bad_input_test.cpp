// Malformed data files: each loader names the file and what is wrong, returns nothing,
// and the caller goes on (a missing picture is drawn as a magenta box).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation_player.h"
#include "engine/audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/sprite.h"
#include "engine/sprite_frames.h"
#include "engine/tile_set.h"
#include "temp_dir.h"
#include "wav.h"

namespace {

// One row of the table. The ending of the name picks the loader in load_by_extension, so renaming
// a row can send its content to another parser.
struct BadFile {
  const char* name;
  std::string content;
  const char* expected;  // must appear in the message besides the file name
};

// Any name without a special ending goes to SpriteFrames, so the two longer JSON endings have to
// be tested before that fallback. For a .wav, stream_sound runs only after load_sound has returned
// null; with a bad file both run, and both write into the same captured text. True means that at
// least one loader accepted the file.
bool load_by_extension(const std::string& path) {
  // Music is streamed, effects are read whole: both refuse the same files.
  if (path.ends_with(".wav")) return engine::load_sound(path) != nullptr || engine::stream_sound(path) != nullptr;
  if (path.ends_with(".tiles.json")) return engine::TileSet::load(path) != nullptr;
  if (path.ends_with(".anim.json")) {
    engine::AnimationPlayer player;
    return player.load(path);
  }
  return engine::SpriteFrames::load(path) != nullptr;
}

TEST(BadInput, LoadersNameTheFileAndTheFault) {
  // The object is left open on purpose: each row that uses this head adds its "animations" member
  // and the closing brace, so the fault under test is the only one.
  const std::string sheet_ok_head = R"({"texture": "r.png", "frame_width": 32, "frame_height": 48, )";
  std::string short_chunk = make_wav({1, 2, 3});
  // The sizes written at the front of the file stay as they were, so they now promise four bytes
  // more than follow.
  short_chunk.resize(short_chunk.size() - 4);
  // Valid JSON, but copying it would recurse once per level and overflow the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::vector<BadFile> cases = {
      {"broken.json", "{\"texture\": ", "not valid JSON"},
      {"no_width.json", R"({"texture": "r.png", "frame_height": 48, "animations": {}})", "frame_width"},
      {"bad_frames.json", sheet_ok_head + R"("animations": {"idle_right": {"frames": "0,1"}}})", "animations.idle_right.frames"},
      {"bad_loop.json", sheet_ok_head + R"("animations": {"jump_right": {"frames": [1], "loop": "no"}}})", "loop"},
      {"array.json", "[1, 2]", "not an object"},
      {"deep.json", R"({"texture": "r.png", "animations": )" + deep + "}", "nested deeper than 64"},
      {"deep.tiles.json", R"({"texture": "g.png", "tiles": )" + deep + "}", "nested deeper than 64"},
      {"deep.anim.json", R"({"animations": )" + deep + "}", "nested deeper than 64"},
      {"no_tiles.tiles.json", R"({"texture": "grass.png", "tile_size": 32})", "tiles"},
      {"neg_tile.tiles.json", R"({"texture": "g.png", "tiles": {"ground": [0, -3]}})", "tiles.ground"},
      {"bad_anim_tile.tiles.json", R"({"texture": "g.png", "tiles": {"w": [8]}, "animated": {"x": {"frames": [8]}}})", "animated.x"},
      {"bad_prop.anim.json", R"({"animations": {"jump": {"length": 1, "tracks": [{"property": "colour", "keys": []}]}}})", "colour"},
      {"bad_key.anim.json", R"({"animations": {"jump": {"length": 1, "tracks": [{"property": "position", "keys": [[0, 3]]}]}}})", "keys[0]"},
      {"zero_length.anim.json", R"({"animations": {"jump": {"length": 0, "tracks": []}}})", "length"},
      {"text.wav", "hello, not a sound", "RIFF"},
      {"eight_bit.wav", make_wav({1, 2}, 1, 44100, 8), "16-bit"},
      {"float.wav", make_wav({1, 2}, 1, 44100, 16, 3), "16-bit"},
      {"short.wav", short_chunk, "past the end"},
      {"empty.wav", "", "RIFF"},
  };
  TempDir dir;
  // The checks in this loop are EXPECT, not ASSERT, so one failing row does not hide the results
  // of the rows after it.
  for (const BadFile& c : cases) {
    const std::string path = dir.write(c.name, c.content);
    // Capture is opened and closed once per row. A message can then only satisfy its own row, and
    // gtest allows just one stderr capture at a time.
    testing::internal::CaptureStderr();
    const bool loaded = load_by_extension(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded) << c.name;
    // The whole path is looked for, not just the file name, so a message that shortens it fails
    // here.
    EXPECT_NE(err.find(path), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.name << ": " << err;
  }
  testing::internal::CaptureStderr();
  // These two paths are never written. Both loads share one capture, which is enough because the
  // names differ.
  EXPECT_FALSE(load_by_extension(dir.file("missing.wav")));
  EXPECT_FALSE(load_by_extension(dir.file("missing.json")));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("missing.wav"), std::string::npos);
  EXPECT_NE(err.find("missing.json"), std::string::npos);
}

TEST(BadInput, UnreadablePictureIsAMagentaBoxAndAMissingFontDrawsNothing) {
  TempDir dir;
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  auto scene = std::make_unique<engine::Node2D>("Scene");
  auto* sprite = scene->add<engine::Sprite>("Broken");
  // Starts with the first four bytes of the PNG signature, so the file looks like a picture until
  // it is decoded.
  sprite->texture = dir.write("garbage.png", "\x89PNG but not really");
  sprite->centered = false;
  // With the corner at the origin and a scale of 2, pixel (20, 20) falls 10 units into the box, so
  // a box of 10 units or less would fail the check below.
  sprite->scale = {2, 2};
  auto* label = scene->add<engine::Label>("Text");
  label->text = "unseen";
  label->font = dir.file("no_such_font.ttf");
  label->position = {300, 300};
  tree.change_scene_to_node(std::move(scene));
  testing::internal::CaptureStderr();
  // More than one frame is needed, or a message repeated on every draw would go unnoticed.
  platform.step_frames(3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("garbage.png"), std::string::npos) << err;
  EXPECT_NE(err.find("no_such_font.ttf"), std::string::npos) << err;
  // The first and last match are equal only if there is one match or none; the check two lines up
  // has already ruled out none.
  EXPECT_EQ(err.find("garbage.png"), err.rfind("garbage.png")) << "reported once, not every frame";
  EXPECT_EQ(platform.pixel(20, 20), (engine::Color{1, 0, 1, 1}));
  // Pixel (600, 10) lies away from both nodes and serves as the reference, so the test does not
  // depend on the background colour.
  EXPECT_EQ(platform.pixel(300, 300), platform.pixel(600, 10));  // background only
}

}  // namespace
