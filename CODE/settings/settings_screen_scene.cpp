#include "CODE/settings/settings_screen_scene.h"

#include "CODE/settings/option_button.h"
#include "CODE/world_map/map_art.h"
#include "CODE/world_map/map_buttons.h"
#include "CODE/world_map/map_layout.h"
#include "CODE/world_map/map_nodes.h"

namespace burrow {

namespace {

using engine::Vec2;
using map_nodes::Text;

constexpr float OPTION_SIZE = 32.0f;
constexpr float ROW_LABEL_X = 120.0f;
constexpr float FIRST_OPTION_X = 232.0f;
constexpr float OPTION_STEP = 52.0f;

// One option: its face, the turning highlight `Rotator` and the mark `carrot`.
OptionButton* add_option(settings_screen& screen, engine::Node& row, const std::string& name,
                         const std::string& signal, Vec2 top_left, const std::string& caption) {
  auto* option = row.add_child(std::make_unique<OptionButton>(name, signal));
  auto* button = static_cast<OptionButton*>(option);
  button->position = top_left;
  button->size = {OPTION_SIZE, OPTION_SIZE};
  map_nodes::add_picture(*button, "face", "assets/ui/option_hole.png", {16, 16});
  map_nodes::add_picture(*button, "Rotator", "assets/ui/option_rotator.png", {16, 16})->hide();
  map_nodes::add_picture(*button, "carrot", "assets/ui/option_carrot.png", {16, 16})->hide();
  if (!caption.empty()) map_nodes::add_label(*button, "Caption", {16, 42}, Text{caption, 11});
  const std::string path = row.name() + "/" + name;
  button->mouse_entered.connect(screen, [s = &screen, path] { s->_on_option_mouse_entered(path); });
  button->mouse_exited.connect(screen, [s = &screen, path] { s->_on_option_mouse_exited(path); });
  return button;
}

engine::Node2D* add_row(settings_screen& screen, const std::string& name, const std::string& caption, float y) {
  auto* row = screen.add<engine::Node2D>(name);
  map_nodes::add_label(screen, name + "_caption", {ROW_LABEL_X, y + OPTION_SIZE / 2},
                       Text{caption, 15, map_nodes::INK, 0, engine::HAlign::Left});
  return row;
}

float option_x(int k) { return FIRST_OPTION_X + OPTION_STEP * static_cast<float>(k - 1); }

}  // namespace

std::unique_ptr<settings_screen> build_settings_screen() {
  auto screen = std::make_unique<settings_screen>("Settings_screen");
  settings_screen& s = *screen;
  const Vec2 view{map_layout::VIEW_W, map_layout::VIEW_H};
  auto* sky = s.add<MapSky>("Sky", view, engine::Color{0.42f, 0.62f, 0.86f, 1}, engine::Color{0.80f, 0.90f, 0.96f, 1});
  (void)sky;
  s.add<MapPanel>("Panel", Vec2{520, 318})->position = {60, 22};
  map_nodes::add_label(s, "Title", {320, 46}, Text{"Settings", 24, map_nodes::CREAM, 2});

  // The fullscreen pair sits in two nodes of its own, as the other rows sit in theirs.
  const float fullscreen_y = 74;
  add_row(s, "fullscreen_row", "Fullscreen", fullscreen_y);
  add_option(s, *s.add<engine::Node2D>("on"), "on_hole", "fullscreen_on", {option_x(1), fullscreen_y}, "On");
  add_option(s, *s.add<engine::Node2D>("off"), "off_hole", "fullscreen_off", {option_x(2), fullscreen_y}, "Off");

  const float music_y = 136;
  engine::Node2D* music = add_row(s, "m_volume", "Music", music_y);
  for (int k = 1; k <= settings_screen::VOLUME_STEPS; ++k) {
    const std::string suffix = k > 1 ? std::to_string(k) : "";
    const std::string signal = k > 1 ? "m_" + std::to_string(k) : "m";
    add_option(s, *music, "m" + suffix, signal, {option_x(k), music_y},
               std::to_string(25 * (k - 1)) + "%");
  }
  const float sfx_y = 198;
  engine::Node2D* sfx = add_row(s, "sfx_volume", "Effects", sfx_y);
  for (int k = 1; k <= settings_screen::VOLUME_STEPS; ++k) {
    const std::string suffix = k > 1 ? std::to_string(k) : "";
    const std::string signal = k > 1 ? "sfx_" + std::to_string(k) : "sfx";
    add_option(s, *sfx, "sfx" + suffix, signal, {option_x(k), sfx_y}, std::to_string(25 * (k - 1)) + "%");
  }
  const float difficulty_y = 260;
  engine::Node2D* difficulty = add_row(s, "difficulty", "Difficulty", difficulty_y);
  const char* names[] = {"Hard", "Medium", "Easy"};
  for (int k = 1; k <= 3; ++k) {
    add_option(s, *difficulty, "d" + std::to_string(k), "d" + std::to_string(k),
               {FIRST_OPTION_X + 78.0f * static_cast<float>(k - 1), difficulty_y}, names[k - 1]);
  }
  map_nodes::add_label(s, "Difficulty_hint", {FIRST_OPTION_X + 190.0f, difficulty_y + 58},
                       Text{"stars are won on Hard", 10, engine::Color{0.45f, 0.32f, 0.20f, 1}});

  map_nodes::add_picture_button<world_map_settings_back_button>(s, "Back_button_settings", {76, 290}, {38, 38},
                                                               "assets/ui/button_back.png",
                                                               "assets/ui/button_back_white.png");
  return screen;
}

}  // namespace burrow
