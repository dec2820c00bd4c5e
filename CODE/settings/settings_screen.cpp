/*
 * Keeps three things in step for every setting: the marks on the options, the value in the shared
 * global state, and the window or mixer that value drives. On ready the option signals are
 * connected first, then the marks are set from the stored values, which changes neither window nor
 * mixer. Later choices arrive through the signals and pass through one setter per kind of setting.
 * Options are found by path at each use, and one that is absent is skipped.
 */
#include "CODE/settings/settings_screen.h"

#include <array>
#include <functional>

#include "CODE/core/global.h"
#include "CODE/world_map/map_services.h"
#include "CODE/settings/option_button.h"
#include "engine/audio.h"
#include "engine/scene_tree.h"
#include "engine/window.h"

namespace burrow {

namespace {

// The order is that of the options d1, d2, d3: index i here belongs to option i + 1, both when
// marks are restored and when a choice is made.
constexpr std::array<const char*, 3> DIFFICULTIES{"hard", "medium", "easy"};

// The volume step (1..5) of a linear volume, or 0 for a value that is not a step.
int step_of_volume(double volume) {
  // Exact comparison works because the steps are quarters (0, 0.25, 0.5, 0.75, 1), which a double
  // holds without rounding. A stored 0.3 matches none and gives 0.
  for (int step = 1; step <= settings_screen::VOLUME_STEPS; ++step) {
    if (volume == settings_screen::volume_of_step(step)) return step;
  }
  return 0;
}

// The first option of a row has no number: step 1 gives "m_volume/m", step 3 gives "m_volume/m3".
// The scene builder names its nodes by the same rule, so the two must change together.
std::string numbered(const std::string& row, const std::string& stem, int k) {
  return row + "/" + stem + (k > 1 ? std::to_string(k) : "");
}

}  // namespace

std::string settings_screen::music_option(int step) { return numbered("m_volume", "m", step); }
std::string settings_screen::sfx_option(int step) { return numbered("sfx_volume", "sfx", step); }
std::string settings_screen::difficulty_option(int index) {
  return "difficulty/d" + std::to_string(index);
}

OptionButton* settings_screen::option(const std::string& path) const { return get<OptionButton>(path); }

void settings_screen::ready() {
  connect_options();
  show_marks();
}

void settings_screen::connect_options() {
  // Each option's path is paired with its setter, so a new option needs a line here as well as its
  // node in the scene.
  const std::pair<std::string, std::function<void()>> wiring[] = {
      {"on/on_hole", [this] { set_fullscreen_on(); }},
      {"off/off_hole", [this] { set_fullscreen_off(); }},
      {music_option(1), [this] { set_m_volume_1(); }},
      {music_option(2), [this] { set_m_volume_2(); }},
      {music_option(3), [this] { set_m_volume_3(); }},
      {music_option(4), [this] { set_m_volume_4(); }},
      {music_option(5), [this] { set_m_volume_5(); }},
      {sfx_option(1), [this] { set_sfx_volume_1(); }},
      {sfx_option(2), [this] { set_sfx_volume_2(); }},
      {sfx_option(3), [this] { set_sfx_volume_3(); }},
      {sfx_option(4), [this] { set_sfx_volume_4(); }},
      {sfx_option(5), [this] { set_sfx_volume_5(); }},
      {difficulty_option(1), [this] { set_difficulty_hard(); }},
      {difficulty_option(2), [this] { set_difficulty_medium(); }},
      {difficulty_option(3), [this] { set_difficulty_easy(); }},
  };
  for (const auto& [path, handler] : wiring) {
    if (OptionButton* button = option(path)) button->signal.connect(*this, handler);
  }
}

void settings_screen::show_marks() {
  mark_fullscreen(map_global().fullscreen);
  // A volume that is no step yields 0, which skips the row and leaves its marks as they were
  // built, hidden.
  if (int step = step_of_volume(map_global().music_volume)) mark_row(music_option, VOLUME_STEPS, step, true);
  if (int step = step_of_volume(map_global().sfx_volume)) mark_row(sfx_option, VOLUME_STEPS, step, true);
  for (int i = 0; i < static_cast<int>(DIFFICULTIES.size()); ++i) {
    // A stored difficulty outside the table matches nothing, so no difficulty is marked.
    if (map_global().difficulty == DIFFICULTIES[static_cast<std::size_t>(i)]) {
      mark_row(difficulty_option, static_cast<int>(DIFFICULTIES.size()), i + 1, false);
    }
  }
}

void settings_screen::physics_process(double delta) {
  const auto turn = [&](const std::string& path) {
    if (OptionButton* button = option(path)) {
      if (auto* rotator = button->get<engine::Node2D>("Rotator")) rotator->rotation += static_cast<float>(delta);
    }
  };
  turn("on/on_hole");
  turn("off/off_hole");
  for (int k = 1; k <= VOLUME_STEPS; ++k) {
    turn(music_option(k));
    turn(sfx_option(k));
  }
  for (int k = 1; k <= 3; ++k) turn(difficulty_option(k));
}

void settings_screen::set_mark(const std::string& path, bool shown) {
  if (OptionButton* button = option(path)) {
    if (auto* carrot = button->get<engine::Node2D>("carrot")) carrot->set_visible(shown);
  }
}

// The two marks are set as opposites, so exactly one of the pair shows.
void settings_screen::mark_fullscreen(bool on) {
  set_mark("on/on_hole", on);
  set_mark("off/off_hole", !on);
}

// Visits the whole row, so marks left by an earlier choice are cleared too. With `chosen` 3 of 5,
// a cumulative row (volume) shows marks 1 to 3, and a row that is not (difficulty) shows the third
// alone.
void settings_screen::mark_row(std::string (*row_option)(int), int count, int chosen, bool cumulative) {
  for (int k = 1; k <= count; ++k) set_mark(row_option(k), cumulative ? k <= chosen : k == chosen);
}

void settings_screen::set_fullscreen_on() {
  mark_fullscreen(true);
  map_global().fullscreen = true;
  engine::set_window_mode(engine::WindowMode::Fullscreen);
}

void settings_screen::set_fullscreen_off() {
  mark_fullscreen(false);
  map_global().fullscreen = false;
  engine::set_window_mode(engine::WindowMode::Windowed);
}

// Step 3 marks three carrots, stores 0.5 and sets the "Music" bus to 0.5. The mixer is reached
// through the tree, so the screen must be in one when this runs; set_sfx_step has the same need.
void settings_screen::set_music_step(int step) {
  mark_row(music_option, VOLUME_STEPS, step, true);
  map_global().music_volume = volume_of_step(step);
  tree()->mixer().set_bus_volume("Music", static_cast<float>(map_global().music_volume));
}

void settings_screen::set_sfx_step(int step) {
  mark_row(sfx_option, VOLUME_STEPS, step, true);
  map_global().sfx_volume = volume_of_step(step);
  tree()->mixer().set_bus_volume("SFX", static_cast<float>(map_global().sfx_volume));
}

void settings_screen::set_difficulty(const std::string& difficulty) {
  for (int i = 0; i < static_cast<int>(DIFFICULTIES.size()); ++i) {
    if (difficulty == DIFFICULTIES[static_cast<std::size_t>(i)]) {
      mark_row(difficulty_option, static_cast<int>(DIFFICULTIES.size()), i + 1, false);
    }
  }
  map_global().difficulty = difficulty;
}

void settings_screen::_on_option_mouse_entered(const std::string& path) {
  if (OptionButton* button = option(path)) {
    if (auto* rotator = button->get<engine::Node2D>("Rotator")) rotator->show();
  }
}

void settings_screen::_on_option_mouse_exited(const std::string& path) {
  if (OptionButton* button = option(path)) {
    if (auto* rotator = button->get<engine::Node2D>("Rotator")) rotator->hide();
  }
}

}  // namespace burrow
