/*
 * Gives the rules their grid arithmetic and the words for facings and axes. Words go through
 * direction_name() and parse_direction(), so text and enum use the same spelling.
 */
#include "CODE/rules/cell.h"

#include <cstdlib>

namespace burrow::rules {

// No bounds test: the result may lie off the board, and the caller checks it. `none` stays on the
// cell whatever `n` is.
Cell step(Cell c, Direction d, int n) {
    switch (d) {
        case Direction::right: return {c.x + n, c.y};
        case Direction::left: return {c.x - n, c.y};
        case Direction::down: return {c.x, c.y + n};
        case Direction::up: return {c.x, c.y - n};
        case Direction::none: break;
    }
    return c;
}

Direction opposite(Direction d) {
    switch (d) {
        case Direction::right: return Direction::left;
        case Direction::left: return Direction::right;
        case Direction::down: return Direction::up;
        case Direction::up: return Direction::down;
        case Direction::none: break;
    }
    return Direction::none;
}

std::string_view direction_name(Direction d) {
    switch (d) {
        case Direction::right: return "right";
        case Direction::left: return "left";
        case Direction::down: return "down";
        case Direction::up: return "up";
        case Direction::none: break;
    }
    return "";
}

std::optional<Direction> parse_direction(std::string_view text) {
    // `none` is left out of the list, so its empty name is not accepted as a facing.
    for (Direction d : {Direction::right, Direction::left, Direction::down, Direction::up}) {
        if (direction_name(d) == text) return d;
    }
    return std::nullopt;
}

// Hands are the piece's own, with y growing downward: facing right, its left hand points up and
// its right hand down.
std::optional<ScanDirections> scan_directions(Direction facing) {
    switch (facing) {
        case Direction::up: return ScanDirections{Direction::left, Direction::right, Direction::up};
        case Direction::down: return ScanDirections{Direction::right, Direction::left, Direction::down};
        case Direction::left: return ScanDirections{Direction::down, Direction::up, Direction::left};
        case Direction::right: return ScanDirections{Direction::up, Direction::down, Direction::right};
        case Direction::none: break;
    }
    return std::nullopt;
}

// A difference in x decides alone and y is then ignored: (2, 3) to (5, 7) gives right, 3. Equal
// cells give up, 0.
JumpLine jump_line(Cell from, Cell to) {
    if (to.x != from.x) {
        return {to.x > from.x ? Direction::right : Direction::left, std::abs(to.x - from.x)};
    }
    return {to.y > from.y ? Direction::down : Direction::up, std::abs(to.y - from.y)};
}

std::string_view axis_name(WoodAxis a) {
    return a == WoodAxis::vertical ? "vertical" : "horizontal";
}

std::optional<WoodAxis> parse_axis(std::string_view text) {
    if (text == "vertical") return WoodAxis::vertical;
    if (text == "horizontal") return WoodAxis::horizontal;
    return std::nullopt;
}

std::string cell_text(Cell c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

}  // namespace burrow::rules
