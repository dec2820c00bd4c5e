#include "engine/parallax_layer.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/scene_tree.h"

namespace engine {

namespace {

template <class F>
void each_shown_item(Node& node, F&& fn) {
  for (const auto& child : node.children()) {
    auto* item = dynamic_cast<Node2D*>(child.get());
    if (!item || !item->visible()) continue;
    fn(*item);
    each_shown_item(*item, fn);
  }
}

}  // namespace

void ParallaxLayer::follow_camera() {
  Vec2 camera_origin{0, 0};
  if (tree() && tree()->current_camera()) {
    const Vec2i v = tree()->view_size();
    camera_origin = tree()->current_camera()->view_origin(Vec2{float(v.x), float(v.y)});
  }
  // On screen the layer moves by -camera * motion_scale; the camera already moves it by
  // -camera, so the layer itself shifts by camera * (1 - motion_scale).
  Vec2 shift = camera_origin * (Vec2{1, 1} - motion_scale);
  position = motion_offset + shift;
  if (mirroring > 0) {
    // Keep the strip's first copy within one period left of the view's left edge.
    float on_screen = position.x - camera_origin.x;
    on_screen -= std::floor(on_screen / mirroring) * mirroring;
    position.x = camera_origin.x + on_screen - mirroring;
  }
}

void ParallaxLayer::draw(Renderer& renderer, const Transform2D& /*at*/, Color /*tint*/) {
  if (mirroring <= 0 || !tree()) return;
  const float view_width = static_cast<float>(tree()->view_size().x);
  const float step = mirroring * scale.x;
  const int copies = static_cast<int>(std::ceil(view_width / std::max(step, 1.0f))) + 1;
  each_shown_item(*this, [&](Node2D& item) {
    Transform2D base = tree()->screen_transform(item);
    for (int k = 1; k <= copies; ++k) {
      Transform2D copy = base;
      copy.origin.x += step * static_cast<float>(k);
      item.draw(renderer, copy, item.effective_modulate());
    }
  });
}

}  // namespace engine
