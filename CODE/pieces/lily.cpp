#include "CODE/pieces/lily.h"

#include "CODE/pieces/piece_sounds.h"
#include "CODE/pieces/piece_sprite.h"

namespace burrow::pieces {

namespace {
constexpr float CARRIER_HALF_SIZE = 16.0f;
}  // namespace

std::string carrier_sheet(CarrierLook look) {
  switch (look) {
    case CarrierLook::swim_ring: return "swim_ring";
    case CarrierLook::platform: return "platform";
    case CarrierLook::lily: break;
  }
  return "lily";
}

lily::lily(std::string name, CarrierLook look) : CarrierPiece<engine::Area2D>(std::move(name)) {
  shape = Shape::Rect;
  extents = {CARRIER_HALF_SIZE, CARRIER_HALF_SIZE};
  sprite_ = add_piece_sprite(*this, carrier_sheet(look), Z_CARRIER);
  sprite_->autoplay = "default";
  if (look == CarrierLook::swim_ring) {
    // A rabbit sits in a ring: the ring's near half draws again over it, at the standing
    // pieces' level, bobbing with the rest of the ring.
    auto* front = add<engine::AnimatedSprite>("Front");
    load_sheet(*front, carrier_sheet(look));
    front->z_index = Z_STANDING;
    front->autoplay = "front";
  }
}

void lily::slide(const std::string& direction, engine::Vec2 next_position) {
  slide_direction = direction;
  new_position = next_position;
  start_carry([this] { carry_sound(); });
}

void lily::carry_sound() {
  // The scene's one player, on the carriers' grandparent: they stand in a group of their
  // own, and every group of a scene shares it.
  engine::Node* group = parent();
  engine::Node* holder = group ? group->parent() : nullptr;
  auto* player = holder ? holder->get<engine::AudioStreamPlayer>("Audio_lily") : nullptr;
  play_at_random_pitch(player, rng_, PITCH_LOW, PITCH_HIGH, "Audio_lily (two levels above the carrier)");
}

std::unique_ptr<lily> make_lily(std::string name, engine::Vec2 cell_centre, CarrierLook look) {
  auto piece = std::make_unique<lily>(std::move(name), look);
  piece->position = cell_centre;
  return piece;
}

std::unique_ptr<engine::AudioStreamPlayer> make_lily_sound() {
  return make_sound_player("Audio_lily", "lily");
}

}  // namespace burrow::pieces
