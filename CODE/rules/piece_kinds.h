#pragma once
// The one table of piece kinds. Every walk over "all pieces" (the flags rebuilt from the
// entries, the start copy, undo and restart, the scene's nodes, the solver's key, --show,
// dead pieces, the levelgen) goes through `each_piece_kind`, so a new kind is one row here
// and cannot be forgotten in one of them.
//
// The entries' fields are declared too (`EntryFields`): what a turn can change, which the
// solver's key packs, and what never changes. A test holds each declaration to the
// entry's real fields, so a field added to an entry and left out of the key fails it.
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "CODE/rules/board.h"
#include "CODE/rules/level_data.h"

namespace burrow::rules {

enum class PieceKind { rabbit, squirrel, wood, lily, swim_ring, crab };
constexpr std::size_t PIECE_KIND_COUNT = 6;

// A piece: its kind and its place in that kind's list.
struct PieceRef {
    PieceKind kind = PieceKind::rabbit;
    int index = 0;
    bool operator==(const PieceRef&) const = default;
};

// The switches of the whole level that a turn can flip (none in the built worlds). They
// live beside the piece lists, so every copy, snapshot and key holds them.
struct LevelSwitches {
    bool operator==(const LevelSwitches&) const = default;
};

// Every record that a turn can change, each list in group order.
struct PieceLists {
    std::vector<PieceEntry> rabbit_list;
    std::vector<PieceEntry> squirell_list;
    std::vector<WoodEntry> wood_list;
    std::vector<PieceEntry> lily_list;  // the direction is the pad's next drift
    std::vector<SwimRingEntry> swim_ring_list;
    std::vector<CrabEntry> crab_list;  // a trio is its middle crab
    LevelSwitches switches;
    bool operator==(const PieceLists&) const = default;
};

// How the solver's key orders a kind's list.
enum class KeyOrder {
    sorted_unless_shared,  // interchangeable, but two on one cell keep their order (a click
                           // or a carrier takes the later one)
    sorted,                // interchangeable and one to a cell
    list_order,            // each entry is itself (its own circuit, its stepping order)
};

template <class Entry>
struct KindRow {
    using EntryType = Entry;
    PieceKind kind;
    const char* group;  // the layout's group prefix: "Rabbit" gives "Rabbit_1"
    int flag;           // the board flag its cells carry
    std::vector<Entry> PieceLists::*list;
    std::vector<Entry> LevelData::*level_list;
    KeyOrder key_order;
};

inline constexpr KindRow<PieceEntry> RABBITS{PieceKind::rabbit, "Rabbit", CELL_RABBIT, &PieceLists::rabbit_list,
                                             &LevelData::rabbits, KeyOrder::sorted_unless_shared};
inline constexpr KindRow<PieceEntry> SQUIRRELS{PieceKind::squirrel, "Squirell", CELL_SQUIRREL,
                                               &PieceLists::squirell_list, &LevelData::squirrels,
                                               KeyOrder::sorted_unless_shared};
inline constexpr KindRow<WoodEntry> WOODS{PieceKind::wood, "Wood", CELL_WOOD, &PieceLists::wood_list,
                                          &LevelData::woods, KeyOrder::list_order};
inline constexpr KindRow<PieceEntry> LILIES{PieceKind::lily, "Lily", CELL_LILY, &PieceLists::lily_list,
                                            &LevelData::lilies, KeyOrder::list_order};
inline constexpr KindRow<SwimRingEntry> SWIM_RINGS{PieceKind::swim_ring, "Swim_Ring", CELL_SWIM_RING,
                                                   &PieceLists::swim_ring_list, &LevelData::swim_rings,
                                                   KeyOrder::sorted};
inline constexpr KindRow<CrabEntry> CRABS{PieceKind::crab, "Crab", CELL_CRAB, &PieceLists::crab_list,
                                          &LevelData::crabs, KeyOrder::list_order};

// Calls `visit(row)` for every kind, in key order.
template <class Visit>
constexpr void each_piece_kind(Visit&& visit) {
    visit(RABBITS);
    visit(SQUIRRELS);
    visit(WOODS);
    visit(LILIES);
    visit(SWIM_RINGS);
    visit(CRABS);
}

// The kind's row, by value of the kind.
std::string_view kind_group(PieceKind k);
int kind_flag(PieceKind k);

// The number of the kind's first layout group in `level`: 1, but for rabbits named from 2.
int first_group_number(const LevelData& level, PieceKind k);
// "Rabbit_1", "Squirell_2", "Crab_1": the piece's layout group in `level`.
std::string piece_name(PieceRef p, const LevelData& level);

// The cells an entry stands on. A crab's need the level's trio (its middle crab stands for
// three).
template <class Fn>
void each_entry_cell(const PieceEntry& e, bool /*trio*/, Fn&& fn) {
    fn(e.cell);
}
template <class Fn>
void each_entry_cell(const SwimRingEntry& e, bool /*trio*/, Fn&& fn) {
    fn(e.cell);
}
template <class Fn>
void each_entry_cell(const WoodEntry& e, bool /*trio*/, Fn&& fn) {
    for (Cell c : e.cells) fn(c);
}
template <class Fn>
void each_entry_cell(const CrabEntry& e, bool trio, Fn&& fn) {
    for (Cell c : crab_row(e.cell, trio)) fn(c);
}

// What each entry type holds: `changing`, the fields a turn can change (the key packs them,
// in this order); `fixed`, the ones it never changes (the key leaves them to the start).
template <class Entry>
struct EntryFields;
template <>
struct EntryFields<PieceEntry> {
    static constexpr auto changing = std::tuple{&PieceEntry::cell, &PieceEntry::direction, &PieceEntry::snow};
    static constexpr auto fixed = std::tuple{};
};
template <>
struct EntryFields<WoodEntry> {
    // A log only rolls: its cells move together, so its first cell and the start's shape
    // give them all.
    static constexpr auto changing = std::tuple{&WoodEntry::cells};
    static constexpr auto fixed = std::tuple{&WoodEntry::axis};
};
template <>
struct EntryFields<SwimRingEntry> {
    static constexpr auto changing = std::tuple{&SwimRingEntry::cell};
    static constexpr auto fixed = std::tuple{};
};
template <>
struct EntryFields<CrabEntry> {
    static constexpr auto changing = std::tuple{&CrabEntry::cell, &CrabEntry::lane};
    static constexpr auto fixed = std::tuple{};
};
template <>
struct EntryFields<LevelSwitches> {
    static constexpr auto changing = std::tuple{};
    static constexpr auto fixed = std::tuple{};
};

// The number of fields of an aggregate, counted by how many initialisers it takes.
namespace detail {
struct AnyField {
    template <class T>
    operator T() const;
};
template <class T, class... Fields>
constexpr std::size_t count_fields() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
        return count_fields<T, Fields..., AnyField>();
    } else {
        return sizeof...(Fields);
    }
}
}  // namespace detail

template <class T>
constexpr std::size_t field_count() {
    return detail::count_fields<T>();
}

// True when `EntryFields<Entry>` names every field of the entry, changing or fixed.
template <class Entry>
constexpr bool fields_declared() {
    return std::tuple_size_v<decltype(EntryFields<Entry>::changing)> +
               std::tuple_size_v<decltype(EntryFields<Entry>::fixed)> ==
           field_count<Entry>();
}

}  // namespace burrow::rules
