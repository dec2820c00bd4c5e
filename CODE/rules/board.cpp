/*
 * Takes one flag, or a mask of flags, off the whole cell array, its padding included.
 */
#include "CODE/rules/board.h"

namespace burrow::rules {

void Board::clear_everywhere(int flag) {
    for (FlagSet& f : cells_) f = static_cast<FlagSet>(f & ~flag_bit(flag));
}

void Board::clear_everywhere_mask(FlagSet mask) {
    for (FlagSet& f : cells_) f = static_cast<FlagSet>(f & ~mask);
}

}  // namespace burrow::rules
