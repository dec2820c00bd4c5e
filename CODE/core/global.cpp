/*
 * Stores the build flag given at construction and maps difficulty names, compared exactly, to turn
 * bonus and gold eligibility.
 */
#include "CODE/core/global.h"

namespace burrow {

Global::Global(bool mobile_build) : engine::Node("Global"), Mobile_build(mobile_build) {}

int difficulty_bonus(const std::string& difficulty) {
  if (difficulty == "medium") return 1;
  if (difficulty == "easy") return 3;
  return 0;
}

bool earns_gold(const std::string& difficulty) { return difficulty == "hard"; }

}  // namespace burrow
