/*
 * Draws the circle wipe from the node's own scale and builds the animation player that drives that
 * scale. The scale therefore sets the size of the hole, not the size of the drawing.
 */
#include "CODE/world_map/map_wipe.h"

#include <algorithm>
#include <cmath>

#include "CODE/level/circle_wipe.h"
#include "engine/animation_player.h"

namespace burrow {

using engine::Rect2;

void MapWipe::draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) {
  if (scale.x >= 1.0f) return;  // fully open: nothing to cover
  // In view pixels around the node's screen position (the view's centre), whatever its scale.
  const engine::Transform2D flat{at.origin, {1, 1}};
  // For 1280 x 720 half the diagonal is about 734.3; the 2 extra pixels carry the disc past the
  // corners.
  const double reach = std::hypot(view.x, view.y) / 2 + 2;
  // A scale below zero is treated as zero, which closes the disc fully.
  draw_circle_wipe(renderer, flat, Rect2{view * -0.5f, view}, std::max(0.0f, scale.x) * reach,
                   CircleWipeLook{color, color}, tint);
}

MapWipe* add_map_wipe(engine::Node& parent, engine::Vec2 view) {
  auto* wipe = parent.add<MapWipe>("White_Circle");
  wipe->view = view;
  wipe->z_index = 100;
  auto* player = wipe->add<engine::AnimationPlayer>("AnimationPlayer");
  const auto scale_track = [](std::vector<engine::Keyframe> keys) {
    return engine::Track{".", engine::TrackProperty::Scale, false, std::move(keys)};
  };
  const auto key = [](double t, float s) { return engine::Keyframe{t, engine::TrackValue::of(engine::Vec2{s, s})}; };
  // One key at full scale, where draw() returns at once, so playing RESET uncovers the view.
  player->add_animation({"RESET", 0.01, false, {scale_track({key(0, 1)})}});
  player->add_animation({"close", 0.8, false, {scale_track({key(0, 1), key(0.8, 0)})}});
  player->add_animation({"open", 0.8, false, {scale_track({key(0, 0), key(0.8, 1)})}});
  return wipe;
}

}  // namespace burrow
