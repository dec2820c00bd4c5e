#pragma once
// The settings screen's controller (`Settings_screen` at the settings station of the map):
// fullscreen on or off, music and effects volume in five steps, difficulty. A choice sets
// its marks, writes `Global` and applies at once; the map saves when the screen is left.
#include <string>

#include "engine/node2d.h"

namespace burrow {

class OptionButton;

class settings_screen : public engine::Node2D {
 public:
  using engine::Node2D::Node2D;

  static constexpr int VOLUME_STEPS = 5;
  // Step k (1..5) is the linear volume (k - 1) / 4; step 1 silences its bus.
  static double volume_of_step(int step) { return (step - 1) / 4.0; }

  void ready() override;
  // Every option's Rotator turns at 1 radian per second, shown or not.
  void physics_process(double delta) override;

  void set_fullscreen_on();
  void set_fullscreen_off();
  void set_m_volume_1() { set_music_step(1); }
  void set_m_volume_2() { set_music_step(2); }
  void set_m_volume_3() { set_music_step(3); }
  void set_m_volume_4() { set_music_step(4); }
  void set_m_volume_5() { set_music_step(5); }
  void set_sfx_volume_1() { set_sfx_step(1); }
  void set_sfx_volume_2() { set_sfx_step(2); }
  void set_sfx_volume_3() { set_sfx_step(3); }
  void set_sfx_volume_4() { set_sfx_step(4); }
  void set_sfx_volume_5() { set_sfx_step(5); }
  void set_difficulty_hard() { set_difficulty("hard"); }
  void set_difficulty_medium() { set_difficulty("medium"); }
  void set_difficulty_easy() { set_difficulty("easy"); }

  // Hover handlers, connected by the scene for each option (`on/on_hole`, `m_volume/m2`...):
  // entering shows that option's Rotator, leaving hides it.
  void _on_option_mouse_entered(const std::string& option);
  void _on_option_mouse_exited(const std::string& option);

  // The option nodes, from the screen: "on/on_hole", "m_volume/m2", "difficulty/d3", ...
  static std::string music_option(int step);
  static std::string sfx_option(int step);
  static std::string difficulty_option(int index);

 private:
  void connect_options();
  void show_marks();
  void set_music_step(int step);
  void set_sfx_step(int step);
  void set_difficulty(const std::string& difficulty);
  void mark_fullscreen(bool on);
  void mark_row(std::string (*option)(int), int count, int chosen, bool cumulative);
  void set_mark(const std::string& option, bool shown);
  OptionButton* option(const std::string& path) const;
};

}  // namespace burrow
