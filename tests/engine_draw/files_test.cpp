// Whole-file read (regular files only, up to a size), the atomic write the save files rely
// on, and the clearing of the temporary files that interrupted writes leave behind.
#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "temp_dir.h"

namespace {

// Counts files, links and folders directly inside dir, without descending. The empty braces become
// the end iterator. A folder that does not exist makes the iterator throw.
std::size_t entries_in(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(Files, AtomicWriteReplacesTheContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.file("savegame.json");
  // The longer text goes first: if the second write reused the file without cutting it, the tail
  // of this one would show up in the read.
  ASSERT_TRUE(engine::write_file_atomic(path, "first, and longer than the second"));
  // The explicit length of 13 is 6 + 1 + 6 characters. Without it the string would end at the NUL,
  // and the test would not cover binary content.
  ASSERT_TRUE(engine::write_file_atomic(path, std::string("second\0binary", 13)));
  EXPECT_EQ(engine::read_file(path), std::string("second\0binary", 13));
  // One entry is the save file itself; a temporary file left behind would make it two.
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
  // The one entry is the folder "taken", so the temporary file written beside it has been removed
  // after the failed rename.
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(Files, ReadOfAMissingFileIsEmpty) {
  TempDir dir;
  // A missing file gives no value, while an empty file gives a value that holds an empty string.
  // Callers can tell the two apart only through the optional.
  EXPECT_FALSE(engine::read_file(dir.file("nothing_here")).has_value());
  EXPECT_EQ(engine::read_file(dir.write("empty", "")), std::string{});
}

TEST(Files, OnlyRegularFilesWithinTheSizeLimitAreRead) {
  TempDir dir;
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::string path;
    const char* problem;  // empty: read
  };
  const std::string good = dir.write("good.json", "{}");
  fs::create_symlink(good, dir.file("link_to_good"));
  // A FIFO without a writer would block an open or read for ever.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // Links are followed, so the type that counts is that of the target: this link has to be refused
  // although link_to_good is read.
  fs::create_symlink(dir.file("fifo"), dir.file("link_to_fifo"));
  // Reading /dev/zero never reaches an end, so it must be refused by its type and not by counting
  // the bytes read.
  fs::create_symlink("/dev/zero", dir.file("link_to_zero"));
  fs::create_directory(dir.file("folder"));
  // Sparse, so the fixture costs no disk.
  fs::resize_file(dir.write("huge", ""), engine::MAX_FILE_BYTES + 1);
  // The limit is inclusive: this file is read, and the one above, a single byte longer, is
  // refused.
  fs::resize_file(dir.write("at_limit", ""), engine::MAX_FILE_BYTES);
  const Case cases[] = {
      {"a link is followed", dir.file("link_to_good"), ""},
      {"exactly at the limit", dir.file("at_limit"), ""},
      {"FIFO", dir.file("fifo"), "not a regular file"},
      {"link to a FIFO", dir.file("link_to_fifo"), "not a regular file"},
      {"link to /dev/zero", dir.file("link_to_zero"), "not a regular file"},
      {"folder", dir.file("folder"), "not a regular file"},
      {"past the limit", dir.file("huge"), "larger than 64 MiB"},
      {"missing", dir.file("nothing_here"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto bytes = engine::read_file(c.path, &problem);
    // An empty problem text marks the rows that must succeed, so one field gives both the expected
    // result and the expected message.
    EXPECT_EQ(bytes.has_value(), *c.problem == '\0') << c.what;
    // Compared as a whole, so a successful read must also leave the text empty.
    EXPECT_EQ(problem, c.problem) << c.what;
  }
  EXPECT_EQ(engine::read_file(dir.file("link_to_good")), "{}");
  EXPECT_EQ(fs::status(dir.file("fifo")).type(), fs::file_type::fifo) << "left as it was";
}

TEST(Files, StaleTemporaryFilesOfEndedWritersAreRemoved) {
  TempDir dir;
  namespace fs = std::filesystem;
  // Above the kernel's largest process id, so no process has it.
  const std::string dead = "999999999";
  // The process running this test is certainly alive, so a file that carries its id has to be
  // taken for a write in progress.
  const std::string alive = std::to_string(::getpid());
  // Two different base names and counters show that the match rests on the ending, not on one
  // known save file.
  const std::string stale[] = {"savegame.json.tmp-" + dead + "-0",
                               "savesettings.json.tmp-" + dead + "-17"};
  // Besides the commented rows, these cover a counter that is not a number, a process id with
  // letters in it, a name with nothing before ".tmp-", and an unrelated file.
  const std::string kept[] = {
      "savegame.json",
      "savegame.json.tmp-" + alive + "-3",  // a write still under way
      "savegame.json.tmp-" + dead,          // not our pattern
      "savegame.json.tmp-" + dead + "-x",
      "savegame.json.tmp-12ab-1",
      ".tmp-" + dead + "-1",
      "notes.txt",
  };
  for (const std::string& name : stale) dir.write(name, "partial");
  // The content is read back after the clearing, so a file that was emptied or replaced fails as
  // well as one that was deleted.
  for (const std::string& name : kept) dir.write(name, "keep");
  // Folders and links of that name are not ours, nor is anything in a sub-folder.
  fs::create_directory(dir.file("dir.tmp-" + dead + "-1"));
  // The target is one of the kept files, so the check on notes.txt also notices if the link had
  // been followed and its target removed.
  fs::create_symlink(dir.file("notes.txt"), dir.file("link.tmp-" + dead + "-1"));
  fs::create_directory(dir.file("sub"));
  dir.write("sub/savegame.json.tmp-" + dead + "-0", "elsewhere");

  testing::internal::CaptureStderr();
  // The result counts the files removed, here the two in stale. The folder is passed with a
  // trailing slash.
  EXPECT_EQ(engine::remove_stale_temp_files(dir.path().string() + "/"), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("removed 2 stale temporary files"),
            std::string::npos);
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(engine::read_file(dir.file(name)), "keep") << name;
  EXPECT_TRUE(fs::is_directory(dir.file("dir.tmp-" + dead + "-1")));
  EXPECT_TRUE(fs::is_symlink(dir.file("link.tmp-" + dead + "-1")));
  EXPECT_TRUE(fs::exists(dir.file("sub/savegame.json.tmp-" + dead + "-0")));
  // A folder that does not exist counts as nothing to remove, not as an error.
  EXPECT_EQ(engine::remove_stale_temp_files(dir.file("no_such_folder")), 0);
}

TEST(Files, UserDataFolderFollowsXdgDataHome) {
  TempDir dir;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. After that, old is only
  // tested for null, to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  const std::string folder = engine::user_data_dir();
  // The environment belongs to the whole process, so it is put back before anything else runs.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  // rfind with position 0 can match only at the start, so this asks whether the folder begins with
  // the temporary path.
  EXPECT_EQ(folder.rfind(dir.path().string(), 0), 0u) << folder;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(Files, DataPathPrefersTheEnvironment) {
  const char* old = std::getenv("BURROW_DATA_DIR");
  const std::string saved = old ? old : "";
  setenv("BURROW_DATA_DIR", "/somewhere/data", 1);
  EXPECT_EQ(engine::data_path("SCENES/world_map.json"), "/somewhere/data/SCENES/world_map.json");
  // An absolute path is returned unchanged, even with the variable set; only relative paths are
  // joined to the data folder.
  EXPECT_EQ(engine::data_path("/abs/file"), "/abs/file");
  unsetenv("BURROW_DATA_DIR");
  // Without quotes, BURROW_DATA_DIR is a name in the C++ code, not the environment variable of the
  // same spelling. It is the fallback once the variable is unset.
  EXPECT_EQ(engine::data_path("assets"), std::string(BURROW_DATA_DIR) + "/assets");
  // No else branch is needed: if the variable was unset at the start, the unsetenv above has
  // already restored that.
  if (old) setenv("BURROW_DATA_DIR", saved.c_str(), 1);
}

}  // namespace
