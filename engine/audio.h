#pragma once
// Our own small mixer: voices with pitch (by resampling), buses with linear volume, and a
// peak limiter on the sum so that loud coincidences of sounds stay below full scale.
// The SDL backend's audio callback pulls from it; headless pulls nothing (null device)
// or tests pull samples directly.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/peak_limiter.h"
#include "engine/wav_reader.h"

namespace engine {

// Mono PCM: either float samples held in memory (effects), or a track that stays in its
// WAV file and is read a block at a time while it plays (music; `stream_path` set).
struct Sound {
  std::vector<float> samples;
  int sample_rate = 44100;
  std::string stream_path{};
  std::size_t stream_frames = 0;
  float stream_first = 0.0f;  // the sample a loop runs on to from the last one

  std::size_t length() const { return stream_path.empty() ? samples.size() : stream_frames; }
  float first() const { return stream_path.empty() ? samples.front() : stream_first; }
};
using SoundPtr = std::shared_ptr<const Sound>;

// Frames a streamed voice decodes at a time (about 0.1 s at 44100 Hz).
inline constexpr std::size_t STREAM_BLOCK_FRAMES = 4096;

// Loads a 16-bit PCM WAV (mono or stereo, any rate; converted to mono at `rate`).
// Prints a clear message naming the file and returns null on failure.
SoundPtr load_sound(const std::string& path, int rate = 44100);
// Checks a 16-bit PCM WAV as load_sound does but keeps only where its samples are: each voice
// that plays it reads the file at its own rate, mixed down to mono, one block at a time.
SoundPtr stream_sound(const std::string& path);
// Linear-interpolation resampling by `pitch`: pitch 2 halves the length.
std::vector<float> resample(const std::vector<float>& in, double pitch);

using VoiceId = std::uint64_t;

class Mixer {
 public:
  static constexpr int RATE = 44100;
  Mixer();

  VoiceId play(SoundPtr sound, const std::string& bus, double pitch, float volume, bool loop);
  void stop(VoiceId id);
  bool is_playing(VoiceId id) const;

  // Buses "Master", "Music" and "SFX" exist from the start; a voice's gain is its own
  // volume times its bus's times "Master". Unknown buses count as 1.
  void set_bus_volume(const std::string& bus, float linear);
  float bus_volume(const std::string& bus) const;

  // Writes `frames` mixed mono samples to `out` (called from the audio thread, or by tests
  // and the headless backend): the voices' sum through the master's PeakLimiter, so it
  // stays within -1 dBFS. Voices that end are dropped.
  void mix(float* out, int frames);
  std::size_t active_voices() const;

 private:
  struct Voice {
    VoiceId id;
    SoundPtr sound;
    std::string bus;
    double pitch;
    double cursor;
    float volume;
    bool loop;
    std::unique_ptr<WavReader> reader;  // a streamed sound's own open file
    std::vector<float> block;           // its frames [block_start, block_start + block.size())
    std::size_t block_start = 0;

    float frame(std::size_t i);
    // At a fractional position, linear between neighbours; after the last frame comes the
    // first in a loop, else the last again.
    float sample_at(double pos);
  };
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::map<std::string, float> buses_;
  PeakLimiter limiter_{RATE};
  VoiceId next_id_ = 1;
};

// A sound player node ("Audio_Jump_1"): play at a pitch on a bus.
class AudioStreamPlayer : public Node {
 public:
  using Node::Node;
  SoundPtr stream;
  std::string bus = "SFX";
  double pitch_scale = 1.0;
  float volume_linear = 1.0f;
  bool loop = false;
  bool autoplay = false;

  void play();
  void stop();
  bool playing() const;
  void ready() override;
  void exit_tree() override;

 private:
  VoiceId voice_ = 0;
};

// A looping player named "Music" on the "Music" bus, streaming the WAV at `relative_path`
// (under data_path()) from the start of its scene. Each file's header is read once per run;
// a missing file gives a silent player.
AudioStreamPlayer* add_music_loop(Node& parent, const std::string& relative_path);

}  // namespace engine
