// SaveManager's settings file: plain JSON, each value taken only from its fixed set.
#include <array>
#include <filesystem>

#include "CODE/core/console.h"
#include "CODE/core/json_text.h"
#include "CODE/core/save_manager.h"
#include "engine/files.h"

namespace burrow {

namespace {

using nlohmann::json;

// These steps are exact in binary, so the == in take_volume is reliable: a stored 0.25 matches,
// while 0.3 matches nothing.
constexpr std::array<double, 5> VOLUME_STEPS = {0.0, 0.25, 0.5, 0.75, 1.0};

struct DifficultyLine {
  const char* name;
  const char* line;
};
// The names are compared whole and case-sensitively, so "Hard" is refused.
constexpr std::array<DifficultyLine, 3> DIFFICULTIES = {{{"hard", "✅ Settings loaded. HARD"},
                                                         {"medium", "✅ Settings loaded. MEDIUM"},
                                                         {"easy", "✅ Settings loaded. EASY"}}};

// The result points into `settings` and is valid only while that object lives unchanged; null
// means the key is absent.
const json* find_key(const json& settings, const char* key) {
  auto it = settings.find(key);
  return it == settings.end() ? nullptr : &*it;
}

// Numbers compare by value, so 1 and 1.0 are the same step; booleans are not numbers.
void take_volume(const json& settings, const char* key, double& field, const char* line) {
  const json* value = find_key(settings, key);
  if (!value || !value->is_number()) return;
  const double v = value->get<double>();
  // A number off the steps falls through the loop: the field keeps its value and no line is
  // printed.
  for (double step : VOLUME_STEPS) {
    if (v == step) {
      field = step;
      console_print(line);
      return;
    }
  }
}

void take_fullscreen(const json& settings, bool& field) {
  const json* value = find_key(settings, "fullscreen");
  // Only a JSON true or false counts; a 1 or the string "true" leaves the field alone.
  if (!value || !value->is_boolean()) return;
  field = value->get<bool>();
  console_print(field ? "✅ Settings loaded. FULLSCREEN ON" : "✅ Settings loaded. FULLSCREEN OFF");
}

void take_difficulty(const json& settings, std::string& field) {
  const json* value = find_key(settings, "difficulty");
  // The type check must come first, as get_ref throws on a value that is not a string.
  if (!value || !value->is_string()) return;
  for (const auto& d : DIFFICULTIES) {
    if (value->get_ref<const std::string&>() == d.name) {
      field = d.name;
      console_print(d.line);
      return;
    }
  }
}

}  // namespace

void SaveManager::save_settings() {
  const json settings = {{"fullscreen", global_.fullscreen},
                         {"music_volume", global_.music_volume},
                         {"sfx_volume", global_.sfx_volume},
                         {"difficulty", global_.difficulty}};
  // With the replace handler, invalid UTF-8 in a string is written as the replacement character;
  // the default handler would make dump throw. The -1 keeps the text on one line.
  const std::string text = settings.dump(-1, ' ', false, json::error_handler_t::replace);
  if (settings_save_path.empty() || !engine::write_file_atomic(settings_save_path, text)) {
    console_print("❌ Failed to save settings.");
    return;
  }
  console_print("✅ Settings saved.");
}

void SaveManager::load_settings() {
  std::error_code ec;
  // The error_code overload does not throw: a check that fails returns false and ends like a file
  // that is not there.
  if (settings_save_path.empty() || !std::filesystem::exists(settings_save_path, ec)) {
    console_print("🔄 No save settings file found.");
    return;
  }
  const auto text = read_reported(settings_save_path);
  // read_reported has already printed the reason, so a second line would only repeat it.
  if (!text) return;
  const auto settings = parse_json_object(*text);
  if (!settings) {
    console_print("⚠️ Failed to parse save settings file.");
    return;
  }
  take_settings(*settings);
}

// Each value stands alone: one that is missing or refused keeps what Global already holds, and the
// others are still taken.
void SaveManager::take_settings(const json& settings) {
  take_fullscreen(settings, global_.fullscreen);
  take_volume(settings, "music_volume", global_.music_volume, "✅ Settings loaded. MUSIC");
  take_volume(settings, "sfx_volume", global_.sfx_volume, "✅ Settings loaded. SFX");
  take_difficulty(settings, global_.difficulty);
}

}  // namespace burrow
