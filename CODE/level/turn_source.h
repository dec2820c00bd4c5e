#pragma once
// What the HUD's turn counter reads from its level root every frame.

namespace burrow {

class TurnSource {
 public:
  virtual ~TurnSource() = default;
  virtual int turns_left() const = 0;
  virtual int rabbits_left() const = 0;
};

}  // namespace burrow
