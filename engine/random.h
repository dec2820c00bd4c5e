#pragma once
// A random source per object (a piece's sound choice and pitch), seeded freshly unless a
// test fixes the seed.
#include <cstdint>
#include <random>

namespace engine {

class RandomNumberGenerator {
 public:
  RandomNumberGenerator() { randomize(); }
  explicit RandomNumberGenerator(std::uint64_t s) { seed(s); }

  void seed(std::uint64_t s) { engine_.seed(s); }
  void randomize() {
    std::random_device device;
    seed((std::uint64_t{device()} << 32) ^ device());
  }

  // Uniform whole number in [a, b], both ends included (the ends may come in any order).
  int randi_range(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(engine_);
  }
  // Uniform real in [a, b).
  float randf_range(float a, float b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    return std::uniform_real_distribution<float>(a, b)(engine_);
  }
  float randf() { return randf_range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
