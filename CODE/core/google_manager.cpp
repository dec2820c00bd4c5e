/*
 * Runs the achievements handshake in ready(): without a plugin it reports that and stops;
 * otherwise it takes the plugin over, connects, subscribes to unlock notices and sends one
 * request.
 */
#include "CODE/core/google_manager.h"

#include "CODE/core/console.h"

namespace burrow {

std::unique_ptr<AchievementsPlugin> find_achievements_plugin() { return nullptr; }

Google_manager::Google_manager(std::unique_ptr<AchievementsPlugin> plugin)
    : engine::Node("Google_manager"), found_(std::move(plugin)) {}

void Google_manager::ready() {
  console_print("гугл менеджер");
  if (!found_) {
    console_print(std::string("Помилка: плагін ") + AchievementsPlugin::NAME + " не знайдено.");
    return;
  }
  // Ownership moves here, so gpgs_api() stays null until a plugin has been accepted, and found_ is
  // null afterwards.
  gpgs_api_ = std::move(found_);
  console_print("мы получили апи: " + gpgs_api_->describe());
  gpgs_api_->connect();
  console_print(std::string("Плагін ") + AchievementsPlugin::NAME + " знайдено та ініціалізовано.");
  // Subscribed before the request below, so a notice raised during that call is still reported.
  gpgs_api_->achievement_unlocked.connect(
      *this, [this](const std::string& id) { unlock_achievement(id); });
  // A placeholder id that names no achievement of the game; sent without waiting for sign-in.
  gpgs_api_->unlock_achievement("ваш_ID");
}

void Google_manager::unlock_achievement(const std::string& achievement_id) {
  console_print("Досягнення розблоковано: " + achievement_id);
}

}  // namespace burrow
