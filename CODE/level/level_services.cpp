/*
 * Lets level code use the process-wide services through free functions that look the service up on
 * each call and keep no state. When a service is null, writes do nothing and reads return a fixed
 * fallback. Counters and win marks change `Levels` without saving; calling `save_game` is left to
 * the caller.
 */
#include "CODE/level/level_services.h"

#include "CODE/core/console.h"
#include "CODE/core/services.h"
#include "CODE/rules/level_data.h"

namespace burrow::level_services {

namespace {

Global* global() { return Services::global(); }

// An achievement counter grows by one; its new value goes to the console.
void count_up(Counter counter) {
  Global* g = global();
  if (!g) return;
  // The increment happens inside the print's argument, so dropping the print would also stop the
  // count.
  console_print(std::to_string(raise_counter(g->Levels, counter)));
}

}  // namespace

bool mobile_build() {
  const Global* g = global();
  return g ? g->Mobile_build : false;
}

std::string difficulty() {
  const Global* g = global();
  return g ? g->difficulty : std::string("hard");
}

void add_rabbit_commander() { count_up(Counter::rabbit_commander); }

void add_lazy_swim() { count_up(Counter::lazy_swim); }

void add_snowman_rabbit() { count_up(Counter::snowman_rabbit); }

void mark_win(int level_number, bool gold) {
  Global* g = global();
  if (!g) return;
  set_flag(g->Levels, level_number, LevelFlag::complete);
  set_flag(g->Levels, rules::level_opened_by_win(level_number), LevelFlag::access);
  // Gold is only ever added here: a later win with `gold` false leaves an earlier gold mark
  // standing.
  if (gold) set_flag(g->Levels, level_number, LevelFlag::gold_complete);
}

void save_game() {
  if (SaveManager* saver = Services::save_manager()) saver->save_game();
}

bool gamepad_in_use() {
  const InputManager* manager = Services::input_manager();
  return manager && manager->current_input_device == InputDevice::GAMEPAD;
}

void connect_device_signals(const engine::Tracked& receiver, std::function<void()> keyboard_mouse,
                            std::function<void()> gamepad) {
  InputManager* manager = Services::input_manager();
  // Without a manager both callbacks are dropped, and nothing retries the connection later.
  if (!manager) return;
  manager->input_device_changed_keyboard_mouse.connect(receiver, std::move(keyboard_mouse));
  manager->input_device_changed_gamepad.connect(receiver, std::move(gamepad));
}

}  // namespace burrow::level_services
