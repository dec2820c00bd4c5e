/*
 * Turns a level's JSON into a LevelData and back. Loading goes from file to text to JSON document
 * to fields; the parsing functions throw Bad at the first wrong field, and parse_level turns that
 * into a LoadError, so a caller gets either a level or one error. The order of parsing matters:
 * the variant is known before the layout, and the legend before the layers. check_layout runs
 * last, on the filled level. Writing goes the other way: level_to_json builds a document with its
 * keys in insertion order, and format_level_json lays it out as text.
 */
#include "CODE/rules/level_loader.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "CODE/rules/level_check.h"
#include "CODE/rules/variant.h"
#include "engine/file_read.h"
#include "engine/json_text.h"

namespace burrow::rules {

using nlohmann::json;
using ojson = nlohmann::ordered_json;

// An empty field, used for errors about the file as a whole, is left out together with its colon:
// "a: turns: missing field", but "a: cannot be read: ...".
std::string LoadError::text() const {
    return file + ": " + (field.empty() ? "" : field + ": ") + message;
}

namespace {

// A parse failure: the field and what is wrong with it.
struct Bad {
    // The key as the failing reader knows it. The code that reads legend entries, clicks and
    // timings catches the exception and throws it again with its own path in front, so "pick"
    // becomes "solution[2].pick".
    std::string field;
    std::string message;
};

constexpr int INT_LOW = std::numeric_limits<int>::min();
constexpr int INT_HIGH = std::numeric_limits<int>::max();

// A JSON whole number from `low` to `high`. Checked before converting, since the parser
// keeps 64 bits and a plain conversion to int would wrap 4294967305 round to 9.
int whole_number(const json& v, const std::string& key, int low, int high) {
    // A number written as 3.0 is held as a float and refused, though its value is whole.
    if (!v.is_number_integer()) throw Bad{key, "expected a whole number"};
    // A value above the signed 64-bit limit would turn negative when read as int64_t:
    // 18446744073709551615 would read as -1 and pass a range that includes -1. This is tested
    // first, so the reads below only see values that fit.
    const bool past_int64 = v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t{INT64_MAX};
    if (past_int64 || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high) {
        throw Bad{key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                           ", got " + v.dump()};
    }
    return static_cast<int>(v.get<std::int64_t>());
}

// Reads typed fields out of one JSON object and remembers each key it was asked to read, which
// lets parse_layout find the keys nobody read. It holds the object by reference, so the object
// must outlive the Reader.
class Reader {
public:
    explicit Reader(const json& obj) : obj_(obj) {}

    // Does not mark the key: asking whether a field is there is not the same as reading it.
    bool has(const std::string& key) const { return obj_.contains(key); }
    void mark(const std::string& key) { used_.insert(key); }
    const std::set<std::string>& used() const { return used_; }

    const json& need(const std::string& key) {
        mark(key);
        if (!obj_.contains(key)) throw Bad{key, "missing field"};
        return obj_.at(key);
    }
    int integer(const std::string& key, int low = INT_LOW, int high = INT_HIGH) {
        return whole_number(need(key), key, low, high);
    }
    std::string text(const std::string& key) {
        const json& v = need(key);
        if (!v.is_string()) throw Bad{key, "expected a text"};
        return v.get<std::string>();
    }
    bool flag(const std::string& key, bool fallback) {
        // The fallback stands in for an absent key only. A key that is there with another type,
        // null included, is an error.
        if (!has(key)) return fallback;
        const json& v = need(key);
        if (!v.is_boolean()) throw Bad{key, "expected true or false"};
        return v.get<bool>();
    }
    // A wait in seconds. Every timing is read here, so every one gets the range: the
    // level waits each out before input comes back.
    double number(const std::string& key, double fallback) {
        if (!has(key)) return fallback;
        const json& v = need(key);
        if (!v.is_number()) throw Bad{key, "expected a number of seconds"};
        const double seconds = v.get<double>();
        if (seconds < 0 || seconds > MAX_TIMING_SECONDS) {
            // Going through json prints the limit as 5.0, where std::to_string would give
            // 5.000000.
            throw Bad{key, "expected a number of seconds from 0 to " + json(MAX_TIMING_SECONDS).dump() + ", got " +
                               v.dump()};
        }
        return seconds;
    }
    Cell cell(const std::string& key) { return to_cell(need(key), key); }
    Direction direction(const std::string& key) {
        const std::string t = text(key);
        auto d = parse_direction(t);
        if (!d) throw Bad{key, "\"" + t + "\" is not one of right, left, down, up"};
        return *d;
    }

    static Cell to_cell(const json& v, const std::string& key) {
        // The size is tested before v[0] and v[1] are touched, since indexing a const JSON array
        // past its end is undefined. Negative and very large coordinates pass here; this function
        // knows nothing of the board.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
            throw Bad{key, "expected a cell [x, y]"};
        }
        return {whole_number(v[0], key, INT_LOW, INT_HIGH), whole_number(v[1], key, INT_LOW, INT_HIGH)};
    }

private:
    const json& obj_;
    std::set<std::string> used_;
};

// The spellings must stay the same as those of variant_name, which level_to_json writes; a new
// variant needs its name in both functions.
Variant parse_variant(Reader& r) {
    const std::string v = r.text("variant");
    if (v == "base") return Variant::base;
    if (v == "wood") return Variant::wood;
    if (v == "lily") return Variant::lily;
    if (v == "ring") return Variant::ring;
    if (v == "crab") return Variant::crab;
    if (v == "snow") return Variant::snow;
    if (v == "snow_wood") return Variant::snow_wood;
    if (v == "late_snow_wood") return Variant::late_snow_wood;
    throw Bad{"variant", "\"" + v + "\" is not base, wood, lily, ring, crab, snow, snow_wood or late_snow_wood"};
}

void parse_legend(const json& doc, LevelData& l) {
    // contains has to come before the subscript: on a const JSON object, operator[] with an absent
    // key is undefined and does not throw. The other sections of the document are read with the
    // same care.
    if (!doc.contains("legend") || !doc["legend"].is_object()) throw Bad{"legend", "expected an object"};
    for (const auto& [key, value] : doc["legend"].items()) {
        const std::string field = "legend." + key;
        // The size is in bytes, so a character that takes two bytes in UTF-8 is refused. Rows are
        // looked up byte by byte, and such a key could never match there. Space and '.' are kept
        // for "no tile".
        if (key.size() != 1 || key == " " || key == ".") {
            throw Bad{field, "a legend key is one character other than space and '.'"};
        }
        if (!value.is_object()) throw Bad{field, "expected {\"tile\": name, \"terrain\": id}"};
        Reader t(value);
        TileKind kind;
        try {
            kind.tile = t.text("tile");
            kind.terrain = t.integer("terrain");
        } catch (const Bad& b) {
            throw Bad{field + "." + b.field, b.message};
        }
        l.legend[key[0]] = kind;
    }
}

void parse_layers(const json& doc, LevelData& l) {
    if (!doc.contains("layers") || !doc["layers"].is_array()) throw Bad{"layers", "expected a list of layers"};
    for (const json& layer : doc["layers"]) {
        if (!layer.is_object()) throw Bad{"layers", "expected {\"name\": ..., \"rows\": [...]}"};
        Reader r(layer);
        TileLayer out;
        out.name = r.text("name");
        const std::string field = "layers." + out.name;
        const json& rows = r.need("rows");
        if (!rows.is_array() || rows.size() != static_cast<size_t>(board_hight)) {
            throw Bad{field, "expected 13 rows"};
        }
        for (size_t y = 0; y < rows.size(); ++y) {
            // This length is in bytes too, so byte x of row y is the tile at cell (x, y).
            if (!rows[y].is_string() || rows[y].get<std::string>().size() != static_cast<size_t>(board_length)) {
                throw Bad{field, "row " + std::to_string(y) + " must be a text of 22 characters"};
            }
            const std::string row = rows[y].get<std::string>();
            for (size_t x = 0; x < row.size(); ++x) {
                const char ch = row[x];
                // Looking characters up now, with the legend already filled, lets the error name
                // the exact cell; tile_at would quietly treat an unknown character as no tile.
                if (ch != ' ' && ch != '.' && !l.legend.contains(ch)) {
                    throw Bad{field, std::string("character '") + ch + "' at " +
                                         cell_text({static_cast<int>(x), static_cast<int>(y)}) + " is not in the legend"};
                }
            }
            out.rows.push_back(row);
        }
        // layer() returns the first match, so a second layer of the same name would never be seen.
        // The test has to run before the push, or the layer would find itself.
        if (l.layer(out.name)) throw Bad{field, "the layer is listed twice"};
        l.layers.push_back(std::move(out));
    }
    // Without "Grass" only ice would count as ground, and each board cell without a border tile
    // would count as water.
    if (!l.layer("Grass")) throw Bad{"layers", "the \"Grass\" layer is missing"};
}

// The expected name follows from the group, the variant or the axis, so it is compared and then
// dropped; layout_json works it out again when writing.
void need_node(Reader& r, const std::string& key, const std::string& node) {
    const std::string v = r.text(key);
    if (v != node) throw Bad{key, "expected the piece \"" + node + "\", got \"" + v + "\""};
}

// Reads groups PREFIX_first, PREFIX_first+1, ... for as long as `present` holds.
void each_group(Reader& r, const std::string& prefix, const std::string& probe_suffix,
                const std::function<void(const std::string&)>& read, int first = 1) {
    // Stops at the first missing number: with Wood_1 and Wood_3, only Wood_1 is read, and the
    // Wood_3 keys are left for the unknown field test at the end of parse_layout. The suffix
    // serves groups with no bare key, such as Object, which are found by Object_1_coords.
    for (int n = first; r.has(prefix + "_" + std::to_string(n) + probe_suffix); ++n) read(prefix + "_" + std::to_string(n));
}

// The first rabbit group's number: 1, or 2 where the scene names its rabbits from 2.
int first_rabbit_number(const Reader& r) { return !r.has("Rabbit_1") && r.has("Rabbit_2") ? 2 : 1; }

// Fills the piece lists in group number order, so a piece's index plus the first number gives back
// its name when the layout is written. The variant must be set before this runs, because it
// decides which rabbit piece is expected.
void parse_layout(const json& layout, LevelData& l) {
    if (!layout.is_object()) throw Bad{"layout", "expected an object"};
    Reader r(layout);
    l.HOLE = r.cell("HOLE");
    // Snow rows' rabbits are the snow rabbit, each saying whether it starts snowed in.
    const bool snow = level_rules(l).has(Feature::snow);
    l.rabbit_numbers_from = first_rabbit_number(r);
    each_group(
        r, "Rabbit", "",
        [&](const std::string& g) {
            need_node(r, g, snow ? "rabbit_snow" : "rabbit");
            PieceEntry rabbit{r.cell(g + "_coords"), r.direction(g + "_direction")};
            // Read on snow rows only. In any other level the key stays unread and is refused below
            // as an unknown field.
            if (snow) rabbit.snow = r.flag(g + "_snow", false);
            l.rabbits.push_back(rabbit);
        },
        l.rabbit_numbers_from);
    each_group(r, "Squirell", "", [&](const std::string& g) {
        need_node(r, g, "squirell");
        l.squirrels.push_back({r.cell(g + "_coords"), r.direction(g + "_direction")});
    });
    each_group(r, "Object", "_coords", [&](const std::string& g) {
        l.objects.push_back(r.cell(g + "_coords"));
        // Pushed together with the cell, so object_looks[i] belongs to objects[i].
        l.object_looks.push_back(r.has(g + "_look") ? r.text(g + "_look") : "rock");
    });
    each_group(r, "Wood", "", [&](const std::string& g) {
        WoodEntry w;
        // The axis is read ahead of the piece name because the name to expect depends on it.
        const std::string axis_text = r.text(g + "_direction");
        auto axis = parse_axis(axis_text);
        if (!axis) throw Bad{g + "_direction", "\"" + axis_text + "\" is not vertical or horizontal"};
        w.axis = *axis;
        need_node(r, g, w.axis == WoodAxis::vertical ? "wood_vertical" : "wood_horisontal");
        const json& cells = r.need(g + "_coords");
        if (!cells.is_array()) throw Bad{g + "_coords", "expected a list of cells"};
        for (const json& c : cells) w.cells.push_back(Reader::to_cell(c, g + "_coords"));
        l.woods.push_back(std::move(w));
    });
    each_group(r, "Lily", "", [&](const std::string& g) {
        need_node(r, g, "lily");
        l.lilies.push_back({r.cell(g + "_coords"), r.direction(g + "_direction")});
    });
    each_group(r, "Rotator", "_coords", [&](const std::string& g) {
        l.rotators.push_back({r.cell(g + "_coords"), r.direction(g + "_direction")});
    });
    each_group(r, "Swim_Ring", "", [&](const std::string& g) {
        need_node(r, g, "swim_ring");
        l.swim_rings.push_back({r.cell(g + "_coords")});
    });
    each_group(r, "Crab", "", [&](const std::string& g) {
        need_node(r, g, "crab");
        l.crabs.push_back({r.cell(g + "_coords"), r.direction(g + "_slide_direction")});
        // This is the way the crab faces, apart from the lane read above. It may be left out and
        // is then down, while the lane is required.
        l.crab_facings.push_back(r.has(g + "_direction") ? r.direction(g + "_direction") : Direction::down);
    });
    // Has to come after all the groups, when used() holds each key that was read. It also catches
    // a misspelt optional key, which would otherwise just leave the default in place:
    // "Object_1_lok" would give a rock without a word.
    for (const auto& item : layout.items()) {
        if (!r.used().contains(item.key())) {
            throw Bad{"layout." + item.key(), "unknown field, or a gap in the group numbers"};
        }
    }
}

void parse_solution(const json& doc, LevelData& l) {
    // A level without a solution is accepted and keeps an empty list. Clicks are checked for their
    // form here, not played.
    if (!doc.contains("solution")) return;
    const json& sol = doc["solution"];
    if (!sol.is_array()) throw Bad{"solution", "expected a list of clicks"};
    for (size_t i = 0; i < sol.size(); ++i) {
        const std::string field = "solution[" + std::to_string(i) + "]";
        if (!sol[i].is_object()) throw Bad{field, "expected {\"pick\": [x, y], \"target\": [x, y]}"};
        Reader r(sol[i]);
        try {
            // A braced list is evaluated from left to right, so when both cells are wrong the
            // error names pick.
            l.solution.push_back({r.cell("pick"), r.cell("target")});
        } catch (const Bad& b) {
            throw Bad{field + "." + b.field, b.message};
        }
    }
}

void parse_timings(const json& doc, LevelData& l) {
    if (!doc.contains("timings")) return;
    if (!doc["timings"].is_object()) throw Bad{"timings", "expected an object"};
    Reader r(doc["timings"]);
    try {
        // The fallback is the value already in the struct, so a file needs to list only the waits
        // that differ from the defaults.
        l.timings.jump = r.number("jump", l.timings.jump);
        l.timings.hole_jump = r.number("hole_jump", l.timings.hole_jump);
        l.timings.paddle = r.number("paddle", l.timings.paddle);
        l.timings.drift = r.number("drift", l.timings.drift);
        l.timings.crab_walk = r.number("crab_walk", l.timings.crab_walk);
        l.timings.end_of_turn_pause = r.number("end_of_turn_pause", l.timings.end_of_turn_pause);
        l.timings.lose = r.number("lose", l.timings.lose);
        l.timings.opening_wipe = r.number("opening_wipe", l.timings.opening_wipe);
    } catch (const Bad& b) {
        throw Bad{"timings." + b.field, b.message};
    }
}

// Reads the whole document in dependent order: parse_layout needs the variant, and parse_layers
// needs the legend. Nothing is returned unless each step succeeds, as the first failure throws.
LevelData parse_document(const json& doc, const std::string& path) {
    if (!doc.is_object()) throw Bad{"", "the file is not a JSON object"};
    Reader r(doc);
    LevelData l;
    l.path = path;
    l.label = r.text("level");
    l.level_number = r.integer("level_number", 1, LEVEL_COUNT);
    l.variant = parse_variant(r);
    // Any int passes here; the range of the turn budget is tested later, by check_layout.
    l.turn_budget = r.integer("turns");
    l.rabbit_count = r.integer("rabbits");
    l.opening_wipe = r.flag("opening_wipe", true);
    l.next_scene = r.text("next_scene");
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    if (l.next_scene.rfind("SCENES/", 0) != 0) throw Bad{"next_scene", "expected a scene path SCENES/..."};
    l.undo_lost_cries = r.flag("undo_lost_cries", true);
    l.undo_button_inline = r.flag("undo_button_inline", false);
    l.crab_trio = r.flag("crab_trio", false);
    l.log_riders = r.flag("log_riders", false);
    if (doc.contains("notes")) l.notes = r.text("notes");
    parse_timings(doc, l);
    parse_legend(doc, l);
    parse_layers(doc, l);
    if (!doc.contains("layout")) throw Bad{"layout", "missing field"};
    parse_layout(doc["layout"], l);
    parse_solution(doc, l);
    return l;
}

}  // namespace

// Failures end as a LoadError in one of three ways: a problem from check_layout, a Bad, or another
// exception, such as one from the JSON library. Bad does not derive from std::exception and so
// needs its own handler.
LoadResult parse_level(const json& doc, const std::string& path) {
    try {
        LevelData l = parse_document(doc, path);
        if (auto p = check_layout(l)) return {std::nullopt, LoadError{path, p->field, p->message}};
        return {std::move(l), std::nullopt};
    } catch (const Bad& b) {
        return {std::nullopt, LoadError{path, b.field, b.message}};
    } catch (const std::exception& e) {
        return {std::nullopt, LoadError{path, "", std::string("unreadable level: ") + e.what()}};
    }
}

LoadResult parse_level_text(const std::string& text, const std::string& path) {
    std::string problem;
    json doc = engine::parse_json_text(text, &problem);
    // Caught here to keep the parser's reason; parse_level would only say that the file is not a
    // JSON object.
    if (doc.is_discarded()) return {std::nullopt, LoadError{path, "", problem}};
    return parse_level(doc, path);
}

LoadResult load_level(const std::string& path) {
    std::string problem;
    const auto text = engine::read_file(path, &problem);
    // Tests whether there is a text, not whether it has content, so an empty file goes on to the
    // parser.
    if (!text) return {std::nullopt, LoadError{path, "", "cannot be read: " + problem}};
    return parse_level_text(*text, path);
}

namespace {

ojson cell_json(Cell c) { return ojson::array({c.x, c.y}); }

// Mirrors parse_layout: a key added to one needs its partner in the other, since an unknown key
// makes the written level fail to load.
ojson layout_json(const LevelData& l) {
    ojson out = ojson::object();
    const bool snow = level_rules(l).has(Feature::snow);
    // `snowed` says whether this kind of piece has the _snow key at all, not whether a piece is
    // snowed in; it is written for each rabbit of a snow level, true or false.
    auto pieces = [&](const std::vector<PieceEntry>& list, const char* prefix, const char* node, bool snowed = false,
                      int first = 1) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string g = group_name(prefix, static_cast<int>(i), first);
            out[g] = node;
            out[g + "_coords"] = cell_json(list[i].cell);
            out[g + "_direction"] = direction_name(list[i].direction);
            if (snowed) out[g + "_snow"] = list[i].snow;
        }
    };
    pieces(l.rabbits, "Rabbit", snow ? "rabbit_snow" : "rabbit", snow, l.rabbit_numbers_from);
    pieces(l.squirrels, "Squirell", "squirell");
    for (size_t i = 0; i < l.objects.size(); ++i) {
        const std::string g = group_name("Object", static_cast<int>(i));
        out[g + "_coords"] = cell_json(l.objects[i]);
        // A level put together in code may have fewer looks than objects; the missing ones get the
        // same default as in parse_layout. Crab facings are treated alike.
        out[g + "_look"] = i < l.object_looks.size() ? l.object_looks[i] : "rock";
    }
    for (size_t i = 0; i < l.woods.size(); ++i) {
        const std::string g = group_name("Wood", static_cast<int>(i));
        out[g] = l.woods[i].axis == WoodAxis::vertical ? "wood_vertical" : "wood_horisontal";
        ojson cells = ojson::array();
        for (Cell c : l.woods[i].cells) cells.push_back(cell_json(c));
        out[g + "_coords"] = cells;
        out[g + "_direction"] = axis_name(l.woods[i].axis);
    }
    pieces(l.lilies, "Lily", "lily");
    for (size_t i = 0; i < l.rotators.size(); ++i) {
        const std::string g = group_name("Rotator", static_cast<int>(i));
        out[g + "_coords"] = cell_json(l.rotators[i].cell);
        out[g + "_direction"] = direction_name(l.rotators[i].direction);
    }
    for (size_t i = 0; i < l.swim_rings.size(); ++i) {
        const std::string g = group_name("Swim_Ring", static_cast<int>(i));
        out[g] = "swim_ring";
        out[g + "_coords"] = cell_json(l.swim_rings[i].cell);
    }
    for (size_t i = 0; i < l.crabs.size(); ++i) {
        const std::string g = group_name("Crab", static_cast<int>(i));
        out[g] = "crab";
        out[g + "_coords"] = cell_json(l.crabs[i].cell);
        out[g + "_slide_direction"] = direction_name(l.crabs[i].lane);
        out[g + "_direction"] = direction_name(i < l.crab_facings.size() ? l.crab_facings[i] : Direction::down);
    }
    out["HOLE"] = cell_json(l.HOLE);
    return out;
}

}  // namespace

ojson level_to_json(const LevelData& l) {
    ojson doc = ojson::object();
    doc["level"] = l.label;
    doc["level_number"] = l.level_number;
    doc["variant"] = variant_name(l.variant);
    doc["turns"] = l.turn_budget;
    doc["rabbits"] = l.rabbit_count;
    doc["opening_wipe"] = l.opening_wipe;
    doc["next_scene"] = l.next_scene;
    // A braced list whose items are all pairs starting with a text becomes a JSON object, not an
    // array. The keys below are then added to it.
    doc["timings"] = {{"jump", l.timings.jump},
                      {"hole_jump", l.timings.hole_jump},
                      {"lose", l.timings.lose},
                      {"opening_wipe", l.timings.opening_wipe}};
    const VariantRules& row = level_rules(l);
    // The remaining waits are written only where the level has a use for them. One left out reads
    // back as its default, so a paddle of 0.9 in a level without swim rings returns as 0.6.
    if (!l.swim_rings.empty()) doc["timings"]["paddle"] = l.timings.paddle;
    if (row.has(Feature::pads)) doc["timings"]["drift"] = l.timings.drift;
    if (row.has(Feature::crabs)) doc["timings"]["crab_walk"] = l.timings.crab_walk;
    if (row.has(Feature::pads) || row.has(Feature::crabs) || row.has(Feature::snow)) {
        doc["timings"]["end_of_turn_pause"] = l.timings.end_of_turn_pause;
    }
    doc["undo_lost_cries"] = l.undo_lost_cries;
    doc["undo_button_inline"] = l.undo_button_inline;
    // Written only when true, as an absent flag reads back as false.
    if (l.crab_trio) doc["crab_trio"] = true;
    if (l.log_riders) doc["log_riders"] = true;
    ojson legend = ojson::object();
    // The map is walked in character order, so the legend comes out sorted whatever order it was
    // filled in.
    for (const auto& [ch, kind] : l.legend) legend[std::string(1, ch)] = {{"tile", kind.tile}, {"terrain", kind.terrain}};
    doc["legend"] = legend;
    ojson layers = ojson::array();
    for (const TileLayer& layer : l.layers) layers.push_back({{"name", layer.name}, {"rows", layer.rows}});
    doc["layers"] = layers;
    doc["layout"] = layout_json(l);
    ojson sol = ojson::array();
    for (const Click& c : l.solution) sol.push_back({{"pick", cell_json(c.pick)}, {"target", cell_json(c.target)}});
    doc["solution"] = sol;
    doc["notes"] = l.notes;
    return doc;
}

// Cuts a path down to its last "SCENES/" and drops the ending: "data/SCENES/a.json" gives
// "SCENES/a". A path without that folder loses only its ending, and a bare ".json" is kept as it
// is.
std::string scene_path_of(const std::string& file_path) {
    std::string p = file_path;
    if (p.size() > 5 && p.ends_with(".json")) p.resize(p.size() - 5);
    const auto at = p.rfind("SCENES/");
    return at == std::string::npos ? p : p.substr(at);
}

}  // namespace burrow::rules

namespace burrow::rules {

namespace {

// Appends a value on one line if it fits, or else one member per line, calling itself for each of
// them two spaces deeper. The caller has already written the indent and the key, so nothing is put
// in front of the value.
void format_value(const ojson& v, int indent, std::string& out) {
    const std::string flat = v.dump();
    // Plain values stay on one line at any length. Lists and objects do so if text and indent come
    // to at most 96: at indent 4, 92 characters fit and 93 are split. The key in front is not
    // counted. An object at indent 0 is split even when short.
    if ((!v.is_structured() || flat.size() + static_cast<size_t>(indent) <= 96) &&
        !(v.is_object() && indent == 0)) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<size_t>(indent) + 2, ' ');
    const bool obj = v.is_object();
    out += obj ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // The comma goes before each member but the first, so none trails after the last, which
        // JSON does not allow.
        if (!first) out += ",\n";
        first = false;
        out += pad;
        // Dumping the key as a JSON text escapes it, which a legend key such as a double quote or
        // a backslash needs.
        if (obj) out += ojson(it.key()).dump() + ": ";
        format_value(*it, indent + 2, out);
    }
    // The closing bracket lines up with the line that opened the value, two spaces left of its
    // members.
    out += "\n" + std::string(static_cast<size_t>(indent), ' ') + (obj ? "}" : "]");
}

}  // namespace

// Starts at indent 0, the one depth at which format_value splits an object whatever its length,
// and ends the text with a newline.
std::string format_level_json(const ojson& doc) {
    std::string out;
    format_value(doc, 0, out);
    out += "\n";
    return out;
}

}  // namespace burrow::rules
