#pragma once
// Shared helpers for the core service tests: a private save folder per test, a scene tree
// with the shipped input map, and event shorthands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CODE/core/console.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace core_test {

// A fresh, empty folder named after the running test, under `group`, with a trailing '/'.
inline std::string fresh_folder(const std::string& group = "burrow_core_tests") {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base = xdg && *xdg ? xdg : testing::TempDir();
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path dir = base / group / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Puts a file at `path`: "" nothing, "<empty>" an empty file, "<dir>" a folder, "<fifo>" a
// FIFO with no writer (opening it to read would wait for ever), "<zero>" a link to /dev/zero
// (reading it would never end), anything else a file of those bytes.
inline void place(const std::string& path, const std::string& what) {
  if (what.empty()) return;
  if (what == "<empty>") {
    write_bytes(path, "");
  } else if (what == "<dir>") {
    std::filesystem::create_directory(path);
  } else if (what == "<fifo>") {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
  } else if (what == "<zero>") {
    std::filesystem::create_symlink("/dev/zero", path);
  } else {
    write_bytes(path, what);
  }
}

// A scene tree with no window or audio device, stepped at 60 frames per second.
struct Tree {
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};

  Tree() {
    EXPECT_TRUE(input.load_action_map(std::string(BURROW_DATA_DIR) + "/data/input_map.json"));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step(1.0 / 60.0);
  }
  void send(const engine::InputEvent& e) { input.parse_event(e); }
};

inline engine::InputEvent key(int code, bool pressed = true) {
  return {engine::KeyEvent{code, pressed, false}};
}
inline engine::InputEvent mouse_button(bool pressed, engine::Vec2 at = {10, 10},
                                       bool injected = false) {
  return {engine::MouseButtonEvent{engine::MouseButton::Left, pressed, at, injected}};
}
inline engine::InputEvent mouse_motion(engine::Vec2 at, bool from_warp = false) {
  return {engine::MouseMotionEvent{at, {0, 0}, from_warp}};
}
inline engine::InputEvent pad_button(int device, int button, bool pressed = true) {
  return {engine::JoyButtonEvent{device, button, pressed}};
}
inline engine::InputEvent pad_axis(int device, int axis, float value) {
  return {engine::JoyAxisEvent{device, axis, value}};
}

}  // namespace core_test
