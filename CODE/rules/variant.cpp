#include "CODE/rules/variant.h"

namespace burrow::rules {

namespace {

constexpr FlagSet BASE_STANDABLE = flag_bit(CELL_GROUND) | flag_bit(CELL_WOOD);
constexpr FlagSet BASE_OCCUPIED = flag_bit(CELL_RABBIT) | flag_bit(CELL_OBJECT);

// Base: rabbits and obstacles. CELL_WOOD is tested all the same.
constexpr VariantRules BASE{Variant::base, 6, BASE_STANDABLE, BASE_OCCUPIED,
                            false, nullptr, nullptr, false, false, false};

// Wood extends base: squirrels occupy, logs roll under a departing piece,
// and the open hole is a barrier to squirrels.
constexpr VariantRules WOOD{Variant::wood, 7, BASE_STANDABLE,
                            BASE_OCCUPIED | flag_bit(CELL_SQUIRREL),
                            true, &wood_roll, nullptr, true, true, false};

// Lily extends wood: pads are standable and drift after every move; squirrels
// treat the hole as plain ground.
constexpr VariantRules LILY{Variant::lily, 9, BASE_STANDABLE | flag_bit(CELL_LILY),
                            BASE_OCCUPIED | flag_bit(CELL_SQUIRREL),
                            false, &wood_roll, &lily_move, true, true, true};

// Ring: rabbits, obstacles and the hole on ground among water; an empty ring is a landing
// cell, and a rabbit on a ring on water may paddle it into open water. Crabs occupy.
constexpr VariantRules RING{Variant::ring, 12,
                            BASE_STANDABLE | flag_bit(CELL_SWIM_RING),
                            BASE_OCCUPIED | flag_bit(CELL_CRAB),
                            false, nullptr, nullptr, false, false, false, true, true};

// Crab extends ring: after every move each crab walks its lane to the far end of its run.
constexpr VariantRules CRAB{Variant::crab, 12,
                            BASE_STANDABLE | flag_bit(CELL_SWIM_RING),
                            BASE_OCCUPIED | flag_bit(CELL_CRAB),
                            false, nullptr, &crab_move, false, false, false, true, true, true};

}  // namespace

const VariantRules& variant_rules(Variant v) {
    switch (v) {
        case Variant::base: return BASE;
        case Variant::wood: return WOOD;
        case Variant::lily: return LILY;
        case Variant::ring: return RING;
        case Variant::crab: return CRAB;
    }
    return BASE;
}

void carry_rider(LevelState& s, PieceKind kind, Cell from, Cell to, std::vector<RiderMove>& riders) {
    auto& list = kind == PieceKind::rabbit ? s.pieces.rabbit_list : s.pieces.squirell_list;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].cell != from) continue;
        list[i].cell = to;
        refresh_piece_flag(s, kind, from);
        s.board.set(to, piece_flag(kind), true);
        riders.push_back({PieceRef{kind, static_cast<int>(i)}, from, to});
        return;
    }
}

}  // namespace burrow::rules
