/*
 * Loads WAV sounds, mixes the playing ones into mono blocks and gives nodes a way to start them. A
 * sound is held in memory or streamed from its file, and Mixer::play turns either kind into a
 * voice with its own cursor. mix moves the cursors, sums the voices and limits the result, while a
 * player node keeps just the id of its voice. One mutex guards voices and buses, because mix may
 * run on the audio thread during calls from elsewhere.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/files.h"
#include "engine/scene_tree.h"

namespace engine {

namespace {

// A floor under the pitch bounds resample's output to about 100 times its input.
constexpr double MIN_PITCH = 0.01;

SoundPtr fail(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "engine: cannot load sound %s: %s\n", path.c_str(), what.c_str());
  return nullptr;
}

std::unique_ptr<WavReader> open_wav(const std::string& full) {
  std::string error;
  auto reader = WavReader::open(full, error);
  if (!reader) fail(full, error);
  return reader;
}

// Linear between the frames around `pos`; after the last frame comes `first` in a loop,
// else the last again.
template <class FrameAt>
float interpolate(FrameAt&& frame_at, std::size_t n, double pos, bool wrap, float first) {
  // Needs pos >= 0 and n > 0; an empty sound would make n - 1 wrap around.
  const std::size_t i = static_cast<std::size_t>(pos);
  if (i >= n) return frame_at(n - 1);
  const float here = frame_at(i);
  const float frac = static_cast<float>(pos - static_cast<double>(i));
  // With two frames and pos 1.25, a loop gives three quarters of frame 1 and a quarter of `first`;
  // without a loop it is frame 1 alone.
  const float next = i + 1 < n ? frame_at(i + 1) : (wrap ? first : here);
  return here + (next - here) * frac;
}

}  // namespace

std::vector<float> resample(const std::vector<float>& in, double pitch) {
  if (in.empty()) return {};
  // Written as a negation so that NaN falls back to 1 too.
  if (!(pitch > 0)) pitch = 1.0;
  pitch = std::max(pitch, MIN_PITCH);
  // 5 samples at pitch 2 give 3, taken at 0, 2 and 4. The small subtraction stops a quotient that
  // rounding left just above a whole number from adding a sample.
  const auto length = static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) / pitch - 1e-9));
  std::vector<float> out(length);
  const auto frame_at = [&in](std::size_t i) { return in[i]; };
  for (std::size_t i = 0; i < length; ++i)
    out[i] = interpolate(frame_at, in.size(), static_cast<double>(i) * pitch, false, in.front());
  return out;
}

SoundPtr load_sound(const std::string& path, int rate) {
  const std::string full = data_path(path);
  auto reader = open_wav(full);
  if (!reader) return nullptr;
  std::vector<float> samples(reader->frames());
  if (reader->read_mono(0, samples.size(), samples.data()) != samples.size()) return fail(full, "cannot read the samples");
  auto sound = std::make_shared<Sound>();
  sound->sample_rate = rate;
  // The ratio of rates serves as the pitch: 22050 to 44100 is 0.5, which doubles the number of
  // samples.
  sound->samples = reader->rate() == rate ? std::move(samples) : resample(samples, double(reader->rate()) / rate);
  return sound;
}

SoundPtr stream_sound(const std::string& path) {
  const std::string full = data_path(path);
  auto reader = open_wav(full);
  if (!reader) return nullptr;
  auto sound = std::make_shared<Sound>();
  sound->sample_rate = reader->rate();
  sound->stream_path = full;
  sound->stream_frames = reader->frames();
  // One frame is read both to prove the samples readable and to keep the value a loop runs on to.
  // A file without frames passes; Mixer::play turns it down.
  if (sound->stream_frames > 0 && reader->read_mono(0, 1, &sound->stream_first) != 1)
    return fail(full, "cannot read the samples");
  return sound;
}

// --- Mixer ---

Mixer::Mixer() : buses_{{"Master", 1.0f}, {"Music", 1.0f}, {"SFX", 1.0f}} {}

// Returns 0 when nothing was started; real ids count up from 1.
VoiceId Mixer::play(SoundPtr sound, const std::string& bus, double pitch, float volume, bool loop) {
  if (!sound || sound->length() == 0) return 0;
  if (!(pitch > 0)) pitch = 1.0;
  // A streamed sound's file is opened here, on the caller's thread, not in the audio callback.
  std::unique_ptr<WavReader> reader;
  if (!sound->stream_path.empty() && !(reader = open_wav(sound->stream_path))) return 0;
  std::lock_guard lock(mutex_);
  const VoiceId id = next_id_++;
  voices_.push_back(
      Voice{id, std::move(sound), bus, std::max(pitch, MIN_PITCH), 0.0, volume, loop, std::move(reader), {}, 0});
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
  // NaN and infinity become 1 and negative volumes 0, so one bad value can't spoil the whole mix.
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

float Mixer::Voice::frame(std::size_t i) {
  if (!reader) return sound->samples[i];
  // Outside the cached block, a new one is read starting at i. i lies before the block when a loop
  // has wrapped.
  if (i < block_start || i - block_start >= block.size()) {
    block.resize(STREAM_BLOCK_FRAMES);
    // Shrinks the block to the frames really read, so its size is the valid range and empty means
    // the read failed.
    block.resize(reader->read_mono(i, STREAM_BLOCK_FRAMES, block.data()));
    block_start = i;
    if (block.empty()) return 0.0f;  // the file cannot be read now: the voice ends (see mix)
  }
  return block[i - block_start];
}

float Mixer::Voice::sample_at(double pos) {
  return interpolate([this](std::size_t i) { return frame(i); }, sound->length(), pos, loop, sound->first());
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + std::max(frames, 0), 0.0f);
  std::lock_guard lock(mutex_);
  const float master = buses_.at("Master");
  for (Voice& v : voices_) {
    auto bus = buses_.find(v.bus);
    const float gain = v.volume * master * (bus == buses_.end() ? 1.0f : bus->second);
    const double n = static_cast<double>(v.sound->length());
    // Source frames per output sample: a 22050 Hz sound at pitch 2 moves by 1.
    const double step = v.pitch * v.sound->sample_rate / RATE;
    for (int i = 0; i < frames; ++i) {
      if (v.cursor >= n) {
        if (!v.loop) break;
        // The fraction past the end is kept, so the loop stays in time: 100.5 of 100 frames goes
        // on at 0.5.
        v.cursor = std::fmod(v.cursor, n);
      }
      out[i] += v.sample_at(v.cursor) * gain;
      if (v.reader && v.block.empty()) {
        // Both are set so that the voice meets the condition for dropping it below, even if it was
        // looping.
        v.loop = false;
        v.cursor = n;
        break;
      }
      v.cursor += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.cursor >= static_cast<double>(v.sound->length()); });
  limiter_.process(out, std::max(frames, 0));
  // Only a safety net: the limiter keeps every sample below it.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// --- AudioStreamPlayer ---

void AudioStreamPlayer::play() {
  if (!tree()) return;
  Mixer& mixer = tree()->mixer();
  // One voice per player: playing again cuts off the sound still running.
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

// The voice belongs to the mixer, so without this a loop would sound on after its node has left.
// stop finds the mixer through tree(), which must still be set here.
void AudioStreamPlayer::exit_tree() { stop(); }

AudioStreamPlayer* add_music_loop(Node& parent, const std::string& relative_path) {
  // Kept for the whole run, including null for a file that was missing or bad, which is therefore
  // not tried again.
  static std::map<std::string, SoundPtr> loops;
  auto found = loops.find(relative_path);
  if (found == loops.end()) {
    const std::string path = data_path(relative_path);
    std::error_code error;
    // Checked first so that a missing file passes without the message stream_sound would print.
    // stream_sound gets the relative path because it applies data_path itself.
    found = loops.emplace(relative_path, std::filesystem::exists(path, error) ? stream_sound(relative_path) : nullptr).first;
  }
  auto* music = parent.add<AudioStreamPlayer>("Music");
  music->stream = found->second;
  music->bus = "Music";
  music->loop = true;
  music->autoplay = found->second != nullptr;
  return music;
}

}  // namespace engine
