/*
 * Assembles the settings screen's node tree: the background first, then the option rows, the hint
 * and the back button. Group and option names together form the paths by which the screen later
 * finds its options, so a renamed node loses its handler, marks and rotation. Marks are built
 * hidden; the screen shows the right ones once it is ready.
 */
#include "CODE/settings/settings_screen_scene.h"

#include "CODE/settings/option_button.h"
#include "CODE/world_map/map_buttons.h"
#include "CODE/world_map/map_layout.h"
#include "CODE/world_map/map_nodes.h"

namespace burrow {

namespace {

using engine::Vec2;

const Vec2 OPTION_SIZE{40, 40};

// Where an option stands: the art's spot for it, else its place in a plain grid of rows.
Vec2 option_centre(const std::string& path, int row, int column) {
  // The table is keyed by the same "group/name" path. Without an entry, row 1 and column 2 give x
  // = 560 + 192 = 752 and y = 190 + 120 = 310.
  const auto& options = map_layout::spots().options;
  if (auto it = options.find(path); it != options.end()) return it->second;
  return {560.0f + 96.0f * static_cast<float>(column), 190.0f + 120.0f * static_cast<float>(row)};
}

// One option: its face (a burrow hole), the turning highlight `Rotator` and the mark
// `carrot`, planted in the hole a little above its centre.
void add_option(settings_screen& screen, engine::Node& group, const std::string& name, const std::string& signal,
                int row, int column) {
  const std::string path = group.name() + "/" + name;
  auto* button = static_cast<OptionButton*>(group.add_child(std::make_unique<OptionButton>(name, signal)));
  // `position` is the top-left corner, so half the size, 20 pixels each way, is taken off the
  // centre.
  button->position = option_centre(path, row, column) - OPTION_SIZE * 0.5f;
  button->size = OPTION_SIZE;
  const Vec2 middle = OPTION_SIZE * 0.5f;
  map_nodes::add_picture(*button, "face", "assets/ui/option_hole.png", middle);
  // Must start hidden: OptionButton takes a visible `Rotator` as hover, and would fire on a click
  // anywhere.
  map_nodes::add_picture(*button, "Rotator", "assets/ui/option_rotator.png", middle)->hide();
  map_nodes::add_picture(*button, "carrot", "assets/ui/option_carrot.png", middle - Vec2{0, 10})->hide();
  // The path is captured by value because the local string is gone by the time the pointer enters.
  button->mouse_entered.connect(screen, [s = &screen, path] { s->_on_option_mouse_entered(path); });
  button->mouse_exited.connect(screen, [s = &screen, path] { s->_on_option_mouse_exited(path); });
}

// Node names and signal names differ from the second step on: k = 1 gives "m" for both, k = 2
// gives "m2" for the node and "m_2" for the signal.
std::string numbered(const std::string& stem, int k) { return stem + (k > 1 ? std::to_string(k) : ""); }
std::string numbered_signal(const std::string& stem, int k) { return stem + (k > 1 ? "_" + std::to_string(k) : ""); }

}  // namespace

std::unique_ptr<settings_screen> build_settings_screen() {
  auto screen = std::make_unique<settings_screen>("Settings_screen");
  settings_screen& s = *screen;
  // The background carries the panel, the row titles and the option captions.
  map_nodes::add_picture(s, "Background", "assets/map/settings_background.png", {0, 0}, false);
  add_option(s, *s.add<engine::Node2D>("on"), "on_hole", "fullscreen_on", 0, 0);
  add_option(s, *s.add<engine::Node2D>("off"), "off_hole", "fullscreen_off", 0, 1);
  auto* music = s.add<engine::Node2D>("m_volume");
  auto* sfx = s.add<engine::Node2D>("sfx_volume");
  for (int k = 1; k <= settings_screen::VOLUME_STEPS; ++k) {
    // Columns count from 0 and steps from 1, hence k - 1.
    add_option(s, *music, numbered("m", k), numbered_signal("m", k), 1, k - 1);
    add_option(s, *sfx, numbered("sfx", k), numbered_signal("sfx", k), 2, k - 1);
  }
  auto* difficulty = s.add<engine::Node2D>("difficulty");
  for (int k = 1; k <= 3; ++k) add_option(s, *difficulty, "d" + std::to_string(k), "d" + std::to_string(k), 3, k - 1);
  map_nodes::add_label(s, "Gold_hint", {369, 582},
                       map_nodes::Text{"stars are won on Hard", 14, engine::Color{0.50f, 0.34f, 0.20f, 1}});
  const Vec2 back = map_layout::spots().settings_back;
  // The spot is the button's centre; 19 is half of its 38 pixels.
  map_nodes::add_picture_button<world_map_settings_back_button>(s, "Back_button_settings", back - Vec2{19, 19},
                                                               {38, 38}, "assets/ui/button_back.png",
                                                               "assets/ui/button_back_white.png");
  return screen;
}

}  // namespace burrow
