#pragma once
// The jump shared by rabbits and squirrels: wind-up in place, then from frame 3 of the jump
// animation the hop, the sound and a travel of n cells that always takes 0.32 s.
#include <string>

#include "CODE/pieces/board_piece.h"
#include "engine/animation_player.h"

namespace burrow::pieces {

// Frames 0 to 2 of a jump animation are the wind-up; the travel starts at this one.
constexpr int TRAVEL_FRAME = 3;
// Pixels per second per cell of jump length: every jump travels for 0.32 s.
constexpr float JUMP_SPEED_PER_CELL = 100.0f;
constexpr int JUMP_SOUNDS = 8;

class JumpingPiece : public BoardPiece {
 public:
  JumpingPiece(std::string name, const std::string& sheet);

  bool jumping = false;   // set by the level just before jump(); cleared at the jump's end
  int jump_distance = 0;  // the current jump's length, kept to re-issue it

  // A jump of `jump_length` cells (from 1) along `direction`.
  void jump(int jump_length);
  // One of Audio_Jump_1 .. Audio_Jump_8 at a pitch drawn from 0.9 to 1.1.
  void jump_sound();

  engine::AnimationPlayer* vertical_player() const { return hop_; }
  bool is_busy() const override;
  // Also ends a jump in progress: flags cleared, drawn at the standing order again and its
  // animation replaced, so its end (a hole jump's hiding) never comes after the undo.
  void stop_travel() override;

 protected:
  // Starts a jump shown by "<stem>_<direction>".
  void start_jump(int jump_length, std::string_view stem);
  virtual void on_jump_finished();
  virtual void on_hole_jump_finished() {}
  // The level flagged a jump (the rabbit also counts `hole_jumping`).
  virtual bool jump_flagged() const { return jumping; }
  virtual void clear_jump_flags() { jumping = false; }
  // A flagged jump under way is called again, of the kind playing, when an area leaves
  // the piece; true if one was.
  bool reissue_jump();
  // A jump animation is still playing. One replaced by another animation (an undo's
  // redraw) has ended, whatever the flags say, so it is never re-issued.
  bool jump_under_way() const;

  void on_frame_changed() override;
  void on_animation_finished(const std::string& animation) override;
  void on_area_exited(engine::Area2D& area) override;

 private:
  bool winding_up() const;
  engine::AnimationPlayer* hop_;
};

bool is_jump_animation(std::string_view animation);
bool is_hole_jump_animation(std::string_view animation);

}  // namespace burrow::pieces
