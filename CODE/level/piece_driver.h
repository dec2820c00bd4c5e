#pragma once
// The controller's one door to the piece classes: it writes their fields and calls their
// operations through these functions and nothing else, so a piece class can change
// without touching a controller. Every function accepts any node and does nothing for
// a node that is not a piece of the kind it drives.
#include "CODE/rules/cell.h"
#include "engine/math.h"
#include "engine/node2d.h"

namespace burrow::piece_driver {

// The jump protocol's level side: facing written, then redrawn.
void face(engine::Node2D* piece, rules::Direction facing);
void jump(engine::Node2D* piece, int jump_length);       // `jumping` true, then jump()
void jump_hole(engine::Node2D* piece, int jump_length);  // `hole_jumping` true, then jump_hole()
void cry(engine::Node2D* piece);
void cursor_feel_restore(engine::Node2D* piece);
// Ends every travel of the piece, running or still waiting for its start, and any jump
// under way (flags and animation), so that a snap afterwards is where it stays.
void stop(engine::Node2D* piece);
// A rider's carry by one cell (log roll, pad drift): the piece waits, then travels.
void ride(engine::Node2D* piece, rules::Direction direction, engine::Vec2 goal);
// A log's roll across its length toward `goal` (its new centre).
void roll(engine::Node2D* log, rules::Direction direction, engine::Vec2 goal);
// A pad's drift toward `goal`.
void drift(engine::Node2D* pad, rules::Direction direction, engine::Vec2 goal);
// The ice slide of a rabbit or squirrel toward `goal`, at once along its facing, at the
// speed `counter` gives (rules::ice_slide_counter).
void ice_slide(engine::Node2D* piece, int counter, engine::Vec2 goal);
// A snowed-in rabbit breaks free: free at once, the freeing's sound and animation after.
void snow_free(engine::Node2D* rabbit);
// A crab's walk of `length` cells toward `goal`, along its lane.
void crab_walk(engine::Node2D* crab, int length, engine::Vec2 goal);
// A crab's lane, the way it walks next (its facing never changes), and whether its lane
// mark shows it.
void set_lane(engine::Node2D* crab, rules::Direction lane, bool marks_lane);
// Undo and restart put a crab back: shown, its lane set (and marked or not) and redrawn,
// on `position`.
void place_crab(engine::Node2D* crab, rules::Direction lane, bool marks_lane, engine::Vec2 position);
// Undo and restart put a piece back: shown, on `position`, snowed in or not (a snow
// rabbit; other pieces have no snow), facing set and redrawn, so its look is its record's.
void place(engine::Node2D* piece, rules::Direction facing, engine::Vec2 position, bool snowed_in = false);

}  // namespace burrow::piece_driver
