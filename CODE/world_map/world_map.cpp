/*
 * Runs the world map: a camera jumps between stations on a strip, and the nodes belonging to its
 * station are shown while those of the others are hidden. On entry the portals are filled from the
 * progress table, which also yields the carrot count that opens further worlds. A first entry
 * keeps the portals locked until the opening's hand-over has moved the camera to the worlds; a
 * later entry goes to the current world directly. Credits and settings lock the portals while they
 * are open. The current world and the flag for a seen opening are kept in `Global`, not in this
 * scene.
 */
#include "CODE/world_map/world_map.h"

#include "CODE/core/console.h"
#include "CODE/core/global.h"
#include "CODE/core/levels.h"
#include "CODE/level/level_scene.h"
#include "CODE/world_map/intro.h"
#include "CODE/world_map/level_portal.h"
#include "CODE/world_map/map_buttons.h"
#include "CODE/world_map/map_layout.h"
#include "CODE/world_map/map_services.h"
#include "engine/animated_sprite.h"
#include "engine/animation_player.h"
#include "engine/area.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/canvas_layer.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/pointer_tracker.h"
#include "engine/scene_tree.h"
#include "engine/window.h"

namespace burrow {

using engine::Color;
namespace layout = map_layout;

namespace {

// Ends in a slash, so that a child's name can be appended directly.
constexpr const char* WORLDS_LIST = "MapHud/Worlds_List/";

// The buttons and counters a credits or settings view takes off the menu layer.
constexpr const char* MENU_NODES[] = {"MapHud/Settings_Button", "MapHud/Credits_Button", "MapHud/Star_counter",
                                      "MapHud/Carrot_counter", "MapHud/Worlds_List"};

// The five buttons armed by their `white` highlight.
constexpr const char* HIGHLIGHT_BUTTONS[] = {"MapHud/Exit_Button", "MapHud/Settings_Button",
                                             "MapHud/Credits_Button", "Credits/Back_button",
                                             "Settings_screen/Back_button_settings"};

// Passes over a null node, so a lookup that found nothing can be handed in unchecked.
void set_shown(engine::Node2D* node, bool shown) {
  if (node) node->set_visible(shown);
}

}  // namespace

engine::Node2D* world_map::node2d(const std::string& path) const { return get<engine::Node2D>(path); }
engine::Camera2D* world_map::camera() const { return get<engine::Camera2D>("MapCamera"); }
engine::CanvasLayer* world_map::hud() const { return get<engine::CanvasLayer>("MapHud"); }
engine::Control* world_map::left_button() const {
  return get<engine::Control>(std::string(WORLDS_LIST) + "Left_Button");
}
engine::Control* world_map::right_button() const {
  return get<engine::Control>(std::string(WORLDS_LIST) + "Right_Button");
}

void world_map::ready() {
  tree()->set_view_size(layout::VIEW_SIZE);
  if (auto* cam = camera()) cam->make_current();
  apply_window_and_audio();
  apply_phone_look();
  // The flag is set at the end of the hand-over and on the way back from credits or settings, so
  // it tells a later entry from a first one.
  const bool later_entry = map_global().intro;
  set_camera_x(layout::OPENING_STATION);
  if (later_entry) {
    set_camera_x(layout::WORLD_STATIONS[0]);
    // No hand-over plays on this path, so the wipe is set open and the menu layer shown here
    // instead.
    play_wipe("RESET");
    if (auto* layer = hud()) layer->show();
  }
  tree()->input().set_mouse_visible(false);
  if (auto* intro = get<Intro>("Intro")) {
    intro->move_forward.connect(*this, [this] { start_camera_forward(); });
  }
  // portal_init() goes first because the set-up, the signal connections and the locks all walk the
  // list it builds. The counters and unlock_worlds() then need the totals from set_up_portals(),
  // and world_list_init() needs the access flags from unlock_worlds().
  portal_init();
  set_up_portals();
  show_counters();
  connect_signals();
  unlock_worlds();
  if (later_entry) {
    world_list_init();
    start(hover_at_entry());
  } else {
    // The opening is still to play: no portal answers until its hand-over has ended, so a
    // level cannot be entered before the opening counts as seen.
    portal_shutdown();
  }
}

void world_map::apply_window_and_audio() {
  engine::set_window_mode(map_global().fullscreen ? engine::WindowMode::Fullscreen : engine::WindowMode::Maximized);
  tree()->mixer().set_bus_volume("Music", static_cast<float>(map_global().music_volume));
  tree()->mixer().set_bus_volume("SFX", static_cast<float>(map_global().sfx_volume));
}

void world_map::apply_phone_look() {
  if (!map_global().Mobile_build) return;
  set_shown(node2d("MapHud/Exit_Button"), false);
  for (const char* button : HIGHLIGHT_BUTTONS) {
    // Only the tint becomes transparent. `white` can still be shown and hidden, which is what arms
    // the button, so a touch works without a visible highlight.
    if (auto* white = node2d(std::string(button) + "/white")) white->modulate = layout::HIGHLIGHT_HIDDEN_TINT;
  }
}

void world_map::portal_init() {
  portals.clear();
  for (int i = 0; i < layout::TOTAL_LEVELS; ++i) {
    // A portal's position in this list is later used as its level index, so the portals must be
    // added in level order.
    if (auto* portal = get<level_portal>(layout::portal_node_path(i))) portals.push_back(portal);
  }
}

void world_map::portal_shutdown() {
  for (level_portal* portal : portals) portal->locked = true;
}

void world_map::portal_restore_world() {
  // The hand-over keeps the portals locked until it has ended.
  if (handover_running_) return;
  for (level_portal* portal : portals) portal->locked = false;
}

void world_map::set_up_portals() {
  // set_up_portal() adds to both totals, so they have to start from zero here.
  carrots = 0;
  stars = 0;
  for (int i = 0; i < static_cast<int>(portals.size()); ++i) set_up_portal(i);
}

void world_map::set_up_portal(int index) {
  const nlohmann::json& levels = map_global().Levels;
  const int number = index + 1;
  // Records go by a level number that starts at 1, portals by an index that starts at 0. A level
  // without a record keeps its portal as built and adds to neither total.
  if (!has_record(levels, number)) return;
  const LevelRecord record = read_record(levels, number);
  level_portal* portal = portals[static_cast<std::size_t>(index)];
  auto* cloud = portal->get<engine::AnimatedSprite>("Cloud");
  auto* lock = portal->get<engine::Node2D>("Cloud/lock");
  auto* carrot = portal->get<engine::Node2D>("carrot");
  // A portal without one of these parts is also left as built, and is not counted even if its
  // record says complete.
  if (!cloud || !lock || !carrot) return;
  if (auto* label = portal->get<engine::Label>("Cloud/Label")) label->text = layout::portal_label(index);

  // A level whose scene is not in the game yet stays shut like a level without access.
  if (record.access && level_scene_exists(portal->level_scene)) {
    cloud->play("open");
    lock->hide();
    // The shape is switched on only in this branch; the closed branch does not touch it.
    if (auto* area = portal->get<engine::Area2D>("Area2D")) area->set_shape_enabled(true);
  } else {
    cloud->play("closed");
    lock->show();
  }
  carrot->set_visible(record.complete);
  if (record.complete) ++carrots;
  // This play() replaces the cloud chosen above, and gold comes before plain completion. A level
  // that is complete but has no access thus shows the "complete" cloud with its lock still
  // visible.
  if (record.gold_complete) {
    cloud->play("gold_complete");
    set_shown(portal->get<engine::Node2D>("Cloud/star"), true);
    ++stars;
  } else if (carrot->visible()) {
    cloud->play("complete");
  }
}

void world_map::show_counters() {
  const std::string tail = "/" + std::to_string(total_levels);
  if (auto* label = get<engine::Label>("MapHud/Carrot_counter/Label")) label->text = std::to_string(carrots) + tail;
  if (auto* label = get<engine::Label>("MapHud/Star_counter/Label")) label->text = std::to_string(stars) + tail;
}

void world_map::connect_signals() {
  if (auto* b = get<world_map_credits_button>("MapHud/Credits_Button"))
    b->menu_credits.connect(*this, [this] { open_credits(); });
  if (auto* b = get<world_map_credits_back_button>("Credits/Back_button"))
    b->menu_credits_back.connect(*this, [this] { close_credits(); });
  if (auto* b = get<world_map_settings_button>("MapHud/Settings_Button"))
    b->menu_settings.connect(*this, [this] { open_settings(); });
  if (auto* b = get<world_map_settings_back_button>("Settings_screen/Back_button_settings"))
    b->menu_settings_back.connect(*this, [this] { close_settings(); });
  if (auto* b = get<world_map_exit_button>("MapHud/Exit_Button")) b->menu_exit.connect(*this, [this] { exit_game(); });
  if (auto* b = get<world_map_right_button>(std::string(WORLDS_LIST) + "Right_Button"))
    b->swipe_world_right.connect(*this, [this] { next_world(); });
  if (auto* b = get<world_map_left_button>(std::string(WORLDS_LIST) + "Left_Button"))
    b->swipe_world_left.connect(*this, [this] { previous_world(); });
  // Only portals already in the list are connected; one added later would not reach open_level().
  for (level_portal* portal : portals) {
    portal->open_level.connect(*this, [this](const std::string& scene) { open_level(scene); });
  }
}

void world_map::unlock_worlds() {
  const std::string list = WORLDS_LIST;
  struct Unlock {
    bool* access;
    int threshold;
    const char* question;
    const char* icon;
  };
  const Unlock unlocks[] = {{&world_2_access, layout::WORLD_THRESHOLDS[0], "question", "beach"},
                            {&world_3_access, layout::WORLD_THRESHOLDS[1], "question2", "snowflake"},
                            {&world_4_access, layout::WORLD_THRESHOLDS[2], "question3", "moon"}};
  for (const Unlock& u : unlocks) {
    // Each threshold is tested against the carrots of all worlds together: 27 carrots open worlds
    // 2 and 3, while world 4 still waits for 39. The flags are only ever raised here.
    if (carrots < u.threshold) continue;
    *u.access = true;
    set_shown(node2d(list + u.question), false);
    set_shown(node2d(list + u.icon), true);
  }
}

// Answers for the world after `world`: 1 asks for world 2's flag. World 4 has no successor, so it
// falls to the default.
bool world_map::next_world_open(int world) const {
  switch (world) {
    case 1: return world_2_access;
    case 2: return world_3_access;
    case 3: return world_4_access;
    default: return false;
  }
}

// The right arrow as the world list shows it for `world`.
void world_map::set_right_arrow(int world) {
  engine::Control* right = right_button();
  auto* lock = node2d(std::string(WORLDS_LIST) + "right_lock");
  if (!right || !lock) return;
  // Nothing lies to the right of the last world, so the arrow and its lock both go.
  if (world >= 4) {
    right->hide();
    lock->hide();
    return;
  }
  right->show();
  const bool open = next_world_open(world);
  // An open arrow rests at plain white, which keeps it silent until the hover handler tints it.
  right->modulate = open ? layout::TINT_IDLE : layout::TINT_LOCKED;
  lock->set_visible(!open);
}

// Brings the camera and both arrows in line with the current world. A number outside 1 to 4 puts
// the camera at world 1's station.
void world_map::world_list_init() {
  const int world = map_global().current_world;
  set_camera_x(layout::world_station(world));
  if (engine::Control* left = left_button()) {
    left->set_visible(world > 1);
    left->modulate = layout::TINT_IDLE;
  }
  set_shown(node2d(std::string(WORLDS_LIST) + "left_lock"), false);
  set_right_arrow(world);
}

void world_map::next_world() {
  const int world = map_global().current_world;
  // A click on a locked arrow ends here, since such an arrow emits too.
  if (world >= 4 || !next_world_open(world)) return;
  engine::CanvasLayer* layer = hud();
  // The layer stays hidden while the camera and arrows change, and comes back once they match the
  // new world.
  if (layer) layer->hide();
  set_camera_x(layout::world_station(world + 1));
  map_global().current_world = world + 1;
  // A world reached by going right has one on its left, so the arrow is shown without a test.
  if (engine::Control* left = left_button()) {
    left->show();
    left->modulate = layout::TINT_IDLE;
  }
  set_shown(node2d(std::string(WORLDS_LIST) + "left_lock"), false);
  set_right_arrow(world + 1);
  if (layer) layer->show();
}

void world_map::previous_world() {
  const int world = map_global().current_world;
  if (world <= 1) return;
  engine::CanvasLayer* layer = hud();
  if (layer) layer->hide();
  set_camera_x(layout::world_station(world - 1));
  // Coming from world 2 the test is 1 > 1, so the arrow is hidden in world 1.
  map_global().current_world = world - 1;
  // The left arrow's tint was set back by its leave handler when the layer was hidden.
  if (engine::Control* left = left_button()) left->set_visible(world - 1 > 1);
  set_shown(node2d(std::string(WORLDS_LIST) + "left_lock"), false);
  // The right arrow now leads back to the world just left, so its access is not tested again.
  if (engine::Control* right = right_button()) {
    right->show();
    right->modulate = layout::TINT_IDLE;
  }
  set_shown(node2d(std::string(WORLDS_LIST) + "right_lock"), false);
  if (layer) layer->show();
}

void world_map::set_menus_shown(bool shown) {
  // Kept out of MENU_NODES because a phone build must not get the exit button back when the menus
  // return.
  set_shown(node2d("MapHud/Exit_Button"), shown && !map_global().Mobile_build);
  for (const char* path : MENU_NODES) set_shown(node2d(path), shown);
}

// The current world is left unchanged, which is how back_to_world() knows where to return.
void world_map::leave_for_view(float station) {
  portal_shutdown();
  set_menus_shown(false);
  set_camera_x(station);
}

void world_map::back_to_world() {
  portal_restore_world();
  set_menus_shown(true);
  set_camera_x(layout::world_station(map_global().current_world));
  // From here on the opening counts as seen: start_camera_forward() does nothing, and the next
  // ready() takes its later-entry path.
  map_global().intro = true;
}

void world_map::open_credits() {
  console_print("go to credits");
  leave_for_view(layout::CREDITS_STATION);
}

void world_map::close_credits() { back_to_world(); }

void world_map::open_settings() { leave_for_view(layout::SETTINGS_STATION); }

void world_map::close_settings() {
  // Settings are written when their screen is closed, in one go, whether or not a value was
  // changed.
  map_save_settings();
  back_to_world();
}

void world_map::open_level(const std::string& level_scene) {
  if (!player_active) return;
  console_print("go to level");
  // Dropped before the change is asked for, so a second portal signal in the meantime is ignored.
  // It is raised again only when the change fails.
  player_active = false;
  // A scene that cannot be built leaves the map running (the factory says why).
  if (!tree()->change_scene_to_file(level_scene)) player_active = true;
}

void world_map::exit_game() { tree()->quit(); }

void world_map::start_camera_forward() {
  // Refuses a second hand-over while one is running, and any once the opening counts as seen.
  if (handover_running_ || map_global().intro) return;
  start(camera_forward());
}

// Closes the wipe, moves the camera while the view is covered, and opens the wipe again. Each wait
// of 1.0 s outlasts the 0.8 s animation before it, so the jump is not seen.
engine::Task world_map::camera_forward() {
  // Set ahead of the first wait, so that a repeated signal is refused and portal_restore_world()
  // leaves the portals locked.
  handover_running_ = true;
  play_wipe("close");
  co_await engine::wait(1.0);
  // From the opening station this is -960 + 1280 = 320, exactly world 1's station.
  if (auto* cam = camera()) set_camera_x(cam->position.x + layout::STATION_STEP);
  play_wipe("open");
  co_await engine::wait(1.0);
  world_list_init();
  if (auto* layer = hud()) layer->show();
  // Set only after both halves of the wipe, so a hand-over that is cut short does not mark the
  // opening as seen.
  map_global().intro = true;
  // Must be cleared before the next call, which returns without unlocking anything while the flag
  // is set.
  handover_running_ = false;
  portal_restore_world();
  // For the player the map starts only now: a portal the pointer has rested on through the
  // opening takes focus without a move.
  hover_under_pointer();
}

engine::Task world_map::hover_at_entry() {
  // At the first update, when the scene is fully in place.
  co_await engine::next_frame();
  hover_under_pointer();
}

void world_map::hover_under_pointer() {
  if (engine::PointerTracker* pointer = tree()->pointer()) pointer->hover_under_pointer();
}

void world_map::set_camera_x(float x) {
  // Camera moves should go through this method, because setting the position alone would leave the
  // old view's nodes shown.
  if (auto* cam = camera()) cam->position = {x, layout::CAMERA_Y};
  // Only the view under the camera is drawn: the others' pictures load when first seen, and
  // a control left behind by the camera drops its highlight instead of staying armed.
  struct View {
    const char* node;
    float station;
  };
  static const View VIEWS[] = {{"Settings_screen", layout::SETTINGS_STATION}, {"Credits", layout::CREDITS_STATION},
                               {"Opening_view", layout::OPENING_STATION},     {"Intro", layout::OPENING_STATION},
                               {"World_1_view", layout::WORLD_STATIONS[0]},   {"Levels", layout::WORLD_STATIONS[0]},
                               {"World_2", layout::WORLD_STATIONS[1]},        {"World_3", layout::WORLD_STATIONS[2]},
                               {"World_4", layout::WORLD_STATIONS[3]}};
  // The comparison is exact, so `x` must be one of the station values or a sum that lands on one;
  // any other value hides every view. Nodes may share a station, as Opening_view and Intro do.
  for (const View& view : VIEWS) set_shown(node2d(view.node), view.station == x);
  // The view left behind gives its pictures back before the new one loads its own.
  tree()->drop_unshown_pictures();
}

void world_map::play_wipe(const char* animation) {
  // The path has to match the node names given in add_map_wipe(). Without a player the wipe is
  // skipped, and the hand-over still runs on its waits.
  if (auto* player = get<engine::AnimationPlayer>("MapCamera/White_Circle/AnimationPlayer")) player->play(animation);
}

void world_map::show_white(const char* button, bool shown) {
  // This does more than light the button up: a shown `white` is also what lets it answer a click.
  set_shown(node2d(std::string(button) + "/white"), shown);
}

// These handlers work in pairs: without the leave half, a button would stay armed after the
// pointer has gone.
void world_map::_on_exit_button_mouse_entered() { show_white("MapHud/Exit_Button", true); }
void world_map::_on_exit_button_mouse_exited() { show_white("MapHud/Exit_Button", false); }
void world_map::_on_settings_button_mouse_entered() { show_white("MapHud/Settings_Button", true); }
void world_map::_on_settings_button_mouse_exited() { show_white("MapHud/Settings_Button", false); }
void world_map::_on_credits_button_mouse_entered() { show_white("MapHud/Credits_Button", true); }
void world_map::_on_credits_button_mouse_exited() { show_white("MapHud/Credits_Button", false); }
void world_map::_on_back_button_mouse_entered() { show_white("Credits/Back_button", true); }
void world_map::_on_back_button_mouse_exited() { show_white("Credits/Back_button", false); }
void world_map::_on_back_button_settings_mouse_entered() { show_white("Settings_screen/Back_button_settings", true); }
void world_map::_on_back_button_settings_mouse_exited() { show_white("Settings_screen/Back_button_settings", false); }

void world_map::_on_right_button_mouse_entered() {
  auto* lock = node2d(std::string(WORLDS_LIST) + "right_lock");
  // The hover tint differs from plain white, so it arms the arrow as well as colouring it. While
  // the lock is visible the locked tint is kept.
  if (engine::Control* right = right_button(); right && lock && !lock->visible()) right->modulate = layout::TINT_HOVERED;
}
void world_map::_on_right_button_mouse_exited() {
  auto* lock = node2d(std::string(WORLDS_LIST) + "right_lock");
  // Returning to plain white disarms the arrow. The lock test keeps this from wiping out a locked
  // arrow's tint.
  if (engine::Control* right = right_button(); right && lock && !lock->visible()) right->modulate = layout::TINT_IDLE;
}
void world_map::_on_left_button_mouse_entered() {
  auto* lock = node2d(std::string(WORLDS_LIST) + "left_lock");
  // The same rule as on the right; world_list_init() and both world changes hide the left lock, so
  // this arrow then follows the pointer freely.
  if (engine::Control* left = left_button(); left && lock && !lock->visible()) left->modulate = layout::TINT_HOVERED;
}
void world_map::_on_left_button_mouse_exited() {
  auto* lock = node2d(std::string(WORLDS_LIST) + "left_lock");
  // Also runs when the menu layer is hidden under the pointer, which previous_world() relies on to
  // clear the hover tint.
  if (engine::Control* left = left_button(); left && lock && !lock->visible()) left->modulate = layout::TINT_IDLE;
}

}  // namespace burrow
