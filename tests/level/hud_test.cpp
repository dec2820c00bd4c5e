// The HUD: buttons armed by their `white`, the phone look, the hint switch and the
// device signals of a freed level.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "CODE/level/circle_wipe.h"
#include "engine/files.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

std::string small_level() {
  std::vector<std::string> rows(13, "");
  for (int y = 3; y <= 8; ++y) rows[static_cast<std::size_t>(y)] = "....gggggggg";
  return level_json(rows, R"("HOLE": [9, 5], "Rabbit_1": "rabbit", "Rabbit_1_coords": [5, 5], "Rabbit_1_direction": "right")",
                    5, 1);
}

engine::Vec2 middle(const MenuButton& button) { return button.global_position() + button.size / 2.0f; }

class Hud : public LevelTest {};

TEST_F(Hud, ButtonActsOnlyWhileItsWhiteIsShown) {
  open_ready("SCENES/level_hud", small_level());
  LevelController* game = level();
  LevelHud& hud = *game->nodes().hud;
  EXPECT_FALSE(hud.restart_parts.white->visible());

  platform.inject_mouse_move(middle(*hud.Button_Restart));
  frames(3);
  EXPECT_TRUE(hud.restart_parts.white->visible()) << "the pointer's entry shows white";
  click_at(middle(*hud.Button_Restart));
  frames(3);
  EXPECT_EQ(game->current_turn(), 1) << "one press, one restart";

  platform.inject_mouse_move({300, 300});
  frames(3);
  EXPECT_FALSE(hud.restart_parts.white->visible()) << "leaving disarms it";
  hud.restart_parts.white->show();  // armed although the pointer is elsewhere
  click({5, 5});
  frames(3);
  EXPECT_EQ(game->current_turn(), 2) << "the button reads white, not the pointer";
}

// A click on a button is the button's alone: the board cell under it takes none, even when
// the button refuses (undo at turn 0) and that cell is the picked rabbit's target.
TEST_F(Hud, AClickOnAButtonNeverReachesTheBoardUnderIt) {
  std::vector<std::string> rows(13, "");
  rows[0] = "...................g";
  rows[1] = "...................g";
  rows[2] = "...................g";
  open_ready("SCENES/level_hud_corner",
             level_json(rows, R"("HOLE": [19, 2], "Rabbit_1": "rabbit", "Rabbit_1_coords": [19, 1], "Rabbit_1_direction": "up")",
                        5, 1));
  LevelController* game = level();
  LevelHud& hud = *game->nodes().hud;
  click({19, 1});
  frames(3);
  ASSERT_EQ(game->player_state(), "choose_move");
  ASSERT_TRUE(game->state().board.has({19, 0}, rules::CELL_MOVE_TARGET));
  const engine::Vec2 button = middle(*hud.Button_Undo);
  ASSERT_EQ(static_cast<int>(button.x) / 32, 19);
  ASSERT_EQ(static_cast<int>(button.y) / 32, 0);
  platform.inject_mouse_move(button);
  frames(3);
  click_at(button);
  seconds(1.0);
  EXPECT_EQ(game->current_turn(), 0) << "no move started under the button";
  EXPECT_EQ(game->state().pieces.rabbit_list[0].cell, (rules::Cell{19, 1}));
}

TEST_F(Hud, UndoButtonAtTurnZeroIsRefused) {
  open_ready("SCENES/level_hud_undo", small_level());
  LevelController* game = level();
  click_at(middle(*game->nodes().hud->Button_Undo));
  frames(3);
  EXPECT_EQ(game->current_turn(), 0);
  for (auto* sound : game->nodes().undo_sfx) EXPECT_FALSE(sound->playing());
}

TEST_F(Hud, HintSwitchFollowsTheDeviceSignals) {
  open_ready("SCENES/level_hints", small_level());
  LevelHud& hud = *level()->nodes().hud;
  services.input_manager->input_device_changed_gamepad.emit();
  for (HudButtonParts* p : {&hud.restart_parts, &hud.undo_parts, &hud.home_parts}) EXPECT_TRUE(p->pad_hints->visible());
  EXPECT_FALSE(hud.restart_parts.key_hint_label->visible());
  EXPECT_FALSE(hud.undo_parts.key_hint_label->visible());
  EXPECT_FALSE(hud.home_parts.key_hint->visible());
  services.input_manager->input_device_changed_keyboard_mouse.emit();
  for (HudButtonParts* p : {&hud.restart_parts, &hud.undo_parts, &hud.home_parts}) EXPECT_FALSE(p->pad_hints->visible());
  EXPECT_TRUE(hud.restart_parts.key_hint_label->visible());
  EXPECT_TRUE(hud.home_parts.key_hint->visible());
  const auto& lines = console.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "замена на gamepad"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "замена на клава-мышь"), lines.end());
}

// No device signal comes inside a level when the pad is already in use (its clicks are
// injected and switch nothing), so each level starts on the hints of the device in use.
TEST_F(Hud, LevelStartsOnTheHintsOfTheDeviceInUse) {
  platform.inject_click({300, 300});  // the mouse in use
  frames(2);
  open_ready("SCENES/level_hints_keys", small_level());
  const LevelHud* hud = level()->nodes().hud;
  EXPECT_FALSE(hud->undo_parts.pad_hints->visible());
  EXPECT_TRUE(hud->undo_parts.key_hint_label->visible());

  input.joypad_connected(0, true);  // the pad in use from here on, as on the map
  open_ready("SCENES/level_hints_pad", small_level());
  hud = level()->nodes().hud;
  for (const HudButtonParts* p : {&hud->restart_parts, &hud->undo_parts, &hud->home_parts}) {
    EXPECT_TRUE(p->pad_hints->visible());
  }
  EXPECT_FALSE(hud->restart_parts.key_hint_label->visible());
  EXPECT_FALSE(hud->undo_parts.key_hint_label->visible());
  EXPECT_FALSE(hud->home_parts.key_hint->visible());
}

TEST_F(Hud, FreedLevelGetsNoDeviceSignal) {
  open_ready("SCENES/level_freed", small_level());
  key(SDLK_ESCAPE);
  frames(3);
  ASSERT_EQ(scene_name(), MAP_STAND_IN);
  console.clear();
  services.input_manager->input_device_changed_gamepad.emit();
  services.input_manager->input_device_changed_keyboard_mouse.emit();
  EXPECT_TRUE(console.lines().empty());
  EXPECT_EQ(services.input_manager->input_device_changed_gamepad.connection_count(), 0u);
}

// The phone build hides the key hints and makes white transparent, yet white still arms.
class PhoneHud : public LevelTest {
 protected:
  PhoneHud() { mobile_build = true; }
};

TEST_F(PhoneHud, HidesKeyHintsAndKeepsButtonsArmed) {
  open_ready("SCENES/level_phone", small_level());
  LevelController* game = level();
  LevelHud& hud = *game->nodes().hud;
  for (HudButtonParts* p : {&hud.restart_parts, &hud.undo_parts, &hud.home_parts}) {
    EXPECT_FALSE(p->key_hint->visible());
    EXPECT_EQ(p->white->modulate.a, 0.0f);
  }
  click_at(middle(*hud.Button_Restart));
  frames(3);
  EXPECT_EQ(game->current_turn(), 1);
}

// The wipe is drawn from rows instead of from its 23 MB sheet; the frames must still be the
// sheet's pixel for pixel (covered pixels in its colours, clear ones showing the board).
TEST(LevelWipe, DrawsTheFramesOfItsSheet) {
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  auto scene = std::make_unique<engine::Node2D>("Board");
  auto* wipe = scene->add<LevelWipe>("Wipe");
  ASSERT_TRUE(wipe->load_sprite_frames("assets/ui/white_circle.json"));
  wipe->centered = false;
  tree.change_scene_to_node(std::move(scene));
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(
      IMG_Load(engine::data_path("assets/ui/white_circle.png").c_str()), SDL_FreeSurface);
  ASSERT_TRUE(loaded);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> sheet(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  const int w = wipe->sprite_frames()->frame_width, h = wipe->sprite_frames()->frame_height;
  const engine::Color board = platform.renderer().background;
  for (int frame : {2, 9, 15, 18}) {  // a thin rim in the corners .. fully covered
    wipe->play("close");
    wipe->set_frame(frame);
    wipe->stop();
    platform.step_frames(1);
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto* p = static_cast<const Uint8*>(sheet->pixels) +
                        (frame / 4 * h + y) * sheet->pitch + (frame % 4 * w + x) * 4;
        const engine::Color want =
            p[3] == 0 ? board : engine::Color::from_rgba8(p[0], p[1], p[2], p[3]);
        const engine::Color got = platform.pixel(x, y);
        wrong +=
            std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b) > 0.01f;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike the sheet's frame " << frame;
  }
}

}  // namespace
}  // namespace burrow::testing
