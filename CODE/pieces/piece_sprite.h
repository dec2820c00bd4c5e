#pragma once
// The pictures of a piece: its animated sprite from assets/sprites/<sheet>.json and the hop
// that lifts the sprite while a jump travels.
#include <string>

#include "engine/animated_sprite.h"
#include "engine/animation_player.h"

namespace burrow::pieces {

// Draw orders: pieces stand at 3 and a jumping piece is lifted to 5, above the others.
constexpr int Z_STANDING = 3;
constexpr int Z_JUMPING = 5;
// Carriers lie under what they carry.
constexpr int Z_CARRIER = 1;
constexpr int Z_LOG = 2;
constexpr int Z_BELT = 1;

// The hop animation's name on `Vertical_Player`, and how long it lasts: a jump's travel.
inline const std::string HOP_ANIMATION = "jump";
constexpr double HOP_LENGTH = 0.32;
constexpr float HOP_HEIGHT = 5.0f;

// "assets/sprites/<sheet>.json".
std::string sheet_path(const std::string& sheet);

// Loads `sheet` into `sprite`; a missing or bad sheet prints a message and leaves it empty.
void load_sheet(engine::AnimatedSprite& sprite, const std::string& sheet);

// A child "Sprite" of `parent` showing `sheet`, drawn at `z`.
engine::AnimatedSprite* add_piece_sprite(engine::Node& parent, const std::string& sheet, int z);

// A child "Vertical_Player" of `sprite` whose "jump" lifts the sprite in an arc.
// assets/sprites/hop.json, when present, replaces the built-in arc.
engine::AnimationPlayer* add_hop_player(engine::AnimatedSprite& sprite);

}  // namespace burrow::pieces
