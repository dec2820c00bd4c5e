// Where each kind of piece's nodes are put back on undo and restart, and the crab nodes'
// and logs' places, which the motions use too.
#include <type_traits>

#include "CODE/level/crab_nodes.h"
#include "CODE/level/level_controller.h"
#include "CODE/level/piece_driver.h"

namespace burrow {

bool crab_node_marks_lane(CrabNode node, bool trio, rules::Direction lane) {
  if (!trio) return true;
  switch (node) {
    case CrabNode::left_side: return lane == rules::Direction::left;
    case CrabNode::right_side: return lane == rules::Direction::right;
    case CrabNode::middle: return !rules::horizontal(lane);
  }
  return true;
}

void LevelController::for_each_crab_node(std::size_t index, rules::Cell cell, const CrabNodeVisit& visit) const {
  const auto& crabs = nodes_.crabs();
  if (index < crabs.size()) visit(crabs[index], CrabNode::middle, cell);
  if (!state_.crab_trio || index != 0) return;
  visit(nodes_.crab_sides[0], CrabNode::left_side, rules::step(cell, rules::Direction::left));
  visit(nodes_.crab_sides[1], CrabNode::right_side, rules::step(cell, rules::Direction::right));
}

engine::Vec2 LevelController::log_position(const engine::Node2D& log, const rules::WoodEntry& entry) const {
  if (entry.cells.empty()) return log.position;
  const engine::Vec2 first = cell_centre(entry.cells.front());
  // Only the coordinate across the log's length changes; along it the log stays put.
  if (entry.axis == rules::WoodAxis::vertical) return {first.x, log.position.y};
  return {log.position.x, first.y};
}

namespace {

// Undo and restart put a piece back on its entry, as its kind shows it.
struct PlaceOne {
  const LevelController& level;
  void operator()(rules::PieceKind kind, engine::Node2D* node, const rules::PieceEntry& e) const {
    if (kind == rules::PieceKind::lily) {
      // A pad has no facing of its own to show: its entry's direction is its next drift.
      if (node) {
        node->position = level.cell_centre(e.cell);
        node->show();
      }
      return;
    }
    // A scored rabbit goes to its far-off cell's centre, shown but out of sight. A snow
    // rabbit shows its record's snow again, a freeing cut short included.
    piece_driver::place(node, e.direction, level.cell_centre(e.cell), e.snow);
  }
  void operator()(rules::PieceKind, engine::Node2D* node, const rules::SwimRingEntry& e) const {
    if (node) node->position = level.cell_centre(e.cell);
  }
};

}  // namespace

void LevelController::stop_all_pieces() {
  for (const auto& kind : nodes_.pieces) {
    for (engine::Node2D* node : kind) piece_driver::stop(node);
  }
  for (engine::Node2D* side : nodes_.crab_sides) piece_driver::stop(side);
}

void LevelController::place_all_pieces() {
  const PlaceOne place{*this};
  rules::each_piece_kind([&](const auto& row) {
    const auto& entries = state_.pieces.*row.list;
    const auto& nodes = nodes_.of(row.kind);
    for (std::size_t i = 0; i < nodes.size() && i < entries.size(); ++i) {
      const auto& entry = entries[i];
      using Entry = std::decay_t<decltype(entry)>;
      if constexpr (std::is_same_v<Entry, rules::WoodEntry>) {
        if (nodes[i]) nodes[i]->position = log_position(*nodes[i], entry);
      } else if constexpr (std::is_same_v<Entry, rules::CrabEntry>) {
        const bool trio = state_.crab_trio && i == 0;
        for_each_crab_node(i, entry.cell, [&](engine::Node2D* crab, CrabNode node, rules::Cell at) {
          piece_driver::place_crab(crab, entry.lane, crab_node_marks_lane(node, trio, entry.lane), cell_centre(at));
        });
      } else {
        place(row.kind, nodes[i], entry);
      }
    }
  });
}

}  // namespace burrow
