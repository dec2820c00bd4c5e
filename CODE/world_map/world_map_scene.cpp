/*
 * Builds the whole map in its starting state. A world_map root is made on the heap, then one
 * helper after another hangs the settings, credits, opening, worlds, camera, menu layer and music
 * on it, with most positions read from map_layout. Views are placed along x by their station, and
 * the camera begins at the opening one. Pictures that depend on progress, such as locks, stars and
 * opened world badges, are created hidden at their final place, so showing them later needs no
 * layout work. Node names matter: the back buttons are found again by name to be wired.
 */
#include "CODE/world_map/world_map_scene.h"

#include "CODE/settings/settings_screen_scene.h"
#include "CODE/world_map/intro.h"
#include "CODE/world_map/level_portal.h"
#include "CODE/world_map/map_buttons.h"
#include "CODE/world_map/map_layout.h"
#include "CODE/world_map/map_nodes.h"
#include "CODE/world_map/map_wipe.h"
#include "CODE/world_map/world_map.h"
#include "engine/animated_sprite.h"
#include "engine/area.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/canvas_layer.h"

namespace burrow {

namespace {

using engine::Color;
using engine::Vec2;
using map_nodes::Text;
namespace layout = map_layout;

constexpr const char* MAP_MUSIC = "assets/music/world_map.wav";
constexpr const char* ART = "assets/map/";

// Also the size of the portal control itself. Positions are top-left corners while the layout
// gives centres, so half the size is subtracted when placing: a centre at {100, 100} puts the
// portal at {58, 70}.
const Vec2 PORTAL_HIT{84, 60};  // the pointer area around a portal's centre
const Vec2 BUTTON_SIZE{38, 38};
const Vec2 ARROW_SIZE{34, 42};

std::string art(const std::string& file) { return ART + file; }

// A station is the x the camera's centre stands on, while a node's position is its left edge;
// view_left turns one into the other. Children of the view can then use plain screen coordinates,
// with {0, 0} at the view's top left corner.
engine::Node2D* add_view(world_map& map, const std::string& name, float station) {
  auto* view = map.add<engine::Node2D>(name);
  view->position = {layout::view_left(station), 0};
  return view;
}

// --- portals ---

level_portal* add_portal(engine::Node& levels, int index, Vec2 centre) {
  // `index` counts through all worlds and picks the level scene, while `place` only serves the
  // node name. Place 1 gets the bare name "Level_portal", place 2 "Level_portal2" and so on.
  const layout::MapSpots& s = layout::spots();
  const int place = layout::place_of_index(index);
  auto* portal = levels.add<level_portal>(place > 1 ? "Level_portal" + std::to_string(place) : "Level_portal");
  portal->position = centre - PORTAL_HIT * 0.5f;
  portal->size = PORTAL_HIT;
  portal->level_scene = layout::level_scene_path(index);
  // Children are placed from the control's top left corner, so its centre is {42, 30} in their
  // coordinates.
  const Vec2 middle = PORTAL_HIT * 0.5f;
  map_nodes::add_picture(*portal, "Rotator", art("portal_rotator.png"), middle)->hide();

  auto* cloud = portal->add<engine::AnimatedSprite>("Cloud");
  cloud->position = middle;
  // The sheet has to be loaded before play(): without frames play() only reports an unknown
  // animation and returns, and setting frames afterwards would stop whatever was playing.
  cloud->load_sprite_frames(art("portal.json"));
  cloud->play("closed");
  // The label, lock and star are children of the cloud, so their spots are offsets from the
  // portal's centre. The carrot hangs on the portal itself and needs `middle` added to reach the
  // same origin.
  map_nodes::add_label(*cloud, "Label", s.label, Text{"", 20, map_nodes::INK, 0});
  map_nodes::add_picture(*cloud, "lock", art("portal_lock.png"), s.lock)->hide();
  map_nodes::add_picture(*cloud, "star", art("portal_star.png"), s.star)->hide();
  map_nodes::add_picture(*portal, "carrot", art("portal_carrot.png"), middle + s.carrot)->hide();

  // Half of PORTAL_HIT on each side of the middle covers the same 84 by 60 rectangle as the
  // control. The shape starts disabled and has to be switched on before the area can take part in
  // anything.
  auto* area = portal->add<engine::Area2D>("Area2D");
  area->position = middle;
  area->extents = PORTAL_HIT * 0.5f;
  area->set_shape_enabled(false);

  portal->mouse_entered.connect(*portal, [portal] { portal->_on_mouse_entered(); });
  portal->mouse_exited.connect(*portal, [portal] { portal->_on_mouse_exited(); });
  return portal;
}

// Indexed by world number minus one, so the order here must follow the order of the worlds.
constexpr const char* WORLD_TITLES[] = {"World 1 · Meadow", "World 2 · Beach", "World 3 · Snowfield",
                                        "World 4 · Moon"};

// `world` runs from 1 to 4 and `first_index` is the running number of the world's first level. One
// portal is made for each spot in the layout, so the number of spots must agree with the
// WORLD_LEVELS entry that the caller adds up; otherwise level indices would overlap or leave gaps
// between worlds.
void add_world(world_map& map, int world, int first_index) {
  const std::size_t w = static_cast<std::size_t>(world - 1);
  engine::Node2D* view =
      add_view(map, world == 1 ? "World_1_view" : "World_" + std::to_string(world), layout::WORLD_STATIONS[w]);
  map_nodes::add_picture(*view, "Background", art("background_world_" + std::to_string(world) + ".png"), {0, 0},
                         false);
  map_nodes::add_label(*view, "World_title", {layout::VIEW_W / 2, 40}, Text{WORLD_TITLES[w], 22, map_nodes::CREAM, 3});

  // World 1's portals sit under the map's root as `Levels`; the others under `World_N`.
  engine::Node2D* levels = nullptr;
  if (world == 1) {
    levels = map.add<engine::Node2D>("Levels");
    // Under the root, `Levels` inherits nothing from the view and must repeat its position. In the
    // other worlds it is a child of the view and stays at {0, 0}, so portal spots mean the same in
    // both cases.
    levels->position = view->position;
  } else {
    levels = view->add<engine::Node2D>("Levels");
  }
  const std::vector<Vec2>& spots = layout::spots().portals[w];
  for (std::size_t place = 0; place < spots.size(); ++place) {
    add_portal(*levels, first_index + static_cast<int>(place), spots[place]);
  }
}

// --- opening, credits, camera ---

void add_opening(world_map& map) {
  engine::Node2D* view = add_view(map, "Opening_view", layout::OPENING_STATION);
  // The horizon's own colour behind the picture, so no gap between its hills shows through.
  auto* sky = view->add<engine::ColorRect>("Horizon");
  sky->size = {layout::VIEW_W, layout::VIEW_H};
  sky->color = Color{0.97f, 0.80f, 0.66f, 1};
  map_nodes::add_picture(*view, "Background", art("opening_background.png"), {0, 0}, false);
  auto* intro = map.add<Intro>("Intro");
  // The intro is a sibling of the view, not its child, so it takes the same position to let the
  // sprite and the game name use view coordinates.
  intro->position = view->position;
  auto* sprite = intro->add<engine::AnimatedSprite>("Intro_sprite");
  sprite->load_sprite_frames(art("intro.json"));
  sprite->position = {640, 610};
  // The tree is still being built here, so the start is left to autoplay, which acts in the
  // sprite's ready(). The handler below runs only if "default" is a non-looping animation, since a
  // looping one never emits animation_finished.
  sprite->autoplay = "default";
  sprite->animation_finished.connect(*intro, [intro] { intro->_on_intro_sprite_animation_finished(); });
  map_nodes::add_picture(*intro, "Game_name", art("game_name.png"), {640, 180})->hide();
}

void add_credits(world_map& map) {
  const layout::MapSpots& s = layout::spots();
  auto* credits = add_view(map, "Credits", layout::CREDITS_STATION);
  map_nodes::add_picture(*credits, "Background", art("credits_background.png"), {0, 0}, false);
  // credits_text holds left, top and width in its first three entries; x is the column's middle.
  // With the top at 100 the title lands at y 130, the first role at 240, each further role 66
  // lower, and the thanks at 514.
  const float x = s.credits_text[0] + s.credits_text[2] / 2;
  float y = s.credits_text[1] + 30;
  const Color soft{0.50f, 0.34f, 0.20f, 1};
  map_nodes::add_label(*credits, "Title", {x, y}, Text{"Burrow", 48, Color{0.98f, 0.60f, 0.18f, 1}, 3});
  map_nodes::add_label(*credits, "Tagline", {x, y + 50}, Text{"a puzzle game of rabbits and their burrow", 18, soft});
  const char* roles[] = {"Game design and levels", "Code and engine", "Pixel art", "Music and sound"};
  y += 110;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    map_nodes::add_label(*credits, "Role_" + n, {x, y}, Text{roles[i], 16, soft});
    map_nodes::add_label(*credits, "Maker_" + n, {x, y + 24}, Text{"this project", 22});
    y += 66;
  }
  map_nodes::add_label(*credits, "Thanks", {x, y + 10}, Text{"Thank you for playing!", 18, soft});
  map_nodes::add_picture_button<world_map_credits_back_button>(*credits, "Back_button", s.credits_back - BUTTON_SIZE * 0.5f,
                                                              BUTTON_SIZE, "assets/ui/button_back.png",
                                                              "assets/ui/button_back_white.png");
}

void add_camera(world_map& map) {
  auto* camera = map.add<engine::Camera2D>("MapCamera");
  camera->position = {layout::OPENING_STATION, layout::CAMERA_Y};
  // The position then means the middle of the picture, which is why a station can be used as x
  // directly.
  camera->anchor_centre = true;
  camera->current = true;
  // As a child of the camera the wipe moves along with it and covers the view at any station.
  add_map_wipe(*camera, {layout::VIEW_W, layout::VIEW_H});
}

// --- the menu layer ---

void add_counter(engine::Node& hud, const std::string& name, Vec2 top_left, const std::string& panel) {
  auto* counter = hud.add<engine::Node2D>(name);
  counter->position = top_left;
  map_nodes::add_picture(*counter, "Panel", art(panel), {0, 0}, false);
  // The panel's cream field runs from x 36 to 118 and y 6 to 30.
  map_nodes::add_label(*counter, "Label", {77, 19}, Text{"0/50", 18});
}

void add_worlds_list(world_map& map, engine::Node& hud) {
  const layout::MapSpots& s = layout::spots();
  auto* list = hud.add<engine::Node2D>("Worlds_List");
  // The four world badges stand in a row on the list's middle, the arrows on either side.
  constexpr float BADGE_STEP = 50.0f;
  const Vec2 middle = s.world_icon;
  // The outer badges sit 75 from the middle, and the arrows at least 122 from it (2 * 50 + 22). A
  // layout spot further out is kept; one closer in is pushed outwards so that arrows and badges do
  // not overlap.
  const Vec2 left_at{std::min(s.left_arrow.x, middle.x - 2 * BADGE_STEP - 22), s.left_arrow.y};
  const Vec2 right_at{std::max(s.right_arrow.x, middle.x + 2 * BADGE_STEP + 22), s.right_arrow.y};
  auto* left = list->add<world_map_left_button>("Left_Button");
  left->position = left_at - ARROW_SIZE * 0.5f;
  left->size = ARROW_SIZE;
  map_nodes::add_picture(*left, "face", "assets/ui/arrow_left.png", {0, 0}, false);
  auto* right = list->add<world_map_right_button>("Right_Button");
  right->position = right_at - ARROW_SIZE * 0.5f;
  right->size = ARROW_SIZE;
  map_nodes::add_picture(*right, "face", "assets/ui/arrow_right.png", {0, 0}, false);
  map_nodes::add_picture(*list, "left_lock", "assets/ui/lock.png", left_at + Vec2{0, 6})->hide();
  map_nodes::add_picture(*list, "right_lock", "assets/ui/lock.png", right_at + Vec2{0, 6})->hide();

  // World 1 has no question mark and no hidden state: its badge is shown from the start.
  map_nodes::add_picture(*list, "grass", art("world_grass.png"), middle + Vec2{-1.5f * BADGE_STEP, 0});
  const char* opened[] = {"world_beach.png", "world_snowflake.png", "world_moon.png"};
  const char* names[] = {"beach", "snowflake", "moon"};
  for (int i = 0; i < 3; ++i) {
    // Gives x offsets of -25, 25 and 75 for worlds 2, 3 and 4, continuing the row from the grass
    // at -75. Question mark and opened badge share one point, so unlocking means hiding one and
    // showing the other.
    const Vec2 at = middle + Vec2{(static_cast<float>(i) - 0.5f) * BADGE_STEP, 0};
    map_nodes::add_picture(*list, i == 0 ? "question" : "question" + std::to_string(i + 1), art("world_question.png"), at);
    map_nodes::add_picture(*list, names[i], art(opened[i]), at)->hide();
  }
  left->mouse_entered.connect(map, [m = &map] { m->_on_left_button_mouse_entered(); });
  left->mouse_exited.connect(map, [m = &map] { m->_on_left_button_mouse_exited(); });
  right->mouse_entered.connect(map, [m = &map] { m->_on_right_button_mouse_entered(); });
  right->mouse_exited.connect(map, [m = &map] { m->_on_right_button_mouse_exited(); });
}

// The class decides what the button does, `picture` only how it looks: "exit" gives
// button_exit.png and button_exit_white.png. `centre` is the button's middle, as in the layout.
template <class Button>
Button* add_menu_button(engine::Node& hud, const char* name, Vec2 centre, const std::string& picture) {
  return map_nodes::add_picture_button<Button>(hud, name, centre - BUTTON_SIZE * 0.5f, BUTTON_SIZE,
                                               "assets/ui/button_" + picture + ".png",
                                               "assets/ui/button_" + picture + "_white.png");
}

void add_hud(world_map& map) {
  const layout::MapSpots& s = layout::spots();
  auto* hud = map.add<engine::CanvasLayer>("MapHud");
  hud->layer = 5;
  // Hidden at first because the map starts on the opening view.
  hud->hide();
  add_counter(*hud, "Carrot_counter", s.carrot_counter, "carrot_counter.png");
  add_counter(*hud, "Star_counter", s.star_counter, "star_counter.png");
  auto* settings = add_menu_button<world_map_settings_button>(*hud, "Settings_Button", s.settings_button, "settings");
  auto* credits = add_menu_button<world_map_credits_button>(*hud, "Credits_Button", s.credits_button, "credits");
  auto* exit = add_menu_button<world_map_exit_button>(*hud, "Exit_Button", s.exit_button, "exit");
  credits->mouse_entered.connect(map, [m = &map] { m->_on_credits_button_mouse_entered(); });
  credits->mouse_exited.connect(map, [m = &map] { m->_on_credits_button_mouse_exited(); });
  settings->mouse_entered.connect(map, [m = &map] { m->_on_settings_button_mouse_entered(); });
  settings->mouse_exited.connect(map, [m = &map] { m->_on_settings_button_mouse_exited(); });
  exit->mouse_entered.connect(map, [m = &map] { m->_on_exit_button_mouse_entered(); });
  exit->mouse_exited.connect(map, [m = &map] { m->_on_exit_button_mouse_exited(); });
  add_worlds_list(map, *hud);
}

void add_settings(world_map& map) {
  // The map takes ownership of the screen, and the returned pointer is only borrowed. The cast is
  // unchecked, so build_settings_screen() must keep returning a settings_screen as its root.
  auto* screen = static_cast<settings_screen*>(map.add_child(build_settings_screen()));
  screen->position = {layout::view_left(layout::SETTINGS_STATION), 0};
  auto* back = screen->get<engine::Control>("Back_button_settings");
  back->mouse_entered.connect(map, [m = &map] { m->_on_back_button_settings_mouse_entered(); });
  back->mouse_exited.connect(map, [m = &map] { m->_on_back_button_settings_mouse_exited(); });
}

void add_music(world_map& map) {
  // Streamed from its file while it plays.
  engine::add_music_loop(map, MAP_MUSIC);
}

}  // namespace

std::unique_ptr<engine::Node> build_world_map_scene() {
  auto scene = std::make_unique<world_map>("world_map");
  // The hover lambdas capture this object's address. Returning the unique_ptr moves only the
  // pointer, so the captured addresses stay valid.
  world_map& map = *scene;
  add_settings(map);
  add_credits(map);
  add_opening(map);
  int first = 0;
  for (int world = 1; world <= 4; ++world) {
    add_world(map, world, first);
    first += layout::WORLD_LEVELS[static_cast<std::size_t>(world - 1)];
  }
  add_camera(map);
  add_hud(map);
  add_music(map);
  // Needs add_credits() to have run, and the path must match the names given there.
  if (auto* back = map.get<engine::Control>("Credits/Back_button")) {
    back->mouse_entered.connect(map, [m = &map] { m->_on_back_button_mouse_entered(); });
    back->mouse_exited.connect(map, [m = &map] { m->_on_back_button_mouse_exited(); });
  }
  return scene;
}

}  // namespace burrow
