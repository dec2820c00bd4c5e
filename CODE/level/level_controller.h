#pragma once
// `LevelController`: the root of a level scene. It owns the level's state (a rules
// value: board, piece entries, counters, history) and its nodes, runs the rules' steps
// one by one and waits its timers between them, and drives the pieces and the HUD.
//
// Variants extend it through the hooks below (depart, after-move phase, further piece
// kinds) and never copy its steps; the level's numbers and quirks come from its file.
#include <array>
#include <optional>
#include <string>
#include <vector>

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
  std::vector<engine::Node2D*> rabbits;    // Rabbit_1, Rabbit_2, ... in group order
  std::vector<engine::Node2D*> squirrels;  // Squirell_N
  std::vector<engine::Node2D*> woods;      // Wood_N
  std::vector<engine::Node2D*> lilies;     // Lily_N
  std::vector<engine::Node2D*> swim_rings; // Swim_Ring_N
  std::vector<engine::Node2D*> crabs;      // Crab_N (a trio's middle crab)
  std::array<engine::Node2D*, 2> crab_sides{};  // a trio's Node_Crabs/Crab2 (left), Crab3 (right)
  engine::AudioStreamPlayer* restart_sfx = nullptr;
  std::array<engine::AudioStreamPlayer*, 8> undo_sfx{};
  std::array<engine::AudioStreamPlayer*, 2> audio_score{};
  std::array<engine::AudioStreamPlayer*, 2> audio_win{};
  engine::AudioStreamPlayer* audio_lost = nullptr;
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
  void undo_list_add();
  void undo();
  void restart();
  void button_undo_pressed();
  engine::Task win();
  void autosave();
  void home();
  void score_sound();
  void undo_sound();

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
  // --- hooks of the variants ---
  // The pass that started a move waits for it before its key tests (base form);
  // the wood form starts the move and goes on at once.
  virtual bool pass_waits_for_move() const { return true; }
  // After an ordinary landing (the snap), before the selection reset and the turn count:
  // where the later variants start an ice slide or press a button. Nothing here.
  virtual void show_landing(const rules::MoveStart& /*move*/) {}
  // Undo and restart show `Color_White` while they run (the later variants); not here.
  virtual bool flashes_on_history() const { return false; }
  // The base lose step writes "0" into the counter label; later variants write nothing.
  virtual bool lose_writes_label() const { return true; }
  // The paddle in place of the jump: rings and their rabbit ride one cell (ring variants).
  virtual engine::Task paddle_move(const rules::MoveStart& /*move*/, const rules::LandResult& /*land*/) {
    co_return;
  }
  // Drives what the rules' depart step did (the log roll) before the mover's jump.
  virtual void show_depart(const rules::DepartResult& /*depart*/) {}
  // The variant's after-move phase (the lily drift), run by finish_turn after the lose
  // step; base and wood have none.
  virtual engine::Task after_move() { co_return; }
  // From the turn's snapshot to input's return: none in base and wood.
  virtual double end_of_turn_pause() const { return 0.0; }
  // Undo and restart: stop and place the further piece kinds after the rabbits.
  virtual void stop_other_pieces() {}
  virtual void place_other_pieces() {}

  engine::Node2D* piece_node(rules::PieceRef piece) const;
  // The end of every turn, started by the move without waiting: the after-move phase,
  // the snapshot, the end-of-turn pause, then input returns.
  engine::Task finish_turn();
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
  void show_lost_state();
  void hide_move_circles();
  void set_selector_color(engine::Color color);
  void show_history_result();
  void show_history_flash(bool shown);
  void stop_all_pieces();
  void place_rabbits();
  void change_scene(const std::string& path);
  void show_current_device_hints();
  void apply_mobile_look();
  void connect_signals();

  rules::LevelData level_;
  rules::LevelState state_;
  LevelNodes nodes_;
};

}  // namespace burrow
