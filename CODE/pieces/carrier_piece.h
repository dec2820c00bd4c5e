#pragma once
// CarrierPiece: what lily pads, swim rings, platforms and logs share. Told where to go, a
// carrier waits the ride delay, then travels one cell at 100 pixels per second; its riders,
// told in the same frame, wait and travel with it. It never reports back and is never
// snapped by the level: its own arrival ends the carry.
#include <functional>
#include <string>

#include "CODE/pieces/travel.h"

namespace burrow::pieces {

template <class Base>
class CarrierPiece : public Base {
 public:
  using Base::Base;

  bool move = false;                 // the travel runs; the level writes false to stop it
  float speed = CARRY_SPEED;         // never changed
  engine::Vec2 new_position{};       // goal of the travel

  void ready() override {
    Base::ready();
    new_position = this->position;
  }
  // Travelling, or waiting out the delay before it.
  bool is_busy() const override { return Base::is_busy() || move || starts_.pending > 0; }
  // Undo and restart: the travel ends where it stands, a start still waiting included.
  void stop_travel() {
    move = false;
    starts_.cancel();
  }

 protected:
  // After the ride delay: `move` true, then `at_start` (sound, animation).
  void start_carry(std::function<void()> at_start) {
    this->start(start_after(RIDE_DELAY, starts_, [this, at_start = std::move(at_start)] {
      move = true;
      at_start();
    }));
  }
  // One frame of the travel along `direction`.
  void carry_step(const std::string& direction, double delta) {
    if (move && travel_step(this->position, new_position, direction, speed, delta)) move = false;
  }

 private:
  DelayedStarts starts_;
};

}  // namespace burrow::pieces
