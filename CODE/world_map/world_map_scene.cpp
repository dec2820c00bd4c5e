#include "CODE/world_map/world_map_scene.h"

#include <filesystem>

#include "CODE/settings/settings_screen_scene.h"
#include "CODE/world_map/intro.h"
#include "CODE/world_map/level_portal.h"
#include "CODE/world_map/map_art.h"
#include "CODE/world_map/map_buttons.h"
#include "CODE/world_map/map_layout.h"
#include "CODE/world_map/map_nodes.h"
#include "CODE/world_map/world_map.h"
#include "engine/animated_sprite.h"
#include "engine/animation_player.h"
#include "engine/area.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/canvas_layer.h"
#include "engine/files.h"

namespace burrow {

namespace {

using engine::Color;
using engine::Vec2;
using map_nodes::Text;
namespace layout = map_layout;

constexpr const char* MAP_MUSIC = "assets/music/world_map.wav";
constexpr const char* PORTAL_SHEET = "assets/map/portal.json";
constexpr const char* RABBIT_SHEET = "assets/sprites/rabbit.json";
constexpr const char* HOLE_SHEET = "assets/sprites/hole.json";

const Vec2 PORTAL_SIZE{56, 44};
const Vec2 PORTAL_CENTRE{28, 22};

bool data_file_exists(const std::string& relative) {
  std::error_code error;
  return std::filesystem::exists(engine::data_path(relative), error);
}

float view_left(float station) { return station - layout::VIEW_W / 2; }

// --- backdrops ---

struct WorldLook {
  const char* background;  // a level backdrop of the world, cropped to the view
  const char* title;
  Color path;
};

constexpr WorldLook WORLD_LOOKS[] = {
    {"assets/tiles/background_grass.png", "World 1 · Meadow", {1.0f, 0.98f, 0.86f, 0.85f}},
    {"assets/tiles/background_beach.png", "World 2 · Beach", {1.0f, 0.95f, 0.78f, 0.85f}},
    {"assets/tiles/background_snow.png", "World 3 · Snow", {0.95f, 0.98f, 1.0f, 0.9f}},
    {"assets/tiles/background_moon.png", "World 4 · Moon", {0.85f, 0.85f, 1.0f, 0.8f}},
};

// A level backdrop (704 x 416) placed so the view shows its middle and its bottom edge.
void add_backdrop(engine::Node& view, const char* picture) {
  map_nodes::add_picture(view, "Backdrop", picture, {(layout::VIEW_W - 704) / 2, layout::VIEW_H - 416}, false);
}

engine::Node2D* add_view(world_map& map, const std::string& name, float station) {
  auto* view = map.add<engine::Node2D>(name);
  view->position = {view_left(station), 0};
  return view;
}

// --- portals ---

engine::SpriteFramesPtr portal_frames(bool& from_shapes) {
  from_shapes = !data_file_exists(PORTAL_SHEET);
  if (!from_shapes) {
    if (auto frames = engine::SpriteFrames::load(PORTAL_SHEET)) return frames;
    from_shapes = true;
  }
  auto frames = std::make_shared<engine::SpriteFrames>();
  for (const char* name : {"open", "closed", "complete", "gold_complete"}) {
    frames->animations[name] = engine::SpriteAnimation{{0}, 1.0, true};
  }
  return frames;
}

level_portal* add_portal(engine::Node& levels, int index, Vec2 centre) {
  const int place = layout::place_of_index(index);
  auto* portal = levels.add<level_portal>(place > 1 ? "Level_portal" + std::to_string(place) : "Level_portal");
  portal->position = centre - PORTAL_CENTRE;
  portal->size = PORTAL_SIZE;
  portal->level_scene = layout::level_scene_path(index);
  map_nodes::add_picture(*portal, "Rotator", "assets/ui/option_rotator.png", PORTAL_CENTRE)->hide();

  auto* cloud = portal->add<PortalCloud>("Cloud");
  cloud->position = PORTAL_CENTRE;
  bool from_shapes = true;
  cloud->set_sprite_frames(portal_frames(from_shapes));
  cloud->drawn_from_shapes = from_shapes;
  cloud->play("closed");
  map_nodes::add_label(*cloud, "Label", {0, 2}, Text{"", 12, map_nodes::INK});
  map_nodes::add_picture(*cloud, "lock", "assets/ui/lock.png", {17, -11})->hide();
  cloud->add<MapIcon>("star", MapIconKind::star, 7.0f)->position = {-17, -12};
  cloud->get<engine::Node2D>("star")->hide();

  auto* carrot = portal->add<MapIcon>("carrot", MapIconKind::carrot, 8.0f);
  carrot->position = PORTAL_CENTRE + Vec2{19, 10};
  carrot->hide();

  auto* area = portal->add<engine::Area2D>("Area2D");
  area->position = PORTAL_CENTRE;
  area->extents = {24, 16};
  area->set_shape_enabled(false);

  portal->mouse_entered.connect(*portal, [portal] { portal->_on_mouse_entered(); });
  portal->mouse_exited.connect(*portal, [portal] { portal->_on_mouse_exited(); });
  return portal;
}

void add_world(world_map& map, int world, int first_index) {
  const std::size_t w = static_cast<std::size_t>(world - 1);
  const float station = layout::WORLD_STATIONS[w];
  engine::Node2D* view = add_view(map, world == 1 ? "World_1_view" : "World_" + std::to_string(world), station);
  add_backdrop(*view, WORLD_LOOKS[w].background);
  map_nodes::add_label(*view, "World_title", {layout::VIEW_W / 2, 62},
                       Text{WORLD_LOOKS[w].title, 15, map_nodes::CREAM, 2});
  const int count = layout::WORLD_LEVELS[w];
  auto* path = view->add<MapPath>("Path");
  path->color = WORLD_LOOKS[w].path;
  for (int place = 1; place <= count; ++place) path->points.push_back(layout::portal_offset(place, count));

  // World 1's portals sit under the map's root as `Levels`; the others under `World_N`.
  engine::Node2D* levels = nullptr;
  if (world == 1) {
    levels = map.add<engine::Node2D>("Levels");
    levels->position = view->position;
  } else {
    levels = view->add<engine::Node2D>("Levels");
  }
  for (int place = 1; place <= count; ++place) add_portal(*levels, first_index + place - 1, layout::portal_offset(place, count));
}

// --- opening, credits, camera ---

engine::SpriteFramesPtr intro_frames() {
  auto frames = std::make_shared<engine::SpriteFrames>();
  if (auto rabbit = engine::SpriteFrames::load(RABBIT_SHEET)) *frames = *rabbit;
  frames->animations.clear();
  // A rabbit sits by its burrow, looks about and hops in; "backwards" brings it out again.
  std::vector<int> sit{72, 73, 72, 74};
  std::vector<int> in{75, 76, 77, 78, 79, 80, 81, 82, 84, 85, 62};
  std::vector<int> forward;
  for (int i = 0; i < 3; ++i)
    for (int f : sit) forward.insert(forward.end(), {f, f, f});
  forward.insert(forward.end(), in.begin(), in.end());
  std::vector<int> back(in.rbegin(), in.rend());
  back.insert(back.end(), {72, 72, 72, 73, 73, 73, 72, 72, 72});
  frames->animations["default"] = engine::SpriteAnimation{forward, 15.0, false};
  frames->animations["backwards"] = engine::SpriteAnimation{back, 15.0, false};
  return frames;
}

void add_opening(world_map& map) {
  engine::Node2D* view = add_view(map, "Opening_view", layout::OPENING_STATION);
  add_backdrop(*view, WORLD_LOOKS[0].background);
  auto* intro = map.add<Intro>("Intro");
  intro->position = view->position;
  auto* hole = intro->add<engine::AnimatedSprite>("Hole");
  hole->load_sprite_frames(HOLE_SHEET);
  hole->autoplay = "open";
  hole->position = {320, 262};
  hole->scale = {3, 3};
  auto* sprite = intro->add<engine::AnimatedSprite>("Intro_sprite");
  sprite->set_sprite_frames(intro_frames());
  sprite->position = {320, 262};
  sprite->scale = {3, 3};
  sprite->autoplay = "default";
  sprite->animation_finished.connect(*intro, [intro] { intro->_on_intro_sprite_animation_finished(); });
  auto* title = map_nodes::add_label(*intro, "Game_name", {320, 96}, Text{"Burrow", 64, map_nodes::CREAM, 4});
  title->hide();
}

void add_credits(world_map& map) {
  auto* credits = add_view(map, "Credits", layout::CREDITS_STATION);
  credits->add<MapSky>("Sky", Vec2{layout::VIEW_W, layout::VIEW_H}, Color{0.98f, 0.72f, 0.50f, 1},
                       Color{0.55f, 0.42f, 0.68f, 1});
  credits->add<MapPanel>("Panel", Vec2{440, 300})->position = {100, 30};
  map_nodes::add_label(*credits, "Title", {320, 70}, Text{"Burrow", 36, map_nodes::CREAM, 3});
  map_nodes::add_label(*credits, "Tagline", {320, 110}, Text{"a puzzle game of rabbits and their burrow", 12});
  const char* lines[][2] = {{"Game design and levels", "this project"},
                            {"Code and engine", "this project"},
                            {"Pixel art", "this project"},
                            {"Music and sound", "this project"}};
  float y = 146;
  for (const auto& line : lines) {
    map_nodes::add_label(*credits, std::string("Role_") + std::to_string(static_cast<int>(y)), {320, y},
                         Text{line[0], 11, Color{0.45f, 0.32f, 0.20f, 1}});
    map_nodes::add_label(*credits, std::string("Name_") + std::to_string(static_cast<int>(y)), {320, y + 15},
                         Text{line[1], 15});
    y += 38;
  }
  map_nodes::add_label(*credits, "Thanks", {320, 306}, Text{"Thank you for playing!", 13});
  auto* rabbit = credits->add<engine::AnimatedSprite>("Rabbit");
  rabbit->load_sprite_frames(RABBIT_SHEET);
  rabbit->autoplay = "idle_left";
  rabbit->position = {490, 300};
  rabbit->scale = {2, 2};
  map_nodes::add_picture_button<world_map_credits_back_button>(*credits, "Back_button", {116, 282}, {38, 38},
                                                              "assets/ui/button_back.png",
                                                              "assets/ui/button_back_white.png");
}

void add_camera(world_map& map) {
  auto* camera = map.add<engine::Camera2D>("MapCamera");
  camera->position = {layout::OPENING_STATION, layout::CAMERA_Y};
  camera->anchor_centre = true;
  camera->current = true;
  auto* wipe = camera->add<MapWipe>("White_Circle");
  wipe->view = {layout::VIEW_W, layout::VIEW_H};
  wipe->z_index = 100;
  auto* player = wipe->add<engine::AnimationPlayer>("AnimationPlayer");
  const auto scale_track = [](std::vector<engine::Keyframe> keys) {
    return engine::Track{".", engine::TrackProperty::Scale, false, std::move(keys)};
  };
  const auto key = [](double t, float s) { return engine::Keyframe{t, engine::TrackValue::of(Vec2{s, s})}; };
  player->add_animation({"RESET", 0.01, false, {scale_track({key(0, 1)})}});
  // Both halves take 0.8 s, inside the second the hand-over gives each.
  player->add_animation({"close", 0.8, false, {scale_track({key(0, 1), key(0.8, 0)})}});
  player->add_animation({"open", 0.8, false, {scale_track({key(0, 0), key(0.8, 1)})}});
}

// --- the menu layer ---

void add_counter(engine::Node& hud, const std::string& name, Vec2 at, MapIconKind icon) {
  auto* counter = hud.add<engine::Node2D>(name);
  counter->position = at;
  auto* plate = counter->add<MapPanel>("Plate", Vec2{84, 30});
  plate->face = Color{0.98f, 0.93f, 0.80f, 1};
  counter->add<MapIcon>("Icon", icon, 8.0f)->position = {20, 15};
  map_nodes::add_label(*counter, "Label", {56, 15}, Text{"0/50", 13});
}

void add_worlds_list(world_map& map, engine::Node& hud) {
  auto* list = hud.add<engine::Node2D>("Worlds_List");
  const float y = 334;
  auto* left = map_nodes::add_picture_button<world_map_left_button>(*list, "Left_Button", {200, y - 21}, {34, 42},
                                                                   "assets/ui/arrow_left.png", "");
  auto* right = map_nodes::add_picture_button<world_map_right_button>(*list, "Right_Button", {406, y - 21},
                                                                     {34, 42}, "assets/ui/arrow_right.png", "");
  // Arrows have no `white`: their tint is their highlight.
  left->remove_child(left->child("white"));
  right->remove_child(right->child("white"));
  map_nodes::add_picture(*list, "left_lock", "assets/ui/lock.png", {217, y + 14})->hide();
  map_nodes::add_picture(*list, "right_lock", "assets/ui/lock.png", {423, y + 14})->hide();
  list->add<MapIcon>("grass", MapIconKind::grass)->position = {266, y};
  const std::pair<MapIconKind, const char*> worlds[] = {
      {MapIconKind::beach, "beach"}, {MapIconKind::snowflake, "snowflake"}, {MapIconKind::moon, "moon"}};
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{302.0f + 36.0f * static_cast<float>(i), y};
    const std::string question = i == 0 ? "question" : "question" + std::to_string(i + 1);
    auto* q = list->add<MapIcon>(question, MapIconKind::question);
    q->position = at;
    map_nodes::add_label(*q, "Mark", {0, 0}, Text{"?", 15, map_nodes::CREAM, 1});
    auto* icon = list->add<MapIcon>(worlds[i].second, worlds[i].first);
    icon->position = at;
    icon->hide();
  }
  left->mouse_entered.connect(map, [m = &map] { m->_on_left_button_mouse_entered(); });
  left->mouse_exited.connect(map, [m = &map] { m->_on_left_button_mouse_exited(); });
  right->mouse_entered.connect(map, [m = &map] { m->_on_right_button_mouse_entered(); });
  right->mouse_exited.connect(map, [m = &map] { m->_on_right_button_mouse_exited(); });
}

void add_hud(world_map& map) {
  auto* hud = map.add<engine::CanvasLayer>("MapHud");
  hud->layer = 5;
  hud->hide();
  add_counter(*hud, "Carrot_counter", {8, 8}, MapIconKind::carrot);
  add_counter(*hud, "Star_counter", {98, 8}, MapIconKind::star);
  const auto button = [&](auto* tag, const char* name, float x, const char* picture) {
    using Button = std::remove_pointer_t<decltype(tag)>;
    return map_nodes::add_picture_button<Button>(*hud, name, {x, 6}, {38, 38},
                                                std::string("assets/ui/button_") + picture + ".png",
                                                std::string("assets/ui/button_") + picture + "_white.png");
  };
  auto* credits = button(static_cast<world_map_credits_button*>(nullptr), "Credits_Button", 508, "credits");
  auto* settings = button(static_cast<world_map_settings_button*>(nullptr), "Settings_Button", 552, "settings");
  auto* exit = button(static_cast<world_map_exit_button*>(nullptr), "Exit_Button", 596, "exit");
  credits->mouse_entered.connect(map, [m = &map] { m->_on_credits_button_mouse_entered(); });
  credits->mouse_exited.connect(map, [m = &map] { m->_on_credits_button_mouse_exited(); });
  settings->mouse_entered.connect(map, [m = &map] { m->_on_settings_button_mouse_entered(); });
  settings->mouse_exited.connect(map, [m = &map] { m->_on_settings_button_mouse_exited(); });
  exit->mouse_entered.connect(map, [m = &map] { m->_on_exit_button_mouse_entered(); });
  exit->mouse_exited.connect(map, [m = &map] { m->_on_exit_button_mouse_exited(); });
  add_worlds_list(map, *hud);
}

void add_settings(world_map& map) {
  auto* screen = static_cast<settings_screen*>(map.add_child(build_settings_screen()));
  screen->position = {view_left(layout::SETTINGS_STATION), 0};
  auto* back = screen->get<engine::Control>("Back_button_settings");
  back->mouse_entered.connect(map, [m = &map] { m->_on_back_button_settings_mouse_entered(); });
  back->mouse_exited.connect(map, [m = &map] { m->_on_back_button_settings_mouse_exited(); });
}

void add_music(world_map& map) {
  static engine::SoundPtr loop;  // loaded once per run: the map is entered again and again
  if (!loop && data_file_exists(MAP_MUSIC)) loop = engine::load_sound(engine::data_path(MAP_MUSIC));
  auto* music = map.add<engine::AudioStreamPlayer>("Music");
  music->stream = loop;
  music->bus = "Music";
  music->loop = true;
  music->autoplay = loop != nullptr;
}

}  // namespace

std::unique_ptr<engine::Node> build_world_map_scene() {
  auto scene = std::make_unique<world_map>("world_map");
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
  if (auto* back = map.get<engine::Control>("Credits/Back_button")) {
    back->mouse_entered.connect(map, [m = &map] { m->_on_back_button_mouse_entered(); });
    back->mouse_exited.connect(map, [m = &map] { m->_on_back_button_mouse_exited(); });
  }
  return scene;
}

}  // namespace burrow
