#include "engine/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string temp_name_for(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool write_all(const std::string& temp, const std::string& bytes) {
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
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
  if (const char* env = std::getenv("BURROW_DATA_DIR"); env && *env) return join(env, relative);
#ifdef BURROW_DEFAULT_DATA_DIR
  std::error_code ec;
  if (std::filesystem::is_directory(BURROW_DEFAULT_DATA_DIR, ec)) return join(BURROW_DEFAULT_DATA_DIR, relative);
#endif
  return join(executable_dir(), relative);
}

std::optional<std::string> read_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string out;
  char buffer[64 * 1024];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return out;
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

}  // namespace engine
