#pragma once
// What the map and the settings screen take from the process-wide services: `Global` and
// `SaveManager.save_settings()`, as the game's start-up registered them.
namespace burrow {

class Global;

// The `Global` service. A game without one (which only a broken start-up could make) gets
// a stand-in with the defaults, so the map still runs.
Global& map_global();
// Writes the settings file from `Global`, through `SaveManager`.
void map_save_settings();

}  // namespace burrow
