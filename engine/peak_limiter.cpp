#include "engine/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The gain never falls below -80 dB, so even an infinite sample (a faulty voice volume) leaves
// a gain that recovers.
constexpr float MIN_GAIN = 1e-4f;
}  // namespace

PeakLimiter::PeakLimiter(int rate)
    : release_step_(static_cast<float>(std::pow(10.0, RELEASE_DB_PER_SECOND / 20.0 / std::max(rate, 1)))) {}

void PeakLimiter::process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) {
    gain_ = std::min(1.0f, gain_ * release_step_);
    const float level = std::fabs(samples[i]);
    if (level * gain_ > CEILING) gain_ = std::max(CEILING / level, MIN_GAIN);
    samples[i] *= gain_;
  }
}

}  // namespace engine
