/*
 * Value types that nodes and the renderer pass by copy: plain floats and ints with arithmetic done
 * per component. Nothing here clamps or checks its input, so ranges and non-zero divisors are up
 * to the caller.
 */
#pragma once
// Small value types shared by the whole engine: 2D vectors, rectangles, colours.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Per component, as scales combine: {2, 3} * {4, 5} is {8, 15}, not a dot product.
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec2i {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Vec2i&) const = default;
  // Orders by x, then by y, so a Vec2i can be a key in an ordered container.
  constexpr auto operator<=>(const Vec2i&) const = default;
};

// Whole pixels: texture regions, places on the window.
struct Rect2i {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect2i&) const = default;
};

struct Rect2 {
  Vec2 position;
  Vec2 size;
  // The left and top edges belong to the rectangle, the right and bottom ones do not: from 0 with
  // width 10 it holds 0 but not 10, so neighbours never share a point.
  constexpr bool contains(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
           p.y < position.y + size.y;
  }
  // Strict comparisons: 0..10 and 10..20 touch but do not intersect.
  constexpr bool intersects(const Rect2& o) const {
    return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
           position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
  }
};

// Linear RGBA in 0..1, as a modulate tint: white (1,1,1,1) leaves a picture unchanged.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  // Stays within 0..1 while both factors do.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static Color from_rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

}  // namespace engine
