#pragma once
// What the frame loop needs of a backend: events, a clock, a renderer and a present.
// Two backends: engine/backends/sdl (a real window) and engine/backends/headless (tests).
#include <string>

#include "engine/renderer.h"
#include "engine/window.h"

namespace engine {

class SceneTree;

class Platform : public WindowControl {
 public:
  ~Platform() override = default;

  // Connects the backend to a tree: its input (pointer warp and visibility), its mixer
  // (the audio device) and its view size. Call once, before the first frame.
  virtual void attach(SceneTree& tree) = 0;
  // Hands every pending event to the tree's input; false once the window was closed.
  virtual bool pump_events() = 0;
  // Seconds since some fixed start (virtual for headless).
  virtual double now_seconds() = 0;
  virtual Renderer& renderer() = 0;
  // Draws the tree's frame into what present() shows (the SDL backend draws the view into
  // a texture and places it on the window).
  virtual void draw(SceneTree& tree) { renderer().draw_tree(tree); }
  virtual void present() = 0;
  // Writes the frame drawn last (before its present) as a PNG: the whole picture that
  // present() shows.
  virtual bool save_png(const std::string& path) { return renderer().save_png(path); }
};

}  // namespace engine
