// Whole-file read and the atomic write the save files rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/files.h"
#include "temp_dir.h"

namespace {

std::size_t entries_in(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(Files, AtomicWriteReplacesTheContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.file("savegame.json");
  ASSERT_TRUE(engine::write_file_atomic(path, "first, and longer than the second"));
  ASSERT_TRUE(engine::write_file_atomic(path, std::string("second\0binary", 13)));
  EXPECT_EQ(engine::read_file(path), std::string("second\0binary", 13));
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(Files, FailedWriteReportsFalseAndKeepsTheOldFile) {
  TempDir dir;
  EXPECT_FALSE(engine::write_file_atomic(dir.file("missing_folder/savegame.json"), "x"));
  // Renaming over a folder fails: the old folder stays, the temporary file is gone.
  std::filesystem::create_directory(dir.file("taken"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(engine::write_file_atomic(dir.file("taken"), "x"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("taken"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken")));
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(Files, ReadOfAMissingFileIsEmpty) {
  TempDir dir;
  EXPECT_FALSE(engine::read_file(dir.file("nothing_here")).has_value());
  EXPECT_EQ(engine::read_file(dir.write("empty", "")), std::string{});
}

TEST(Files, UserDataFolderFollowsXdgDataHome) {
  TempDir dir;
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  const std::string folder = engine::user_data_dir();
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(folder.rfind(dir.path().string(), 0), 0u) << folder;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(Files, DataPathPrefersTheEnvironment) {
  const char* old = std::getenv("BURROW_DATA_DIR");
  const std::string saved = old ? old : "";
  setenv("BURROW_DATA_DIR", "/somewhere/data", 1);
  EXPECT_EQ(engine::data_path("SCENES/world_map.json"), "/somewhere/data/SCENES/world_map.json");
  EXPECT_EQ(engine::data_path("/abs/file"), "/abs/file");
  unsetenv("BURROW_DATA_DIR");
  EXPECT_EQ(engine::data_path("assets"), std::string(BURROW_DATA_DIR) + "/assets");
  if (old) setenv("BURROW_DATA_DIR", saved.c_str(), 1);
}

}  // namespace
