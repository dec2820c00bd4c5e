#pragma once
// The hub's controller, at the root of SCENES/world_map: camera stations, the menu layer
// `MapHud`, world switching and unlocking, credits, settings, the 50 portals, and the
// hand-over that ends the opening sequence. It only reads the progress table; it writes
// `Global.current_world`, `Global.intro` and (through the settings screen) the settings.
#include <string>
#include <vector>

#include "engine/node2d.h"
#include "engine/task.h"

namespace engine {
class Camera2D;
class CanvasLayer;
class Control;
}  // namespace engine

namespace burrow {

class level_portal;

class world_map : public engine::Node2D {
 public:
  using engine::Node2D::Node2D;

  std::vector<level_portal*> portals;
  int total_levels = 50;
  int carrots = 0;
  int stars = 0;
  bool world_2_access = false;
  bool world_3_access = false;
  bool world_4_access = false;
  // Cleared when a level is being opened, so a second portal in the same frame is refused.
  bool player_active = true;
  // The hand-over of the opening sequence is under way (portals stay locked meanwhile).
  bool handover_running() const { return handover_running_; }

  void ready() override;

  void portal_init();
  void portal_shutdown();
  void portal_restore_world();
  engine::Task camera_forward();
  void world_list_init();
  void next_world();
  void previous_world();
  void open_credits();
  void close_credits();
  void open_settings();
  void close_settings();
  void open_level(const std::string& level_scene);
  void exit_game();

  // Hover handlers, connected by the scene.
  void _on_exit_button_mouse_entered();
  void _on_exit_button_mouse_exited();
  void _on_settings_button_mouse_entered();
  void _on_settings_button_mouse_exited();
  void _on_credits_button_mouse_entered();
  void _on_credits_button_mouse_exited();
  void _on_back_button_mouse_entered();
  void _on_back_button_mouse_exited();
  void _on_back_button_settings_mouse_entered();
  void _on_back_button_settings_mouse_exited();
  void _on_right_button_mouse_entered();
  void _on_right_button_mouse_exited();
  void _on_left_button_mouse_entered();
  void _on_left_button_mouse_exited();

 private:
  void apply_window_and_audio();
  void apply_phone_look();
  void set_up_portals();
  void set_up_portal(int index);
  void show_counters();
  void connect_signals();
  void unlock_worlds();
  bool next_world_open(int world) const;
  void set_right_arrow(int world);
  void set_menus_shown(bool shown);
  void leave_for_view(float station);
  void back_to_world();
  void set_camera_x(float x);
  void show_white(const char* button, bool shown);
  void play_wipe(const char* animation);
  void start_camera_forward();
  // A pointer resting on a portal as the map comes up would otherwise need a move before the
  // portal answers a click: the control under it takes the hover at once.
  engine::Task hover_at_entry();
  void hover_under_pointer();

  engine::Node2D* node2d(const std::string& path) const;
  engine::Camera2D* camera() const;
  engine::CanvasLayer* hud() const;
  engine::Control* left_button() const;
  engine::Control* right_button() const;

  bool handover_running_ = false;
};

}  // namespace burrow
