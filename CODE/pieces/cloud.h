#pragma once
// The drifting cloud layer behind a scene: a parallax layer that slides its seamless strip
// of clouds to the left at `speed` pixels per second for as long as the scene runs.
#include <memory>
#include <string>

#include "engine/parallax_layer.h"

namespace burrow::pieces {

class cloud : public engine::ParallaxLayer {
 public:
  using engine::ParallaxLayer::ParallaxLayer;

  double speed = 0.0;  // pixels per second; negative drifts right

  void physics_process(double delta) override {
    motion_offset.x -= static_cast<float>(speed * delta);
  }
};

inline const std::string CLOUD_TEXTURE = "assets/sprites/cloud_layer.png";
constexpr float CLOUD_REPEAT = 704.0f;

// A layer showing `texture` (a strip `repeat` pixels wide that tiles seamlessly).
std::unique_ptr<cloud> make_cloud(std::string name, double speed,
                                  const std::string& texture = CLOUD_TEXTURE,
                                  float repeat = CLOUD_REPEAT);

}  // namespace burrow::pieces
