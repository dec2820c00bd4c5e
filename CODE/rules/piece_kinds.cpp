#include "CODE/rules/piece_kinds.h"

namespace burrow::rules {

// Every entry type names all its fields: a field left out of these would be left out of
// the solver's key (the tests hold this too, with a case that fails).
static_assert(fields_declared<PieceEntry>());
static_assert(fields_declared<WoodEntry>());
static_assert(fields_declared<SwimRingEntry>());
static_assert(fields_declared<CrabEntry>());
static_assert(fields_declared<LevelSwitches>());
// Every list of PieceLists is a row of the kind table, and the switches sit beside them.
static_assert(field_count<PieceLists>() == PIECE_KIND_COUNT + 1);

std::string_view kind_group(PieceKind k) {
    std::string_view out;
    each_piece_kind([&](const auto& row) {
        if (row.kind == k) out = row.group;
    });
    return out;
}

int kind_flag(PieceKind k) {
    int out = CELL_RABBIT;
    each_piece_kind([&](const auto& row) {
        if (row.kind == k) out = row.flag;
    });
    return out;
}

int first_group_number(const LevelData& level, PieceKind k) {
    return k == PieceKind::rabbit ? level.rabbit_numbers_from : 1;
}

std::string piece_name(PieceRef p, const LevelData& level) {
    return group_name(kind_group(p.kind), p.index, first_group_number(level, p.kind));
}

}  // namespace burrow::rules
