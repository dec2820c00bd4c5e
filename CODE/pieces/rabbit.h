#pragma once
// The rabbit, the piece the player picks and moves. `rabbit_moon` is the same piece with
// the moon world's look.
#include <memory>
#include <string>

#include "CODE/pieces/jumping_piece.h"

namespace burrow::pieces {

enum class RabbitLook { meadow, moon };

class rabbit : public JumpingPiece {
 public:
  explicit rabbit(std::string name, RabbitLook look = RabbitLook::meadow);

  bool crying = false;        // the lost state's look is on
  bool hole_jumping = false;  // set by the level just before jump_hole(); cleared at its end

  // "cry_<direction>" while crying, else the standing look.
  void redraw() override;
  // The jump into the hole: as jump(), then the rabbit hides and stays insensitive.
  void jump_hole(int jump_length);
  void cry();
  // Undo and restart: sensitive again, crying over.
  void cursor_feel_restore();
  // The ride on a carrier one cell toward `travel_direction`; facing and look stay.
  // (The snow rabbit's own slide_start is its ice slide; this, its ride, is wood_slide.)
  void slide_start(const std::string& travel_direction, engine::Vec2 goal);

 protected:
  rabbit(std::string name, const std::string& sheet);
  // The look while not crying.
  virtual std::string standing_stem() const { return "idle"; }
  // Whether a ride's start also ends a jump travel still under way.
  virtual bool ride_ends_jump_travel() const { return false; }
  void on_hole_jump_finished() override;
  bool jump_flagged() const override { return jumping || hole_jumping; }
  void clear_jump_flags() override { jumping = hole_jumping = false; }
};

// The moon world's rabbit behaves as the rabbit in every respect.
using rabbit_moon = rabbit;

std::string rabbit_sheet(RabbitLook look);

// A rabbit standing on `cell_centre`, facing `direction`.
std::unique_ptr<rabbit> make_rabbit(std::string name, engine::Vec2 cell_centre,
                                    std::string direction, RabbitLook look = RabbitLook::meadow);

}  // namespace burrow::pieces
