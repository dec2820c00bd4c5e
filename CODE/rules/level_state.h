#pragma once
// The live state of one level: the board, the piece records, the counters,
// the start copy and the turn history. A plain value: copy it to branch.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CODE/rules/board.h"
#include "CODE/rules/level_data.h"
#include "CODE/rules/piece_kinds.h"

namespace burrow::rules {

struct VariantRules;

struct StartState {
    PieceLists pieces;  // the "reserve" lists
    int reserve_turns_left = 0;
    int reserve_rabbits_left = 0;
};

// One entry of the turn history: the board after a move or a restart. Everything a turn can
// change is in `pieces` (the level's switches too), so nothing is left out of undo.
struct TurnSnapshot {
    PieceLists pieces;
    int turns_left = 0;
    int rabbits_left = 0;
};

struct MoveEntry {
    Cell target = NO_TARGET;
    bool enabled = false;
};
constexpr std::array<const char*, 3> MOVE_NAMES{"Move_1", "Move_2", "Move_3"};

enum class PlayerState { choose_rabbit, choose_move };

// The level's ice, fixed for the level: a column of bits per x.
class IceCells {
public:
    bool has(Cell c) const { return on_board(c) && (columns_[static_cast<size_t>(c.x)] >> c.y & 1u) != 0; }
    void set(Cell c) {
        if (on_board(c)) columns_[static_cast<size_t>(c.x)] |= 1u << c.y;
    }
    bool any() const {
        for (std::uint16_t col : columns_) {
            if (col) return true;
        }
        return false;
    }

private:
    std::array<std::uint16_t, board_length> columns_{};
};

// The snowed-in rabbits the current move leaps over, nearest first: noted at the depart,
// freed after the move.
struct SnowList {
    std::array<std::int8_t, board_length> rabbits{};
    int count = 0;
};

struct LevelState {
    const VariantRules* rules = nullptr;
    FlagSet standable = 0;  // the row's standable and occupied flags, kept at hand for the scans
    FlagSet occupied = 0;
    Board board;
    PieceLists pieces;
    std::vector<RotatorEntry> rotator_list;
    Cell HOLE;
    bool crab_trio = false;
    IceCells ice;

    int turns_left = 0;
    int rabbits_left = 0;
    StartState start;
    // Snapshot t of the history; current_turn names the newest.
    std::vector<TurnSnapshot> undo_list;
    int current_turn = 0;

    PlayerState player_state = PlayerState::choose_rabbit;
    std::optional<PieceRef> chosen;  // chosen_rabbit / chosen_squirell
    bool squirell_is_picked = false;
    std::array<MoveEntry, 3> move_list{};
    std::optional<int> chosen_wood;
    // The picked rabbit stands on water, so on a swim ring: it may paddle.
    bool rabbit_on_water = false;
    std::optional<int> chosen_swim_ring;  // the ring the last paddle carried
    SnowList snow_list;
    bool victory = false;

    // The entry of a piece that picks and jumps: a rabbit or a squirrel.
    const PieceEntry& entry(PieceRef p) const;
    PieceEntry& entry(PieceRef p);
    const std::vector<PieceEntry>& list(PieceKind k) const;
    std::vector<PieceEntry>& list(PieceKind k);
    // The hole is open (and can take rabbits) while CELL_HOLE is set at HOLE.
    bool hole_open() const { return board.has(HOLE, CELL_HOLE); }
    bool lost() const { return turns_left <= 0 && rabbits_left > 0; }
};

// Builds the board, the lists, StartState and TurnSnapshot 0 of a loaded
// level; `bonus_turns` is the difficulty's (hard 0, medium 1, easy 3). The level runs the
// row `level_rules(level)` gives.
LevelState new_level_state(const LevelData& level, int bonus_turns = 0);
int difficulty_bonus(std::string_view difficulty);

// Sets or clears the kind's flag at `c` from the entries: set while any piece
// of that kind stands there, so two pieces that met never lose their flag.
void refresh_piece_flag(LevelState& s, PieceKind k, Cell c);
// Sets the flags of every piece of every kind from the entries (after the movable flags
// were cleared).
void mark_all_pieces(LevelState& s);
// Puts `pieces` and the counters on the board: the movable flags are cleared
// everywhere and set again from the entries; the hole follows the counters.
void restore_position(LevelState& s, const PieceLists& pieces, int turns_left, int rabbits_left);

}  // namespace burrow::rules
