#pragma once
// The master's peak limiter. Below CEILING it passes every sample untouched (gain exactly 1),
// so quiet and ordinary passages sound as mixed. When the sum of sounds would pass it, the
// gain drops on that very sample to what keeps it at CEILING (no look-ahead, no delay), then
// rises back to 1 at RELEASE_DB_PER_SECOND. Cheap enough for the audio callback: one state
// value, no allocation.
namespace engine {

class PeakLimiter {
 public:
  static constexpr float CEILING = 0.89125094f;  // -1 dBFS
  // Fast enough that the music is back at full level a moment after a jingle's loudest
  // note, slow enough that the gain does not follow the waveform's own cycles.
  static constexpr double RELEASE_DB_PER_SECOND = 20.0;

  explicit PeakLimiter(int rate);

  // Limits `frames` samples in place.
  void process(float* samples, int frames);
  float gain() const { return gain_; }

 private:
  float release_step_;  // the gain's factor per sample while it recovers
  float gain_ = 1.0f;
};

}  // namespace engine
