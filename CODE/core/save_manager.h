#pragma once
// `SaveManager`: keeps progress and settings on disk. At its start it loads the progress
// table (main file, else backup, else the defaults stay) and then the settings into
// `Global`; afterwards it only writes. Every outcome is a console line, never a dialog.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CODE/core/global.h"
#include "CODE/core/save_key.h"
#include "engine/node.h"

namespace burrow {

class SaveManager : public engine::Node {
 public:
  // `folder`: the per-user data folder with its trailing '/' (empty: there is none, so
  // nothing loads and every save fails with its line). `key`: the 32-byte AES key.
  SaveManager(Global& global, const std::string& folder, std::string key = build_save_key());

  // Start-up: removes the temporary files that interrupted saves left in the folder, then
  // load_game, then load_settings.
  void ready() override;

  // Writes Global.Levels to the progress file, then to the backup, each on its own.
  void save_game();
  void load_game();
  void load_backup();
  void save_settings();
  void load_settings();

  static std::string pkcs7_pad(const std::string& data, int block_size);
  static std::string pkcs7_unpad(const std::string& data);

  std::string save_path;
  std::string save_backup_path;
  std::string settings_save_path;

 private:
  // Decrypts and parses one progress file's bytes; a JSON object or nothing.
  std::optional<nlohmann::json> open_envelope(const std::string& bytes,
                                              const char* decrypt_error) const;
  void write_envelope(const std::string& path, const std::string& text, const char* failed,
                      const char* saved) const;
  void take_settings(const nlohmann::json& settings);
  // The file's bytes, or nothing with an error line naming the file and the reason.
  static std::optional<std::string> read_reported(const std::string& path);

  std::string folder_;
  Global& global_;
  std::string key_;
};

}  // namespace burrow
