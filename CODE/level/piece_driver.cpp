/*
 * Turns the level's orders into field writes and calls on the concrete piece classes. The
 * functions reach a piece through dynamic_cast, which gives null for a null node as well as for
 * another class, so callers may pass either and nothing happens. Directions become the strings the
 * pieces store through word. A travel is just given its direction and goal here; the piece then
 * moves itself in later frames, and stop is what ends it early.
 */
#include "CODE/level/piece_driver.h"

#include <string>

#include "CODE/pieces/crab.h"
#include "CODE/pieces/lily.h"
#include "CODE/pieces/rabbit.h"
#include "CODE/pieces/rabbit_snow.h"
#include "CODE/pieces/squirell.h"
#include "CODE/pieces/wood_log.h"

namespace burrow::piece_driver {

namespace {

std::string word(rules::Direction d) { return std::string(rules::direction_name(d)); }

}  // namespace

// Direction::none keeps the old facing and skips the redraw too. Otherwise the string becomes the
// tail of an animation name: with "left" stored, BoardPiece::redraw plays "idle_left".
void face(engine::Node2D* piece, rules::Direction facing) {
  auto* p = dynamic_cast<pieces::BoardPiece*>(piece);
  if (!p || facing == rules::Direction::none) return;
  p->direction = word(facing);
  p->redraw();
}

void jump(engine::Node2D* piece, int jump_length) {
  auto* p = dynamic_cast<pieces::JumpingPiece*>(piece);
  if (!p) return;
  p->jumping = true;
  p->jump(jump_length);
}

void jump_hole(engine::Node2D* piece, int jump_length) {
  auto* p = dynamic_cast<pieces::rabbit*>(piece);
  if (!p) return;
  p->hole_jumping = true;
  p->jump_hole(jump_length);
}

void cry(engine::Node2D* piece) {
  if (auto* p = dynamic_cast<pieces::rabbit*>(piece)) p->cry();
}

void cursor_feel_restore(engine::Node2D* piece) {
  if (auto* p = dynamic_cast<pieces::rabbit*>(piece)) p->cursor_feel_restore();
}

void stop(engine::Node2D* piece) {
  // stop_travel also drops a start still waiting out its delay, so nothing sets off after
  // the piece has been put back.
  if (auto* p = dynamic_cast<pieces::BoardPiece*>(piece)) p->stop_travel();
  // These tests are not exclusive, unlike the else-if chains of ride and ice_slide: a node gets
  // each reset whose class it matches.
  if (auto* p = dynamic_cast<pieces::JumpingPiece*>(piece)) p->jumping = false;
  if (auto* p = dynamic_cast<pieces::rabbit*>(piece)) p->hole_jumping = false;
  if (auto* p = dynamic_cast<pieces::WoodLog*>(piece)) p->stop_travel();
  if (auto* p = dynamic_cast<pieces::lily*>(piece)) p->stop_travel();
}

void ride(engine::Node2D* piece, rules::Direction direction, engine::Vec2 goal) {
  if (auto* p = dynamic_cast<pieces::rabbit*>(piece)) {
    p->slide_start(word(direction), goal);
  } else if (auto* s = dynamic_cast<pieces::squirell*>(piece)) {
    s->slide_start(word(direction), goal);
  }
}

void roll(engine::Node2D* log, rules::Direction direction, engine::Vec2 goal) {
  if (auto* p = dynamic_cast<pieces::WoodLog*>(log)) p->roll(word(direction), goal);
}

void drift(engine::Node2D* pad, rules::Direction direction, engine::Vec2 goal) {
  if (auto* p = dynamic_cast<pieces::lily*>(pad)) p->slide(word(direction), goal);
}

void ice_slide(engine::Node2D* piece, int counter, engine::Vec2 goal) {
  if (auto* p = dynamic_cast<pieces::rabbit_snow*>(piece)) {
    p->slide_start(counter, goal);
  } else if (auto* s = dynamic_cast<pieces::squirell*>(piece)) {
    s->snow_slide(counter, goal);
  }
}

void snow_free(engine::Node2D* rabbit) {
  if (auto* p = dynamic_cast<pieces::rabbit_snow*>(rabbit)) p->snow_free();
}

void crab_walk(engine::Node2D* crab, int length, engine::Vec2 goal) {
  if (auto* p = dynamic_cast<pieces::crab*>(crab)) p->slide_start(length, goal);
}

// Writes the fields without a redraw, so a caller that needs the new look at once must redraw
// afterwards, as place_crab does.
void set_lane(engine::Node2D* crab, rules::Direction lane, bool marks_lane) {
  auto* p = dynamic_cast<pieces::crab*>(crab);
  if (!p) return;
  p->slide_direction = word(lane);
  p->lane_mark = marks_lane;
}

void place_crab(engine::Node2D* crab, rules::Direction lane, bool marks_lane, engine::Vec2 position) {
  auto* p = dynamic_cast<pieces::crab*>(crab);
  if (!p) return;
  set_lane(p, lane, marks_lane);
  p->redraw();
  p->position = position;
  // The goal moves along with the piece, so none is left over from an earlier travel. The travel
  // flags are not touched here; stop clears them.
  p->new_position = position;
  p->show();
}

void place(engine::Node2D* piece, rules::Direction facing, engine::Vec2 position, bool snowed_in) {
  // Needed because position and show are used on the node itself below, with no cast to filter out
  // null.
  if (!piece) return;
  // Written before the redraw, which also ends a freeing still showing.
  if (auto* p = dynamic_cast<pieces::rabbit_snow*>(piece)) p->snow = snowed_in;
  face(piece, facing);
  piece->position = position;
  if (auto* p = dynamic_cast<pieces::BoardPiece*>(piece)) p->new_position = position;
  piece->show();
}

}  // namespace burrow::piece_driver
