/*
 * Draws a scene tree through SDL and caches what that takes: textures by path, fonts by file and
 * size, rendered text by content and style. draw_tree() runs a frame: it sweeps if asked, clears,
 * fills the background, then lets each item draw itself through the calls here. With `collecting_`
 * set, the same pass draws nothing and just records the image paths used. Without an SDL renderer
 * the drawing calls do nothing, and with `rasterize_` off they stop short of touching pixels.
 */
#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/files.h"
#include "engine/parallax_layer.h"
#include "engine/scene_tree.h"

namespace engine {

namespace {

// Both the age limit and the interval between checks, so an unused text picture lives for 121 to
// 240 frames.
constexpr std::uint64_t TEXT_KEEP_FRAMES = 120;
const char* FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp keeps the conversion within a byte.
Uint8 to8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color to_sdl(Color c) { return SDL_Color{to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }

void ensure_libraries() {
  static bool done = false;
  if (done) return;
  // Set before the attempts, so a library that fails is reported once and not tried again.
  done = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    std::fprintf(stderr, "engine: PNG support unavailable: %s\n", IMG_GetError());
  if (!TTF_WasInit() && TTF_Init() != 0) std::fprintf(stderr, "engine: SDL_ttf unavailable: %s\n", TTF_GetError());
}

// Whole view pixels keep pixel art crisp: the view is drawn at its own size and enlarged after.
float snap(float v) { return std::floor(v + 0.5f); }

// Whatever changes the picture must be in the key, or a changed style would get the old picture.
// The text comes last and outside the buffer, as it can have any length and may itself contain
// '#'.
std::string text_key(const std::string& text, const TextStyle& s) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "#%d#%d#%08x#%08x#%d#", s.size, s.line_align,
                unsigned(to8(s.color.r)) << 24 | unsigned(to8(s.color.g)) << 16 | unsigned(to8(s.color.b)) << 8 | to8(s.color.a),
                unsigned(to8(s.outline_color.r)) << 24 | unsigned(to8(s.outline_color.g)) << 16 |
                    unsigned(to8(s.outline_color.b)) << 8 | to8(s.outline_color.a),
                s.outline_size);
  return s.font_path + buf + text;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) { ensure_libraries(); }

Renderer::~Renderer() {
  drop_all();
  for (auto& [key, f] : fonts_) {
    // Once SDL_ttf has been shut down a font can no longer be closed, hence the check.
    if (f && TTF_WasInit()) TTF_CloseFont(f);
  }
}

// Textures belong to the SDL renderer that made them, so they go before the pointer changes. Call
// this while the old one still exists: destroying it frees its textures too. Fonts do not depend
// on it and stay.
void Renderer::reset(SDL_Renderer* sdl) {
  drop_all();
  sdl_ = sdl;
}

void Renderer::drop_all() {
  for (auto& [path, t] : textures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
  textures_.clear();
  for (auto& [key, t] : texts_) {
    if (t.info.texture) SDL_DestroyTexture(t.info.texture);
  }
  texts_.clear();
}

std::string Renderer::default_font_path() {
  std::error_code ec;
  const std::string dir = data_path("assets/fonts");
  if (std::filesystem::is_directory(dir, ec)) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (entry.path().extension() == ".ttf") found.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order; sorting makes the choice the same on each run.
    std::sort(found.begin(), found.end());
    if (!found.empty()) return found.front();
  }
  return FALLBACK_FONT;
}

TextureInfo Renderer::placeholder() const { return TextureInfo{nullptr, 16, 16, true}; }

const TextureInfo& Renderer::texture(const std::string& path) {
  // Noted before the lookup, so pictures already in the cache count as shown too.
  if (collecting_) shown_.insert(path);
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  if (collecting_) {
    // Static, because a reference to it is returned. A collecting pass loads no files and leaves
    // the cache as it is.
    static const TextureInfo not_loaded{nullptr, 16, 16, true};
    return not_loaded;
  }
  const std::string full = data_path(path);
  // Stays in place when loading or uploading fails, and is cached like a picture, so a missing
  // file is not read and reported again every frame.
  TextureInfo info = placeholder();
  if (SDL_Surface* surface = IMG_Load(full.c_str())) {
    if (sdl_) {
      if (SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl_, surface)) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        info = TextureInfo{tex, surface->w, surface->h, false};
      } else {
        std::fprintf(stderr, "engine: cannot upload image %s: %s\n", full.c_str(), SDL_GetError());
      }
    }
    SDL_FreeSurface(surface);
  } else {
    std::fprintf(stderr, "engine: cannot load image %s: %s (drawn as a magenta box)\n", full.c_str(),
                 IMG_GetError());
  }
  return textures_.emplace(path, info).first->second;
}

void Renderer::draw_texture(const TextureInfo& tex, Rect2i source, const DrawSpec& spec, const Transform2D& at,
                            Color tint) {
  if (!sdl_ || collecting_ || tint.a <= 0.0f) return;
  if (tex.placeholder || !tex.texture) {
    // Keeps the tint's alpha, so the box fades along with the item.
    fill_rect(Rect2{spec.top_left, spec.size}, at, Color{1, 0, 1, tint.a});
    return;
  }
  Vec2 corner = at.apply(spec.top_left);
  Vec2 size = spec.size * at.scale;
  bool flip_h = spec.flip_h, flip_v = spec.flip_v;
  // A negative scale mirrors the picture about the node's origin.
  if (size.x < 0) {
    // A width of -32 at corner 100 becomes 32 at corner 68. The flip is toggled, not set, so a
    // picture already flipped comes out the right way round again.
    corner.x += size.x;
    size.x = -size.x;
    flip_h = !flip_h;
  }
  if (size.y < 0) {
    corner.y += size.y;
    size.y = -size.y;
    flip_v = !flip_v;
  }
  SDL_FRect dst{snap(corner.x), snap(corner.y), snap(size.x), snap(size.y)};
  SDL_Rect src{source.x, source.y, source.w, source.h};
  Vec2 pivot = at.apply({0, 0});
  // SDL wants the pivot relative to the target rectangle. With the picture's corner 8 left of and
  // above the node's origin this is (8, 8), so it turns about the origin.
  SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
  int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
  if (!rasterize_) return;
  // SDL keeps these on the texture after the call, so each draw sets them afresh; otherwise the
  // previous item's tint would carry over.
  SDL_SetTextureColorMod(tex.texture, to8(tint.r), to8(tint.g), to8(tint.b));
  SDL_SetTextureAlphaMod(tex.texture, to8(tint.a));
  // Rotation is in radians and SDL takes degrees.
  SDL_RenderCopyExF(sdl_, tex.texture, &src, &dst, spec.rotation * 180.0 / M_PI, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

void Renderer::fill_rect(Rect2 local, const Transform2D& at, Color color) {
  if (!sdl_ || collecting_ || color.a <= 0.0f) return;
  Vec2 a = at.apply(local.position);
  Vec2 b = at.apply(local.position + local.size);
  // A negative scale swaps the two corners, so the smaller one becomes the start and the size
  // stays positive.
  SDL_FRect r{snap(std::min(a.x, b.x)), snap(std::min(a.y, b.y)), snap(std::fabs(b.x - a.x)),
              snap(std::fabs(b.y - a.y))};
  if (!rasterize_) return;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, to8(color.r), to8(color.g), to8(color.b), to8(color.a));
  SDL_RenderFillRectF(sdl_, &r);
}

TTF_Font* Renderer::font(const std::string& path, int size) {
  const std::string file = path.empty() ? default_font_path() : data_path(path);
  // A font is opened at one size, so each size has its own entry.
  const std::string key = file + "#" + std::to_string(size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_WasInit() ? TTF_OpenFont(file.c_str(), size) : nullptr;
  if (!f) std::fprintf(stderr, "engine: cannot open font %s: %s (text not drawn)\n", file.c_str(), TTF_GetError());
  // Null is stored as well: a font that cannot be opened is reported once, not for every text.
  fonts_[key] = f;
  return f;
}

namespace {

// One line, with its outline drawn behind it; null for an empty line.
SDL_Surface* render_line(TTF_Font* f, const std::string& line, const TextStyle& style) {
  if (line.empty()) return nullptr;
  // The outline is a setting of the shared, cached font, so it is cleared before the plain picture
  // and again after the outlined one.
  TTF_SetFontOutline(f, 0);
  SDL_Surface* inner = TTF_RenderUTF8_Blended(f, line.c_str(), to_sdl(style.color));
  if (!inner || style.outline_size <= 0) return inner;
  TTF_SetFontOutline(f, style.outline_size);
  SDL_Surface* outer = TTF_RenderUTF8_Blended(f, line.c_str(), to_sdl(style.outline_color));
  TTF_SetFontOutline(f, 0);
  if (!outer) return inner;
  // The outlined picture reaches outline_size further on each side, so this offset puts the plain
  // text in its middle.
  SDL_Rect at{style.outline_size, style.outline_size, inner->w, inner->h};
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(inner, nullptr, outer, &at);
  SDL_FreeSurface(inner);
  return outer;
}

// Lines stacked at the font's line spacing, aligned among themselves.
SDL_Surface* render_text(TTF_Font* f, const std::string& text, const TextStyle& style) {
  std::vector<SDL_Surface*> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    // Without a further newline the length is npos, which takes the rest. "a\n" gives "a" and an
    // empty line, which still counts towards the height.
    lines.push_back(render_line(f, text.substr(start, end == std::string::npos ? end : end - start), style));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A single line needs no stacking; the result may be null.
  if (lines.size() == 1) return lines.front();
  const int skip = TTF_FontLineSkip(f);
  int width = 0;
  for (SDL_Surface* l : lines) width = std::max(width, l ? l->w : 0);
  // Three lines with spacing 20, outline 1 and font height 18 need 40 + 2 + 18 = 60 pixels.
  const int height = skip * static_cast<int>(lines.size() - 1) + 2 * style.outline_size + TTF_FontHeight(f);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* l = lines[i];
    if (!l) continue;
    // Tested inside the loop so that the line surfaces are still freed when the big one could not
    // be made.
    if (out) {
      const int free_space = width - l->w;
      const int x = style.line_align == 1 ? free_space / 2 : style.line_align == 2 ? free_space : 0;
      SDL_Rect at{x, skip * static_cast<int>(i), l->w, l->h};
      // Copies the pixels with their alpha; blending onto the transparent surface would alter the
      // soft edges.
      SDL_SetSurfaceBlendMode(l, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(l, nullptr, out, &at);
    }
    SDL_FreeSurface(l);
  }
  return out;
}

}  // namespace

const TextureInfo* Renderer::text_texture(const std::string& text, const TextStyle& style) {
  // A collecting pass also gets null, so texts then measure as 0 by 0 and no text is rendered.
  if (text.empty() || style.size <= 0 || !sdl_ || collecting_) return nullptr;
  const std::string key = text_key(text, style);
  if (auto it = texts_.find(key); it != texts_.end()) {
    // Marks the picture as in use, which keeps evict_stale_text() from dropping it.
    it->second.last_used = frame_;
    return &it->second.info;
  }
  TTF_Font* f = font(style.font_path, style.size);
  if (!f) return nullptr;
  SDL_Surface* picture = render_text(f, text, style);
  if (!picture) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl_, picture);
  TextureInfo info{tex, picture->w, picture->h, false};
  SDL_FreeSurface(picture);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // The returned pointer lasts no longer than the cache entry, so use it at once and do not keep
  // it across frames.
  auto& entry = texts_[key];
  entry = TextEntry{info, frame_};
  return &entry.info;
}

// Measuring renders the text and caches it, so drawing it next with the same style costs no second
// rendering. Text that cannot be rendered measures 0 by 0.
Vec2 Renderer::measure_text(const std::string& text, const TextStyle& style) {
  const TextureInfo* t = text_texture(text, style);
  if (!t) return {0, 0};
  return {static_cast<float>(t->width), static_cast<float>(t->height)};
}

Vec2 Renderer::draw_text(const std::string& text, const TextStyle& style, Vec2 local_top_left, const Transform2D& at,
                         Color tint) {
  const TextureInfo* t = text_texture(text, style);
  if (!t) return {0, 0};
  Vec2 size{static_cast<float>(t->width), static_cast<float>(t->height)};
  draw_texture(*t, Rect2i{0, 0, t->width, t->height}, DrawSpec{local_top_left, size}, at, tint);
  return size;
}

void Renderer::evict_stale_text() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.last_used > TEXT_KEEP_FRAMES) {
      if (it->second.info.texture) SDL_DestroyTexture(it->second.info.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::draw_tree(SceneTree& tree) {
  if (!sdl_) return;
  // Comes before the clear and the frame count, since it runs through the items without drawing
  // them.
  if (tree.take_picture_sweep()) drop_pictures_not_shown(tree);
  ++frame_;
  if (frame_ % TEXT_KEEP_FRAMES == 0) evict_stale_text();
  // The target is the view's size in both backends: cleared, then filled with the background.
  if (rasterize_) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
  const Vec2i view = tree.view_size();
  fill_rect(Rect2{{0, 0}, {float(view.x), float(view.y)}}, Transform2D{}, Color{background.r, background.g, background.b, 1});
  draw_items(tree);
}

// Shared by the real frame and the collecting pass, so both visit items in the same way and ask
// for the same images.
void Renderer::draw_items(SceneTree& tree) {
  tree.collect_draw_list(draw_list_);
  // Parallax layers place themselves against the camera before anything is drawn.
  for (Node2D* item : draw_list_) {
    // A loop of its own, because an item's screen place can depend on a layer that comes later in
    // the list.
    if (auto* parallax = dynamic_cast<ParallaxLayer*>(item)) parallax->follow_camera();
  }
  for (Node2D* item : draw_list_) item->draw(*this, tree.screen_transform(*item), item->effective_modulate());
}

// Runs a collecting pass, then frees the textures whose path it did not meet. One needed again is
// simply reloaded by texture(). Text pictures are left to age out.
void Renderer::drop_pictures_not_shown(SceneTree& tree) {
  if (!sdl_) return;
  collecting_ = true;
  shown_.clear();
  draw_items(tree);
  collecting_ = false;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Entries without a texture stay, so files that failed to load are not tried again after a
    // sweep.
    if (it->second.texture && !shown_.contains(it->first)) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  shown_.clear();
}

bool Renderer::save_png(const std::string& path) {
  if (!sdl_) return false;
  int out_w = 0, out_h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &out_w, &out_h) != 0) return false;
  // The whole output: with the SDL backend that is the window, letterbox included.
  const SDL_Rect area{0, 0, out_w, out_h};
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  // A window shows no transparency: the picture is opaque whatever the back buffer's alpha.
  for (int y = 0; ok && y < shot->h; ++y) {
    // The pitch counts bytes and may include padding, so rows are stepped in bytes before the cast
    // to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
    for (int x = 0; x < shot->w; ++x) row[x] |= 0xff000000u;
  }
  // Skipped if reading the pixels failed; either way the surface is freed below.
  ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "engine: cannot write screenshot %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
