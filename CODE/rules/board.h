#pragma once
// The board: per-cell flags. Reads off the board give no flag (a gap);
// writes off the board are dropped, so no rule can index outside it.
#include <array>
#include <cstdint>

#include "CODE/rules/cell.h"

namespace burrow::rules {

enum CellParam : int {
    CELL_GROUND = 0,
    CELL_RABBIT = 1,
    CELL_OBJECT = 2,
    CELL_HOLE = 3,
    CELL_MOVE_TARGET = 4,
    CELL_WOOD = 5,
    CELL_SQUIRREL = 6,
    // Flags 7 to 11 mean different things by variant.
    CELL_LILY = 7,
    CELL_ROTATOR = 8,
    CELL_WATER = 9,
    CELL_SWIM_RING = 10,
    CELL_CRAB = 11,
};
// Names later variants give to the shared slots.
constexpr int CELL_PLATFORM = CELL_LILY;
constexpr int CELL_CONVEYOR = CELL_WATER;
constexpr int CELL_SWITCH_BUTTON = CELL_SWIM_RING;
constexpr int CELL_ENERGY_BUTTON = CELL_CRAB;

constexpr int MAX_CELL_PARAMS = 12;

using FlagSet = std::uint16_t;
constexpr FlagSet flag_bit(int flag) { return static_cast<FlagSet>(1u << flag); }

class Board {
public:
    bool has(Cell c, int flag) const { return (flags(c) & flag_bit(flag)) != 0; }
    bool any(Cell c, FlagSet mask) const { return (flags(c) & mask) != 0; }
    FlagSet flags(Cell c) const { return on_board(c) ? cells_[index(c)] : FlagSet{0}; }
    void set(Cell c, int flag, bool value) {
        if (!on_board(c)) return;
        FlagSet& f = cells_[index(c)];
        f = value ? static_cast<FlagSet>(f | flag_bit(flag)) : static_cast<FlagSet>(f & ~flag_bit(flag));
    }
    void clear_everywhere(int flag);
    void clear_everywhere_mask(FlagSet mask);
    bool operator==(const Board&) const = default;

private:
    static int index(Cell c) { return c.x * board_hight + c.y; }
    // Padded to a multiple of 16 cells so the whole-board clears vectorize.
    std::array<FlagSet, (board_length * board_hight + 15) / 16 * 16> cells_{};
};

}  // namespace burrow::rules
