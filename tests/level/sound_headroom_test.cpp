// The loudest moment of each world, mixed from the real sound files at the game's default
// (full) volumes: the world's music with the win jingle, the score chime and the world's
// pieces' sounds all at once, each with its loudest sample on the music's loudest sample.
// Their plain sum goes far past full scale; what the mixer gives must stay below it, and the
// music alone before and after must come out untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CODE/core/global.h"
#include "CODE/level/board_tiles.h"
#include "CODE/pieces/piece_sounds.h"
#include "engine/audio.h"

namespace burrow::testing {
namespace {

// The sounds every winning move can bring together, then each world's own pieces.
const std::vector<std::string> EVERY_WORLD = {"win_1", "win_2", "score_1", "jump_3", "click", "cursor_hover"};
const struct {
  int world;
  std::vector<std::string> pieces;
} WORLDS[] = {
    {1, {"lily", "log_roll"}},
    {2, {"lily", "crab_walk"}},
    {3, {"snow_step_2", "snow_free_2", "ice_slide_3"}},
    {4, {"belt", "reverse", "energy_on", "button_press"}},
};

std::size_t loudest_sample(const std::vector<float>& samples) {
  return static_cast<std::size_t>(
      std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
      samples.begin());
}

float peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float p = 0.0f;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(samples[i]));
  return p;
}

double dbfs(float amplitude) { return 20.0 * std::log10(amplitude); }

TEST(SoundHeadroom, EachWorldsLoudestMomentStaysBelowFullScale) {
  const Global defaults;
  for (const auto& w : WORLDS) {
    const std::string style = world_style(w.world);
    SCOPED_TRACE(style);
    engine::SoundPtr music = engine::load_sound("assets/music/" + style + ".wav");
    ASSERT_TRUE(music);
    const std::size_t music_peak = loudest_sample(music->samples);

    struct Effect {
      std::unique_ptr<engine::AudioStreamPlayer> player;
      std::size_t start;
    };
    std::vector<Effect> effects;
    std::vector<std::string> files = EVERY_WORLD;
    files.insert(files.end(), w.pieces.begin(), w.pieces.end());
    for (const std::string& file : files) {
      auto player = pieces::make_sound_player("Audio_" + file, file);
      ASSERT_TRUE(player->stream) << file;
      const std::size_t own_peak = loudest_sample(player->stream->samples);
      ASSERT_GE(music_peak, own_peak) << file;
      effects.push_back({std::move(player), music_peak - own_peak});
    }
    std::sort(effects.begin(), effects.end(), [](const Effect& a, const Effect& b) { return a.start < b.start; });

    // The plain sum of the voices, as if nothing stood between them and the output.
    const std::size_t first = effects.front().start;
    std::size_t end = 0;
    for (const Effect& e : effects) end = std::max(end, e.start + e.player->stream->length());
    const std::size_t settled = end + engine::Mixer::RATE;  // the limiter's release has run
    const std::size_t until = settled + engine::Mixer::RATE;
    std::vector<float> sum(until);
    for (std::size_t i = 0; i < until; ++i) sum[i] = music->samples[i % music->samples.size()];  // it loops
    for (const Effect& e : effects) {
      const std::vector<float>& s = e.player->stream->samples;
      for (std::size_t i = 0; i < s.size(); ++i) sum[e.start + i] += s[i] * e.player->volume_linear;
    }

    // The game's mixer at the default settings, the effects started on their sample.
    engine::Mixer mixer;
    mixer.set_bus_volume("Music", static_cast<float>(defaults.music_volume));
    mixer.set_bus_volume("SFX", static_cast<float>(defaults.sfx_volume));
    mixer.play(music, "Music", 1.0, 1.0f, true);
    std::vector<float> mixed(until);
    std::size_t at = 0;
    for (const Effect& e : effects) {
      mixer.mix(mixed.data() + at, static_cast<int>(e.start - at));
      at = e.start;
      mixer.play(e.player->stream, e.player->bus, 1.0, e.player->volume_linear, false);
    }
    mixer.mix(mixed.data() + at, static_cast<int>(until - at));

    const float sum_peak = peak(sum, first, end);
    const float mixed_peak = peak(mixed, first, end);
    std::printf("%-6s sum of the sounds %+6.2f dBFS, mixed %+6.2f dBFS\n", style.c_str(), dbfs(sum_peak),
                dbfs(mixed_peak));
    EXPECT_GT(sum_peak, 1.0f) << "the moment is loud enough to need the headroom";
    EXPECT_LT(mixed_peak, 1.0f);
    EXPECT_EQ(std::count_if(mixed.begin(), mixed.end(), [](float v) { return std::fabs(v) >= 1.0f; }), 0)
        << "samples at full scale";
    EXPECT_TRUE(std::equal(mixed.begin(), mixed.begin() + static_cast<long>(first), sum.begin()))
        << "the music alone before the moment is untouched";
    EXPECT_TRUE(std::equal(mixed.begin() + static_cast<long>(settled), mixed.end(), sum.begin() + static_cast<long>(settled)))
        << "the music alone a second after the moment is untouched";
  }
}

}  // namespace
}  // namespace burrow::testing
