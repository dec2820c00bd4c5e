// map_shots OUT_DIR [COMPLETED]: opens SCENES/world_map headless with a progress table of
// COMPLETED won levels (gold on every other one) and writes a PNG of each view: the
// opening (before and with the title), the hand-over's wipe, worlds 1 to 4, credits and
// settings, with the pointer on a portal, an arrow or an option.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CODE/core/services.h"
#include "CODE/world_map/level_portal.h"
#include "CODE/world_map/map_layout.h"
#include "CODE/world_map/world_map.h"
#include "CODE/world_map/world_map_scene.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/control.h"
#include "engine/scene_tree.h"

namespace {

// The middle of a control in global coordinates: a rect at (100, 40) of size (60, 20) gives (130,
// 50). A null node fails the cast just as a node of another type does, so a path that finds
// nothing sends the pointer to the fixed point (320, 180) and reports no error.
engine::Vec2 centre(const engine::Node* node) {
  auto* control = dynamic_cast<const engine::Control*>(node);
  if (!control) return {320, 180};
  const engine::Rect2 r = control->global_rect();
  return r.position + r.size * 0.5f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_shots OUT_DIR [COMPLETED]\n");
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  // Text that is no number reads as 0, which leaves only level 1 open.
  const int completed = argc > 2 ? std::atoi(argv[2]) : 20;
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  platform.attach(tree);
  burrow::ServiceOptions options;
  options.data_folder = "/tmp/map_shots/";
  options.mobile_build = false;
  burrow::ServiceNodes services = burrow::create_services(tree, std::move(options));
  nlohmann::json& levels = services.global->Levels;
  // With 20, levels 1 to 20 are won, the odd ones (1, 3, ... 19) with gold, and level 21 is open
  // but not won. At 50 there is no next level to open.
  for (int n = 1; n <= completed && n <= 50; ++n) {
    levels[std::to_string(n)] = {{"access", true}, {"complete", true}, {"gold_complete", n % 2 == 1}};
  }
  if (completed < 50) levels[std::to_string(completed + 1)]["access"] = true;
  tree.set_scene_factory([](const std::string& path) -> std::unique_ptr<engine::Node> {
    if (path == "SCENES/world_map") return burrow::build_world_map_scene();
    return nullptr;
  });
  tree.change_scene_to_file("SCENES/world_map");
  int failures = 0;
  // A failed save does not stop the run: the later views are still tried, and the count turns the
  // exit code to 1 at the end.
  const auto shot = [&](const std::string& name) {
    if (!platform.save_png(out + name + ".png")) ++failures;
  };
  platform.step_frames(20);
  shot("opening_start");
  // The title is looked up afresh after each frame, as it may not exist yet. Past 1200 frames in
  // all the wait ends and the shot is taken whatever is on screen.
  while (!tree.current_scene()->get_node("Intro/Game_name") ||
         !dynamic_cast<engine::Node2D*>(tree.current_scene()->get_node("Intro/Game_name"))->visible()) {
    platform.step_frames(1);
    if (platform.frames() > 60 * 20) break;
  }
  platform.step_frames(30);
  shot("opening_title");
  platform.step_frames(84);  // 0.4 s into the wipe's "close"
  shot("handover_wipe");
  platform.step_frames(60 * 3 + 36);
  auto* map = dynamic_cast<burrow::world_map*>(tree.current_scene());
  if (!map) return 1;
  const auto point = [&](const std::string& path) {
    platform.inject_mouse_move(centre(map->get_node(path)));
    platform.step_frames(20);
  };
  const auto click = [&](const std::string& path) {
    platform.inject_click(centre(map->get_node(path)));
    platform.step_frames(10);
  };
  point(burrow::map_layout::portal_node_path(2));
  shot("world_1");
  // Each pass moves on from the world the last one left, so the order of the clicks decides which
  // world a picture shows.
  for (int world = 2; world <= 4; ++world) {
    click("MapHud/Worlds_List/Right_Button");
    point(burrow::map_layout::portal_node_path(burrow::map_layout::WORLD_LEVELS[0] + 1));
    // The last move before the shot counts: the pointer rests on the arrow here, not on the
    // portal.
    point("MapHud/Worlds_List/Right_Button");
    shot("world_" + std::to_string(world));
  }
  click("MapHud/Credits_Button");
  point("Credits/Back_button");
  shot("credits");
  click("Credits/Back_button");
  click("MapHud/Settings_Button");
  point("Settings_screen/m_volume/m4");
  shot("settings");
  return failures == 0 ? 0 : 1;
}
