/*
 * Creates label and picture nodes under a parent and fills them from the arguments, handing back
 * the new node so that the caller can go on changing it.
 */
#include "CODE/world_map/map_nodes.h"

namespace burrow::map_nodes {

engine::Label* add_label(engine::Node& parent, const std::string& name, engine::Vec2 at, const Text& text) {
  auto* label = parent.add<engine::Label>(name);
  label->position = at;
  label->text = text.text;
  label->font_size = text.size;
  label->color = text.color;
  label->outline_size = text.outline;
  label->outline_color = OUTLINE;
  label->align = text.align;
  // Vertical centring is fixed here; only the horizontal alignment comes from `text`.
  label->valign = engine::VAlign::Center;
  return label;
}

engine::Sprite* add_picture(engine::Node& parent, const std::string& name, const std::string& texture,
                            engine::Vec2 at, bool centered) {
  auto* sprite = parent.add<engine::Sprite>(name);
  sprite->texture = texture;
  sprite->position = at;
  sprite->centered = centered;
  return sprite;
}

}  // namespace burrow::map_nodes
