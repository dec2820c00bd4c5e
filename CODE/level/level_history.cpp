// Undo and restart: the rules restore the position, the controller stops every piece
// and snaps it onto its recorded cell, then shows the hole and the counter.
#include "CODE/level/level_controller.h"
#include "CODE/level/piece_driver.h"
#include "CODE/rules/history.h"

namespace burrow {

void LevelController::button_undo_pressed() {
  if (player_active && state_.current_turn > 0 && !state_.victory) undo();
}

void LevelController::undo() {
  player_active = false;
  undo_sound();
  show_history_flash(true);
  hide_move_circles();
  stop_all_pieces();
  rules::undo(state_);
  place_all_pieces();
  show_history_result();
  show_history_flash(false);
  player_active = true;
}

void LevelController::restart() {
  if (!player_active || state_.victory) return;
  player_active = false;
  if (nodes_.restart_sfx) {
    nodes_.restart_sfx->pitch_scale = rng.randf_range(0.9f, 1.1f);
    nodes_.restart_sfx->play();
  }
  show_history_flash(true);
  hide_move_circles();
  stop_all_pieces();
  rules::restart(state_);  // also records the start as the newest turn
  place_all_pieces();
  show_history_result();
  show_history_flash(false);
  player_active = true;
}

void LevelController::show_history_flash(bool shown) {
  if (form_.flashes_on_history && nodes_.hud && nodes_.hud->Color_White) nodes_.hud->Color_White->set_visible(shown);
}

// The hole, the counter and the rabbits' look follow the restored counters.
void LevelController::show_history_result() {
  LevelHud* hud = nodes_.hud;
  const bool lost = state_.lost();
  if (state_.turns_left > 0) {
    if (nodes_.hole) nodes_.hole->play("open");
    if (hud) {
      hud->Turn_counter->show_count(state_.turns_left);
      hud->Turn_counter->play("default");
    }
  } else if (lost) {
    if (nodes_.hole) nodes_.hole->play("closed");
    if (hud) {
      hud->Turn_counter->show_count(0);
      hud->Turn_counter->play("lose");
    }
  }
  // The first levels keep the rabbits calm in a restored lost turn.
  const bool cry_again = lost && level_.undo_lost_cries;
  for (engine::Node2D* rabbit : nodes_.rabbits()) {
    if (cry_again) {
      piece_driver::cry(rabbit);
    } else {
      piece_driver::cursor_feel_restore(rabbit);
    }
  }
}

}  // namespace burrow
