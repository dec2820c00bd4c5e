/*
 * Finds the game's folders and replaces files in a way that survives a crash. A write goes to a
 * uniquely named temporary file beside the target, is flushed, then renamed over it, and the
 * folder is flushed last. The process id in the temporary name lets a later clean-up tell
 * leftovers of dead processes from writes still under way. The per-user folder depends on the
 * identity set beforehand.
 */
#include "engine/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

std::string& app_org() {
  static std::string org;
  return org;
}
std::string& app_name() {
  static std::string name = "burrow";
  return name;
}

std::string join(const std::string& dir, const std::string& relative) {
  // Returned early because appending an empty path would add a trailing slash to `dir`.
  if (relative.empty()) return dir;
  if (dir.empty()) return relative;
  return (std::filesystem::path(dir) / relative).string();
}

std::string executable_dir() {
  char* base = SDL_GetBasePath();
  if (!base) return ".";
  std::string dir = base;
  SDL_free(base);
  return dir;
}

// Flushes a folder's entry list, so a rename survives a power cut.
void sync_dir(const std::string& dir) {
  // A bare file name has an empty parent path, which here means the working directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view TEMP_MARK = ".tmp-";

// For `save.json` in process 812 the fourth name is `save.json.tmp-812-3`. The process id
// separates running games and the atomic counter separates writes within one.
std::string temp_name_for(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + std::string(TEMP_MARK) + std::to_string(::getpid()) + "-" +
         std::to_string(counter++);
}

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when `name` is one of `temp_name_for`'s names, else 0.
pid_t temp_file_owner(std::string_view name) {
  // The last mark counts, so a target whose own name contains the mark still parses.
  const std::size_t mark = name.rfind(TEMP_MARK);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view tail = name.substr(mark + TEMP_MARK.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view pid = tail.substr(0, dash);
  // Nine digits at most keep the value within a 32-bit pid_t and stop std::stol from throwing.
  if (!all_digits(pid) || !all_digits(tail.substr(dash + 1)) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Signal 0 only asks whether the process exists; EPERM means it does, under another user.
bool process_running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

bool write_all(const std::string& temp, const std::string& bytes) {
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  // Each call stands left of `&& ok`, so the later steps run even after a failure and the file is
  // closed in every case. fflush must precede fsync, which only sees bytes already handed to the
  // system.
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

void set_app_identity(std::string org, std::string app) {
  app_org() = std::move(org);
  app_name() = std::move(app);
}

std::string user_data_dir() {
  char* pref = SDL_GetPrefPath(app_org().c_str(), app_name().c_str());
  if (!pref) {
    std::fprintf(stderr, "engine: no per-user data folder: %s\n", SDL_GetError());
    return {};
  }
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

std::string data_path(const std::string& relative) {
  if (!relative.empty() && relative.front() == '/') return relative;
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("BURROW_DATA_DIR"); env && *env) return join(env, relative);
#ifdef BURROW_DEFAULT_DATA_DIR
  std::error_code ec;
  if (std::filesystem::is_directory(BURROW_DEFAULT_DATA_DIR, ec)) return join(BURROW_DEFAULT_DATA_DIR, relative);
#endif
  return join(executable_dir(), relative);
}

bool write_file_atomic(const std::string& path, const std::string& bytes) {
  const std::string temp = temp_name_for(path);
  if (!write_all(temp, bytes)) {
    std::fprintf(stderr, "engine: cannot write %s: %s\n", temp.c_str(), std::strerror(errno));
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "engine: cannot replace %s: %s\n", path.c_str(), std::strerror(errno));
    std::remove(temp.c_str());
    return false;
  }
  sync_dir(std::filesystem::path(path).parent_path().string());
  return true;
}

int remove_stale_temp_files(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  // With `ec` passed, a folder that cannot be opened gives an empty range and the result is 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const pid_t owner = temp_file_owner(entry.path().filename().string());
    // Zero has to be skipped before the process check, since kill with pid 0 addresses the
    // caller's own process group.
    if (owner <= 0 || process_running(owner)) continue;
    std::error_code type_ec;
    // Our writes make plain files; a link or folder of that name is someone else's.
    if (!std::filesystem::is_regular_file(entry.symlink_status(type_ec))) continue;
    std::error_code remove_ec;
    if (std::filesystem::remove(entry.path(), remove_ec)) ++removed;
  }
  if (removed > 0)
    std::fprintf(stderr, "engine: removed %d stale temporary files from %s\n", removed,
                 folder.c_str());
  return removed;
}

}  // namespace engine
