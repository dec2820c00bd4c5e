#include "CODE/level/wood_level_controller.h"

#include "CODE/level/piece_driver.h"

namespace burrow {

void WoodLevelController::show_depart(const rules::DepartResult& depart) {
  if (!depart.roll) return;
  const rules::WoodRoll& roll = *depart.roll;
  const auto index = static_cast<std::size_t>(roll.wood);
  if (index < nodes().woods.size() && index < state().pieces.wood_list.size()) {
    engine::Node2D* log = nodes().woods[index];
    // The goal comes from the cells the log rolls onto, never from where its node is
    // now: a log still travelling from an earlier roll ends on the grid all the same.
    piece_driver::roll(log, roll.direction, log_position(*log, state().pieces.wood_list[index]));
  }
  send_riders(roll.riders, roll.direction);
}

void WoodLevelController::send_riders(const std::vector<rules::RiderMove>& riders, rules::Direction direction) {
  for (const rules::RiderMove& rider : riders) {
    piece_driver::ride(piece_node(rider.piece), direction, cell_centre(rider.to));
  }
}

engine::Vec2 WoodLevelController::log_position(const engine::Node2D& log, const rules::WoodEntry& entry) const {
  if (entry.cells.empty()) return log.position;
  const engine::Vec2 first = cell_centre(entry.cells.front());
  // Only the coordinate across the log's length changes; along it the log stays put.
  if (entry.axis == rules::WoodAxis::vertical) return {first.x, log.position.y};
  return {log.position.x, first.y};
}

void WoodLevelController::stop_other_pieces() {
  for (engine::Node2D* log : nodes().woods) piece_driver::stop(log);
  for (engine::Node2D* squirrel : nodes().squirrels) piece_driver::stop(squirrel);
}

void WoodLevelController::place_other_pieces() {
  place_logs();
  place_squirrels();
}

void WoodLevelController::place_logs() {
  const auto& logs = state().pieces.wood_list;
  for (std::size_t i = 0; i < nodes().woods.size() && i < logs.size(); ++i) {
    engine::Node2D* log = nodes().woods[i];
    if (log) log->position = log_position(*log, logs[i]);
  }
}

void WoodLevelController::place_squirrels() {
  const auto& squirrels = state().pieces.squirell_list;
  for (std::size_t i = 0; i < nodes().squirrels.size() && i < squirrels.size(); ++i) {
    piece_driver::place(nodes().squirrels[i], squirrels[i].direction, cell_centre(squirrels[i].cell));
  }
}

}  // namespace burrow
