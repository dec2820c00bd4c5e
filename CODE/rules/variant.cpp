#include "CODE/rules/variant.h"

#include "CODE/rules/level_state.h"

namespace burrow::rules {

namespace {

// What every variant has: rabbits and obstacles occupy; ground and logs carry a piece
// (CELL_WOOD is tested all the same, with no log to set it).
constexpr FlagSet BASE_STANDABLE = flag_bit(CELL_GROUND) | flag_bit(CELL_WOOD);
constexpr FlagSet BASE_OCCUPIED = flag_bit(CELL_RABBIT) | flag_bit(CELL_OBJECT);
constexpr FlagSet BASE_FLAGS = flag_bit(CELL_GROUND) | flag_bit(CELL_RABBIT) | flag_bit(CELL_OBJECT) |
                               flag_bit(CELL_HOLE) | flag_bit(CELL_MOVE_TARGET);

// The feature units, each with its flags and its steps.
constexpr FeatureRules SQUIRRELS_FEATURE{.feature = Feature::squirrels,
                                         .occupied = flag_bit(CELL_SQUIRREL),
                                         .board_flags = flag_bit(CELL_SQUIRREL),
                                         .has_pieces = true,
                                         .kind = PieceKind::squirrel};
constexpr FeatureRules LOGS_FEATURE{.feature = Feature::logs,
                                    .board_flags = flag_bit(CELL_WOOD),
                                    .has_pieces = true,
                                    .kind = PieceKind::wood,
                                    .depart = &wood_roll};
constexpr FeatureRules PADS_FEATURE{.feature = Feature::pads,
                                    .standable = flag_bit(CELL_LILY),
                                    .board_flags = flag_bit(CELL_LILY) | flag_bit(CELL_ROTATOR),
                                    .has_pieces = true,
                                    .kind = PieceKind::lily,
                                    .after_move = &lily_move};
constexpr FeatureRules WATER_FEATURE{.feature = Feature::water, .board_flags = flag_bit(CELL_WATER)};
constexpr FeatureRules RINGS_FEATURE{.feature = Feature::rings,
                                     .standable = flag_bit(CELL_SWIM_RING),
                                     .board_flags = flag_bit(CELL_SWIM_RING),
                                     .has_pieces = true,
                                     .kind = PieceKind::swim_ring,
                                     .landing = &paddle_step};
// Snowed-in rabbits stay CELL_RABBIT (occupied); the snow lives on their entries. Ice is
// ground the level's tiles name; it sets no flag.
constexpr FeatureRules SNOW_FEATURE{.feature = Feature::snow, .depart = &snow_collect, .after_move = &snow_free};
constexpr FeatureRules ICE_FEATURE{.feature = Feature::ice, .landing = &ice_slide};
constexpr FeatureRules CRABS_FEATURE{.feature = Feature::crabs,
                                     .occupied = flag_bit(CELL_CRAB),
                                     .board_flags = flag_bit(CELL_CRAB),
                                     .has_pieces = true,
                                     .kind = PieceKind::crab,
                                     .after_move = &crab_move};

// The variants. Wood: squirrels occupy, logs roll under a departing piece, and the open
// hole is a barrier to squirrels. Lily: wood with pads that drift after every move, where
// squirrels treat the hole as plain ground. Ring: water between the ground and swim rings
// a rabbit paddles. Crab: ring with crabs walking their lanes after every move.
constexpr VariantRules BASE{.variant = Variant::base, .CELL_PARAMS = 6, .features = {}};
constexpr VariantRules WOOD{.variant = Variant::wood,
                            .CELL_PARAMS = 7,
                            .features = {Feature::squirrels, Feature::logs},
                            .squirrel_hole_is_gap = true};
constexpr VariantRules LILY{.variant = Variant::lily,
                            .CELL_PARAMS = 9,
                            .features = {Feature::squirrels, Feature::logs, Feature::pads}};
constexpr VariantRules RING{.variant = Variant::ring, .CELL_PARAMS = 12, .features = {Feature::water, Feature::rings}};
constexpr VariantRules CRAB{.variant = Variant::crab,
                            .CELL_PARAMS = 12,
                            .features = {Feature::water, Feature::rings, Feature::crabs}};
// Snow: the wood variant's squirrels (the open hole a barrier to them) without logs, on
// grass and ice, with rabbits that may start snowed in.
constexpr VariantRules SNOW{.variant = Variant::snow,
                            .CELL_PARAMS = 7,
                            .features = {Feature::squirrels, Feature::snow, Feature::ice},
                            .squirrel_hole_is_gap = true};
// Snow with logs (3-4 to 3-9): the snow rules with the wood variant's logs; the snowed-in
// rabbits are noted before the log under the mover rolls, and a slide passes over logs on
// ground (the ice's default stops).
constexpr VariantRules SNOW_WOOD{.variant = Variant::snow_wood,
                                 .CELL_PARAMS = 7,
                                 .features = {Feature::squirrels, Feature::snow, Feature::logs, Feature::ice},
                                 .squirrel_hole_is_gap = true,
                                 .squirrel_scans_from_own_cell = true};
// The later form (3-10 to 3-12): the same features, but a slide enters only clear ground,
// so a log stops it as a piece does, and the squirrels scan from their neighbour as in the
// snow row.
constexpr VariantRules LATE_SNOW_WOOD{
    .variant = Variant::late_snow_wood,
    .CELL_PARAMS = 7,
    .features = {Feature::squirrels, Feature::snow, Feature::logs, Feature::ice},
    .squirrel_hole_is_gap = true,
    .ice_stops = flag_bit(CELL_RABBIT) | flag_bit(CELL_OBJECT) | flag_bit(CELL_SQUIRREL) | flag_bit(CELL_WOOD)};

}  // namespace

std::string_view feature_name(Feature f) {
    switch (f) {
        case Feature::squirrels: return "squirrels";
        case Feature::logs: return "logs";
        case Feature::pads: return "pads";
        case Feature::water: return "water";
        case Feature::rings: return "rings";
        case Feature::crabs: return "crabs";
        case Feature::snow: return "snow";
        case Feature::ice: return "ice";
    }
    return "";
}

const FeatureRules& feature_rules(Feature f) {
    switch (f) {
        case Feature::squirrels: return SQUIRRELS_FEATURE;
        case Feature::logs: return LOGS_FEATURE;
        case Feature::pads: return PADS_FEATURE;
        case Feature::water: return WATER_FEATURE;
        case Feature::rings: return RINGS_FEATURE;
        case Feature::crabs: return CRABS_FEATURE;
        case Feature::snow: return SNOW_FEATURE;
        case Feature::ice: return ICE_FEATURE;
    }
    return WATER_FEATURE;
}

bool VariantRules::has(Feature f) const {
    for (Feature g : features) {
        if (g == f) return true;
    }
    return false;
}

bool VariantRules::has_kind(PieceKind k) const {
    if (k == PieceKind::rabbit) return true;
    for (Feature f : features) {
        const FeatureRules& r = feature_rules(f);
        if (r.has_pieces && r.kind == k) return true;
    }
    return false;
}

FlagSet VariantRules::standable() const {
    FlagSet mask = BASE_STANDABLE;
    for (Feature f : features) mask |= feature_rules(f).standable;
    return mask;
}

FlagSet VariantRules::occupied() const {
    FlagSet mask = BASE_OCCUPIED;
    for (Feature f : features) mask |= feature_rules(f).occupied;
    return mask;
}

FlagSet VariantRules::movable() const {
    FlagSet mask = flag_bit(CELL_RABBIT) | flag_bit(CELL_MOVE_TARGET);
    for (Feature f : features) {
        const FeatureRules& r = feature_rules(f);
        if (r.has_pieces) mask |= flag_bit(kind_flag(r.kind));
    }
    return mask;
}

bool VariantRules::flags_fit() const {
    FlagSet used = BASE_FLAGS;
    for (Feature f : features) used |= feature_rules(f).board_flags;
    return (used >> CELL_PARAMS) == 0;
}

const VariantRules& variant_rules(Variant v) {
    switch (v) {
        case Variant::base: return BASE;
        case Variant::wood: return WOOD;
        case Variant::lily: return LILY;
        case Variant::ring: return RING;
        case Variant::crab: return CRAB;
        case Variant::snow: return SNOW;
        case Variant::snow_wood: return SNOW_WOOD;
        case Variant::late_snow_wood: return LATE_SNOW_WOOD;
    }
    return BASE;
}

const VariantRules& level_rules(const LevelData& level) {
    return level.rules ? *level.rules : variant_rules(level.variant);
}

void carry_rider(LevelState& s, PieceKind kind, Cell from, Cell to, int carrier, Motions& out) {
    auto& list = s.list(kind);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].cell != from) continue;
        list[i].cell = to;
        refresh_piece_flag(s, kind, from);
        s.board.set(to, kind_flag(kind), true);
        const Direction way = out[static_cast<size_t>(carrier)].direction;
        out.push_back({MotionCause::ride, PieceRef{kind, static_cast<int>(i)}, from, to, way, 1, carrier});
        return;
    }
}

}  // namespace burrow::rules
