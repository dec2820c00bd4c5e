// The level loader: a table of malformed files, each refused with the field
// and the reason, never a crash; and the pad circuit check.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>

#include "CODE/rules/level_check.h"
#include "CODE/rules/level_loader.h"
#include "CODE/rules/replay.h"
#include "CODE/rules/variant.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using nlohmann::json;

// A small level that the loader accepts, used as the base that other tests spoil. Ground fills
// columns 6-15 of rows 3-8 and the rest is water. The pad starts at (17, 4) going down, is turned
// up at (17, 6) and down again at (17, 3), so its path is closed. The solution takes the rabbit
// from (7, 4) over (8, 4) into the hole at (9, 4), two moves out of six turns. Moving any of these
// cells can upset cases that count on them.
json valid_doc() {
    std::vector<std::string> rows(13, std::string(22, '~'));
    for (int y = 3; y <= 8; ++y) rows[static_cast<size_t>(y)].replace(6, 10, "gggggggggg");
    return json{
        {"level", "9-9"}, {"level_number", 49}, {"variant", "lily"}, {"turns", 6}, {"rabbits", 1},
        {"next_scene", "SCENES/world_map"},
        {"legend", {{"g", {{"tile", "ground"}, {"terrain", 0}}}, {"~", {{"tile", "water"}, {"terrain", 2}}}}},
        {"layers", json::array({{{"name", "Grass"}, {"rows", rows}}})},
        {"layout",
         {{"Rabbit_1", "rabbit"}, {"Rabbit_1_coords", {7, 4}}, {"Rabbit_1_direction", "right"},
          {"Object_1_coords", {12, 7}},
          {"Wood_1", "wood_vertical"}, {"Wood_1_coords", {{10, 5}, {10, 6}}}, {"Wood_1_direction", "vertical"},
          {"Squirell_1", "squirell"}, {"Squirell_1_coords", {14, 8}}, {"Squirell_1_direction", "up"},
          {"Lily_1", "lily"}, {"Lily_1_coords", {17, 4}}, {"Lily_1_direction", "down"},
          {"Rotator_1_coords", {17, 6}}, {"Rotator_1_direction", "up"},
          {"Rotator_2_coords", {17, 3}}, {"Rotator_2_direction", "down"},
          {"HOLE", {9, 4}}}},
        {"solution", json::array({{{"pick", {7, 4}}, {"target", {8, 4}}}, {{"pick", {8, 4}}, {"target", {9, 4}}}})}};
}

TEST(Loader, AValidFileLoadsAndItsSolutionReplays) {
    const LoadResult r = parse_level(valid_doc(), "x.json");
    ASSERT_TRUE(r) << r.error->text();
    EXPECT_EQ(r.level->rabbits.size(), 1u);
    EXPECT_TRUE(r.level->ground_at({7, 4}));
    // The pad's starting cell: a pad floats on water and does not turn its cell into ground.
    EXPECT_FALSE(r.level->ground_at({17, 4}));
    // The level carries its own solution, so this also proves that the base document can be won
    // before the cases below start to spoil it.
    EXPECT_TRUE(replay_clicks(*r.level, r.level->solution).within_budget());
    // Written back and read again, the level is the same.
    const LoadResult again = parse_level_text(format_level_json(level_to_json(*r.level)), "y.json");
    ASSERT_TRUE(again) << again.error->text();
    // Logs and solution are compared because both are nested lists of cells, where a slip in
    // writing or reading would change the shape or order.
    EXPECT_EQ(again.level->woods, r.level->woods);
    EXPECT_EQ(again.level->solution, r.level->solution);
}

// One way to break the valid document. The function edits the document in place, and the field
// says where the loader must lay the blame, which need not be the entry that was edited.
struct BadCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* field;  // expected in the error
};

class MalformedLevel : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedLevel, IsRefusedNamingTheField) {
    // Each case gets a new document, so one case's damage cannot leak into another.
    json doc = valid_doc();
    GetParam().spoil(doc);
    const LoadResult r = parse_level(doc, "SCENES/level_9_9.json");
    ASSERT_FALSE(r);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->file, "SCENES/level_9_9.json");
    // A substring match, so an error field that carries a prefix, such as "layout.Rabbit_3", still
    // satisfies a case that expects "Rabbit_3".
    EXPECT_NE(r.error->field.find(GetParam().field), std::string::npos) << r.error->text();
    EXPECT_FALSE(r.error->message.empty());
}

// Returns a reference, so the cases write straight into the document; a copy would leave it
// unspoiled.
auto& layout(json& d) { return d["layout"]; }

// In some cases the blame falls on another piece than the edited one. An obstacle moved to (10, 6)
// lies under the log and is reported as Wood_1_coords. With Rotator_1 turned right, the pad goes
// down from (17, 4) to (17, 6), then right through (21, 6) and off the board, and the error names
// Lily_1_direction.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedLevel,
    ::testing::Values(
        BadCase{"missing_turns", [](json& d) { d.erase("turns"); }, "turns"},
        BadCase{"turns_is_text", [](json& d) { d["turns"] = "six"; }, "turns"},
        BadCase{"unknown_variant", [](json& d) { d["variant"] = "moon"; }, "variant"},
        BadCase{"bad_next_scene", [](json& d) { d["next_scene"] = "level_1_2"; }, "next_scene"},
        BadCase{"short_row", [](json& d) { d["layers"][0]["rows"][2] = "gg"; }, "layers.Grass"},
        BadCase{"unknown_tile_char", [](json& d) { d["layers"][0]["rows"][0] = "q" + std::string(21, '~'); }, "layers.Grass"},
        BadCase{"no_grass_layer", [](json& d) { d["layers"][0]["name"] = "Decor"; }, "layers"},
        BadCase{"rabbit_off_board", [](json& d) { layout(d)["Rabbit_1_coords"] = {30, 2}; }, "Rabbit_1_coords"},
        BadCase{"rabbit_cell_not_pair", [](json& d) { layout(d)["Rabbit_1_coords"] = {7}; }, "Rabbit_1_coords"},
        BadCase{"rabbit_on_water", [](json& d) { layout(d)["Rabbit_1_coords"] = {3, 3}; }, "Rabbit_1_coords"},
        BadCase{"rabbit_bad_direction", [](json& d) { layout(d)["Rabbit_1_direction"] = "north"; }, "Rabbit_1_direction"},
        BadCase{"rabbit_count_differs", [](json& d) { d["rabbits"] = 2; }, "rabbits"},
        BadCase{"two_rabbits_one_cell",
                [](json& d) {
                    // The declared count is raised along with the new rabbit; otherwise a count
                    // that differs from the layout would be a second fault beside the shared cell
                    // (7, 4).
                    d["rabbits"] = 2;
                    layout(d)["Rabbit_2"] = "rabbit";
                    layout(d)["Rabbit_2_coords"] = {7, 4};
                    layout(d)["Rabbit_2_direction"] = "up";
                },
                "Rabbit_2_coords"},
        BadCase{"gap_in_numbers",
                [](json& d) {
                    // Rabbit_1 and Rabbit_3 exist without a Rabbit_2. The new rabbit stands on
                    // free ground at (8, 8), so its place gives no reason to refuse it.
                    layout(d)["Rabbit_3"] = "rabbit";
                    layout(d)["Rabbit_3_coords"] = {8, 8};
                    layout(d)["Rabbit_3_direction"] = "up";
                },
                "Rabbit_3"},
        BadCase{"squirrel_on_rabbit", [](json& d) { layout(d)["Squirell_1_coords"] = {7, 4}; }, "Squirell_1_coords"},
        BadCase{"hole_on_water", [](json& d) { layout(d)["HOLE"] = {0, 0}; }, "HOLE"},
        BadCase{"hole_missing", [](json& d) { layout(d).erase("HOLE"); }, "HOLE"},
        BadCase{"log_not_straight", [](json& d) { layout(d)["Wood_1_coords"] = {{10, 5}, {11, 6}}; }, "Wood_1_coords"},
        BadCase{"log_axis_vs_piece", [](json& d) { layout(d)["Wood_1_direction"] = "horizontal"; }, "Wood_1"},
        BadCase{"log_on_obstacle", [](json& d) { layout(d)["Object_1_coords"] = {10, 6}; }, "Wood_1_coords"},
        BadCase{"log_off_board", [](json& d) { layout(d)["Wood_1_coords"] = {{21, 12}, {21, 13}}; }, "Wood_1_coords"},
        BadCase{"pad_path_leaves_board", [](json& d) { layout(d)["Rotator_1_direction"] = "right"; }, "Lily_1_direction"},
        BadCase{"wrong_piece_node", [](json& d) { layout(d)["Lily_1"] = "rabbit"; }, "Lily_1"},
        BadCase{"lily_in_wood_variant", [](json& d) { d["variant"] = "wood"; }, "Lily_1"},
        BadCase{"solution_not_cells", [](json& d) { d["solution"][0]["pick"] = "here"; }, "solution[0].pick"},
        BadCase{"not_an_object", [](json& d) { d = json::array({1, 2}); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Loader, NeverCrashesOnBrokenText) {
    // Some of these are not JSON at all, while "[]", "null" and the layout of 5 parse well but are
    // no level; both kinds must end in an error that names the source.
    for (const char* text : {"", "{", "[]", "null", "{\"layout\": 5}", "\x01\x02garbage"}) {
        const LoadResult r = parse_level_text(text, "bad.json");
        EXPECT_FALSE(r);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->file, "bad.json");
    }
    // The whole message is compared, including the system's own wording for a missing file, so the
    // reason for a failed open has to reach the reader.
    EXPECT_EQ(load_level("/nonexistent/level_0_0.json").error->text(),
              "/nonexistent/level_0_0.json: cannot be read: No such file or directory");
    // A FIFO would block the read for ever.
    const std::string fifo = ::testing::TempDir() + "burrow_level_fifo.json";
    // A pipe left by an earlier broken run would make mkfifo fail, since it refuses a path that
    // exists.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No writer ever opens this pipe, so a loader that opened it for plain reading would hang here
    // instead of failing; the file type must be checked first.
    EXPECT_EQ(load_level(fifo).error->text(), fifo + ": cannot be read: not a regular file");
    std::remove(fifo.c_str());
    // Nesting past the depth limit is refused before anything reads the document.
    const LoadResult deep =
        parse_level_text("{\"notes\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "deep.json");
    // The brackets are balanced, so the text is well-formed and its depth of over 100000 is the
    // only ground for refusal. A reader that recursed once per level could run out of stack on it.
    ASSERT_TRUE(deep.error);
    EXPECT_EQ(deep.error->text(), "deep.json: nested deeper than 64 levels");
}

// The parser keeps 64 bits: a number past a field's range is refused, naming the field,
// never wrapped into range (4294967305 would read as 9, 4294967308 as 12).
TEST(Loader, OutOfRangeNumbersAreRefusedNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* error;
    };
    // The large values are chosen so that their low 32 bits look harmless. 4294967302 is 2^32 + 6,
    // so the log's second cell would wrap back to (10, 6), where it already was; -4294967292 would
    // give the hole its old y of 4, and 4294967296 would give terrain 0. A loader that narrowed
    // before checking would accept these documents without a word.
    const Case cases[] = {
        {"turns wrapping to 9", [](json& d) { d["turns"] = 4294967305LL; },
         "turns: expected a whole number from -2147483648 to 2147483647, got 4294967305"},
        {"turns one past int", [](json& d) { d["turns"] = 2147483648LL; },
         "turns: expected a whole number from -2147483648 to 2147483647, got 2147483648"},
        {"turns past int64", [](json& d) { d["turns"] = 18446744073709551615ULL; },
         "turns: expected a whole number from -2147483648 to 2147483647, got 18446744073709551615"},
        {"rabbits below int", [](json& d) { d["rabbits"] = -2147483649LL; },
         "rabbits: expected a whole number from -2147483648 to 2147483647, got -2147483649"},
        {"level number 0", [](json& d) { d["level_number"] = 0; },
         "level_number: expected a whole number from 1 to 50, got 0"},
        {"level number 51", [](json& d) { d["level_number"] = 51; },
         "level_number: expected a whole number from 1 to 50, got 51"},
        {"level number at int's end", [](json& d) { d["level_number"] = 2147483647; },
         "level_number: expected a whole number from 1 to 50, got 2147483647"},
        {"cell x wrapping to 12", [](json& d) { d["layout"]["Rabbit_1_coords"] = {4294967308LL, 3}; },
         "Rabbit_1_coords: expected a whole number"},
        {"cell y past int", [](json& d) { d["layout"]["HOLE"] = {9, -4294967292LL}; }, "HOLE: expected a whole number"},
        {"log cell", [](json& d) { d["layout"]["Wood_1_coords"][1] = {10, 4294967302LL}; }, "Wood_1_coords: expected a whole number"},
        {"solution cell", [](json& d) { d["solution"][0]["target"] = {4294967304LL, 4}; }, "solution[0].target"},
        {"legend terrain", [](json& d) { d["legend"]["g"]["terrain"] = 4294967296LL; }, "legend.g.terrain"},
    };
    for (const Case& c : cases) {
        json doc = valid_doc();
        // The spoiled document is then read twice, as a JSON value and as dumped text, because the
        // text route also runs the number parser.
        c.spoil(doc);
        // Through the text too, as the game and the solver read it.
        for (const LoadResult& r : {parse_level(doc, "x.json"), parse_level_text(doc.dump(), "x.json")}) {
            ASSERT_TRUE(r.error) << c.what;
            const std::string text = r.error->text();
            EXPECT_NE(text.find(c.error), std::string::npos) << c.what << ": " << text;
            // Some cases list only a field name as their expected error, so this second search
            // makes sure that the refusal is about the range and not about something else in that
            // field.
            EXPECT_NE(text.find("expected a whole number from"), std::string::npos) << c.what << ": " << text;
        }
    }
    json last = valid_doc();
    // The upper bound is inclusive: 50 loads, while 51 is refused in the table above.
    last["level_number"] = 50;
    EXPECT_TRUE(parse_level(last, "x.json")) << "the last level number is in range";
}

// A budget or a wait no designer would leave in a file: a budget of int's end would wrap
// once the difficulty adds its turns, and a wait of 1e308 s would never give input back.
TEST(Loader, BudgetsAndTimingsOutOfRangeAreRefusedNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* field;
        std::string got;  // the value, given back in the message
    };
    // The valid document has no timings, so writing d["timings"]["jump"] creates that object with
    // the one entry. The turn cases are built from MAX_TURN_BUDGET and follow it when it changes,
    // but the pause of 5.5 is fixed: raising MAX_TIMING_SECONDS to 5.5 or more would make that
    // case load.
    const Case cases[] = {
        {"no turns", [](json& d) { d["turns"] = 0; }, "turns", "got 0"},
        {"one turn past the bound", [](json& d) { d["turns"] = MAX_TURN_BUDGET + 1; }, "turns",
         "got " + std::to_string(MAX_TURN_BUDGET + 1)},
        {"turns at int's end", [](json& d) { d["turns"] = 2147483647; }, "turns", "got 2147483647"},
        {"a negative jump", [](json& d) { d["timings"]["jump"] = -0.1; }, "timings.jump", "got -0.1"},
        {"a wipe of 1e308 s", [](json& d) { d["timings"]["opening_wipe"] = 1e308; }, "timings.opening_wipe",
         "got 1e+308"},
        {"a pause just past the bound", [](json& d) { d["timings"]["end_of_turn_pause"] = 5.5; },
         "timings.end_of_turn_pause", "got 5.5"},
    };
    for (const Case& c : cases) {
        json doc = valid_doc();
        c.spoil(doc);
        for (const LoadResult& r : {parse_level(doc, "x.json"), parse_level_text(doc.dump(), "x.json")}) {
            ASSERT_TRUE(r.error) << c.what;
            // Compared as a whole, unlike in the malformed table, so the "timings." prefix is part
            // of what is promised.
            EXPECT_EQ(r.error->field, c.field) << c.what << ": " << r.error->text();
            // The value is looked for as the message prints it, which is why 1e308 is expected as
            // "1e+308".
            EXPECT_NE(r.error->message.find(c.got), std::string::npos) << c.what << ": " << r.error->text();
        }
    }
    // The other side of the bounds: the largest budget, a wait of zero and the longest wait are
    // all allowed. The zero is written as an integer, so a timing need not have a decimal point,
    // and timings that are left out are accepted too.
    json edges = valid_doc();
    edges["turns"] = MAX_TURN_BUDGET;
    edges["timings"] = {{"jump", 0}, {"lose", MAX_TIMING_SECONDS}};
    const LoadResult r = parse_level(edges, "x.json");
    ASSERT_TRUE(r) << r.error->text();
    EXPECT_EQ(r.level->turn_budget, MAX_TURN_BUDGET);
    EXPECT_EQ(r.level->timings.lose, MAX_TIMING_SECONDS);
}

// A ring level: sand in columns 6-15 of rows 3-8 ("Grass"), a jetty on row 9 ("Borders"),
// water everywhere else.
json ring_doc() {
    // In this document '.' has no legend entry and marks a cell without a tile. Water is then what
    // neither layer covers, whereas valid_doc draws its water with a tile of its own.
    std::vector<std::string> grass(13, std::string(22, '.'));
    std::vector<std::string> borders(13, std::string(22, '.'));
    for (int y = 3; y <= 8; ++y) grass[static_cast<size_t>(y)].replace(6, 10, "gggggggggg");
    // Puts the jetty on (8..10, 9), directly below the sand, which ends at row 8. These cells are
    // neither ground nor water, and the tests use (9, 9) for that.
    borders[9].replace(8, 3, "jjj");
    // Both rings float at x 16, the first water column beyond the sand's last column, 15. There is
    // no solution entry, so a level must load without one.
    return json{
        {"level", "2-1"}, {"level_number", 16}, {"variant", "ring"}, {"turns", 6}, {"rabbits", 1},
        {"next_scene", "SCENES/level_2_2"},
        {"legend", {{"g", {{"tile", "ground"}, {"terrain", 0}}}, {"j", {{"tile", "jetty"}, {"terrain", 1}}}}},
        {"layers", json::array({{{"name", "Grass"}, {"rows", grass}}, {{"name", "Borders"}, {"rows", borders}}})},
        {"layout",
         {{"Rabbit_1", "rabbit"}, {"Rabbit_1_coords", {7, 4}}, {"Rabbit_1_direction", "right"},
          {"Object_1_coords", {12, 7}},
          {"Swim_Ring_1", "swim_ring"}, {"Swim_Ring_1_coords", {16, 4}},
          {"Swim_Ring_2", "swim_ring"}, {"Swim_Ring_2_coords", {16, 5}},
          {"HOLE", {9, 4}}}}};
}

TEST(Loader, ARingLevelReadsWaterFromBothLayersAndWritesItsRingsBack) {
    const LoadResult r = parse_level(ring_doc(), "x.json");
    ASSERT_TRUE(r) << r.error->text();
    EXPECT_TRUE(r.level->water_at({16, 4}));
    EXPECT_FALSE(r.level->water_at({9, 9})) << "a Borders tile keeps its cell from being water";
    EXPECT_FALSE(r.level->water_at({7, 4})) << "ground";
    ASSERT_EQ(r.level->swim_rings.size(), 2u);
    const LoadResult again = parse_level_text(format_level_json(level_to_json(*r.level)), "y.json");
    ASSERT_TRUE(again) << again.error->text();
    EXPECT_EQ(again.level->swim_rings, r.level->swim_rings);
    // The document sets no timings, so this compares the value that loading filled in and shows
    // that writing the level out does not alter it.
    EXPECT_EQ(again.level->timings.paddle, r.level->timings.paddle);
}

// A snow level: grass, ice (ground of its own), powder over grass, snowed-in rabbits
// numbered from 2 as one level's scene names them.
json snow_doc() {
    // A space marks a cell without a tile in either layer, so ground, ice and powder arise only
    // where the next lines put them, all on row 5.
    std::vector<std::string> grass(13, std::string(22, ' ')), ice(13, std::string(22, ' '));
    grass[5].replace(6, 6, "gggggg");
    ice[5].replace(9, 5, "iiiip");  // (12, 5) ice past the grass's end, (13, 5) powder on nothing
    // Powder over grass. Row 5 now reads: grass at 6, powder on grass at 7, grass at 8, ice on
    // grass at 9-11, ice alone at 12, powder alone at 13. The tests pick one cell of each kind.
    ice[5][7] = 'p';
    return json{{"level", "9-9"}, {"level_number", 49}, {"variant", "snow"}, {"turns", 6}, {"rabbits", 2},
                {"next_scene", "SCENES/world_map"},
                {"timings", {{"end_of_turn_pause", 0.3}}},
                {"legend",
                 {{"g", {{"tile", "ground"}, {"terrain", 0}}},
                  {"i", {{"tile", "ice"}, {"terrain", 1}}},
                  {"p", {{"tile", "powder"}, {"terrain", 2}}}}},
                {"layers", json::array({{{"name", "Grass"}, {"rows", grass}}, {{"name", "Ice"}, {"rows", ice}}})},
                {"layout",
                 {{"Rabbit_2", "rabbit_snow"}, {"Rabbit_2_coords", {6, 5}}, {"Rabbit_2_direction", "right"},
                  {"Rabbit_2_snow", false},
                  {"Rabbit_3", "rabbit_snow"}, {"Rabbit_3_coords", {7, 5}}, {"Rabbit_3_direction", "up"},
                  {"Rabbit_3_snow", true},
                  {"Squirell_1", "squirell"}, {"Squirell_1_coords", {12, 5}}, {"Squirell_1_direction", "left"},
                  {"HOLE", {11, 5}}}}};
}

TEST(Loader, ASnowLevelReadsIceSnowedInRabbitsAndItsNumberingAndWritesThemBack) {
    const LoadResult r = parse_level(snow_doc(), "x.json");
    ASSERT_TRUE(r) << r.error->text();
    const LevelData& l = *r.level;
    // The list is still indexed from 0, so rabbits[0] is Rabbit_2 and rabbits[1] is Rabbit_3. The
    // first number is kept apart so that the level can be written back under the same names.
    EXPECT_EQ(l.rabbit_numbers_from, 2);
    ASSERT_EQ(l.rabbits.size(), 2u);
    EXPECT_FALSE(l.rabbits[0].snow);
    EXPECT_TRUE(l.rabbits[1].snow);
    EXPECT_TRUE(l.ice_at({9, 5}) && l.ground_at({9, 5}));
    EXPECT_TRUE(l.ice_at({12, 5}) && l.ground_at({12, 5})) << "ice is ground with no grass under it";
    // Powder is its own mark: it makes the cell neither ice nor ground, and (7, 5) is ground only
    // through the grass below.
    EXPECT_TRUE(l.powder_at({7, 5}) && !l.ice_at({7, 5}) && l.ground_at({7, 5}));
    EXPECT_FALSE(l.ground_at({13, 5})) << "powder alone is no ground";
    const LevelState s = new_level_state(l);
    // The state has its own record of the ice, so it is checked apart from the level: (11, 5) is
    // ice and (8, 5) bare grass.
    EXPECT_TRUE(s.ice.has({11, 5}) && !s.ice.has({8, 5}));
    EXPECT_TRUE(s.board.has({11, 5}, CELL_HOLE)) << "the hole may lie on ice";
    const LoadResult again = parse_level_text(format_level_json(level_to_json(l)), "y.json");
    ASSERT_TRUE(again) << again.error->text();
    EXPECT_EQ(again.level->rabbits, l.rabbits);
    EXPECT_EQ(again.level->rabbit_numbers_from, 2);
    // Exact equality is fair here: 0.3 must come back as the very same double after being written
    // as text, not merely as a close one.
    EXPECT_EQ(again.level->timings.end_of_turn_pause, 0.3);

    // Refused: a snow level's plain rabbit node, a snow field outside the snow rows, a gap
    // in the numbers.
    for (const auto& [spoil, field] : std::vector<std::pair<std::function<void(json&)>, std::string>>{
             {[](json& d) { d["layout"]["Rabbit_2"] = "rabbit"; }, "Rabbit_2"},
             {[](json& d) { d["layout"]["Rabbit_3_snow"] = "yes"; }, "Rabbit_3_snow"},
             {[](json& d) { d["layout"]["Rabbit_5"] = "rabbit_snow"; }, "layout.Rabbit_5"}}) {
        // Starts from a new snow level each time, so the exact field compared below comes from
        // this one change.
        json doc = snow_doc();
        spoil(doc);
        const LoadResult bad = parse_level(doc, "x.json");
        ASSERT_FALSE(bad) << field;
        EXPECT_EQ(bad.error->field, field);
    }
    json wood = valid_doc();
    wood["variant"] = "wood";
    // A wood level refuses pads, as the malformed table shows, so the pad's entries are removed;
    // otherwise Lily_1 could be reported in place of the snow field.
    wood["layout"].erase("Lily_1");
    wood["layout"].erase("Lily_1_coords");
    wood["layout"].erase("Lily_1_direction");
    wood["layout"]["Rabbit_1_snow"] = true;
    const LoadResult no_snow = parse_level(wood, "x.json");
    ASSERT_FALSE(no_snow);
    EXPECT_EQ(no_snow.error->field, "layout.Rabbit_1_snow");
}

// A rabbit starting on a log that lies over a gap: only a level of log riders takes it, and
// then it stands marked there from the start, as undo and restart would mark it.
TEST(Loader, ALogRiderStartsOnALogOffTheGroundOnlyWhereTheLevelSaysSo) {
    // The snow level is rebuilt step by step in one document, and each later check changes as
    // little as possible, so that the changed entry explains the new outcome.
    json doc = snow_doc();
    doc["variant"] = "late_snow_wood";
    doc["layout"]["Wood_1"] = "wood_horisontal";
    // Both cells lie beyond the row's last tile, the powder at (13, 5), so nothing under the log
    // counts as ground.
    doc["layout"]["Wood_1_coords"] = {{14, 5}, {15, 5}};
    doc["layout"]["Wood_1_direction"] = "horizontal";
    doc["layout"]["Rabbit_3_coords"] = {15, 5};
    const LoadResult refused = parse_level(doc, "x.json");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error->field, "Rabbit_3_coords");
    // Nothing else changes between the refusal and the success, so the flag alone lets the rabbit
    // stand at (15, 5).
    doc["log_riders"] = true;
    const LoadResult r = parse_level(doc, "x.json");
    ASSERT_TRUE(r) << r.error->text();
    const LevelState s = new_level_state(*r.level);
    EXPECT_TRUE(s.board.has({15, 5}, CELL_RABBIT) && s.board.has({15, 5}, CELL_WOOD));
    // Standing on the log does not make the cell ground; the rabbit is held there by the log flag
    // alone.
    EXPECT_FALSE(s.board.has({15, 5}, CELL_GROUND));
    const LoadResult again = parse_level_text(format_level_json(level_to_json(*r.level)), "y.json");
    ASSERT_TRUE(again) << again.error->text();
    EXPECT_TRUE(again.level->log_riders);
    // The log's other cell, with log_riders still set: the flag is for rabbits and does not extend
    // to squirrels.
    doc["layout"]["Squirell_1_coords"] = {14, 5};
    const LoadResult squirrel = parse_level(doc, "x.json");
    ASSERT_FALSE(squirrel) << "squirrels still start on ground";
    EXPECT_EQ(squirrel.error->field, "Squirell_1_coords");
}

TEST(Loader, RingLayoutsThatBreakTheRulesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* field;
    };
    // Each case makes one change to the ring level. The sand ends at column 15, so (17, 4) is open
    // water, and columns run from 0 to 21, so a ring at x 22 is just off the board.
    const Case cases[] = {
        // A paddle only looks for water, so an obstacle out there would be ridden onto.
        {"obstacle on water", [](json& d) { d["layout"]["Object_1_coords"] = {17, 4}; }, "Object_1_coords"},
        {"two rings on one cell", [](json& d) { d["layout"]["Swim_Ring_2_coords"] = {16, 4}; }, "Swim_Ring_2_coords"},
        {"ring off the board", [](json& d) { d["layout"]["Swim_Ring_1_coords"] = {22, 4}; }, "Swim_Ring_1_coords"},
        {"ring of the wrong piece", [](json& d) { d["layout"]["Swim_Ring_1"] = "lily"; }, "Swim_Ring_1"},
        {"rings outside the ring variant", [](json& d) { d["variant"] = "base"; }, "Swim_Ring_1"},
        {"rabbit on water", [](json& d) { d["layout"]["Rabbit_1_coords"] = {17, 4}; }, "Rabbit_1_coords"},
        {"hole on the jetty", [](json& d) { d["layout"]["HOLE"] = {9, 9}; }, "HOLE"},
    };
    for (const Case& c : cases) {
        json doc = ring_doc();
        c.spoil(doc);
        const LoadResult r = parse_level(doc, "x.json");
        ASSERT_TRUE(r.error) << c.what;
        EXPECT_EQ(r.error->field, c.field) << c.what << ": " << r.error->text();
    }
    json ground_obstacle = ring_doc();
    // A pair with the "obstacle on water" case: the obstacle is off the sand both times, and only
    // the missing tile under it makes the difference.
    ground_obstacle["layout"]["Object_1_coords"] = {9, 9};  // on the jetty: neither ground nor water
    EXPECT_TRUE(parse_level(ground_obstacle, "x.json")) << "only water refuses an obstacle";
}

TEST(Loader, CrabLayoutsThatBreakTheRulesAreRefused) {
    // Turns the ring level into a crab level. The rings stay, since the crab variant takes both,
    // and the crab gets the cell (10, 6) with sand on both sides, so the same place also suits a
    // trio.
    auto crab_doc = [] {
        json d = ring_doc();
        d["variant"] = "crab";
        d["layout"]["Crab_1"] = "crab";
        d["layout"]["Crab_1_coords"] = {10, 6};
        d["layout"]["Crab_1_slide_direction"] = "left";
        return d;
    };
    ASSERT_TRUE(parse_level(crab_doc(), "x.json")) << parse_level(crab_doc(), "x.json").error->text();
    // A trio is stored as its middle crab plus a flag. Here it covers (9, 6), (10, 6) and (11, 6),
    // all sand and clear of the obstacle at (12, 7).
    json trio = crab_doc();
    trio["crab_trio"] = true;
    const LoadResult trio_loaded = parse_level(trio, "x.json");
    ASSERT_TRUE(trio_loaded) << trio_loaded.error->text();
    EXPECT_TRUE(trio_loaded.level->crab_trio);
    const LoadResult again = parse_level_text(format_level_json(level_to_json(*trio_loaded.level)), "y.json");
    ASSERT_TRUE(again) << again.error->text();
    // The crab entry holds only the middle cell and the lane, so the flag must survive the writing
    // as well, or the level would come back with a single crab.
    EXPECT_EQ(again.level->crabs, trio_loaded.level->crabs);
    EXPECT_TRUE(again.level->crab_trio);

    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* field;
    };
    // Every case starts from a crab level that the check above has shown to load, so a refusal is
    // down to the edit.
    const Case cases[] = {
        {"crab on water", [](json& d) { d["layout"]["Crab_1_coords"] = {17, 4}; }, "Crab_1_coords"},
        {"crab on the rabbit", [](json& d) { d["layout"]["Crab_1_coords"] = {7, 4}; }, "Crab_1_coords"},
        {"crab on the hole", [](json& d) { d["layout"]["Crab_1_coords"] = {9, 4}; }, "Crab_1_coords"},
        {"crab without a lane", [](json& d) { d["layout"].erase("Crab_1_slide_direction"); }, "Crab_1_slide_direction"},
        {"crabs outside the crab variant", [](json& d) { d["variant"] = "ring"; }, "Crab_1"},
        // Its side crabs stand left and right: walking up or down would leave them behind.
        {"trio on a vertical lane",
         [](json& d) {
             d["crab_trio"] = true;
             d["layout"]["Crab_1_slide_direction"] = "up";
         },
         "Crab_1_slide_direction"},
        {"trio at the island's edge",
         [](json& d) {
             // The middle crab itself stands on sand at (6, 6); its left neighbour would be at (5,
             // 6), in the water.
             d["crab_trio"] = true;
             d["layout"]["Crab_1_coords"] = {6, 6};
         },
         "Crab_1_coords"},
        {"trio over an obstacle",
         [](json& d) {
             // The middle cell (11, 7) is free, but the right-hand crab would stand on the
             // obstacle at (12, 7). The error names the crab, not the obstacle.
             d["crab_trio"] = true;
             d["layout"]["Crab_1_coords"] = {11, 7};
         },
         "Crab_1_coords"},
    };
    for (const Case& c : cases) {
        json doc = crab_doc();
        c.spoil(doc);
        const LoadResult r = parse_level(doc, "x.json");
        ASSERT_TRUE(r.error) << c.what;
        EXPECT_EQ(r.error->field, c.field) << c.what << ": " << r.error->text();
    }
}

TEST(PadCircuits, ProvesClosedCircuitsThatNeverMeet) {
    // No board, rabbit or hole is set up: the circuit check is called directly and given only pads
    // and rotators.
    LevelData l;
    // Lily_1 shuttles between two rotators on row 2.
    l.lilies = {{{3, 2}, Direction::right}};
    // The pad goes (3, 2), (4, 2), (5, 2), is turned left, runs back to (2, 2), is turned right
    // and repeats this for ever. The check returns a problem or nothing, so a false result means
    // that the circuit holds.
    l.rotators = {{{5, 2}, Direction::left}, {{2, 2}, Direction::right}};
    EXPECT_FALSE(check_pad_circuits(l));
    // A second pad on the same shuttle meets the first.
    l.lilies.push_back({{5, 2}, Direction::left});
    // The new pad starts at (5, 2) going left while the first goes right from (3, 2), so both make
    // for (4, 2) on the very first step.
    auto meet = check_pad_circuits(l);
    ASSERT_TRUE(meet);
    EXPECT_NE(meet->message.find("meets"), std::string::npos);
    // A pad without a rotator ahead drifts off the board.
    l.lilies = {{{20, 9}, Direction::right}};
    auto leaves = check_pad_circuits(l);
    // From (20, 9) the pad reaches (21, 9), the last column, and its next step would be off the
    // board. The two rotators are still there, but on row 2, out of its path.
    ASSERT_TRUE(leaves);
    EXPECT_EQ(leaves->field, "Lily_1_direction");
}

// A row's features must keep to the flags it says it uses: crabs set flag 11, which a row of
// nine flags does not have (there it could mean something else).
TEST(LoaderRows, EveryRowsFlagsFitItsCellParams) {
    for (Variant v : {Variant::base, Variant::wood, Variant::lily, Variant::ring, Variant::crab}) {
        // Asks each row whether the flags its features set lie within its own CELL_PARAMS, and
        // names the variant when they do not.
        EXPECT_TRUE(variant_rules(v).flags_fit()) << variant_name(v);
    }
    // A row that is wrong on purpose: nine flags together with crabs, whose flag 11 does not fit.
    // It is static because the level keeps only a pointer to its rules, which must stay valid
    // while check_layout reads them.
    static constexpr VariantRules TOO_NARROW{.variant = Variant::lily, .CELL_PARAMS = 9, .features = {Feature::pads, Feature::crabs}};
    LevelData l = testing::board_level(testing::open_field(), Variant::lily);
    testing::add_rabbit(l, {2, 2}, Direction::right);
    l.HOLE = {5, 5};
    // The control: with its normal rules the same level has no problem, so the later refusal can
    // come only from the swapped row.
    ASSERT_FALSE(check_layout(l));
    l.rules = &TOO_NARROW;
    const auto problem = check_layout(l);
    ASSERT_TRUE(problem);
    // The blame goes to the variant and not to a piece, for the layout holds no crab at all; the
    // row is refused for what it allows, not for what this level uses.
    EXPECT_EQ(problem->field, "variant");
}

}  // namespace
}  // namespace burrow::rules
