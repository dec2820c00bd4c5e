#pragma once
// `LevelController`: the root of a level scene. It owns the level's state (a rules
// value: board, piece entries, counters, history) and its nodes, runs the rules' steps
// one by one and waits its timers between them, and drives the pieces and the HUD.
//
// One controller runs every variant: it plays the rules' phases of a turn in their order
// and the motions each phase reports, one case per cause (`motion_player.cpp`), and puts
// every kind of piece back on undo and restart through the table of piece kinds
// (`piece_views.cpp`). A variant's few quirks of play are its `LevelForm`; the level's
// numbers and waits come from its file.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CODE/level/crab_nodes.h"
#include "CODE/level/level_form.h"
#include "CODE/level/level_hud.h"
#include "CODE/level/turn_source.h"
#include "CODE/rules/level_data.h"
#include "CODE/rules/level_state.h"
#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"
#include "engine/animated_sprite.h"
#include "engine/audio.h"
#include "engine/node2d.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/task.h"
#include "engine/tile_map.h"

namespace burrow {

constexpr const char* WORLD_MAP_SCENE = "SCENES/world_map";

// The nodes of the level scene the controller drives; the scene builder fills them in.
struct LevelNodes {
  engine::TileMap* grass = nullptr;  // Tiles/Grass
  engine::AnimatedSprite* hole = nullptr;
  engine::Particles* score_particles = nullptr;
  LevelHud* hud = nullptr;
  // Each kind's nodes in group order (Rabbit_1, Rabbit_2, ...; a trio is its middle crab).
  std::array<std::vector<engine::Node2D*>, rules::PIECE_KIND_COUNT> pieces;
  std::array<engine::Node2D*, 2> crab_sides{};  // a trio's Node_Crabs/Crab2 (left), Crab3 (right)
  std::vector<engine::Node2D*>& of(rules::PieceKind k) { return pieces[static_cast<std::size_t>(k)]; }
  const std::vector<engine::Node2D*>& of(rules::PieceKind k) const { return pieces[static_cast<std::size_t>(k)]; }
  const std::vector<engine::Node2D*>& rabbits() const { return of(rules::PieceKind::rabbit); }
  const std::vector<engine::Node2D*>& squirrels() const { return of(rules::PieceKind::squirrel); }
  const std::vector<engine::Node2D*>& woods() const { return of(rules::PieceKind::wood); }
  const std::vector<engine::Node2D*>& lilies() const { return of(rules::PieceKind::lily); }
  const std::vector<engine::Node2D*>& swim_rings() const { return of(rules::PieceKind::swim_ring); }
  const std::vector<engine::Node2D*>& crabs() const { return of(rules::PieceKind::crab); }
  engine::AudioStreamPlayer* restart_sfx = nullptr;
  std::array<engine::AudioStreamPlayer*, 8> undo_sfx{};
  std::array<engine::AudioStreamPlayer*, 2> audio_score{};
  std::array<engine::AudioStreamPlayer*, 2> audio_win{};
  engine::AudioStreamPlayer* audio_lost = nullptr;
  // The snow rows' steps and the ice's slides (none elsewhere).
  std::array<engine::AudioStreamPlayer*, 4> snow_step{};
  std::array<engine::AudioStreamPlayer*, 3> ice_slide{};
};

class LevelController : public engine::Node2D, public TurnSource {
 public:
  LevelController(std::string name, rules::LevelData level);

  void set_nodes(LevelNodes nodes) { nodes_ = std::move(nodes); }
  const LevelNodes& nodes() const { return nodes_; }
  const rules::LevelData& level() const { return level_; }
  const rules::LevelState& state() const { return state_; }

  // --- the fields the HUD and the tests read ---
  int turns_left() const override { return state_.turns_left; }
  int rabbits_left() const override { return state_.rabbits_left; }
  int current_turn() const { return state_.current_turn; }
  bool victory() const { return state_.victory; }
  std::string player_state() const;
  // The layout names of the picked piece ("Rabbit_2"), empty when none of that kind is picked.
  std::string chosen_rabbit() const;
  std::string chosen_squirell() const;
  bool squirell_is_picked() const { return state_.squirell_is_picked; }
  bool player_active = false;
  rules::Cell focus_cell{0, 0};
  rules::Cell chosen_cell{0, 0};
  engine::RandomNumberGenerator rng;

  void ready() override;
  void process(double delta) override;

  // --- the level's operations ---
  engine::Task level_init();
  void input_update();
  void rabbit_select(const rules::PickResult& pick);
  void moves_update();
  void selection_reset();
  engine::Task rabbit_move();
  engine::Task squirell_move();
  void undo();
  void restart();
  void button_undo_pressed();
  engine::Task win();
  void autosave();
  void home();
  void score_sound();
  void undo_sound();
  void snow_step_sound();
  void ice_slide_sound();

  // Hover handlers, connected by the scene to the buttons' pointer notifications.
  void _on_button_restart_mouse_entered();
  void _on_button_restart_mouse_exited();
  void _on_button_undo_mouse_entered();
  void _on_button_undo_mouse_exited();
  void _on_button_home_mouse_entered();
  void _on_button_home_mouse_exited();
  void hot_switch_keyboard_mouse();
  void hot_switch_gamepad();

  // Cell centre in level pixels, through Tiles/Grass (also the HUD's pixels).
  engine::Vec2 cell_centre(rules::Cell cell) const;
  rules::Cell pointer_cell() const;

 protected:
  engine::Node2D* piece_node(rules::PieceRef piece) const;
  rules::LevelState& mutable_state() { return state_; }

 private:
  struct Presses {
    bool click = false, restart = false, undo = false, back = false;
  };
  // The key tests of a pass, on the presses sampled at its start, so each acts once.
  void key_steps(const Presses& presses);
  engine::Task finish_pass(engine::Task move, Presses presses);
  // Runs the click dispatch; returns the move it started when the pass must wait for it.
  std::optional<engine::Task> click_dispatch();
  engine::Task move_turn();
  // One phase of the turn: the waits before it, the rules' step, what it shows.
  engine::Task play_phase(rules::TurnPhase phase);
  // The end of every turn, started by the move without waiting: the after-move phase,
  // the record, the end-of-turn pause, then input returns.
  engine::Task finish_turn();
  // Plays a phase's motions, one case per cause, with the waits from the level's timings.
  engine::Task play_motions(const rules::Motions& motions);
  void show_motion(const rules::Motion& motion);
  void snap_motion(const rules::Motion& motion);
  void show_lost_state();
  void hide_move_circles();
  void set_selector_color(engine::Color color);
  void show_history_result();
  void show_history_flash(bool shown);
  // Undo and restart: every node of every kind stopped, then put on its entry's cell.
  void stop_all_pieces();
  void place_all_pieces();
  // A trio's nodes with which one each is and where it stands when its middle is on `cell`.
  using CrabNodeVisit = std::function<void(engine::Node2D*, CrabNode, rules::Cell)>;
  void for_each_crab_node(std::size_t index, rules::Cell cell, const CrabNodeVisit& visit) const;
  engine::Vec2 log_position(const engine::Node2D& log, const rules::WoodEntry& entry) const;
  void change_scene(const std::string& path);
  void show_current_device_hints();
  void apply_mobile_look();
  void connect_signals();

  rules::LevelData level_;
  const LevelForm& form_;
  rules::LevelState state_;
  rules::TurnReport turn_;  // the turn under way
  LevelNodes nodes_;
};

}  // namespace burrow
