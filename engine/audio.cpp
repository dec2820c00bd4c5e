#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/files.h"
#include "engine/scene_tree.h"

namespace engine {

namespace {

constexpr double MIN_PITCH = 0.01;

std::uint32_t read_u32(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t read_u16(const std::string& b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

struct WavFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int audio_format = 0;
};

SoundPtr fail(const std::string& path, const char* what) {
  std::fprintf(stderr, "engine: cannot load sound %s: %s\n", path.c_str(), what);
  return nullptr;
}

// Sample at a fractional position, linear between neighbours; past the end holds the
// last sample (or wraps, for a loop).
float sample_at(const std::vector<float>& s, double pos, bool wrap) {
  const std::size_t n = s.size();
  std::size_t i = static_cast<std::size_t>(pos);
  if (i >= n) return wrap ? s[i % n] : s[n - 1];
  float frac = static_cast<float>(pos - static_cast<double>(i));
  std::size_t j = i + 1;
  float next = j < n ? s[j] : (wrap ? s[0] : s[i]);
  return s[i] + (next - s[i]) * frac;
}

std::vector<float> decode_pcm16(const std::string& b, std::size_t at, std::size_t size, int channels) {
  const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
  std::vector<float> out(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      auto v = static_cast<std::int16_t>(read_u16(b, at + (f * channels + c) * 2));
      sum += static_cast<float>(v) / 32768.0f;
    }
    out[f] = sum / static_cast<float>(channels);
  }
  return out;
}

}  // namespace

std::vector<float> resample(const std::vector<float>& in, double pitch) {
  if (in.empty()) return {};
  if (!(pitch > 0)) pitch = 1.0;
  pitch = std::max(pitch, MIN_PITCH);
  const auto length = static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) / pitch - 1e-9));
  std::vector<float> out(length);
  for (std::size_t i = 0; i < length; ++i) out[i] = sample_at(in, static_cast<double>(i) * pitch, false);
  return out;
}

SoundPtr load_sound(const std::string& path, int rate) {
  const std::string full = data_path(path);
  auto bytes = read_file(full);
  if (!bytes) return fail(full, "file missing or unreadable");
  const std::string& b = *bytes;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return fail(full, "not a RIFF/WAVE file");
  WavFormat fmt;
  std::vector<float> samples;
  bool have_data = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = read_u32(b, at + 4);
    const std::size_t body = at + 8;
    if (size > b.size() - body) return fail(full, ("chunk \"" + id + "\" runs past the end of the file").c_str());
    if (id == "fmt ") {
      if (size < 16) return fail(full, "\"fmt \" chunk too short");
      fmt.audio_format = read_u16(b, body);
      fmt.channels = read_u16(b, body + 2);
      fmt.rate = static_cast<int>(read_u32(b, body + 4));
      fmt.bits = read_u16(b, body + 14);
    } else if (id == "data") {
      if (fmt.channels == 0) return fail(full, "\"data\" chunk before \"fmt \" chunk");
      if (fmt.audio_format != 1 || fmt.bits != 16) return fail(full, "not 16-bit PCM");
      if (fmt.channels > 8 || fmt.rate <= 0) return fail(full, "bad channel count or sample rate");
      samples = decode_pcm16(b, body, size, fmt.channels);
      have_data = true;
      break;
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!have_data) return fail(full, "no \"data\" chunk");
  auto sound = std::make_shared<Sound>();
  sound->sample_rate = rate;
  sound->samples = fmt.rate == rate ? std::move(samples) : resample(samples, double(fmt.rate) / rate);
  return sound;
}

// --- Mixer ---

Mixer::Mixer() : buses_{{"Master", 1.0f}, {"Music", 1.0f}, {"SFX", 1.0f}} {}

VoiceId Mixer::play(SoundPtr sound, const std::string& bus, double pitch, float volume, bool loop) {
  if (!sound || sound->samples.empty()) return 0;
  if (!(pitch > 0)) pitch = 1.0;
  std::lock_guard lock(mutex_);
  const VoiceId id = next_id_++;
  voices_.push_back(Voice{id, std::move(sound), bus, std::max(pitch, MIN_PITCH), 0.0, volume, loop});
  return id;
}

void Mixer::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::is_playing(VoiceId id) const {
  if (id == 0) return false;
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::set_bus_volume(const std::string& bus, float linear) {
  std::lock_guard lock(mutex_);
  buses_[bus] = std::isfinite(linear) ? std::max(linear, 0.0f) : 1.0f;
}

float Mixer::bus_volume(const std::string& bus) const {
  std::lock_guard lock(mutex_);
  auto it = buses_.find(bus);
  return it == buses_.end() ? 1.0f : it->second;
}

std::size_t Mixer::active_voices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + std::max(frames, 0), 0.0f);
  std::lock_guard lock(mutex_);
  const float master = buses_.at("Master");
  for (Voice& v : voices_) {
    auto bus = buses_.find(v.bus);
    const float gain = v.volume * master * (bus == buses_.end() ? 1.0f : bus->second);
    const auto& s = v.sound->samples;
    const double n = static_cast<double>(s.size());
    const double step = v.pitch * v.sound->sample_rate / RATE;
    for (int i = 0; i < frames; ++i) {
      if (v.cursor >= n) {
        if (!v.loop) break;
        v.cursor = std::fmod(v.cursor, n);
      }
      out[i] += sample_at(s, v.cursor, v.loop) * gain;
      v.cursor += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.cursor >= static_cast<double>(v.sound->samples.size()); });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// --- AudioStreamPlayer ---

void AudioStreamPlayer::play() {
  if (!tree()) return;
  Mixer& mixer = tree()->mixer();
  if (voice_) mixer.stop(voice_);
  voice_ = mixer.play(stream, bus, pitch_scale, volume_linear, loop);
}

void AudioStreamPlayer::stop() {
  if (voice_ && tree()) tree()->mixer().stop(voice_);
  voice_ = 0;
}

bool AudioStreamPlayer::playing() const { return voice_ && tree() && tree()->mixer().is_playing(voice_); }

void AudioStreamPlayer::ready() {
  if (autoplay) play();
}

void AudioStreamPlayer::exit_tree() { stop(); }

}  // namespace engine
