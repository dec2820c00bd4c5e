/*
 * Assembles a drifting layer from one sprite child that holds the strip.
 */
#include "CODE/pieces/cloud.h"

#include "engine/sprite.h"

namespace burrow::pieces {

std::unique_ptr<cloud> make_cloud(std::string name, double speed, const std::string& texture,
                                  float repeat) {
  auto layer = std::make_unique<cloud>(std::move(name));
  layer->speed = speed;
  // Has to match the texture's width, or the repeats would gap or overlap.
  layer->mirroring = repeat;
  auto* strip = layer->add<engine::Sprite>("Clouds");
  strip->texture = texture;
  strip->centered = false;
  return layer;
}

}  // namespace burrow::pieces
