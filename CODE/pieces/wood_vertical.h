#pragma once
// A log lying along y; rolls left or right. Built by make_wood_log().
#include <string>

#include "CODE/pieces/wood_log.h"

namespace burrow::pieces {

class wood_vertical : public WoodLog {
 public:
  explicit wood_vertical(std::string name, int cells = 2)
      : WoodLog(std::move(name), WoodAxis::vertical, cells) {}
};

}  // namespace burrow::pieces
