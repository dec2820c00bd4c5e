// Every level built so far loads, follows the chain of the worlds with its fixed
// counts, its progress key and the key its win opens, and its stored solution wins within
// the "hard" budget.
#include <gtest/gtest.h>
#include <algorithm>

#include <map>
#include <string>

#include "CODE/rules/level_loader.h"
#include "CODE/rules/level_state.h"
#include "CODE/rules/replay.h"

namespace burrow::rules {
namespace {

// One expected row per level, filled by position in LEVELS, so the order of these members is part
// of the table's format: the level_1_9 row reads 7 turns, 1 rabbit, 0 objects, 1 log, 3 squirrels.
// Nine ints stand in a row, and swapping two of them here would still compile while every row
// changed its meaning.
struct Fixed {
    const char* file;
    Variant variant;
    int turns, rabbits, objects, logs, squirrels, pads, rotators, rings, crabs;
    const char* next;
    const char* key;    // its record in the progress table
    const char* opens;  // the record its win opens
};

// Rows follow the chain of play. The key rises by one from row to row, and each row opens the key
// of the row after it, even across worlds: level_1_15 leads to the world map but opens "16", which
// is level_2_1. The last row opens "40", a key that has no row here. A level inserted in the
// middle therefore shifts the keys of all rows below it.
const Fixed LEVELS[] = {
    {"level_1_1", Variant::base, 5, 1, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_1_2", "1", "2"},
    {"level_1_2", Variant::base, 5, 1, 2, 0, 0, 0, 0, 0, 0, "SCENES/level_1_3", "2", "3"},
    {"level_1_3", Variant::base, 9, 2, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_1_4", "3", "4"},
    {"level_1_4", Variant::base, 7, 2, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_1_5", "4", "5"},
    {"level_1_5", Variant::base, 6, 4, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_1_6", "5", "6"},
    {"level_1_6", Variant::base, 18, 8, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_1_7", "6", "7"},
    {"level_1_7", Variant::base, 24, 6, 4, 0, 0, 0, 0, 0, 0, "SCENES/level_1_8", "7", "8"},
    {"level_1_8", Variant::wood, 11, 3, 2, 1, 0, 0, 0, 0, 0, "SCENES/level_1_9", "8", "9"},
    {"level_1_9", Variant::wood, 7, 1, 0, 1, 3, 0, 0, 0, 0, "SCENES/level_1_10", "9", "10"},
    {"level_1_10", Variant::wood, 17, 4, 4, 1, 1, 0, 0, 0, 0, "SCENES/level_1_11", "10", "11"},
    {"level_1_11", Variant::lily, 6, 2, 3, 0, 0, 1, 2, 0, 0, "SCENES/level_1_12", "11", "12"},
    {"level_1_12", Variant::lily, 9, 3, 3, 0, 0, 1, 4, 0, 0, "SCENES/level_1_13", "12", "13"},
    {"level_1_13", Variant::lily, 12, 4, 4, 2, 0, 1, 3, 0, 0, "SCENES/level_1_14", "13", "14"},
    {"level_1_14", Variant::lily, 19, 3, 8, 0, 0, 4, 8, 0, 0, "SCENES/level_1_15", "14", "15"},
    {"level_1_15", Variant::wood, 42, 6, 3, 1, 2, 0, 0, 0, 0, "SCENES/world_map", "15", "16"},
    {"level_2_1", Variant::ring, 6, 1, 2, 0, 0, 0, 0, 1, 0, "SCENES/level_2_2", "16", "17"},
    {"level_2_2", Variant::ring, 14, 2, 0, 0, 0, 0, 0, 1, 0, "SCENES/level_2_3", "17", "18"},
    {"level_2_3", Variant::ring, 11, 2, 0, 0, 0, 0, 0, 1, 0, "SCENES/level_2_4", "18", "19"},
    {"level_2_4", Variant::ring, 22, 3, 0, 0, 0, 0, 0, 3, 0, "SCENES/level_2_5", "19", "20"},
    {"level_2_5", Variant::crab, 14, 5, 0, 0, 0, 0, 0, 0, 1, "SCENES/level_2_6", "20", "21"},
    {"level_2_6", Variant::crab, 10, 3, 3, 0, 0, 0, 0, 0, 2, "SCENES/level_2_7", "21", "22"},
    {"level_2_7", Variant::crab, 15, 7, 4, 0, 0, 0, 0, 0, 3, "SCENES/level_2_8", "22", "23"},
    {"level_2_8", Variant::crab, 24, 5, 4, 0, 0, 0, 0, 0, 4, "SCENES/level_2_9", "23", "24"},
    {"level_2_9", Variant::crab, 22, 3, 0, 0, 0, 0, 0, 3, 1, "SCENES/level_2_10", "24", "25"},
    {"level_2_10", Variant::crab, 32, 4, 0, 0, 0, 0, 0, 3, 3, "SCENES/level_2_11", "25", "26"},
    {"level_2_11", Variant::crab, 35, 4, 0, 0, 0, 0, 0, 2, 0, "SCENES/level_2_12", "26", "27"},
    {"level_2_12", Variant::crab, 58, 8, 0, 0, 0, 0, 0, 3, 0, "SCENES/world_map", "27", "28"},
    {"level_3_1", Variant::snow, 6, 2, 0, 0, 1, 0, 0, 0, 0, "SCENES/level_3_2", "28", "29"},
    {"level_3_2", Variant::snow, 13, 4, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_3_3", "29", "30"},
    {"level_3_3", Variant::snow, 36, 12, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_3_4", "30", "31"},
    {"level_3_4", Variant::snow_wood, 49, 4, 2, 2, 2, 0, 0, 0, 0, "SCENES/level_3_5", "31", "32"},
    {"level_3_5", Variant::snow_wood, 4, 1, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_3_6", "32", "33"},
    {"level_3_6", Variant::snow_wood, 12, 4, 1, 0, 0, 0, 0, 0, 0, "SCENES/level_3_7", "33", "34"},
    {"level_3_7", Variant::snow_wood, 24, 6, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_3_8", "34", "35"},
    {"level_3_8", Variant::snow_wood, 20, 6, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_3_9", "35", "36"},
    {"level_3_9", Variant::snow_wood, 32, 7, 0, 0, 0, 0, 0, 0, 0, "SCENES/level_3_10", "36", "37"},
    {"level_3_10", Variant::late_snow_wood, 26, 5, 2, 2, 0, 0, 0, 0, 0, "SCENES/level_3_11", "37", "38"},
    {"level_3_11", Variant::late_snow_wood, 27, 2, 4, 2, 5, 0, 0, 0, 0, "SCENES/level_3_12", "38", "39"},
    {"level_3_12", Variant::late_snow_wood, 68, 9, 2, 2, 5, 0, 0, 0, 0, "SCENES/world_map", "39", "40"},
};

// Takes the bare level name, without folder or ending, so the same text can serve as a table
// entry, a path and a test name.
std::string scene_file(const char* name) { return std::string(BURROW_DATA_DIR) + "/SCENES/" + name + ".json"; }

// Adds nothing of its own; it ties both parameterised tests below to the LEVELS rows, so each
// level passes or fails under its own name.
class FixedLevel : public ::testing::TestWithParam<Fixed> {};

TEST_P(FixedLevel, LoadsWithItsCountsAndItsSolutionWins) {
    const Fixed& f = GetParam();
    const LoadResult r = load_level(scene_file(f.file));
    // Has to stop the test on failure, because the next line dereferences r.level. The error text
    // is only read when the check fails, which is when there is an error to read.
    ASSERT_TRUE(r) << r.error->text();
    const LevelData& l = *r.level;
    EXPECT_EQ(l.variant, f.variant);
    EXPECT_EQ(l.turn_budget, f.turns);
    EXPECT_EQ(l.rabbit_count, f.rabbits);
    // The counts in the table are int and size() is unsigned, so the casts keep these comparisons
    // between equal types.
    EXPECT_EQ(static_cast<int>(l.objects.size()), f.objects);
    EXPECT_EQ(static_cast<int>(l.woods.size()), f.logs);
    EXPECT_EQ(static_cast<int>(l.squirrels.size()), f.squirrels);
    EXPECT_EQ(static_cast<int>(l.lilies.size()), f.pads);
    EXPECT_EQ(static_cast<int>(l.rotators.size()), f.rotators);
    EXPECT_EQ(static_cast<int>(l.swim_rings.size()), f.rings);
    EXPECT_EQ(static_cast<int>(l.crabs.size()), f.crabs);
    EXPECT_EQ(l.next_scene, f.next);
    // The table holds keys as text while the level holds a number, hence the conversion: level
    // number 16 must give "16".
    EXPECT_EQ(std::to_string(l.level_number), f.key);
    EXPECT_EQ(std::to_string(level_opened_by_win(l.level_number)), f.opens);
    // Plays the solution stored with the level from its starting position, so a rule change that
    // breaks a known win shows up here. When the replay fails, its problem text goes into the
    // message.
    const ReplayResult replay = replay_clicks(l, l.solution);
    EXPECT_TRUE(replay.within_budget()) << replay.problem;
    EXPECT_LE(replay.moves, l.turn_budget);
}

TEST_P(FixedLevel, KeepsPlayingCellsOutOfTheHudCorners) {
    const LoadResult r = load_level(scene_file(GetParam().file));
    ASSERT_TRUE(r);
    for (int x = 0; x < board_length; ++x) {
        for (int y = 0; y < board_hight; ++y) {
            // Both halves must hold, which leaves four blocks of 3 by 3 cells. On a board of 22 by
            // 13 that means x 0-2 or 19-21 together with y 0-2 or 10-12; a cell such as (1, 6) at
            // the side is not a corner.
            const bool corner = (x < 3 || x > board_length - 4) && (y < 3 || y > board_hight - 4);
            if (corner) {
                EXPECT_FALSE(r.level->ground_at({x, y})) << cell_text({x, y});
            }
        }
    }
}

// Only world 3's last level lets a rabbit start on a log lying over the sky, and it does:
// one of its rabbits stands on such a log from the first turn.
TEST(BuiltLevels, OnlyTheSnowFinaleStartsARabbitOnALogOverTheSky) {
    for (const Fixed& f : LEVELS) {
        const LoadResult r = load_level(scene_file(f.file));
        ASSERT_TRUE(r) << f.file;
        const LevelData& l = *r.level;
        const bool finale = std::string(f.file) == "level_3_12";
        // Checks both directions: the flag must be set on level_3_12 and clear on every other
        // level in the table.
        EXPECT_EQ(l.log_riders, finale) << f.file;
        if (!finale) continue;
        const LevelState s = new_level_state(l);
        // A rider is a cell with the log and rabbit flags but no ground flag. The cells come from
        // the rabbit list and the flags from the board, so this also shows that the two agree at
        // the start.
        const bool rider = std::any_of(s.pieces.rabbit_list.begin(), s.pieces.rabbit_list.end(), [&](const PieceEntry& e) {
            return s.board.has(e.cell, CELL_WOOD) && !s.board.has(e.cell, CELL_GROUND) && s.board.has(e.cell, CELL_RABBIT);
        });
        EXPECT_TRUE(rider);
    }
}

// The level name becomes the test name. GoogleTest accepts only letters, digits and underscores
// there and wants no duplicates, which names like level_2_10 satisfy.
INSTANTIATE_TEST_SUITE_P(Built, FixedLevel, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace burrow::rules
