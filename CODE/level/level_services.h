#pragma once
// What a level takes from the process-wide services (`Global`, `SaveManager`,
// `InputManager`). Without them (a tool, a bare test) a level runs on the defaults: a
// desktop build on "hard" that saves nothing.
#include <functional>
#include <string>

#include "engine/signal.h"

namespace burrow::level_services {

bool mobile_build();
std::string difficulty();
// `Global.Levels["rabbit_commander"]` grows by one; the new value goes to the console.
void add_rabbit_commander();
// `Global.Levels["lazy_swim"]` grows by one for a paddle; the new value goes to the console.
void add_lazy_swim();
// `Global.Levels["snowman_rabbit"]` grows by one for a freed rabbit (from 0 if the table
// lacks it); the new value goes to the console.
void add_snowman_rabbit();
// The win's marks in `Global.Levels`: own record complete (gold on "hard"), next record open.
void mark_win(int level_number, bool gold);
void save_game();
// The player is on a gamepad now (false without the services).
bool gamepad_in_use();
// The device signals, tied to the level's lifetime: a freed level gets none.
void connect_device_signals(const engine::Tracked& receiver, std::function<void()> keyboard_mouse,
                            std::function<void()> gamepad);

}  // namespace burrow::level_services
