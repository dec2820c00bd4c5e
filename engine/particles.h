#pragma once
// A simple particle emitter: squares (or a texture) thrown out with a random velocity,
// pulled by gravity, fading out over their lifetime. One-shot bursts or a steady stream.
#include <string>
#include <vector>

#include "engine/node2d.h"
#include "engine/random.h"
#include "engine/signal.h"

namespace engine {

class Particles : public Node2D {
 public:
  using Node2D::Node2D;

  int amount = 16;          // particles per lifetime (continuous) or per burst (one-shot)
  double lifetime = 1.0;    // seconds
  bool one_shot = false;    // one burst of `amount`, then emitting turns off
  bool emitting = true;
  Vec2 velocity_min{-40, -80};
  Vec2 velocity_max{40, -20};
  Vec2 gravity{0, 98};
  Vec2 emission_extents{0, 0};  // particles start within +-extents of the position
  float size = 2.0f;
  Color color{};
  Color color_end{1, 1, 1, 0};  // colour reached at the end of a particle's life
  std::string texture;          // drawn centred instead of a square when set
  bool local_coords = true;     // false: particles stay where they were emitted

  // Clears live particles and starts emitting again (a one-shot bursts anew).
  void restart();
  std::size_t live_count() const { return particles_.size(); }
  RandomNumberGenerator& rng() { return rng_; }

  Signal<> finished;  // a one-shot burst has died out

  void process(double delta) override;
  void draw(Renderer& renderer, const Transform2D& at, Color tint) override;

 private:
  struct Particle {
    Vec2 position;  // in the emitter's space (or the world's, for !local_coords)
    Vec2 velocity;
    double age = 0.0;
  };
  void emit_one();

  std::vector<Particle> particles_;
  RandomNumberGenerator rng_;
  double emit_credit_ = 0.0;
  bool burst_done_ = false;
};

}  // namespace engine
