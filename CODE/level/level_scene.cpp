#include "CODE/level/level_scene.h"

#include <cmath>
#include <filesystem>

#include "CODE/core/console.h"
#include "CODE/level/board_tiles.h"
#include "CODE/level/crab_nodes.h"
#include "CODE/level/level_variants.h"
#include "CODE/pieces/cloud.h"
#include "CODE/pieces/crab.h"
#include "CODE/pieces/lily.h"
#include "CODE/pieces/piece_sounds.h"
#include "CODE/pieces/piece_sprite.h"
#include "CODE/pieces/rabbit.h"
#include "CODE/pieces/rabbit_snow.h"
#include "CODE/pieces/squirell.h"
#include "CODE/pieces/wood_log.h"
#include "CODE/rules/level_loader.h"
#include "CODE/rules/variant.h"
#include "engine/files.h"
#include "engine/renderer.h"
#include "engine/sprite.h"

namespace burrow {

namespace {

using engine::Vec2;

std::string level_file(const std::string& path) {
  std::string file = path;
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  return engine::data_path(file);
}

bool is_level_path(const std::string& path) { return path.rfind("SCENES/level_", 0) == 0; }

Vec2 centre(const engine::TileMap& map, rules::Cell c) { return map.position + map.map_to_local({c.x, c.y}); }

// Snow drifting slowly across the snow world's sky, over its background and under the board.
constexpr double SNOWFALL_SPEED = 12.0;
constexpr const char* SNOWFALL_TEXTURE = "assets/sprites/snowfall_layer.png";

void add_snowfall(LevelController& root) {
  auto* snowfall = static_cast<pieces::cloud*>(root.add_child(pieces::make_cloud("Snowfall", SNOWFALL_SPEED, SNOWFALL_TEXTURE)));
  snowfall->z_index = -9;
}

engine::TileMap* add_tiles(LevelController& root, const rules::LevelData& level) {
  const std::string style = world_style(world_of(level));
  auto* background = root.add<engine::Sprite>("Background");
  background->texture = "assets/tiles/background_" + style + ".png";
  background->centered = false;
  background->z_index = -10;
  if (style == "snow") add_snowfall(root);
  auto* tiles = root.add<engine::Node2D>("Tiles");
  // Ponds between the ground, under the banks: in the world's own water where it has
  // some, else the beach's. The pads' lanes are water only in a world with water.
  auto* water = tiles->add<engine::TileMap>("Water");
  engine::TileSetPtr own = engine::TileSet::load(engine::data_path("assets/tiles/" + style + ".json"));
  const bool own_water = own && !own->tiles_named("water_frame_0").empty();
  water->tile_set =
      with_water_animation(own_water ? own : engine::TileSet::load(engine::data_path("assets/tiles/beach.json")));
  water->z_index = -6;
  build_pond_tiles(*water, level, own_water);
  auto* grass = tiles->add<engine::TileMap>("Grass");
  grass->tile_set = engine::TileSet::load(engine::data_path("assets/tiles/" + style + ".json"));
  grass->z_index = -5;
  build_board_tiles(*grass, level);
  return grass;
}

void add_hole(LevelController& root, LevelNodes& nodes, const rules::LevelData& level) {
  const std::string style = world_style(world_of(level));
  auto* hole = root.add<engine::AnimatedSprite>("Hole");
  pieces::load_sheet(*hole, style == "grass" ? "hole" : "hole_" + style);
  hole->position = centre(*nodes.grass, level.HOLE);
  hole->z_index = 0;
  hole->play("open");
  auto* particles = hole->add<engine::Particles>("Score_Particles");
  particles->emitting = false;
  particles->one_shot = true;
  particles->amount = 28;
  particles->lifetime = 1.2;
  particles->velocity_min = {-70, -150};
  particles->velocity_max = {70, -60};
  particles->gravity = {0, 160};
  particles->size = 3.0f;
  particles->color = engine::Color{1.0f, 0.85f, 0.30f, 1};
  particles->color_end = engine::Color{1.0f, 0.55f, 0.20f, 0};
  particles->z_index = 8;
  nodes.hole = hole;
  nodes.score_particles = particles;
}

void add_objects(LevelController& root, const LevelNodes& nodes, const rules::LevelData& level) {
  const std::string style = world_style(world_of(level));
  for (std::size_t i = 0; i < level.objects.size(); ++i) {
    auto* object = root.add<engine::AnimatedSprite>(rules::group_name("Object", static_cast<int>(i)));
    pieces::load_sheet(*object, "obstacles_" + style);
    object->position = centre(*nodes.grass, level.objects[i]);
    object->z_index = pieces::Z_STANDING;
    const std::string look = i < level.object_looks.size() ? level.object_looks[i] : "";
    const bool known = object->sprite_frames() && object->sprite_frames()->has_animation(look);
    object->play(known ? look : "stone");
  }
}

// A flat disc about the node's position, in rows of whole pixels like the art.
class Disc : public engine::Node2D {
 public:
  Disc(std::string name, int radius, engine::Color color)
      : engine::Node2D(std::move(name)), radius_(radius), color_(color) {}
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override {
    const float r = static_cast<float>(radius_);
    for (int row = -radius_; row < radius_; ++row) {
      const float mid = static_cast<float>(row) + 0.5f;
      const float half = std::round(std::sqrt(r * r - mid * mid));
      renderer.fill_rect(engine::Rect2{{-half, static_cast<float>(row)}, {2 * half, 1}}, at, color_ * tint);
    }
  }

 private:
  int radius_;
  engine::Color color_;
};

// Under the arrow and under the pads: a dark backing, so the white arrow reads on pale
// water, ground and sky alike.
constexpr int ROTATOR_DISC_RADIUS = 11;
constexpr engine::Color ROTATOR_DISC_COLOR{0.17f, 0.12f, 0.27f, 0.36f};

// Rotators have no node the controller drives; the board shows them. The arrow draws at
// the carriers' level, after the pads (their group stands first in the board's row order),
// so over a pad resting on it, and under the logs and the standing pieces.
void add_rotators(LevelController& root, const LevelNodes& nodes, const rules::LevelData& level) {
  const std::string sheet = world_of(level) == 4 ? "rotator_moon" : "rotator";
  for (std::size_t i = 0; i < level.rotators.size(); ++i) {
    auto* rotator = root.add<engine::AnimatedSprite>(rules::group_name("Rotator", static_cast<int>(i)));
    pieces::load_sheet(*rotator, sheet);
    rotator->position = centre(*nodes.grass, level.rotators[i].cell);
    rotator->z_index = pieces::Z_CARRIER;
    rotator->play(std::string(rules::direction_name(level.rotators[i].direction)));
    auto* disc = rotator->add<Disc>("Backing", ROTATOR_DISC_RADIUS, ROTATOR_DISC_COLOR);
    disc->z_index = -1 - pieces::Z_CARRIER;
  }
}

pieces::WoodAxis piece_axis(rules::WoodAxis axis) {
  return axis == rules::WoodAxis::vertical ? pieces::WoodAxis::vertical : pieces::WoodAxis::horizontal;
}

// Crabs stand among the pieces; a trio's side crabs stand under `Node_Crabs`, at the
// level's origin, left and right of the middle crab `Crab_1`. A trio marks its lane once,
// at its leading end.
void add_crabs(LevelController& root, LevelNodes& nodes, const rules::LevelData& level) {
  const engine::TileMap& map = *nodes.grass;
  auto word = [](rules::Direction d) { return std::string(rules::direction_name(d)); };
  auto facing_of = [&](std::size_t i) {
    return i < level.crab_facings.size() ? level.crab_facings[i] : rules::Direction::down;
  };
  for (std::size_t i = 0; i < level.crabs.size(); ++i) {
    const rules::CrabEntry& c = level.crabs[i];
    auto crab = pieces::make_crab(rules::group_name("Crab", static_cast<int>(i)), centre(map, c.cell),
                                  word(facing_of(i)), word(c.lane));
    crab->lane_mark = crab_node_marks_lane(CrabNode::middle, level.crab_trio && i == 0, c.lane);
    nodes.of(rules::PieceKind::crab).push_back(static_cast<engine::Node2D*>(root.add_child(std::move(crab))));
  }
  if (!level.crab_trio || level.crabs.empty()) return;
  auto* sides = root.add<engine::Node2D>("Node_Crabs");
  sides->y_sort_enabled = true;
  const rules::CrabEntry& middle = level.crabs.front();
  const struct {
    const char* name;
    rules::Direction side;
    CrabNode node;
  } side_crabs[] = {{"Crab2", rules::Direction::left, CrabNode::left_side},
                    {"Crab3", rules::Direction::right, CrabNode::right_side}};
  for (std::size_t k = 0; k < 2; ++k) {
    auto crab = pieces::make_crab(side_crabs[k].name, centre(map, rules::step(middle.cell, side_crabs[k].side)),
                                  word(facing_of(0)), word(middle.lane));
    crab->lane_mark = crab_node_marks_lane(side_crabs[k].node, true, middle.lane);
    nodes.crab_sides[k] = static_cast<engine::Node2D*>(sides->add_child(std::move(crab)));
  }
}

void add_pieces(LevelController& root, LevelNodes& nodes, const rules::LevelData& level) {
  const bool moon = world_of(level) == 4;
  const engine::TileMap& map = *nodes.grass;
  // Carriers draw under what they carry by their z. Pads sit one level down (all at the
  // root's origin in its row order, so under the rotators), and their shared sound is found
  // on the level root, two levels above each pad.
  for (std::size_t i = 0; i < level.woods.size(); ++i) {
    const rules::WoodEntry& w = level.woods[i];
    if (w.cells.empty()) continue;
    auto log = pieces::make_wood_log(rules::group_name("Wood", static_cast<int>(i)), centre(map, w.cells.front()),
                                     piece_axis(w.axis), static_cast<int>(w.cells.size()));
    nodes.of(rules::PieceKind::wood).push_back(static_cast<engine::Node2D*>(root.add_child(std::move(log))));
  }
  if (!level.lilies.empty()) {
    auto* pads = root.add<engine::Node2D>("Lilies");
    pads->y_sort_enabled = true;
    for (std::size_t i = 0; i < level.lilies.size(); ++i) {
      auto pad = pieces::make_lily(rules::group_name("Lily", static_cast<int>(i)), centre(map, level.lilies[i].cell));
      nodes.of(rules::PieceKind::lily).push_back(static_cast<engine::Node2D*>(pads->add_child(std::move(pad))));
    }
    root.add_child(pieces::make_lily_sound());
  }
  // Rows with snow have the snow rabbit, snowed in as its entry says.
  const bool snow = rules::level_rules(level).has(rules::Feature::snow);
  for (std::size_t i = 0; i < level.rabbits.size(); ++i) {
    const rules::PieceEntry& r = level.rabbits[i];
    const std::string name = rules::piece_name({rules::PieceKind::rabbit, static_cast<int>(i)}, level);
    const std::string facing(rules::direction_name(r.direction));
    std::unique_ptr<pieces::rabbit> rabbit;
    if (snow) {
      rabbit = pieces::make_rabbit_snow(name, centre(map, r.cell), facing, r.snow);
    } else {
      rabbit = pieces::make_rabbit(name, centre(map, r.cell), facing, moon ? pieces::RabbitLook::moon : pieces::RabbitLook::meadow);
    }
    nodes.of(rules::PieceKind::rabbit).push_back(static_cast<engine::Node2D*>(root.add_child(std::move(rabbit))));
  }
  for (std::size_t i = 0; i < level.squirrels.size(); ++i) {
    const rules::PieceEntry& s = level.squirrels[i];
    auto squirrel = pieces::make_squirell(rules::group_name("Squirell", static_cast<int>(i)), centre(map, s.cell),
                                          std::string(rules::direction_name(s.direction)));
    nodes.of(rules::PieceKind::squirrel).push_back(static_cast<engine::Node2D*>(root.add_child(std::move(squirrel))));
  }
  // Rings stand among the pieces, after them: their group sorts into the board's rows, so
  // in a row the rabbit sitting in a ring draws first and the ring's front over it, and the
  // next row covers both. Their paddle sound is on the level root, two levels above each.
  if (!level.swim_rings.empty()) {
    auto* rings = root.add<engine::Node2D>("Swim_Rings");
    rings->y_sort_into_parent = true;
    for (std::size_t i = 0; i < level.swim_rings.size(); ++i) {
      auto ring = pieces::make_lily(rules::group_name("Swim_Ring", static_cast<int>(i)),
                                    centre(map, level.swim_rings[i].cell), pieces::CarrierLook::swim_ring);
      nodes.of(rules::PieceKind::swim_ring).push_back(static_cast<engine::Node2D*>(rings->add_child(std::move(ring))));
    }
    if (level.lilies.empty()) root.add_child(pieces::make_lily_sound());
  }
  add_crabs(root, nodes, level);
}

// Numbered players `<node>1`.. on `parent`, each playing `<file>1`...
template <std::size_t N>
void add_numbered_sounds(engine::Node& parent, std::array<engine::AudioStreamPlayer*, N>& players, const std::string& node,
                         const std::string& file) {
  for (std::size_t i = 0; i < N; ++i) {
    const std::string n = std::to_string(i + 1);
    players[i] = pieces::add_sound_player(parent, node + n, file + n);
  }
}

void add_sounds(LevelController& root, LevelNodes& nodes, const rules::LevelData& level) {
  auto* undo_sounds = root.add<engine::Node>("Undo_sounds");
  nodes.restart_sfx = pieces::add_sound_player(*undo_sounds, "Restart_sfx", "restart");
  add_numbered_sounds(*undo_sounds, nodes.undo_sfx, "Undo_sfx_", "undo_");
  add_numbered_sounds(root, nodes.audio_score, "Audio_score_", "score_");
  add_numbered_sounds(root, nodes.audio_win, "Audio_win_", "win_");
  nodes.audio_lost = pieces::add_sound_player(root, "Audio_lost", "lost");
  const rules::VariantRules& row = rules::level_rules(level);
  if (row.has(rules::Feature::snow)) add_numbered_sounds(root, nodes.snow_step, "Audio_snow_step_", "snow_step_");
  if (row.has(rules::Feature::ice)) add_numbered_sounds(root, nodes.ice_slide, "Audio_ice_slide_", "ice_slide_");
}

// The world's own loop, streamed while the level plays.
void add_music(LevelController& root, const rules::LevelData& level) {
  engine::add_music_loop(root, "assets/music/" + world_style(world_of(level)) + ".wav");
}

// The scene connects the buttons' pointer notifications to the hover handlers.
void connect_hover(LevelController& root, LevelHud& hud) {
  LevelController* c = &root;
  hud.Button_Restart->mouse_entered.connect(root, [c] { c->_on_button_restart_mouse_entered(); });
  hud.Button_Restart->mouse_exited.connect(root, [c] { c->_on_button_restart_mouse_exited(); });
  hud.Button_Undo->mouse_entered.connect(root, [c] { c->_on_button_undo_mouse_entered(); });
  hud.Button_Undo->mouse_exited.connect(root, [c] { c->_on_button_undo_mouse_exited(); });
  hud.Button_Home->mouse_entered.connect(root, [c] { c->_on_button_home_mouse_entered(); });
  hud.Button_Home->mouse_exited.connect(root, [c] { c->_on_button_home_mouse_exited(); });
}

}  // namespace

bool level_scene_exists(const std::string& path) {
  return is_level_path(path) && std::filesystem::is_regular_file(level_file(path));
}

std::unique_ptr<engine::Node> build_level_scene(const std::string& path) {
  if (!is_level_path(path)) {
    console_print("❌ " + path + " is not a level scene");
    return nullptr;
  }
  const std::string file = level_file(path);
  rules::LoadResult loaded = rules::load_level(file);
  if (!loaded) {
    console_print("❌ Level " + path + " does not start: " +
                  (loaded.error ? loaded.error->text() : std::string("unknown error")));
    return nullptr;
  }
  rules::LevelData& level = *loaded.level;
  level.path = path;
  return build_level_scene(level);
}

std::unique_ptr<engine::Node> build_level_scene(const rules::LevelData& level) {
  std::unique_ptr<LevelController> root = make_level_controller(level);
  // The board draws by row: a piece lower on the board covers the one above it. The pieces'
  // z comes first, so carriers stay under riders in a row and a jump in flight over all.
  root->y_sort_enabled = true;
  LevelNodes nodes;
  nodes.grass = add_tiles(*root, level);
  add_hole(*root, nodes, level);
  add_objects(*root, nodes, level);
  add_pieces(*root, nodes, level);
  add_rotators(*root, nodes, level);
  add_sounds(*root, nodes, level);
  add_music(*root, level);
  auto* hud = root->add<LevelHud>();
  hud->set_wipe_covering(level.opening_wipe);
  hud->set_hole_centre(centre(*nodes.grass, level.HOLE));
  connect_hover(*root, *hud);
  nodes.hud = hud;
  root->set_nodes(std::move(nodes));
  return root;
}

}  // namespace burrow
