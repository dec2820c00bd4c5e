#pragma once
// A log lying along x; rolls up or down. Built by make_wood_log().
#include <string>

#include "CODE/pieces/wood_log.h"

namespace burrow::pieces {

class wood_horisontal : public WoodLog {
 public:
  explicit wood_horisontal(std::string name, int cells = 2)
      : WoodLog(std::move(name), WoodAxis::horizontal, cells) {}
};

}  // namespace burrow::pieces
