#include "frame_timing.h"

#include "child_process.h"
#include "game_process.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "CODE/core/services.h"
#include "CODE/level/level_controller.h"
#include "CODE/rules/level_loader.h"
#include "CODE/scenes/game_scenes.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/canvas_layer.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/node2d.h"
#include "engine/scene_tree.h"

extern char** environ;

namespace burrow::bench {
namespace {

// The map: frames after it has settled (its window mode applied, its pictures loaded).
constexpr int MAP_WARM_UP_FRAMES = 30;
constexpr int MAP_FRAMES = 300;
// Before a level the map runs this long, as a player passes through it (it sets the window
// mode the settings ask for: fullscreen by default).
constexpr int MAP_LEAD_IN_FRAMES = 30;
// A level whose opening or win takes longer than this is reported as failed, not waited on.
constexpr int LEVEL_OPENING_LIMIT = 600;
constexpr int LEVEL_FRAME_LIMIT = 60 * 60 * 5;
constexpr double MAX_DELTA = 0.1;  // as run_game: a stall counts as this much

// The busiest level of each world by its step+draw (every level timed, docs/performance.md):
// 1-14 (four pads drifting on eight rotators) and 2-12 (eight rabbits, three rings, the longest
// win); and 2-10, where both crabs walk and rings paddle.
const std::vector<std::string> DEFAULT_SCENES = {"SCENES/world_map", "SCENES/level_1_14", "SCENES/level_2_12",
                                                 "SCENES/level_2_10"};

long long thread_ns() { return clock_ns(CLOCK_THREAD_CPUTIME_ID); }

// The last item of every draw list: it notes the thread clock when the game's own items have
// all been drawn (built and queued on SDL's renderer), so the draw is told apart from what
// the platform then hands the driver (the flush into GL, the enlargement, the present)
// without a hook in the platform.
class DrawEnd : public engine::Node2D {
 public:
  DrawEnd() : Node2D("BenchDrawEnd") { z_index = 4096; }
  long long at = 0;
  void draw(engine::Renderer&, const engine::Transform2D&, engine::Color) override { at = thread_ns(); }
};

// One frame's costs, in ns.
struct Sample {
  long long step = 0;     // tree.step: main thread CPU
  long long draw = 0;     // the draw list built and queued: main thread CPU
  long long rest = 0;     // events, flush to the driver and present: main thread CPU
  long long process = 0;  // the whole process's CPU (the driver rasterizes on its own threads)
  long long wall = 0;
};

// The game executable's start and frame loop (engine::run_game), one frame at a time, with
// the clocks read between its parts.
class TimedGame {
 public:
  bool start() {
    if (!game_.start()) return false;
    auto layer = std::make_unique<engine::CanvasLayer>("BenchDrawEndLayer");
    layer->layer = INT_MAX;
    draw_end_ = static_cast<DrawEnd*>(layer->add_child(std::make_unique<DrawEnd>()));
    tree_.add_service(std::move(layer));
    last_ = platform_.now_seconds();
    return true;
  }
  engine::SceneTree& tree() { return tree_; }

  // `events` reach the game's input after the window's own, as a mouse's would.
  Sample frame(const std::vector<engine::InputEvent>& events = {}) {
    const long long wall0 = clock_ns(CLOCK_MONOTONIC), process0 = clock_ns(CLOCK_PROCESS_CPUTIME_ID);
    const long long t0 = thread_ns();
    platform_.pump_events();
    for (const engine::InputEvent& e : events) tree_.input().parse_event(e);
    const double now = platform_.now_seconds();
    const double delta = std::clamp(now - last_, 0.0, MAX_DELTA);
    last_ = now;
    const long long t1 = thread_ns();
    tree_.step(delta);
    const long long t2 = thread_ns();
    draw_end_->at = 0;
    platform_.draw(tree_);
    const long long t3 = thread_ns();
    platform_.present();
    const long long t4 = thread_ns();
    // A frame without a draw list (no renderer) counts the whole draw call.
    const long long drawn = draw_end_->at ? draw_end_->at : t3;
    Sample s;
    s.step = t2 - t1;
    s.draw = drawn - t2;
    s.rest = (t1 - t0) + (t4 - drawn);
    s.process = clock_ns(CLOCK_PROCESS_CPUTIME_ID) - process0;
    s.wall = clock_ns(CLOCK_MONOTONIC) - wall0;
    return s;
  }

 private:
  GameProcess game_;
  engine::SdlPlatform& platform_ = game_.platform;
  engine::SceneTree& tree_ = game_.tree;
  DrawEnd* draw_end_ = nullptr;
  double last_ = 0;
};

// A click as the mouse gives it: a move and a press in one frame, the release in the next.
void queue_click(std::deque<std::vector<engine::InputEvent>>& frames, rules::Cell cell) {
  const engine::Vec2 at{cell.x * 32.0f + 16.0f, cell.y * 32.0f + 16.0f};
  frames.push_back({engine::InputEvent{engine::MouseMotionEvent{at, {0, 0}, false}},
                    engine::InputEvent{engine::MouseButtonEvent{engine::MouseButton::Left, true, at, false}}});
  frames.push_back({engine::InputEvent{engine::MouseButtonEvent{engine::MouseButton::Left, false, at, false}}});
}

// Plays the level's stored win from its first wait for a pick to the win, at the game's
// pace: each next move is clicked as soon as the level waits for it.
std::optional<std::vector<Sample>> play_level(TimedGame& game, const std::string& scene) {
  const rules::LoadResult loaded = rules::load_level(engine::data_path(scene + ".json"));
  if (!loaded || loaded.level->solution.empty()) {
    std::fprintf(stderr, "%s: no stored win to play\n", scene.c_str());
    return std::nullopt;
  }
  const std::vector<rules::Click>& win = loaded.level->solution;
  engine::SceneTree& tree = game.tree();
  if (!tree.change_scene_to_file(WORLD_MAP_SCENE)) return std::nullopt;
  for (int i = 0; i < MAP_LEAD_IN_FRAMES; ++i) game.frame();
  if (!tree.change_scene_to_file(scene)) return std::nullopt;
  const auto level = [&] { return dynamic_cast<LevelController*>(tree.current_scene()); };
  for (int i = 0; !(level() && level()->player_active); ++i) {
    if (i == LEVEL_OPENING_LIMIT) return std::nullopt;
    game.frame();
  }
  LevelController* controller = level();
  std::deque<std::vector<engine::InputEvent>> input;
  std::size_t next_move = 0;
  std::vector<Sample> samples;
  while (!controller->victory()) {
    if (samples.size() == LEVEL_FRAME_LIMIT || level() != controller) {
      std::fprintf(stderr, "%s: the win was not reached (%zu of %zu moves clicked)\n", scene.c_str(), next_move,
                   win.size());
      return std::nullopt;
    }
    if (input.empty() && controller->player_active && next_move < win.size()) {
      queue_click(input, win[next_move].pick);
      queue_click(input, win[next_move].target);
      ++next_move;
    }
    std::vector<engine::InputEvent> events;
    if (!input.empty()) {
      events = std::move(input.front());
      input.pop_front();
    }
    samples.push_back(game.frame(events));
  }
  return samples;
}

std::vector<Sample> run_map(TimedGame& game) {
  std::vector<Sample> samples;
  if (!game.tree().change_scene_to_file(WORLD_MAP_SCENE)) return samples;
  for (int i = 0; i < MAP_WARM_UP_FRAMES; ++i) game.frame();
  for (int i = 0; i < MAP_FRAMES; ++i) samples.push_back(game.frame());
  return samples;
}

// --- figures ---

// The child's line: frames, then (in µs) median, p95 and max of step, draw and step+draw,
// the median of the rest of the main thread, the mean process CPU and wall a frame, and the
// means of step+draw and of the rest (the main thread's share of the process's mean).
constexpr int FIGURES = 15;
const char* const LINE_TAG = "FRAMES";

double percentile(std::vector<long long> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return static_cast<double>(v[at]) / 1000.0;
}

void print_figures(const std::vector<Sample>& samples) {
  std::vector<long long> step, draw, both, rest;
  long long process = 0, wall = 0, own = 0, rest_sum = 0;
  for (const Sample& s : samples) {
    own += s.step + s.draw;
    rest_sum += s.rest;
    step.push_back(s.step);
    draw.push_back(s.draw);
    both.push_back(s.step + s.draw);
    rest.push_back(s.rest);
    process += s.process;
    wall += s.wall;
  }
  const double n = static_cast<double>(samples.size());
  std::printf("%s %zu", LINE_TAG, samples.size());
  for (const auto* v : {&step, &draw, &both})
    std::printf(" %.1f %.1f %.1f", percentile(*v, 0.5), percentile(*v, 0.95), percentile(*v, 1.0));
  std::printf(" %.1f %.1f %.1f %.1f %.1f\n", percentile(rest, 0.5), process / 1000.0 / n, wall / 1000.0 / n,
              own / 1000.0 / n, rest_sum / 1000.0 / n);
  std::fflush(stdout);
}

// --- the parent ---

std::optional<std::vector<double>> run_child(const std::string& self, const std::string& scene) {
  const ChildRun child = run_reading({self, FRAME_CHILD_OPTION, scene});
  const std::string& output = child.output;
  // The game prints console lines of its own; ours is the tagged one.
  const std::size_t at = output.rfind(std::string(LINE_TAG) + " ");
  if (!child.exited_ok || at == std::string::npos) return std::nullopt;
  std::vector<double> figures;
  const char* p = output.c_str() + at + std::string(LINE_TAG).size();
  for (char* end = nullptr;; p = end) {
    const double v = std::strtod(p, &end);
    if (end == p) break;
    figures.push_back(v);
  }
  if (figures.size() != FIGURES) return std::nullopt;
  return figures;
}

std::string label(const std::string& scene) {
  if (scene == WORLD_MAP_SCENE) return "world map";
  std::string name = std::filesystem::path(scene).filename().string();
  if (name.rfind("level_", 0) == 0) {
    name = "level " + name.substr(6);
    std::replace(name.begin(), name.end(), '_', '-');
  }
  return name;
}

std::string what_is_played(const std::string& scene) {
  if (scene == WORLD_MAP_SCENE)
    return std::to_string(MAP_FRAMES) + " frames after " + std::to_string(MAP_WARM_UP_FRAMES) + ", no input";
  const rules::LoadResult loaded = rules::load_level(engine::data_path(scene + ".json"));
  const std::size_t moves = loaded ? loaded.level->solution.size() : 0;
  return "its stored win, " + std::to_string(moves) + " moves, from the first pick to the win";
}

void print_scene(const std::string& scene, const std::vector<double>& f) {
  std::printf("  %s (%s): %.0f frames\n", label(scene).c_str(), what_is_played(scene).c_str(), f[0]);
  const char* names[] = {"step", "draw", "step+draw"};  // draw: the view bound as the target, the list queued
  for (int k = 0; k < 3; ++k)
    std::printf("    %-10s median %6.3f  p95 %6.3f  max %6.3f ms\n", names[k], f[1 + 3 * k] / 1000.0,
                f[2 + 3 * k] / 1000.0, f[3 + 3 * k] / 1000.0);
  std::printf("    rest of the main thread (events, flush to the driver, present): median %.3f ms\n", f[10] / 1000.0);
  const double process = f[11], own = f[13], rest = f[14];
  std::printf("    process CPU %.2f ms a frame: the game's step+draw %.3f ms (%.1f %%), the rest of the main\n",
              process / 1000.0, own / 1000.0, process > 0 ? 100.0 * own / process : 0.0);
  std::printf("      thread %.3f ms, the driver's other threads %.2f ms (means); wall %.2f ms a frame\n",
              rest / 1000.0, (process - own - rest) / 1000.0, f[12] / 1000.0);
}

}  // namespace

int frame_child(const std::string& scene) {
  TimedGame game;
  if (!game.start()) return 1;
  if (scene == WORLD_MAP_SCENE) {
    const std::vector<Sample> samples = run_map(game);
    if (samples.empty()) return 1;
    print_figures(samples);
    return 0;
  }
  const std::optional<std::vector<Sample>> samples = play_level(game, scene);
  if (!samples) return 1;
  print_figures(*samples);
  return 0;
}

void frame_report(const std::string& self, std::vector<std::string> scenes, int runs) {
  if (scenes.empty()) scenes = DEFAULT_SCENES;
  // A win saves progress: keep the children away from the player's own files.
  char data[] = "/tmp/burrow_bench_frames_XXXXXX";
  if (!mkdtemp(data)) {
    std::printf("frames: n/a (no folder for the children's saves)\n");
    return;
  }
  const char* old_data = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> kept = old_data ? std::optional<std::string>(old_data) : std::nullopt;
  setenv("XDG_DATA_HOME", data, 1);
  std::printf(
      "Frames: the game's own step and draw, on the main thread's CPU clock, beside the process's CPU and the wall "
      "clock\n  (each scene opened as a player reaches it, from the map; medians of %d processes)\n",
      runs);
  for (const std::string& scene : scenes) {
    std::vector<std::vector<double>> all;
    for (int r = 0; r < runs; ++r) {
      std::filesystem::remove_all(std::filesystem::path(data) / "burrow");  // every run from no saves
      if (auto figures = run_child(self, scene)) all.push_back(std::move(*figures));
    }
    if (static_cast<int>(all.size()) != runs) {
      std::printf("  %s: n/a (no window could be opened, or the scene failed)\n", label(scene).c_str());
      continue;
    }
    std::vector<double> medians(FIGURES);
    for (int k = 0; k < FIGURES; ++k) {
      std::vector<double> values;
      for (const auto& f : all) values.push_back(f[static_cast<std::size_t>(k)]);
      std::sort(values.begin(), values.end());
      medians[static_cast<std::size_t>(k)] = values[values.size() / 2];
    }
    print_scene(scene, medians);
  }
  std::printf("  (wall time includes waiting for vsync or the 60 fps cap)\n");
  std::filesystem::remove_all(data);
  if (kept)
    setenv("XDG_DATA_HOME", kept->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace burrow::bench
