#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::nullopt_t refuse(std::string* problem, std::string what) {
  if (problem) *problem = std::move(what);
  return std::nullopt;
}

std::string too_large() { return "larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB"; }

// Reads to the end, refusing a file that grows past the limit while it is read.
std::optional<std::string> read_all(int fd, std::size_t expected, std::string* problem) {
  std::string out;
  out.reserve(expected);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return out;
    if (n < 0) {
      if (errno == EINTR) continue;
      return refuse(problem, std::strerror(errno));
    }
    if (out.size() + static_cast<std::size_t>(n) > MAX_FILE_BYTES)
      return refuse(problem, too_large());
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<std::string> read_file(const std::string& path, std::string* problem) {
  // Looked at before opening, so a FIFO or a device is never opened at all.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return refuse(problem, std::strerror(errno));
  if (!S_ISREG(before.st_mode)) return refuse(problem, "not a regular file");
  // O_NONBLOCK: should the path be swapped for a FIFO after the look, opening it does not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(problem, std::strerror(errno));
  struct stat opened {};
  std::optional<std::string> out;
  if (::fstat(fd, &opened) != 0) {
    out = refuse(problem, std::strerror(errno));
  } else if (!S_ISREG(opened.st_mode)) {
    out = refuse(problem, "not a regular file");
  } else if (static_cast<std::size_t>(opened.st_size) > MAX_FILE_BYTES) {
    out = refuse(problem, too_large());
  } else {
    out = read_all(fd, static_cast<std::size_t>(opened.st_size), problem);
  }
  ::close(fd);
  return out;
}

}  // namespace engine
