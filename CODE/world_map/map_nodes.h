#pragma once
// Small builders for the nodes the map's scenes are made of: labels, pictures and
// picture buttons with their `white` highlight.
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"

namespace burrow::map_nodes {

inline constexpr engine::Color INK{0.24f, 0.15f, 0.09f, 1};
inline constexpr engine::Color CREAM{1.0f, 0.97f, 0.88f, 1};
inline constexpr engine::Color OUTLINE{0.16f, 0.10f, 0.07f, 1};

struct Text {
  std::string text;
  int size = 14;
  engine::Color color = INK;
  int outline = 0;
  engine::HAlign align = engine::HAlign::Center;
};

// A label centred (or aligned) on `at`.
engine::Label* add_label(engine::Node& parent, const std::string& name, engine::Vec2 at, const Text& text);
// A picture from the data folder; centred on `at`, or with its top-left corner there.
engine::Sprite* add_picture(engine::Node& parent, const std::string& name, const std::string& texture,
                            engine::Vec2 at, bool centered = true);

// A button control of `size` with its face picture and the hidden highlight `white`.
template <class Button>
Button* add_picture_button(engine::Node& parent, const std::string& name, engine::Vec2 top_left,
                           engine::Vec2 size, const std::string& face, const std::string& white) {
  auto* button = parent.add<Button>(name);
  button->position = top_left;
  button->size = size;
  add_picture(*button, "face", face, {0, 0}, false);
  add_picture(*button, "white", white, {0, 0}, false)->hide();
  return button;
}

}  // namespace burrow::map_nodes
