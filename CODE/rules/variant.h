#pragma once
// Variants as rows of features. A feature (logs, squirrels, pads, water, rings, crabs) is
// one unit that declares the flags it adds and its steps per phase of the turn: at the
// depart (before the jump), at the landing (after it) and after the move. A variant is a
// named, ordered list of features: "has logs" means "the row holds logs", so a flag and
// its step cannot disagree, and each phase runs its features' steps in the row's order.
// A mix is one more row.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "CODE/rules/board.h"
#include "CODE/rules/motion.h"

namespace burrow::rules {

struct LevelState;
struct MoveStart;
struct LandResult;

enum class Feature { squirrels, logs, pads, water, rings, crabs, snow, ice };
std::string_view feature_name(Feature f);  // "squirrels", "logs", ...

// A step reports what it moved as motions, appended to the phase's list.
using DepartStep = void (*)(LevelState&, const MoveStart&, Motions&);
using LandingStep = void (*)(LevelState&, const MoveStart&, const LandResult&, Motions&);
using AfterMoveStep = void (*)(LevelState&, Motions&);

struct FeatureRules {
    Feature feature;
    FlagSet standable = 0;    // cells a piece can stand on
    FlagSet occupied = 0;     // cells jumped over, never landed on
    FlagSet board_flags = 0;  // every flag the feature sets (checked against CELL_PARAMS)
    bool has_pieces = false;  // a kind of piece of its own (it moves: undo rebuilds its flag)
    PieceKind kind = PieceKind::rabbit;
    DepartStep depart = nullptr;
    LandingStep landing = nullptr;
    AfterMoveStep after_move = nullptr;
};
const FeatureRules& feature_rules(Feature f);

constexpr std::size_t MAX_ROW_FEATURES = 8;

// The ordered features of a row.
class FeatureRow {
public:
    constexpr FeatureRow() = default;
    constexpr FeatureRow(std::initializer_list<Feature> features) {
        for (Feature f : features) list_[count_++] = f;
    }
    constexpr const Feature* begin() const { return list_.data(); }
    constexpr const Feature* end() const { return list_.data() + count_; }

private:
    std::array<Feature, MAX_ROW_FEATURES> list_{};
    std::size_t count_ = 0;
};

struct VariantRules {
    Variant variant = Variant::base;
    int CELL_PARAMS = 6;  // how many board flags the variant uses
    FeatureRow features;
    // The squirrels' option: the open hole without a log stops a squirrel's scan.
    bool squirrel_hole_is_gap = false;
    // The ice's option: the pieces whose cells end a slide before them (a cell off the
    // board or not ground ends it too).
    FlagSet ice_stops = flag_bit(CELL_RABBIT) | flag_bit(CELL_OBJECT) | flag_bit(CELL_SQUIRREL);

    bool has(Feature f) const;
    bool has_kind(PieceKind k) const;  // rabbits always
    FlagSet standable() const;
    FlagSet occupied() const;
    // The flags of the piece kinds that move, with the move marks: what undo and restart
    // clear and set again from the entries.
    FlagSet movable() const;
    // Every flag the row's features set lies below CELL_PARAMS.
    bool flags_fit() const;
};

const VariantRules& variant_rules(Variant v);
// The row a level runs: the one it names, or one given in code (a test's mix).
const VariantRules& level_rules(const LevelData& level);

// A carrier (log, pad) takes its rider along: the first `kind` piece on `from` moves to
// `to`, its flags follow, and the ride is reported, carried by motion `carrier`. One rider
// of each kind rides.
void carry_rider(LevelState& s, PieceKind kind, Cell from, Cell to, int carrier, Motions& out);

// The features' own steps.
void wood_roll(LevelState& s, const MoveStart& m, Motions& out);              // logs, depart
void paddle_step(LevelState& s, const MoveStart& m, const LandResult& land, Motions& out);  // rings, landing
void lily_move(LevelState& s, Motions& out);                                  // pads, after the move
void crab_move(LevelState& s, Motions& out);                                  // crabs, after the move
void snow_collect(LevelState& s, const MoveStart& m, Motions& out);           // snow, depart
void snow_free(LevelState& s, Motions& out);                                  // snow, after the move
void ice_slide(LevelState& s, const MoveStart& m, const LandResult& land, Motions& out);  // ice, landing

}  // namespace burrow::rules
