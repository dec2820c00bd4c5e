#pragma once
// What the map and the settings screen take from the process-wide services: `Global` and
// `SaveManager.save_settings()`, found as the services under the tree's root.
namespace engine {
class Node;
}

namespace burrow {

class Global;

// The `Global` service of the tree `node` is in. A tree without one (which only a broken
// start-up could make) gets a stand-in with the defaults, so the map still runs.
Global& global_of(const engine::Node& node);
// Writes the settings file from `Global`, through the tree's `SaveManager`.
void save_settings_of(const engine::Node& node);

}  // namespace burrow
