// The mixer: pitch by resampling, bus volumes, looping, the peak limiter, and the WAV loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"
#include "temp_dir.h"
#include "wav.h"

namespace {

using engine::Mixer;
using engine::Sound;
using engine::SoundPtr;

SoundPtr constant(float value, std::size_t n) {
  auto s = std::make_shared<Sound>();
  s->samples.assign(n, value);
  return s;
}

// Samples a voice produces before it ends (mixing in blocks, as the device does).
std::size_t voice_length(Mixer& mixer, engine::VoiceId id) {
  std::vector<float> block(256);
  std::size_t produced = 0;
  for (int guard = 0; guard < 10000 && mixer.is_playing(id); ++guard) {
    mixer.mix(block.data(), static_cast<int>(block.size()));
    for (float v : block) produced += v != 0.0f;
  }
  return produced;
}

TEST(Resample, LengthFollowsPitch) {
  const std::vector<float> in(1000, 0.5f);
  const struct {
    double pitch;
    std::size_t length;
  } cases[] = {{1.0, 1000}, {2.0, 500}, {0.5, 2000}, {1.25, 800}, {4.0, 250}};
  for (const auto& c : cases) {
    auto out = engine::resample(in, c.pitch);
    EXPECT_EQ(out.size(), c.length) << "pitch " << c.pitch;
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
  }
  EXPECT_TRUE(engine::resample({}, 2.0).empty());
}

TEST(Resample, InterpolatesBetweenSamples) {
  auto out = engine::resample({0.0f, 1.0f}, 0.5);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_FLOAT_EQ(out[1], 0.5f);
}

TEST(MixerTest, PitchChangesHowLongAVoicePlays) {
  Mixer mixer;
  EXPECT_EQ(voice_length(mixer, mixer.play(constant(0.1f, 1000), "SFX", 1.0, 1.0f, false)), 1000u);
  EXPECT_EQ(voice_length(mixer, mixer.play(constant(0.1f, 1000), "SFX", 2.0, 1.0f, false)), 500u);
  EXPECT_EQ(voice_length(mixer, mixer.play(constant(0.1f, 1000), "SFX", 0.5, 1.0f, false)), 2000u);
  EXPECT_EQ(mixer.active_voices(), 0u);
}

TEST(MixerTest, BusAndMasterVolumesScaleLinearly) {
  Mixer mixer;
  mixer.play(constant(0.4f, 100), "SFX", 1.0, 1.0f, false);
  mixer.play(constant(0.2f, 100), "Music", 1.0, 0.5f, true);
  mixer.set_bus_volume("SFX", 0.5f);
  mixer.set_bus_volume("Music", 0.0f);
  float out[10];
  mixer.mix(out, 10);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  mixer.set_bus_volume("Music", 1.0f);
  mixer.set_bus_volume("Master", 0.5f);
  mixer.mix(out, 10);
  EXPECT_FLOAT_EQ(out[0], 0.5f * (0.2f + 0.1f));
  EXPECT_FLOAT_EQ(mixer.bus_volume("Master"), 0.5f);
}

TEST(MixerTest, LoopsUntilStoppedAndLimitsTheSum) {
  Mixer mixer;
  auto music = mixer.play(constant(0.8f, 50), "Music", 1.0, 1.0f, true);
  mixer.play(constant(0.8f, Mixer::RATE), "SFX", 1.0, 1.0f, false);
  std::vector<float> out(1000);
  mixer.mix(out.data(), 1000);
  EXPECT_TRUE(mixer.is_playing(music));
  EXPECT_FLOAT_EQ(out[999], engine::PeakLimiter::CEILING);  // 1.6 held at the ceiling
  mixer.stop(music);
  EXPECT_FALSE(mixer.is_playing(music));
  out.resize(Mixer::RATE / 2);  // the gain is back at 1 once the release has run
  mixer.mix(out.data(), static_cast<int>(out.size()));
  EXPECT_FLOAT_EQ(out.back(), 0.8f);
}

// Below the ceiling the limiter changes no sample; a loud burst is held at the ceiling from
// its first sample, the quiet signal after it is turned down for a moment and then passes
// untouched again. Even an infinite sample leaves a gain that recovers.
TEST(PeakLimiter, PassesQuietSamplesHoldsBurstsAtTheCeilingAndRecovers) {
  using engine::PeakLimiter;
  const int rate = Mixer::RATE;
  std::vector<float> quiet(rate);
  for (int i = 0; i < rate; ++i) quiet[i] = 0.88f * static_cast<float>(std::sin(0.05 * i));
  const float bursts[] = {1.0f, 1.7f, 40.0f, std::numeric_limits<float>::infinity()};
  for (float burst : bursts) {
    PeakLimiter limiter(rate);
    std::vector<float> signal = quiet;
    limiter.process(signal.data(), rate);
    EXPECT_EQ(signal, quiet) << "untouched before a burst of " << burst;

    std::vector<float> loud(64, burst);
    limiter.process(loud.data(), static_cast<int>(loud.size()));
    if (std::isfinite(burst)) {  // an infinite one stays so; the mixer's last clamp takes it
      EXPECT_FLOAT_EQ(loud.front(), PeakLimiter::CEILING) << "burst " << burst;
      for (float v : loud) ASSERT_LE(v, PeakLimiter::CEILING * 1.0001f) << "burst " << burst;
    }

    std::vector<float> after = quiet;
    limiter.process(after.data(), rate);
    EXPECT_LT(std::fabs(after[100]), std::fabs(quiet[100])) << "turned down just after " << burst;
    const int back = rate * 3 / 4;  // 80 dB of release takes 4 s; 0.75 s covers 15 dB
    if (burst < 10.0f) {
      EXPECT_TRUE(std::equal(after.begin() + back, after.end(), quiet.begin() + back))
          << "untouched again after " << burst;
    } else {
      EXPECT_GT(limiter.gain(), 0.0f) << "recovering after " << burst;
    }
  }
}

TEST(LoadSound, ReadsMonoAndMixesStereoDown) {
  TempDir dir;
  auto mono = engine::load_sound(dir.write("mono.wav", make_wav({16384, -16384, 0})));
  ASSERT_TRUE(mono);
  ASSERT_EQ(mono->samples.size(), 3u);
  EXPECT_FLOAT_EQ(mono->samples[0], 0.5f);
  EXPECT_FLOAT_EQ(mono->samples[1], -0.5f);
  auto stereo = engine::load_sound(dir.write("stereo.wav", make_wav({16384, 0, -16384, -16384}, 2)));
  ASSERT_TRUE(stereo);
  ASSERT_EQ(stereo->samples.size(), 2u);
  EXPECT_FLOAT_EQ(stereo->samples[0], 0.25f);
  EXPECT_FLOAT_EQ(stereo->samples[1], -0.5f);
  // Another rate is converted to the mixer's: 22050 Hz doubles the sample count.
  auto slow = engine::load_sound(dir.write("slow.wav", make_wav(std::vector<std::int16_t>(100, 1000), 1, 22050)));
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->samples.size(), 200u);
}

// Music stays in its file and is read a block at a time while it plays: the voice gives
// exactly what the whole-file decode gives, at any pitch, and runs from the last sample
// straight on to the first, every time round.
TEST(StreamSound, PlaysTheWholeFileDecodeAndLoopsWithoutAGap) {
  TempDir dir;
  const std::size_t frames = 2 * engine::STREAM_BLOCK_FRAMES + 123;  // reads cross block edges
  std::vector<std::int16_t> mono(frames), stereo(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    mono[i] = static_cast<std::int16_t>(9000 * std::sin(0.013 * i) + 97 * (i % 11) + 40);
    stereo[2 * i] = mono[i];
    stereo[2 * i + 1] = static_cast<std::int16_t>(-mono[i] / 3);
  }
  const struct {
    const char* file;
    const std::vector<std::int16_t>& data;
    int channels;
    double pitch;
  } cases[] = {{"mono.wav", mono, 1, 1.0}, {"mono_up.wav", mono, 1, 1.37}, {"stereo_down.wav", stereo, 2, 0.8}};
  for (const auto& c : cases) {
    const std::string path = dir.write(c.file, make_wav(c.data, c.channels));
    SoundPtr whole = engine::load_sound(path);
    SoundPtr streamed = engine::stream_sound(path);
    ASSERT_TRUE(whole && streamed) << c.file;
    EXPECT_TRUE(streamed->samples.empty()) << c.file << ": nothing decoded ahead";
    ASSERT_EQ(streamed->length(), whole->length()) << c.file;
    Mixer from_memory, from_file;
    from_memory.set_bus_volume("Music", 0.5f);
    from_file.set_bus_volume("Music", 0.5f);
    from_memory.play(whole, "Music", c.pitch, 0.8f, true);
    from_file.play(streamed, "Music", c.pitch, 0.8f, true);
    const std::size_t played = static_cast<std::size_t>(3.2 * frames / c.pitch);  // three times round
    std::vector<float> expected(played), got(played);
    for (std::size_t at = 0; at < played; at += 512) {
      const int n = static_cast<int>(std::min<std::size_t>(512, played - at));
      from_memory.mix(expected.data() + at, n);
      from_file.mix(got.data() + at, n);
    }
    const auto differs = std::mismatch(got.begin(), got.end(), expected.begin());
    EXPECT_EQ(differs.first, got.end()) << c.file << ": first differing sample "
                                        << (differs.first - got.begin());
    if (c.pitch == 1.0) {
      // At pitch 1 every time round is the same samples: no gap and no repeat at the loop.
      for (std::size_t i = 0; i + frames < played; ++i) {
        ASSERT_EQ(got[i + frames], got[i]) << "sample " << i << " a time round later";
      }
      EXPECT_FLOAT_EQ(got[frames], 0.4f * whole->samples[0]);
    }
  }
}

TEST(AudioStreamPlayer, ReplayRestartsEndsInTimeAndStopsWhenItLeavesTheTree) {
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  auto scene = std::make_unique<engine::Node>("Scene");
  auto* jump = scene->add<engine::AudioStreamPlayer>("Audio_Jump_1");
  jump->stream = constant(0.1f, Mixer::RATE / 10);  // 0.1 s
  auto* music = scene->add<engine::AudioStreamPlayer>("Music");
  music->stream = constant(0.1f, 1000);
  music->bus = "Music";
  music->loop = true;
  music->autoplay = true;
  tree.change_scene_to_node(std::move(scene));
  platform.step_frames(1);
  EXPECT_TRUE(music->playing());
  jump->play();
  jump->play();  // a replay restarts: still one voice for this player
  EXPECT_EQ(mixer.active_voices(), 2u);
  platform.step_frames(3);
  EXPECT_TRUE(jump->playing());
  platform.step_frames(4);  // 7 frames > 0.1 s
  EXPECT_FALSE(jump->playing());
  EXPECT_TRUE(music->playing());
  tree.change_scene_to_node(std::make_unique<engine::Node>("Next"));
  platform.step_frames(1);
  EXPECT_EQ(mixer.active_voices(), 0u);
}

}  // namespace
