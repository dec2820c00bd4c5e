#pragma once
// Reading a whole file the game did not necessarily write itself (progress, settings, levels,
// data files). Only a regular file is read, after following links, and only up to a size
// far above any real one: a FIFO would block start-up forever and a link to a device such as
// /dev/zero would read until memory ran out. No SDL, so the board rules' level loader uses
// it too.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The largest music track is a few MiB; nothing of ours comes near this.
inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

// The whole file, or nothing with `problem` set: the system's reason for a file that cannot
// be opened ("No such file or directory"), "not a regular file", "larger than 64 MiB".
std::optional<std::string> read_file(const std::string& path, std::string* problem = nullptr);

}  // namespace engine
