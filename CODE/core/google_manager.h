#pragma once
// `Google_manager`: the bridge to a phone platform's achievements service. It acts once,
// at its start: it looks for the platform's plugin, connects it, listens for unlocks and
// sends one unlock request. Desktop Linux has no such plugin, so there it only says so.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/signal.h"

namespace burrow {

// What a platform's achievements plugin offers the game: the three calls it makes.
class AchievementsPlugin : public engine::Tracked {
 public:
  static constexpr const char* NAME = "GooglePlayGamesServices";

  ~AchievementsPlugin() override = default;
  // Signs in to the service; no result is awaited.
  virtual void connect() = 0;
  // Asks the service to unlock an achievement; no result is awaited.
  virtual void unlock_achievement(const std::string& achievement_id) = 0;
  // The plugin's printed form, for the console.
  virtual std::string describe() const = 0;
  // The service reports an unlocked achievement (the plugin's `unlock_achievement` notice).
  engine::Signal<const std::string&> achievement_unlocked;
};

// The platform's plugin registered under AchievementsPlugin::NAME, or null where there is
// none (every desktop build).
std::unique_ptr<AchievementsPlugin> find_achievements_plugin();

class Google_manager : public engine::Node {
 public:
  explicit Google_manager(std::unique_ptr<AchievementsPlugin> plugin = find_achievements_plugin());

  void ready() override;
  // The unlocked notice's handler: it only reports the id.
  void unlock_achievement(const std::string& achievement_id);

  AchievementsPlugin* gpgs_api() const { return gpgs_api_.get(); }

 private:
  std::unique_ptr<AchievementsPlugin> found_;
  std::unique_ptr<AchievementsPlugin> gpgs_api_;
};

}  // namespace burrow
