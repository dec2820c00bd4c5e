#pragma once
// Drawing over an SDL_Renderer: a window's (SDL backend) or a software renderer over a
// surface (headless). Owns the textures it loads; pictures that cannot be loaded are
// drawn as magenta rectangles so a missing file is plain to see and never a crash.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node2d.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SceneTree;

struct TextureInfo {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool placeholder = false;  // the file could not be loaded
};

// How a picture is placed: its local top-left corner and size around the node's origin,
// mirrored and turned about that origin.
struct DrawSpec {
  Vec2 top_left{0, 0};
  Vec2 size{0, 0};
  bool flip_h = false;
  bool flip_v = false;
  float rotation = 0.0f;  // radians
};

struct TextStyle {
  std::string font_path;  // empty: the default font
  int size = 16;
  Color color{};
  Color outline_color{0, 0, 0, 1};
  int outline_size = 0;
  int line_align = 0;  // lines of a text with '\n': 0 left, 1 centred, 2 right
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Switches to another SDL renderer (the headless view was resized); drops all textures.
  void reset(SDL_Renderer* sdl);
  SDL_Renderer* sdl() const { return sdl_; }

  Color background{0.08f, 0.09f, 0.12f, 1.0f};

  // Off: every draw is worked out (textures and text loaded, places computed) but no pixel
  // is written. The headless backend draws so between the frames a test looks at.
  void set_rasterize(bool on) { rasterize_ = on; }
  bool rasterize() const { return rasterize_; }

  // Loads once per path (relative paths are under data_path()).
  const TextureInfo& texture(const std::string& path);
  bool picture_cached(const std::string& path) const { return textures_.contains(path); }

  void draw_texture(const TextureInfo& tex, Rect2i source, const DrawSpec& spec, const Transform2D& at,
                    Color tint);
  void fill_rect(Rect2 local, const Transform2D& at, Color color);

  // Text is rendered to a texture once per (font, size, colours, text) and reused while
  // it keeps being drawn. Returns the text's size in pixels (0 when the font is missing).
  Vec2 draw_text(const std::string& text, const TextStyle& style, Vec2 local_top_left, const Transform2D& at,
                 Color tint);
  Vec2 measure_text(const std::string& text, const TextStyle& style);

  // One whole frame: clear, then every visible canvas item in draw order. When the tree
  // asks (a new scene, or one view of it swapped for another), the cached pictures this
  // frame will not draw are dropped first, so what is left behind is freed before the new
  // pictures load, not on top of them.
  void draw_tree(SceneTree& tree);

  // Drops every cached picture that `tree`, as it stands, would not draw. Finding out draws
  // nothing and loads nothing. Pictures that failed to load stay (they are reported once).
  void drop_pictures_not_shown(SceneTree& tree);

  // Writes what has been drawn since the last clear to a PNG file.
  bool save_png(const std::string& path);

  static std::string default_font_path();

 private:
  struct TextEntry {
    TextureInfo info;
    std::uint64_t last_used = 0;
  };
  TTF_Font* font(const std::string& path, int size);
  const TextureInfo* text_texture(const std::string& text, const TextStyle& style);
  TextureInfo placeholder() const;
  void drop_all();
  void evict_stale_text();
  void draw_items(SceneTree& tree);

  SDL_Renderer* sdl_ = nullptr;
  bool rasterize_ = true;
  bool collecting_ = false;  // only noting which pictures the items would draw
  std::set<std::string> shown_;
  std::map<std::string, TextureInfo> textures_;
  std::map<std::string, TTF_Font*> fonts_;  // "path#size"; null: failed (told once)
  std::map<std::string, TextEntry> texts_;
  std::uint64_t frame_ = 0;
  std::vector<Node2D*> draw_list_;
};

}  // namespace engine
