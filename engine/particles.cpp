/*
 * Moves and draws short-lived particles. Each process() step ages and moves the live ones, removes
 * the expired, then emits new ones, so a new particle is first drawn at age 0 where it was born.
 * draw() derives colour from age and places particles in the emitter's space or the world's.
 */
#include "engine/particles.h"

#include <algorithm>

#include "engine/renderer.h"

namespace engine {

namespace {

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Particles::restart() {
  particles_.clear();
  emit_credit_ = 0.0;
  burst_done_ = false;
  emitting = true;
}

void Particles::emit_one() {
  Particle p;
  p.position = {rng_.randf_range(-emission_extents.x, emission_extents.x),
                rng_.randf_range(-emission_extents.y, emission_extents.y)};
  // Fixes the birth place in world coordinates, so later moves of the emitter do not drag the
  // particle along.
  if (!local_coords) p.position += global_position();
  p.velocity = {rng_.randf_range(velocity_min.x, velocity_max.x), rng_.randf_range(velocity_min.y, velocity_max.y)};
  particles_.push_back(p);
}

void Particles::process(double delta) {
  // Taken before the removal, so `finished` fires on the step that empties the list and not on
  // every idle step after it.
  const bool had_particles = !particles_.empty();
  for (Particle& p : particles_) {
    p.age += delta;
    p.velocity += gravity * static_cast<float>(delta);
    p.position += p.velocity * static_cast<float>(delta);
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (emitting && amount > 0 && lifetime > 0) {
    if (one_shot) {
      if (!burst_done_) {
        for (int i = 0; i < amount; ++i) emit_one();
        burst_done_ = true;
        emitting = false;
      }
    } else {
      // The fraction carries over between frames: with 16 per 1 second and steps of 0.1, credit
      // 1.6 emits one and keeps 0.6, then 2.2 emits two and keeps 0.2.
      emit_credit_ += delta * amount / lifetime;
      for (; emit_credit_ >= 1.0; emit_credit_ -= 1.0) emit_one();
    }
  }
  if (one_shot && had_particles && particles_.empty() && !emitting) finished.emit();
}

void Particles::draw(Renderer& renderer, const Transform2D& at, Color tint) {
  Transform2D space = at;
  if (!local_coords) {
    // Back out this node's own placement: the particles carry world positions.
    const Vec2 here = global_position();
    // With the node at world 100, drawn at 50 with scale 2, the origin becomes -150, and a
    // particle at 110 lands at 70.
    space.origin = at.origin - here * at.scale;
  }
  for (const Particle& p : particles_) {
    const float t = static_cast<float>(std::clamp(p.age / lifetime, 0.0, 1.0));
    const Color c = mix(color, color_end, t) * tint;
    if (!texture.empty()) {
      const TextureInfo& tex = renderer.texture(texture);
      Vec2 sz{static_cast<float>(tex.width), static_cast<float>(tex.height)};
      Transform2D here = space;
      here.origin = space.apply(p.position);
      renderer.draw_texture(tex, Rect2i{0, 0, tex.width, tex.height}, DrawSpec{sz / -2.0f, sz}, here, c);
    } else {
      renderer.fill_rect(Rect2{p.position - Vec2{size, size} / 2.0f, {size, size}}, space, c);
    }
  }
}

}  // namespace engine
