/*
 * Keeps global_.Levels in two encrypted files, the main save and a backup holding the same text.
 * ready() clears leftover temporary files, then loads progress and settings. Loading tries the
 * main file, then the backup, and leaves the table as it was when neither opens. Saving repairs
 * the table, then writes each file on its own, reporting the outcome on the console instead of
 * returning it.
 */
#include "CODE/core/save_manager.h"

#include <filesystem>

#include "CODE/core/console.h"
#include "CODE/core/json_text.h"
#include "CODE/core/save_envelope.h"
#include "engine/files.h"

namespace burrow {

namespace {

using nlohmann::json;

std::string in_folder(const std::string& folder, const char* name) {
  // No separator is added, so the folder must end with one: "saves/" gives "saves/savegame.json".
  // An empty folder yields an empty path, which file_exists and write_envelope treat as unusable.
  return folder.empty() ? std::string{} : folder + name;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

}  // namespace

SaveManager::SaveManager(Global& global, const std::string& folder, std::string key)
    : engine::Node("SaveManager"),
      save_path(in_folder(folder, "savegame.json")),
      save_backup_path(in_folder(folder, "savegame_backup.json")),
      settings_save_path(in_folder(folder, "savesettings.json")),
      folder_(folder),
      global_(global),
      key_(std::move(key)) {}

void SaveManager::ready() {
  if (!folder_.empty()) engine::remove_stale_temp_files(folder_);
  load_game();
  load_settings();
}

std::string SaveManager::pkcs7_pad(const std::string& data, int block_size) {
  return envelope::pkcs7_pad(data, block_size);
}

std::string SaveManager::pkcs7_unpad(const std::string& data) {
  return envelope::pkcs7_unpad(data);
}

void SaveManager::save_game() {
  // A loaded table is kept whole; saving fills in what it lacks so the files stay complete.
  global_.Levels = repaired_levels(global_.Levels);
  // By default dump throws on strings that are not valid UTF-8; the replace handler substitutes
  // the bad bytes, so the save goes on.
  const std::string text = global_.Levels.dump(-1, ' ', false, json::error_handler_t::replace);
  write_envelope(save_path, text, "❌ Failed to save game.", "✅ Game saved.");
  // Runs even when the first write failed, and with its own IV, so the two files differ although
  // their text is the same.
  write_envelope(save_backup_path, text, "❌ Failed to save game (backup).",
                 "✅ Game saved (backup).");
}

void SaveManager::write_envelope(const std::string& path, const std::string& text,
                                 const char* failed, const char* saved) const {
  // Each write needs a new IV: under CBC, reusing one with the same key would show which texts
  // start alike.
  const std::string iv = envelope::random_iv();
  const std::string cipher =
      iv.empty() ? std::string{}
                 : envelope::aes_encrypt(pkcs7_pad(text, envelope::BLOCK_SIZE), key_, iv);
  if (cipher.empty()) {
    // Writing an IV without its ciphertext would destroy the saved progress: keep the file.
    console_print("Ошибка при шифровании!");
    console_print(failed);
    return;
  }
  if (path.empty() || !engine::write_file_atomic(path, iv + cipher)) {
    console_print(failed);
    return;
  }
  console_print(saved);
}

std::optional<std::string> SaveManager::read_reported(const std::string& path) {
  std::string problem;
  auto bytes = engine::read_file(path, &problem);
  if (!bytes) console_error("Cannot read " + path + ": " + problem);
  return bytes;
}

std::optional<json> SaveManager::open_envelope(const std::string& bytes,
                                               const char* decrypt_error) const {
  std::string plain;
  // Anything shorter than an IV leaves `plain` empty and is reported like a failed decryption. A
  // 48-byte file splits into 16 bytes of IV and 32 of ciphertext.
  if (bytes.size() >= envelope::IV_SIZE) {
    const std::string_view all(bytes);
    plain = envelope::aes_decrypt(all.substr(envelope::IV_SIZE), key_,
                                  all.substr(0, envelope::IV_SIZE));
  }
  if (plain.empty()) console_print(decrypt_error);
  // An empty `plain` passes through unpadding unchanged and is not valid JSON, so the caller gets
  // nothing and takes its failure path.
  return parse_json_object(pkcs7_unpad(plain));
}

void SaveManager::load_game() {
  if (!file_exists(save_path)) {
    console_print("🔄 No save file found. Trying backup.");
    load_backup();
    return;
  }
  const auto bytes = read_reported(save_path);
  if (!bytes) {
    load_backup();
    return;
  }
  if (auto table = open_envelope(*bytes, "Ошибка при расшифровке!")) {
    // Assigned only once the file has parsed, so a bad file leaves the table untouched.
    global_.Levels = std::move(*table);
    console_print("✅ Game loaded.");
    return;
  }
  console_print("⚠️ Failed to parse save file. 🔄 Trying backup.");
  load_backup();
}

void SaveManager::load_backup() {
  if (!file_exists(save_backup_path)) {
    console_print("🔄 No backup save file found. Using default.");
    return;
  }
  const auto bytes = read_reported(save_backup_path);
  if (!bytes) return;
  if (auto table = open_envelope(*bytes, "Ошибка при расшифровке! (backup)")) {
    global_.Levels = std::move(*table);
    console_print("✅ Game loaded (backup).");
    return;
  }
  console_print("⚠️ Failed to parse save file (backup).");
}

}  // namespace burrow
