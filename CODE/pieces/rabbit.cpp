/*
 * Adds crying, the hole jump and the carrier ride to the shared jump. The look only chooses the
 * sheet passed to the protected constructor, which also joins the "rabbit" group.
 */
#include "CODE/pieces/rabbit.h"

#include "CODE/pieces/piece_sprite.h"

namespace burrow::pieces {

std::string rabbit_sheet(RabbitLook look) {
  return look == RabbitLook::moon ? "rabbit_moon" : "rabbit";
}

rabbit::rabbit(std::string name, RabbitLook look) : rabbit(std::move(name), rabbit_sheet(look)) {}

rabbit::rabbit(std::string name, const std::string& sheet) : JumpingPiece(std::move(name), sheet) {
  add_to_group("rabbit");
}

void rabbit::redraw() { play_facing(crying ? "cry" : standing_stem()); }

void rabbit::jump_hole(int jump_length) { start_jump(jump_length, "jump_hole"); }

void rabbit::cry() {
  set_hover_sensitive(false);
  // Set before redraw(), which picks its stem from this flag.
  crying = true;
  redraw();
}

void rabbit::cursor_feel_restore() {
  set_hover_sensitive(true);
  crying = false;
  redraw();
}

void rabbit::slide_start(const std::string& travel_direction, engine::Vec2 goal) {
  // The last argument comes from a virtual hook, so a derived rabbit can change it without
  // overriding the ride.
  ride(travel_direction, goal, ride_ends_jump_travel());
}

void rabbit::on_hole_jump_finished() {
  // In the hole: hidden and deaf to the pointer until undo or restart brings it back.
  sprite()->z_index = Z_STANDING;
  // Unlike a plain jump's end, nothing here restores the hover that start_jump() switched off.
  hide();
  hole_jumping = false;
}

std::unique_ptr<rabbit> make_rabbit(std::string name, engine::Vec2 cell_centre,
                                    std::string direction, RabbitLook look) {
  auto piece = std::make_unique<rabbit>(std::move(name), look);
  piece->position = cell_centre;
  piece->direction = std::move(direction);
  return piece;
}

}  // namespace burrow::pieces
