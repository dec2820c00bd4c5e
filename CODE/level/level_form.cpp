/*
 * Maps a variant to one of three shared constant forms. They live as long as the program, so a
 * controller can hold the returned reference.
 */
#include "CODE/level/level_form.h"

namespace burrow {

namespace {

constexpr LevelForm BASE_FORM{.pass_waits_for_move = true, .lose_writes_label = true};
constexpr LevelForm PLAIN_FORM{};
// Crab and snow levels flash while undo and restart run.
constexpr LevelForm FLASHING_FORM{.flashes_on_history = true};

}  // namespace

const LevelForm& level_form(rules::Variant v) {
  switch (v) {
    case rules::Variant::base: return BASE_FORM;
    case rules::Variant::crab:
    case rules::Variant::snow: return FLASHING_FORM;
    case rules::Variant::wood:
    case rules::Variant::lily:
    case rules::Variant::ring:
    case rules::Variant::snow_wood:
    case rules::Variant::late_snow_wood: return PLAIN_FORM;
  }
  // Reached only by a value that has no case above.
  return PLAIN_FORM;
}

}  // namespace burrow
