// The solver's key holds everything a turn can change, by construction: each entry type
// declares its fields, the codec packs what it declares, and a declaration that leaves a
// field out is caught.
#include <gtest/gtest.h>

#include "tools/solver/position_key.h"

namespace burrow::rules {

// An entry that gained a field (a rabbit's snow, say) its declaration does not name.
struct EntryWithAnUndeclaredField {
    Cell cell;
    Direction direction = Direction::none;
    bool snow = false;
};
template <>
struct EntryFields<EntryWithAnUndeclaredField> {
    static constexpr auto changing =
        std::tuple{&EntryWithAnUndeclaredField::cell, &EntryWithAnUndeclaredField::direction};
    static constexpr auto fixed = std::tuple{};
};

}  // namespace burrow::rules

namespace burrow::solver {
namespace {

using namespace burrow::rules;

TEST(PositionKey, AFieldLeftOutOfAnEntrysDeclarationIsCaught) {
    EXPECT_EQ(field_count<EntryWithAnUndeclaredField>(), 3u);
    EXPECT_FALSE(fields_declared<EntryWithAnUndeclaredField>());
    // The shipped entries name every field (they are also held at compile time).
    EXPECT_TRUE(fields_declared<PieceEntry>());
    EXPECT_TRUE(fields_declared<WoodEntry>());
    EXPECT_TRUE(fields_declared<SwimRingEntry>());
    EXPECT_TRUE(fields_declared<CrabEntry>());
    EXPECT_TRUE(fields_declared<LevelSwitches>());
    EXPECT_EQ(field_count<PieceLists>(), PIECE_KIND_COUNT + 1) << "a list outside the kind table";
}

// Every kind, every field away from its default: what goes in comes out, and changing any
// one field that a turn can change gives another key.
TEST(PositionKey, EveryDeclaredFieldOfEveryKindRoundTripsAndCounts) {
    PieceLists start;
    start.rabbit_list = {{{3, 4}, Direction::up}, {{5, 6}, Direction::left}, {SCORED_COORDS, Direction::none}};
    start.squirell_list = {{{7, 1}, Direction::down}};
    start.wood_list = {{{{10, 2}, {10, 3}, {10, 4}}, WoodAxis::vertical}};
    start.lily_list = {{{12, 7}, Direction::right}, {{13, 9}, Direction::up}};
    start.swim_ring_list = {{{1, 11}}};
    start.crab_list = {{{18, 5}, Direction::left}};
    const KeyCodec codec(start);
    ASSERT_LE(codec.words(), 2);
    const auto key = codec.encode<2>(start);

    PieceLists back = start;
    each_piece_kind([&](const auto& row) {
        for (auto& e : back.*row.list) {
            if constexpr (requires { e.cell; }) e.cell = {0, 0};
            if constexpr (requires { e.direction; }) e.direction = Direction::none;
            if constexpr (requires { e.lane; }) e.lane = Direction::none;
            if constexpr (requires { e.cells; }) e.cells = {{0, 0}, {0, 1}, {0, 2}};
        }
    });
    codec.decode(key, back);
    EXPECT_EQ(back, start);

    struct Change {
        const char* name;
        void (*apply)(PieceLists&);
    };
    const Change changes[] = {
        {"a rabbit's cell", [](PieceLists& p) { p.rabbit_list[0].cell = {3, 5}; }},
        {"a rabbit's facing", [](PieceLists& p) { p.rabbit_list[1].direction = Direction::right; }},
        {"a squirrel's facing", [](PieceLists& p) { p.squirell_list[0].direction = Direction::up; }},
        {"a log's cells", [](PieceLists& p) { p.wood_list[0].cells = {{11, 2}, {11, 3}, {11, 4}}; }},
        {"a pad's next drift", [](PieceLists& p) { p.lily_list[1].direction = Direction::left; }},
        {"a ring's cell", [](PieceLists& p) { p.swim_ring_list[0].cell = {2, 11}; }},
        {"a crab's lane", [](PieceLists& p) { p.crab_list[0].lane = Direction::right; }},
    };
    for (const Change& c : changes) {
        PieceLists changed = start;
        c.apply(changed);
        EXPECT_FALSE(codec.encode<2>(changed) == key) << c.name;
    }
    // A scored rabbit's facing no longer matters.
    PieceLists scored = start;
    scored.rabbit_list[2].direction = Direction::left;
    EXPECT_EQ(codec.encode<2>(scored), key);
}

}  // namespace
}  // namespace burrow::solver
