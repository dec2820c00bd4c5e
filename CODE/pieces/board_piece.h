#pragma once
// BoardPiece: what the moving pieces (rabbits, squirrels, crabs) share. The piece is an
// overlap area whose shape is its hover sensitivity; the level drives it by writing its
// fields and calling its operations, and it moves itself a little every frame toward
// `new_position`. It never calls the level and reports nothing back.
#include <string>
#include <string_view>

#include "CODE/pieces/travel.h"
#include "engine/animated_sprite.h"
#include "engine/area.h"
#include "engine/random.h"

namespace burrow::pieces {

class BoardPiece : public engine::Area2D {
 public:
  BoardPiece(std::string name, const std::string& sheet);

  // Fields the level writes directly; writing them changes nothing on screen by itself.
  std::string direction = "right";        // facing: names every animation, axis of a jump
  bool move = false;                      // the jump travel runs
  bool slide = false;                     // the slide travel (ride, ice slide, walk) runs
  std::string slide_direction = "right";  // travel direction of the slide travel
  float speed = 100.0f;                   // pixels per second of the running travel
  engine::Vec2 new_position{};            // goal of the running travel

  // Shows the standing look of the current facing.
  virtual void redraw();
  // Audio_Cursor at a pitch drawn from 0.9 to 1.1.
  void cursor_sound();

  engine::AnimatedSprite* sprite() const { return sprite_; }
  engine::RandomNumberGenerator& rng() { return rng_; }
  bool hover_sensitive() const { return shape_enabled(); }

  void ready() override;
  void process(double delta) override;
  // Travelling, or waiting out a ride's delay.
  bool is_busy() const override;
  // Undo and restart: every travel ends where the piece stands, a ride still waiting for
  // its start included (writing `move` and `slide` false alone leaves that start coming).
  virtual void stop_travel();

 protected:
  // Plays "<stem>_<direction>".
  void play_facing(std::string_view stem);
  void set_hover_sensitive(bool on) { set_shape_enabled(on); }

  // The travel step: which of the two travels may run this frame.
  virtual bool jump_travel_runs() const { return move; }
  virtual bool slide_travel_runs() const { return slide && !move; }
  virtual void on_slide_frame() {}
  virtual void on_slide_arrived() {}

  // The ride: insensitive, speed 100, direction and goal stored at once; after the delay
  // the slide travel starts. `stop_jump_travel` also ends a jump travel at that moment.
  void ride(const std::string& travel_direction, engine::Vec2 goal, bool stop_jump_travel);
  // The ice slide: starts at once along the facing at 50 * (count + 1) pixels per second.
  void ice_slide(int slide_length, engine::Vec2 goal);

  // Hover: the pointer's area (group "cursor") entering or leaving.
  virtual bool hover_reacts() const { return true; }
  virtual void on_area_entered(engine::Area2D& area);
  virtual void on_area_exited(engine::Area2D& area);
  virtual void on_animation_finished(const std::string& animation);
  virtual void on_frame_changed() {}

  static bool is_cursor(const engine::Area2D& area) { return area.is_in_group("cursor"); }

 private:
  engine::AnimatedSprite* sprite_;
  engine::RandomNumberGenerator rng_;
  DelayedStarts starts_;
};

// "focus_right" -> "focus_": what kind of animation a name is.
bool has_stem(std::string_view animation, std::string_view stem);

}  // namespace burrow::pieces
