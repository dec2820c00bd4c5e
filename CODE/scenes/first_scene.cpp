/*
 * Builds a small meadow scene with creatures, a title and sound out of whichever assets are on
 * disk. The factory at the end returns a bare root node, and its ready() fills it part by part,
 * each part checking its own asset. A missing tile set becomes a flat green field, a missing sheet
 * or animation a bobbing square, and a missing chime a generated tone, while the backdrop and the
 * music are simply left out.
 */
#include "CODE/scenes/first_scene.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animated_sprite.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/node2d.h"
#include "engine/particles.h"
#include "engine/scene_tree.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"

namespace burrow {

namespace {

using engine::Color;
using engine::Vec2;

constexpr double BEEP_SECONDS = 0.25;
constexpr double BEEP_HZ = 660.0;

// A short sine with a soft start and end, for when no sound asset exists yet.
engine::SoundPtr make_beep() {
  auto sound = std::make_shared<engine::Sound>();
  const int n = static_cast<int>(engine::Mixer::RATE * BEEP_SECONDS);
  sound->samples.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / engine::Mixer::RATE;
    // Rises from 0 to 1 over the first 0.025 s and falls the same way at the end, since 1 / 40 =
    // 0.025: at t = 0.01 it is 0.4. Without the ramps the abrupt edges would click.
    const double envelope = std::min(1.0, std::min(t, BEEP_SECONDS - t) * 40.0);
    sound->samples[static_cast<std::size_t>(i)] = static_cast<float>(0.3 * envelope * std::sin(2 * M_PI * BEEP_HZ * t));
  }
  return sound;
}

// A coloured square that bobs up and down: stands in for a sprite sheet.
class PlaceholderSprite : public engine::ColorRect {
 public:
  PlaceholderSprite(std::string name, Vec2 at, Color c, double phase) : ColorRect(std::move(name)), base_(at), phase_(phase) {
    position = at;
    color = c;
  }
  void process(double delta) override {
    time_ += delta;
    // Worked out from the fixed base each frame rather than added to the last position, so the bob
    // stays within 6 units of it and cannot drift. One cycle takes about 2.1 seconds (2 pi / 3).
    position.y = base_.y + static_cast<float>(std::sin(time_ * 3.0 + phase_) * 6.0);
  }

 private:
  Vec2 base_;
  double phase_;
  double time_ = 0.0;
};

struct Actor {
  const char* sheet;
  const char* animation;
  Vec2 position;
  Color placeholder;
};

// Pieces standing on the meadow; any sheet not made yet shows as a coloured square.
const Actor ACTORS[] = {
    {"assets/sprites/hole.json", "open", {400, 272}, Color::from_rgba8(60, 40, 30)},
    {"assets/sprites/rabbit.json", "idle_right", {272, 272}, Color::from_rgba8(232, 220, 200)},
    {"assets/sprites/rabbit.json", "idle_left", {528, 272}, Color::from_rgba8(232, 220, 200)},
    {"assets/sprites/squirell.json", "idle_right", {176, 304}, Color::from_rgba8(200, 140, 90)},
    {"assets/sprites/crab.json", "idle_left", {592, 336}, Color::from_rgba8(220, 90, 70)},
    {"assets/sprites/cloud.json", "cloud_1", {144, 48}, Color::from_rgba8(240, 244, 250)},
    {"assets/sprites/cloud.json", "cloud_2", {560, 72}, Color::from_rgba8(240, 244, 250)},
};

// Ground fills rows 7 to 12 of the 22 by 13 board. At 32 units a cell that is y 224 to 416, the
// bottom of the 704 by 416 view, so these constants and the view size must change together.
constexpr int MEADOW_TOP_ROW = 7;
constexpr engine::Vec2i BOARD_CELLS{22, 13};

class FirstScene : public engine::Node2D {
 public:
  FirstScene() : Node2D("FirstScene") {}

  void ready() override {
    if (tree()) tree()->set_view_size({704, 416});
    add_backdrop();
    add_meadow();
    add_actors();
    add_title();
    add_sound();
  }

 private:
  void add_backdrop() {
    const std::string sky = "assets/tiles/background_grass.png";
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (std::filesystem::exists(engine::data_path(sky), ec)) {
      auto* backdrop = add<engine::Sprite>("Background");
      backdrop->texture = sky;
      backdrop->centered = false;
      backdrop->z_index = -10;
    }
  }

  void add_meadow() {
    auto tiles = engine::TileSet::load("assets/tiles/grass.json");
    // The conditional yields a temporary vector, which the const reference keeps alive to the end
    // of the function. A failed load and a set without "ground" tiles both arrive here as an empty
    // list.
    const auto& ground = tiles ? tiles->tiles_named("ground") : std::vector<int>{};
    if (ground.empty()) {
      auto* field = add<engine::ColorRect>("Ground");
      field->position = {0, MEADOW_TOP_ROW * 32.0f};
      field->size = {704, (BOARD_CELLS.y - MEADOW_TOP_ROW) * 32.0f};
      field->color = Color::from_rgba8(74, 140, 62);
      field->z_index = -5;
      return;
    }
    auto* map = add<engine::TileMap>("Tiles");
    map->tile_set = tiles;
    map->z_index = -5;
    for (int y = MEADOW_TOP_ROW; y < BOARD_CELLS.y; ++y) {
      // The hash multiplies as signed int: x = 21 gives 1550977953, which fits, but x = 30 would
      // overflow, so a wider board needs unsigned operands.
      for (int x = 0; x < BOARD_CELLS.x; ++x) {
        // A hash of the cell picks the variant, so the ground does not look stamped.
        const unsigned h = static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(y * 19349663);
        // The early return above guarantees a non-empty list, so the modulo is valid. Cell (0, 7)
        // hashes to 135447641, which with four tiles picks index 1, the same on every run.
        map->set_cell("Grass", {x, y}, ground[h % ground.size()]);
      }
    }
  }

  void add_actors() {
    int n = 0;
    for (const Actor& actor : ACTORS) {
      const std::string name = "Actor_" + std::to_string(++n);
      auto frames = engine::SpriteFrames::load(actor.sheet);
      if (frames && frames->has_animation(actor.animation)) {
        auto* sprite = add<engine::AnimatedSprite>(name);
        sprite->set_sprite_frames(frames);
        sprite->position = actor.position;
        sprite->play(actor.animation);
      } else {
        // The running number also sets the phase, 0.8 apart, so neighbouring squares do not bob in
        // step.
        add<PlaceholderSprite>(name, actor.position - Vec2{16, 16}, actor.placeholder, n * 0.8);
      }
    }
    auto* sparkles = add<engine::Particles>("Sparkles");
    sparkles->position = {400, 256};
    sparkles->amount = 24;
    sparkles->lifetime = 1.5;
    sparkles->color = Color::from_rgba8(255, 240, 160);
  }

  void add_title() {
    auto* title = add<engine::Label>("Title");
    title->text = "Burrow";
    title->font_size = 48;
    title->outline_size = 3;
    title->outline_color = Color::from_rgba8(40, 30, 20);
    title->color = Color::from_rgba8(250, 236, 200);
    title->position = {0, 104};
    title->size = {704, 0};
    title->align = engine::HAlign::Center;
    title->z_index = 10;
  }

  void add_sound() {
    auto* chime = add<engine::AudioStreamPlayer>("Audio_Start");
    chime->stream = load_if_present("assets/sounds/win_1.wav");
    if (!chime->stream) chime->stream = make_beep();
    chime->play();
    if (auto music = load_if_present("assets/music/grass.wav")) {
      auto* player = add<engine::AudioStreamPlayer>("Music");
      player->stream = music;
      player->bus = "Music";
      player->loop = true;
      player->volume_linear = 0.6f;
      player->play();
    }
  }

  static engine::SoundPtr load_if_present(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(engine::data_path(path), ec) ? engine::load_sound(path) : nullptr;
  }
};

}  // namespace

// The children do not exist until ready() has run.
std::unique_ptr<engine::Node> make_first_scene() { return std::make_unique<FirstScene>(); }

}  // namespace burrow
