#pragma once
// Files: the per-user data folder, the game's data folder and an atomic whole-file write,
// so a crash mid-save never leaves a half-written file. Whole-file reading is `read_file`.
#include <string>

#include "engine/file_read.h"

namespace engine {

// Names the per-user folder: SDL_GetPrefPath(org, app). Call before user_data_dir().
void set_app_identity(std::string org, std::string app);

// The per-user data folder, with a trailing '/', created if missing ($XDG_DATA_HOME moves
// it). Empty (and a console message) when SDL cannot give one.
std::string user_data_dir();

// Where SCENES/, assets/ and data/ are found: $BURROW_DATA_DIR if set, else the source
// folder the engine was built from (if it still exists), else the executable's folder.
// An absolute `relative` is returned unchanged.
std::string data_path(const std::string& relative = "");

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. On any failure the temporary file is removed, `path` is untouched and the
// result is false (with a console message).
bool write_file_atomic(const std::string& path, const std::string& bytes);

// Removes the temporary files that interrupted atomic writes left in `folder` (only names of
// our own pattern, `NAME.tmp-PID-N`, directly in it, and not those of a process still
// running). Returns how many were removed.
int remove_stale_temp_files(const std::string& folder);

}  // namespace engine
