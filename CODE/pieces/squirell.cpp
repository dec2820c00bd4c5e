/*
 * Passes the squirrel's rides and ice slides on to its base class, and builds a squirrel standing
 * at a given cell centre with a given facing.
 */
#include "CODE/pieces/squirell.h"

#include <cstdio>

namespace burrow::pieces {

squirell::squirell(std::string name) : JumpingPiece(std::move(name), "squirell") {}

void squirell::slide_start(const std::string& travel_direction, engine::Vec2 goal) {
  std::puts("slide start squirell");
  ride(travel_direction, goal, false);
}

void squirell::snow_slide(int slide_length, engine::Vec2 new_coords) {
  ice_slide(slide_length, new_coords);
}

void squirell::on_slide_frame() { std::puts("SLIDE"); }

std::unique_ptr<squirell> make_squirell(std::string name, engine::Vec2 cell_centre,
                                        std::string direction) {
  // The name is moved into the piece, so the parameter must not be read after this.
  auto piece = std::make_unique<squirell>(std::move(name));
  piece->position = cell_centre;
  piece->direction = std::move(direction);
  return piece;
}

}  // namespace burrow::pieces
