// The headless backend: draws a scene into its framebuffer, writes it as a PNG, plays back
// injected input on later frames, and runs until nothing is pending.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/animated_sprite.h"
#include "engine/audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/camera.h"
#include "engine/canvas_layer.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/sprite.h"
#include "temp_dir.h"

namespace {

using engine::Color;

// A 4x2 sheet of 8x8 frames, frame i filled with grey level 30*i (alpha 255).
std::string write_sheet(const TempDir& dir) {
  // 32x16 pixels hold 4 columns and 2 rows of 8x8 frames.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < 8; ++i) {
    // Frames run row by row: frame 5 is in column 1, row 1, so its corner is at (8, 8).
    SDL_Rect r{(i % 4) * 8, (i / 4) * 8, 8, 8};
    // The highest level is 30 * 7 = 210, which still fits in a Uint8. Each frame has its own grey,
    // so a pixel tells which frame was drawn.
    const Uint8 v = static_cast<Uint8>(30 * i);
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, v, v, v, 255));
  }
  const std::string path = dir.file("sheet.png");
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

// Each test gets a fresh set of these members. They are destroyed in reverse order, so the tree
// goes before the mixer and input it was built on, and the platform goes last.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { platform.attach(tree); }
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  // Has to stay below input and mixer, because members are built in the order they are declared
  // and this one takes both.
  engine::SceneTree tree{input, mixer};
  TempDir dir;
};

TEST_F(HeadlessTest, RendersSpritesRectsTintAndTextAndSavesAPng) {
  auto scene = std::make_unique<engine::Node2D>("Scene");
  auto* box = scene->add<engine::ColorRect>("Box");
  box->position = {10, 10};
  box->size = {20, 20};
  box->color = Color{1, 0, 0, 1};
  auto* sprite = scene->add<engine::Sprite>("Sheet");
  sprite->texture = write_sheet(dir);
  sprite->hframes = 4;
  sprite->vframes = 2;
  sprite->frame = 5;  // grey 150
  sprite->centered = false;
  sprite->position = {100, 100};
  sprite->scale = {2, 2};
  auto* tinted = scene->add<engine::ColorRect>("Tinted");
  tinted->position = {200, 10};
  tinted->size = {10, 10};
  // No colour is set on this rectangle, so the green seen later is the default white multiplied by
  // modulate.
  tinted->modulate = Color{0, 1, 0, 1};
  // A layer ignores the camera; the world moves with it.
  auto* camera = scene->add<engine::Camera2D>("Camera");
  // With this off, the camera position is the top left corner of the view, so a world x of 10
  // lands on screen x 10 - 5 = 5.
  camera->anchor_centre = false;
  camera->position = {5, 0};
  auto* hud = scene->add<engine::CanvasLayer>("Hud");
  auto* title = hud->add<engine::Label>("Title");
  title->text = "Burrow";
  title->font_size = 24;
  title->position = {300, 200};
  tree.change_scene_to_node(std::move(scene));
  platform.step_frames(1);
  // The camera becomes current only after one frame has run with the new scene. The pixels below
  // come from the frame after that.
  camera->make_current();
  platform.step_frames(1);

  // The box covers screen x 5 to 25. Without the camera it would start at 10, and pixel 6 would
  // miss it.
  EXPECT_EQ(platform.pixel(6, 11), (Color{1, 0, 0, 1}));          // box at x 10 - camera 5
  // An 8x8 frame at scale 2 covers 16x16 pixels, so an offset of 15 is its last pixel, where a
  // wrong frame size or scale shows first.
  EXPECT_EQ(platform.pixel(95 + 15, 100 + 15), Color::from_rgba8(150, 150, 150));
  EXPECT_EQ(platform.pixel(200, 12), (Color{0, 1, 0, 1}));        // white tinted green
  // The exact glyph pixels depend on the font, so the loops look for any bright pixel in an area
  // of 80x30 from the label's position. That position is not shifted by the camera, because the
  // label sits in a layer.
  bool text_drawn = false;
  for (int x = 300; x < 380 && !text_drawn; ++x) {
    for (int y = 200; y < 230 && !text_drawn; ++y) text_drawn = platform.pixel(x, y).r > 0.9f;
  }
  EXPECT_TRUE(text_drawn);

  const std::string png = dir.file("frame.png");
  ASSERT_TRUE(platform.save_png(png));
  SDL_Surface* back = IMG_Load(png.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 704);
  EXPECT_EQ(back->h, 416);
  SDL_FreeSurface(back);
}

// The picture cache after what is shown changes as a whole: what the new frame draws is
// there (shared pictures kept), what only the old frame drew is gone, and a picture that
// failed to load stays failed (it is reported once). A view shown piecemeal keeps all.
TEST_F(HeadlessTest, PicturesNotShownAfterASceneOrViewChangeAreDropped) {
  const std::string shared = write_sheet(dir);
  // The copies have equal pixels but different paths, and picture_cached is asked by path. Pixels
  // alone could not tell which file was drawn.
  const auto copy = [&](const char* name) {
    const std::string path = dir.file(name);
    std::filesystem::copy_file(shared, path);
    return path;
  };
  const std::string old_only = copy("old.png"), new_only = copy("new.png"), other = copy("other.png");
  const std::string missing = dir.file("missing.png");
  const auto sprite = [](engine::Node& parent, const char* name, const std::string& texture) {
    auto* s = parent.add<engine::Sprite>(name);
    s->texture = texture;
    s->hframes = 4;
    s->vframes = 2;
    s->frame = 5;  // grey 150
    s->centered = false;
    return s;
  };
  const engine::Renderer& pictures = platform.renderer();
  auto first = std::make_unique<engine::Node2D>("First");
  sprite(*first, "Shared", shared);
  sprite(*first, "Old", old_only);
  sprite(*first, "Missing", missing);
  tree.change_scene_to_node(std::move(first));
  platform.step_frames(1);
  // The missing file counts as cached too: its failure is what is remembered.
  for (const std::string& path : {shared, old_only, missing}) EXPECT_TRUE(pictures.picture_cached(path)) << path;

  auto second = std::make_unique<engine::Node2D>("Second");
  // Moved to x 40 so that it does not overlap "New", which is drawn at the origin.
  sprite(*second, "Shared", shared)->position = {40, 0};
  auto* view = second->add<engine::Node2D>("View");
  sprite(*view, "New", new_only);
  auto* next_view = second->add<engine::Node2D>("NextView");
  next_view->hide();
  sprite(*next_view, "Other", other);
  // Hidden, so the new scene does not draw it, yet its failed entry must survive the sweep;
  // otherwise a later draw would try the file and report it again.
  sprite(*second, "Missing", missing)->hide();
  tree.change_scene_to_node(std::move(second));
  platform.step_frames(1);
  EXPECT_FALSE(pictures.picture_cached(old_only));
  for (const std::string& path : {shared, new_only, missing}) EXPECT_TRUE(pictures.picture_cached(path)) << path;
  EXPECT_EQ(platform.pixel(45, 5), Color::from_rgba8(150, 150, 150));  // still drawn after the sweep

  auto* scene = tree.current_scene();
  // Flips both views, so exactly one of them stays visible. The request to drop pictures comes
  // before the step, so that the frame which shows the new view is the one that decides what is
  // kept.
  const auto swap_views = [&](bool ask) {
    scene->get<engine::Node2D>("View")->set_visible(!scene->get<engine::Node2D>("View")->visible());
    scene->get<engine::Node2D>("NextView")->set_visible(!scene->get<engine::Node2D>("NextView")->visible());
    if (ask) tree.drop_unshown_pictures();
    platform.step_frames(1);
  };
  // Without the request, the picture of the view just hidden has to stay, ready for a swap back.
  swap_views(false);
  EXPECT_TRUE(pictures.picture_cached(new_only));
  EXPECT_TRUE(pictures.picture_cached(other));
  // This swap shows "View" again, so now "Other" is the picture that is not drawn and has to go.
  swap_views(true);
  EXPECT_FALSE(pictures.picture_cached(other));
  EXPECT_TRUE(pictures.picture_cached(new_only));
  EXPECT_EQ(platform.pixel(5, 5), Color::from_rgba8(150, 150, 150));
}

TEST_F(HeadlessTest, InjectedInputArrivesOnLaterFramesInOrder) {
  std::vector<std::pair<std::uint64_t, std::string>> seen;
  input.event_received.connect([&](const engine::InputEvent& e) {
    // Each event is tried against the known types in turn. Warps are motion events too and differ
    // only by their from_warp flag.
    std::string what = e.as<engine::MouseMotionEvent>() ? (e.as<engine::MouseMotionEvent>()->from_warp ? "warp" : "move")
                       : e.as<engine::MouseButtonEvent>() ? (e.as<engine::MouseButtonEvent>()->pressed ? "press" : "release")
                       : e.as<engine::KeyEvent>() ? (e.as<engine::KeyEvent>()->pressed ? "key_down" : "key_up")
                                                  : "other";
    seen.emplace_back(platform.frames(), what);
  });
  platform.inject_click({40, 50});
  platform.inject_key(SDLK_z);
  // Injecting only queues the input; nothing is delivered until a frame runs.
  EXPECT_TRUE(seen.empty());
  platform.step_frames(4);
  // The number is the frame counter at delivery. A click puts move and press in one frame and the
  // release in the next; the key follows with one frame for down and one for up.
  const std::vector<std::pair<std::uint64_t, std::string>> expected = {
      {0, "move"}, {0, "press"}, {1, "release"}, {2, "key_down"}, {3, "key_up"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(input.mouse_position(), (engine::Vec2{40, 50}));
  seen.clear();
  input.warp_mouse({10, 10});
  platform.step_frames(1);
  // ASSERT, because the next line would index an empty vector.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, "warp");
}

TEST_F(HeadlessTest, RunUntilIdleWaitsForTimersAndOneShotAnimations) {
  auto frames = std::make_shared<engine::SpriteFrames>();
  frames->texture = write_sheet(dir);
  frames->frame_width = 8;
  frames->frame_height = 8;
  // The final false makes the animation a one-shot, so it comes to an end and the platform can
  // become idle.
  frames->animations["jump_right"] = engine::SpriteAnimation{{0, 1, 2, 3}, 10, false};
  auto scene = std::make_unique<engine::Node2D>("Scene");
  auto* sprite = scene->add<engine::AnimatedSprite>("Rabbit");
  sprite->set_sprite_frames(frames);
  tree.change_scene_to_node(std::move(scene));
  platform.step_frames(1);
  bool timer_done = false;
  tree.add_timer(0.6, [&] { timer_done = true; });
  sprite->play("jump_right");
  // True means that it became idle within the 5.0 seconds allowed.
  EXPECT_TRUE(platform.run_until_idle(5.0));
  EXPECT_TRUE(timer_done);
  EXPECT_FALSE(sprite->is_playing());
  // One frame ran before the timer was added, so the expected time is about 0.017 + 0.6 = 0.617.
  // The tolerance of 0.05 is three frames, which shows that the run stopped soon after the timer
  // and did not use up its limit.
  EXPECT_NEAR(platform.now_seconds(), 1.0 / 60 + 0.6, 0.05);
}

}  // namespace

namespace {

TEST_F(HeadlessTest, TextLinesStackAndOutlinesGrowThePicture) {
  engine::Renderer& r = platform.renderer();
  engine::TextStyle plain;
  plain.size = 20;
  const engine::Vec2 one = r.measure_text("Burrow", plain);
  const engine::Vec2 two = r.measure_text("Burrow\nBurrow", plain);
  ASSERT_GT(one.y, 0);
  EXPECT_FLOAT_EQ(two.x, one.x);
  // Line spacing need not be exactly one text height, so 1.8 times is asked for and not 2.
  EXPECT_GT(two.y, one.y * 1.8f);
  engine::TextStyle outlined = plain;
  outlined.outline_size = 2;
  // An outline of 2 adds 2 on the left and 2 on the right.
  EXPECT_FLOAT_EQ(r.measure_text("Burrow", outlined).x, one.x + 4);
  EXPECT_EQ(r.measure_text("", plain), (engine::Vec2{0, 0}));
}

}  // namespace

namespace {

// The tree (and its mixer) may be destroyed before the platform, or after it.
TEST(PlatformLifetime, EitherMayGoFirst) {
  // Input and mixer are declared outside both blocks, so they outlive every tree and platform that
  // uses them.
  engine::Input input;
  engine::Mixer mixer;
  {
    engine::HeadlessPlatform platform;
    {
      // First order: the tree ends with this inner block while the platform lives on.
      engine::SceneTree tree(input, mixer);
      platform.attach(tree);
      platform.step_frames(1);
    }
    platform.step_frames(2);  // no tree: nothing to do, nothing touched
    input.warp_mouse({1, 1});
  }
  // Second order: this tree is still alive when the platform below is destroyed.
  engine::SceneTree tree(input, mixer);
  {
    engine::HeadlessPlatform platform;
    platform.attach(tree);
    platform.step_frames(1);
  }
  input.warp_mouse({2, 2});  // the warp hook went with the platform
  // The tree has to go on stepping by itself once its platform is gone.
  tree.step(1.0 / 60.0);
  EXPECT_EQ(input.mouse_position(), (engine::Vec2{2, 2}));
}

}  // namespace
