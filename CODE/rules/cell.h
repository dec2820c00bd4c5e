#pragma once
// Cells, facings and the fixed cells of the board, shared by every rule.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace burrow::rules {

constexpr int board_length = 22;
constexpr int board_hight = 13;

struct Cell {
    int x = 0;
    int y = 0;
    auto operator<=>(const Cell&) const = default;
};

// A move target before any scan has offered it; lies off the board.
constexpr Cell NO_TARGET{-1, -1};
// Where a rabbit's entry goes once it has entered the hole.
constexpr Cell SCORED_COORDS{-30, -30};

constexpr bool on_board(Cell c) {
    return c.x >= 0 && c.x < board_length && c.y >= 0 && c.y < board_hight;
}

enum class Direction { none, right, left, down, up };

Cell step(Cell c, Direction d, int n = 1);
Direction opposite(Direction d);
// Left or right: along a row.
constexpr bool horizontal(Direction d) { return d == Direction::left || d == Direction::right; }
std::string_view direction_name(Direction d);
std::optional<Direction> parse_direction(std::string_view text);

// The three scan directions of a facing: left hand, right hand, straight on.
struct ScanDirections {
    Direction left_hand;
    Direction right_hand;
    Direction ahead;
};
std::optional<ScanDirections> scan_directions(Direction facing);

// Facing and distance of a jump from `from` to `to` (x compared first).
struct JumpLine {
    Direction facing;
    int length;
};
JumpLine jump_line(Cell from, Cell to);

// A log's orientation: "vertical" lies along y and rolls left/right.
enum class WoodAxis { vertical, horizontal };
std::string_view axis_name(WoodAxis a);
std::optional<WoodAxis> parse_axis(std::string_view text);

std::string cell_text(Cell c);

}  // namespace burrow::rules
