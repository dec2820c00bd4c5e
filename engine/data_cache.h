#pragma once
// Data files (animation data, tile sets) are read and parsed once per path. A file that
// cannot be read or parsed is reported once, naming it and the reason, and stays null.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/files.h"

namespace engine {

// For data-file parsers: record what is wrong and return the failed result,
// `return fail(error, "...")` (a pointer) or `return reject(error, "...")` (a flag).
inline std::nullptr_t fail(std::string& error, std::string what) {
  error = std::move(what);
  return nullptr;
}
inline bool reject(std::string& error, std::string what) {
  error = std::move(what);
  return false;
}

// `parse(text, folder, error)` builds the value or returns null with `error` set; `kind`
// names the data in messages ("animation data", "tile set").
template <class T, class Parse>
std::shared_ptr<const T> load_cached(const std::string& path, const char* kind, Parse parse) {
  static std::map<std::string, std::shared_ptr<const T>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  const std::string full = data_path(path);
  std::shared_ptr<const T> result;
  std::string problem;
  if (auto text = read_file(full, &problem)) {
    std::string error;
    result = parse(*text, std::filesystem::path(full).parent_path().string(), error);
    if (!result) std::fprintf(stderr, "engine: bad %s %s: %s\n", kind, full.c_str(), error.c_str());
  } else {
    std::fprintf(stderr, "engine: cannot read %s %s: %s\n", kind, full.c_str(), problem.c_str());
  }
  cache[path] = result;
  return result;
}

}  // namespace engine
