/*
 * Runs a level from its opening wipe to the change of scene. Each frame samples the pointer and
 * the keys, and a board click goes to the rules, which answer with idle, a pick, a reset or a
 * move. A move plays the turn's phases up to the after-move one and leaves the rest to a second
 * task. player_active is the lock they share: whoever takes input clears it, and the path that
 * ends the work sets it again.
 */
#include "CODE/level/level_controller.h"

#include <algorithm>

#include "CODE/core/console.h"

#include "CODE/level/level_services.h"
#include "CODE/level/piece_driver.h"
#include "CODE/rules/targets.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace burrow {

// The form is looked up from level_, as the parameter has been moved from by then. This needs
// level_ to stay declared ahead of form_ in the class.
LevelController::LevelController(std::string name, rules::LevelData level)
    : engine::Node2D(std::move(name)), level_(std::move(level)), form_(level_form(rules::level_rules(level_).variant)) {
  // A usable state from the first frame; level_init builds the real one with the bonus.
  state_ = rules::new_level_state(level_);
}

std::string LevelController::player_state() const {
  return state_.player_state == rules::PlayerState::choose_move ? "choose_move" : "choose_rabbit";
}

std::string LevelController::chosen_rabbit() const {
  return state_.chosen && state_.chosen->kind == rules::PieceKind::rabbit ? rules::piece_name(*state_.chosen, level_) : "";
}

std::string LevelController::chosen_squirell() const {
  return state_.chosen && state_.chosen->kind == rules::PieceKind::squirrel ? rules::piece_name(*state_.chosen, level_) : "";
}

void LevelController::ready() {
  // The board's own size; the window scales it by whole numbers.
  if (tree()) tree()->set_view_size({704, 416});
  start(level_init());
}

void LevelController::process(double /*delta*/) { input_update(); }

engine::Vec2 LevelController::cell_centre(rules::Cell cell) const {
  // Without a tile map the cells are 32 pixels wide from the origin: cell (2, 1) has its centre at
  // (80, 48).
  if (!nodes_.grass) return {cell.x * 32.0f + 16.0f, cell.y * 32.0f + 16.0f};
  return nodes_.grass->position + nodes_.grass->map_to_local({cell.x, cell.y});
}

rules::Cell LevelController::pointer_cell() const {
  if (!tree()) return {0, 0};
  const engine::Vec2 local = tree()->input().mouse_position() - global_position();
  // The same grid read backwards: local (70, 40) lies in cell (2, 1).
  if (!nodes_.grass) return {static_cast<int>(local.x) / 32, static_cast<int>(local.y) / 32};
  const engine::Vec2i c = nodes_.grass->local_to_map(local - nodes_.grass->position);
  return {c.x, c.y};
}

engine::Node2D* LevelController::piece_node(rules::PieceRef piece) const {
  const auto& list = nodes_.of(piece.kind);
  const auto i = static_cast<std::size_t>(piece.index);
  // An index outside the list gives null, so a caller must allow for a piece without a node.
  return piece.index >= 0 && i < list.size() ? list[i] : nullptr;
}

// ---------------------------------------------------------------- level start

engine::Task LevelController::level_init() {
  show_current_device_hints();
  apply_mobile_look();
  connect_signals();
  // Replaces the constructor's state, and has to come before the counter reads turns_left.
  state_ = rules::new_level_state(level_, rules::difficulty_bonus(level_services::difficulty()));
  if (tree()) tree()->input().set_mouse_visible(false);
  LevelHud* hud = nodes_.hud;
  if (hud) hud->Turn_counter->show_count(state_.turns_left);
  if (level_.opening_wipe && hud) {
    hud->White_Circle->show();
    hud->wipe_player->play("open");
    co_await engine::wait(level_.timings.opening_wipe);
    hud->White_Circle->hide();
  }
  // Until this line player_active keeps its initial false, so clicks, keys and HUD buttons do
  // nothing during the wipe. Without a wipe or a HUD there is no wait before it.
  player_active = true;
}

void LevelController::connect_signals() {
  LevelHud* hud = nodes_.hud;
  if (hud) {
    hud->Button_Restart->restart.connect(*this, [this] { restart(); });
    hud->Button_Undo->undo.connect(*this, [this] { button_undo_pressed(); });
    hud->Button_Home->home.connect(*this, [this] { home(); });
  }
  level_services::connect_device_signals(*this, [this] { hot_switch_keyboard_mouse(); },
                                         [this] { hot_switch_gamepad(); });
}

// ---------------------------------------------------------------- input loop

void LevelController::input_update() {
  if (!tree()) return;
  engine::Input& input = tree()->input();
  const Presses presses{input.is_action_just_pressed("click"), input.is_action_just_pressed("restart"),
                        input.is_action_just_pressed("undo"), input.is_action_just_pressed("back")};
  focus_cell = pointer_cell();
  // Once a piece is picked the selector stops following the pointer and stays where rabbit_select
  // put it.
  if (state_.player_state == rules::PlayerState::choose_rabbit && nodes_.hud) {
    nodes_.hud->Cell_selector->position = cell_centre(focus_cell);
  }
  // A click on an armed HUD button is the button's; the board cell under it takes none.
  const bool board_click = presses.click && !(nodes_.hud && nodes_.hud->button_armed());
  if (board_click && player_active) {
    chosen_cell = focus_cell;
    // Locked before the dispatch, so that a move holds input from its first step. A click that
    // starts no move gets it back at the end of click_dispatch.
    player_active = false;
    if (auto move = click_dispatch()) {
      // The rest of this pass runs when the move has ended, on this frame's presses.
      start(finish_pass(std::move(*move), presses));
      return;
    }
  }
  key_steps(presses);
}

engine::Task LevelController::finish_pass(engine::Task move, Presses presses) {
  co_await move;
  // The move ends by starting finish_turn, not by waiting for it. If that still has a pause to sit
  // out, player_active is false here and the presses are dropped.
  key_steps(presses);
}

void LevelController::key_steps(const Presses& presses) {
  // player_active is read anew in each test, because an earlier step of the same pass may have
  // changed it.
  if (presses.restart && player_active && !state_.victory) restart();
  if (presses.undo && player_active && !state_.victory && state_.current_turn > 0) undo();
  if (presses.back && player_active && !state_.victory) home();
}

std::optional<engine::Task> LevelController::click_dispatch() {
  const rules::ClickResult click = rules::click_cell(state_, chosen_cell);
  switch (click.action) {
    case rules::ClickAction::idle:
      set_selector_color(SELECTOR_IDLE_COLOR);
      break;
    case rules::ClickAction::picked:
      rabbit_select(*click.pick);
      break;
    case rules::ClickAction::reset:
      selection_reset();
      break;
    case rules::ClickAction::start_move: {
      engine::Task move = state_.squirell_is_picked ? squirell_move() : rabbit_move();
      if (form_.pass_waits_for_move) return move;
      start(std::move(move));
      return std::nullopt;  // the move gives input back itself
    }
  }
  // Idle, pick and reset are over at once and hand input back here; a move has returned above.
  player_active = true;
  return std::nullopt;
}

// ---------------------------------------------------------------- picking

void LevelController::rabbit_select(const rules::PickResult& pick) {
  // The rules have scanned and marked the targets; this shows the pick.
  set_selector_color(SELECTOR_PICKED_COLOR);
  // moves_update only shows circles, so those of an earlier pick must be hidden first.
  hide_move_circles();
  if (nodes_.hud) nodes_.hud->Cell_selector->position = cell_centre(pick.cell);
  moves_update();
}

void LevelController::moves_update() {
  if (!nodes_.hud) return;
  // Circle i stands for entry i, so the list must not be longer than move_circles. With entries 0
  // and 2 enabled, the first and third circles show and the second stays hidden.
  for (std::size_t i = 0; i < state_.move_list.size(); ++i) {
    const rules::MoveEntry& move = state_.move_list[i];
    if (!move.enabled) continue;
    nodes_.hud->move_circles[i]->position = cell_centre(move.target);
    nodes_.hud->move_circles[i]->show();
  }
}

void LevelController::selection_reset() {
  hide_move_circles();
  rules::selection_reset(state_);
  set_selector_color(SELECTOR_IDLE_COLOR);
}

void LevelController::hide_move_circles() {
  if (!nodes_.hud) return;
  for (engine::Node2D* circle : nodes_.hud->move_circles) circle->hide();
}

void LevelController::set_selector_color(engine::Color color) {
  if (nodes_.hud) nodes_.hud->Cell_selector->modulate = color;
}

// ---------------------------------------------------------------- the move

engine::Task LevelController::rabbit_move() { return move_turn(); }
engine::Task LevelController::squirell_move() { return move_turn(); }

namespace {

// Where the move hands the rest of the turn over to finish_turn.
const rules::TurnPhase* after_move_phase() {
  return std::find(rules::TURN_PHASES.begin(), rules::TURN_PHASES.end(), rules::TurnPhase::after_move);
}

}  // namespace

engine::Task LevelController::move_turn() {
  hide_move_circles();
  const std::optional<rules::MoveStart> move = rules::move_begin(state_, chosen_cell);
  // The rules can refuse the cell. No turn starts then, and finish_turn will not run, so input is
  // given back here.
  if (!move) {
    player_active = true;
    co_return;
  }
  // The report outlives this task, as finish_turn goes on reading it. It starts empty so that
  // nothing of the last turn carries over.
  turn_ = rules::TurnReport{};
  turn_.start = *move;
  piece_driver::face(piece_node(move->piece), move->facing);
  for (auto phase = rules::TURN_PHASES.begin(); phase != after_move_phase(); ++phase) co_await play_phase(*phase);
  // Without an after-move step or a pause this ends within the frame, as the move's own
  // last steps.
  start(finish_turn());
}

engine::Task LevelController::finish_turn() {
  for (auto phase = after_move_phase(); phase != rules::TURN_PHASES.end(); ++phase) co_await play_phase(*phase);
  if (const double pause = level_.timings.end_of_turn_pause; pause > 0.0) co_await engine::wait(pause);
  player_active = true;
}

// The rules' step fills turn_, and the phase then shows what it reports. The jump needs the report
// first to choose its animation and wait, whereas the lose and after-move phases wait first, so
// that the state changes only after the delay.
engine::Task LevelController::play_phase(rules::TurnPhase phase) {
  using rules::TurnPhase;
  const rules::MoveStart move = turn_.start;
  engine::Node2D* piece = piece_node(move.piece);
  LevelHud* hud = nodes_.hud;
  const bool snow = state_.rules->has(rules::Feature::snow);
  switch (phase) {
    case TurnPhase::depart:
      rules::run_phase(state_, turn_, phase);
      co_await play_motions(turn_.depart);
      break;
    case TurnPhase::jump: {
      rules::run_phase(state_, turn_, phase);
      // The hole takes a rabbit only while it shows "open".
      rules::LandResult& land = turn_.land;
      // The result is written back into turn_, so the later phases see the same decision. If the
      // rules report a hole jump while the hole shows "closed", it becomes an ordinary jump with
      // the ordinary wait, and no score sound follows.
      land.hole_jump = land.hole_jump && nodes_.hole && nodes_.hole->animation() == "open";
      if (land.paddle) break;  // the ring carries it, at the landing
      if (snow) snow_step_sound();
      if (land.hole_jump) {
        piece_driver::jump_hole(piece, move.jump_length);
      } else {
        piece_driver::jump(piece, move.jump_length);
      }
      co_await engine::wait(land.hole_jump ? level_.timings.hole_jump : level_.timings.jump);
      // The timer ends the jump, not the animation, so the piece is put on the exact centre of its
      // cell.
      if (piece) piece->position = cell_centre(move.to);
      break;
    }
    case TurnPhase::score:
      if (turn_.land.hole_jump) {
        if (snow) snow_step_sound();
        score_sound();
      }
      rules::run_phase(state_, turn_, phase);
      if (turn_.score.scored) {
        level_services::add_rabbit_commander();
        // Started without waiting, so the remaining phases still play beside it. Its victory flag
        // keeps restart, undo and home shut after finish_turn has set player_active again.
        if (turn_.score.won) start(win());
      }
      break;
    case TurnPhase::landing:
      rules::run_phase(state_, turn_, phase);
      co_await play_motions(turn_.landing);
      // A rabbit or squirrel landing in powder (never ice: no slide) treads it down, a second step.
      if (snow && !turn_.land.hole_jump && level_.powder_at(move.to)) {
        snow_step_sound();
      }
      break;
    case TurnPhase::release:
      rules::run_phase(state_, turn_, phase);
      set_selector_color(SELECTOR_IDLE_COLOR);
      break;
    case TurnPhase::count:
      rules::run_phase(state_, turn_, phase);
      if (turn_.count.label_shows && hud) hud->Turn_counter->show_count(turn_.count.turns_left);
      break;
    case TurnPhase::lose:
      // Asked ahead of the rules' step, so the label and the delay come before it; the lost look
      // waits for the step's own report.
      if (state_.lost()) {
        if (form_.lose_writes_label && hud) hud->Turn_counter->show_count(0);
        co_await engine::wait(level_.timings.lose);
      }
      rules::run_phase(state_, turn_, phase);
      if (turn_.lose.lost) show_lost_state();
      break;
    case TurnPhase::after_move:
      // The pads drift a moment after the move.
      if (state_.rules->has(rules::Feature::pads)) co_await engine::wait(level_.timings.drift);
      rules::run_phase(state_, turn_, phase);
      co_await play_motions(turn_.after);
      break;
    case TurnPhase::record: rules::run_phase(state_, turn_, phase); break;
  }
}

void LevelController::show_lost_state() {
  if (nodes_.hole) nodes_.hole->play("closed");
  if (nodes_.hud) nodes_.hud->Turn_counter->play("lose");
  if (nodes_.audio_lost) nodes_.audio_lost->play();
  if (tree()) {
    tree()->call_group("rabbit", [](engine::Node& n) { piece_driver::cry(dynamic_cast<engine::Node2D*>(&n)); });
  }
}

// ---------------------------------------------------------------- win and leaving

engine::Task LevelController::win() {
  // Set before the first wait, since the keys and buttons test it and must not alter a board that
  // is about to be left.
  state_.victory = true;
  autosave();
  for (engine::AudioStreamPlayer* sound : nodes_.audio_win) {
    if (sound) sound->play();
  }
  if (nodes_.hud) nodes_.hud->Turn_counter->hide();
  if (nodes_.score_particles) {
    nodes_.score_particles->emitting = true;
    nodes_.score_particles->restart();
  }
  co_await engine::wait(1.0);
  if (nodes_.hud) {
    nodes_.hud->White_Circle->show();
    nodes_.hud->wipe_player->play("close");
  }
  // The scene changes about two seconds after the win: one for the sounds and particles, one for
  // the closing wipe. Both waits are fixed, not taken from the level's timings.
  co_await engine::wait(1.0);
  change_scene(level_.next_scene);
}

void LevelController::autosave() {
  // Any difficulty other than "hard" is marked as a win that is not hard.
  level_services::mark_win(level_.level_number, level_services::difficulty() == "hard");
  level_services::save_game();
}

void LevelController::change_scene(const std::string& path) {
  if (!tree()) return;
  if (tree()->change_scene_to_file(path)) return;
  console_print("⚠️ Scene " + path + " does not exist yet: going to " + WORLD_MAP_SCENE);
  // If the scene that failed was the map itself, it is not tried a second time.
  if (path != WORLD_MAP_SCENE && tree()->change_scene_to_file(WORLD_MAP_SCENE)) return;
  console_print(std::string("⚠️ No ") + WORLD_MAP_SCENE + " either: staying in " + level_.path);
}

void LevelController::home() {
  // The HUD's home button connects straight here, without the tests in key_steps, so they are made
  // again.
  if (!player_active || state_.victory) return;
  player_active = false;
  if (tree() && tree()->change_scene_to_file(WORLD_MAP_SCENE)) return;
  // No map to go to: the level stays playable rather than locked.
  console_print(std::string("⚠️ No ") + WORLD_MAP_SCENE + " yet: staying in " + level_.path);
  player_active = true;
}

}  // namespace burrow
