// Frame cost, peak memory and start-to-exit time of the game, each beside a bare SDL2 program
// (a window that clears and presents) measured in the same run: same machine, same moment.
//
//   burrow_bench_frame                   the full report
//   burrow_bench_frame --scenes PATH...  (child) starts as the game does, then opens each scene
//                                        in turn and prints one line per scene: frame cost and
//                                        peak memory so far
//   burrow_bench_frame --bare            (child) the bare program's frame cost and peak memory
//   burrow_bench_frame --bare-once [fullscreen]  (child) the bare program: one frame, then exit;
//                                        in a desktop-sized fullscreen window if asked, as the
//                                        game's map opens with its default settings
//   burrow_bench_frame --game-once       (child) starts as the game executable does, presents
//                                        the map's first frame and exits
//   burrow_bench_frame --write-saves DIR (child) progress and settings files in DIR/burrow/
//   burrow_bench_frame --peak map|settings|LEVEL  (child) as a player gets there: the map's
//                                        opening played to the first world, then the settings
//                                        screen or the level opened from the map; prints the
//                                        peak memory while that scene is shown
// Start-up runs the real game executable (`burrow --frames 1`: a level windowed with --scene,
// the map fullscreen as the default settings open it) with saves present, each beside the bare
// program in the same kind of window. The --game-once and --bare-once children print the time
// they begin to shut down ("EXITING ns"), which gives the exit alone.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CODE/core/global.h"
#include "CODE/core/save_manager.h"
#include "CODE/core/services.h"
#include "CODE/scenes/game_scenes.h"
#include "CODE/world_map/map_services.h"
#include "CODE/world_map/world_map.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scene_tree.h"
#include "child_process.h"
#include "game_process.h"
#include "frame_timing.h"

extern char** environ;

namespace {

using burrow::bench::clock_ns;

constexpr int WARM_UP_FRAMES = 30;
constexpr int MEASURED_FRAMES = 300;
constexpr int START_RUNS = 9;
constexpr int SCENE_RUNS = 3;
// Frames a scene is shown for its peak memory (its pictures are loaded in the first), and
// processes per scene: the peak moves by a few MiB with how far the renderer's threads lag.
constexpr int PEAK_FRAMES = 120;
constexpr int PEAK_RUNS = 3;
// The opening hands over to the first world by itself within this many frames.
constexpr int OPENING_FRAMES = 1800;
// The game's window before the map picks its mode: the view at scale 2.
constexpr int BARE_W = 1408, BARE_H = 832;

// The process's peak resident memory so far, in MiB.
double peak_mib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

struct FrameCost {
  double cpu_us = 0;
  double wall_us = 0;
};

FrameCost measure(const std::function<void()>& frame) {
  for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();
  const long long cpu0 = clock_ns(CLOCK_PROCESS_CPUTIME_ID), wall0 = clock_ns(CLOCK_MONOTONIC);
  for (int i = 0; i < MEASURED_FRAMES; ++i) frame();
  const long long cpu1 = clock_ns(CLOCK_PROCESS_CPUTIME_ID), wall1 = clock_ns(CLOCK_MONOTONIC);
  return {(cpu1 - cpu0) / 1000.0 / MEASURED_FRAMES, (wall1 - wall0) / 1000.0 / MEASURED_FRAMES};
}

// --- children: each prints "cpu_us wall_us peak_mib" lines on stdout ---

void print_exiting() {
  std::printf("EXITING %lld\n", clock_ns(CLOCK_MONOTONIC));
  std::fflush(stdout);
}

// What the game executable does with `--frames 1`; what follows the print is its exit.
int game_once_child() {
  burrow::bench::GameProcess game;
  if (!game.start()) return 1;
  engine::SdlPlatform& platform = game.platform;
  engine::SceneTree& tree = game.tree;
  if (!tree.change_scene_to_file("SCENES/world_map")) return 1;
  engine::RunOptions one_frame;
  one_frame.max_frames = 1;
  const int code = engine::run_game(platform, tree, one_frame);
  print_exiting();
  return code;
}

int scenes_child(const std::vector<std::string>& scenes) {
  burrow::bench::GameProcess game;
  if (!game.start()) return 1;
  engine::SdlPlatform& platform = game.platform;
  engine::SceneTree& tree = game.tree;
  for (const std::string& scene : scenes) {
    if (!tree.change_scene_to_file(scene)) return 1;
    const FrameCost cost = measure([&] {
      platform.pump_events();
      tree.step(1.0 / 60.0);
      platform.draw(tree);
      platform.present();
    });
    std::printf("RESULT %.1f %.1f %.1f\n", cost.cpu_us, cost.wall_us, peak_mib());
  }
  std::fflush(stdout);
  return 0;
}

int bare_child(bool once, bool fullscreen) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, BARE_W, BARE_H,
                       fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (!renderer) return 1;
  const auto frame = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 20, 22, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  if (once) {
    frame();
    print_exiting();
  } else {
    const FrameCost cost = measure(frame);
    std::printf("RESULT %.1f %.1f %.1f\n", cost.cpu_us, cost.wall_us, peak_mib());
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// --- peak memory of each kind of scene, as a player reaches it ---

// Starts as the game does, plays the map's opening to the first world (a player reaches every
// other scene from there), then shows `kind`: "map" (the first world), "settings", or a level
// path opened from the map as a portal opens it. Prints "PEAK mib": the peak while `kind` is
// shown, with what the map still holds; for "map" the peak since the start.
int peak_child(const std::string& kind) {
  burrow::bench::GameProcess game;
  if (!game.start()) return 1;
  engine::SdlPlatform& platform = game.platform;
  engine::SceneTree& tree = game.tree;
  if (!tree.change_scene_to_file(burrow::FIRST_SCENE)) return 1;
  const auto frame = [&](double delta) {
    platform.pump_events();
    tree.step(delta);
    platform.draw(tree);
    platform.present();
  };
  frame(1.0 / 60.0);  // the map comes in at the end of its first frame
  auto* map = dynamic_cast<burrow::world_map*>(tree.current_scene());
  if (!map) return 1;
  // The opening's own pictures are all shown within it at any pace, so it runs four times as
  // fast; its hand-over (the wipe to the first world) at the game's pace.
  for (int i = 0; i < OPENING_FRAMES && !burrow::map_global().intro; ++i)
    frame(map->handover_running() ? 1.0 / 60.0 : 4.0 / 60.0);
  if (!burrow::map_global().intro) return 1;
  for (int i = 0; i < PEAK_FRAMES; ++i) frame(1.0 / 60.0);
  if (kind != "map") {
    // From here the peak is the scene's own, with what the map leaves in memory.
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", refs);
      std::fclose(refs);
    }
    if (kind == "settings") {
      map->open_settings();
    } else {
      map->open_level(kind);
      if (tree.current_scene_path() != kind) frame(1.0 / 60.0);  // it changes at the frame's end
    }
    for (int i = 0; i < PEAK_FRAMES; ++i) frame(1.0 / 60.0);
    if (kind != "settings" && tree.current_scene_path() != kind) return 1;
  }
  std::printf("PEAK %.1f\n", peak_mib());
  std::fflush(stdout);
  return 0;
}

// --- the parent: spawns the children and reads their lines ---

struct Run {
  bool ok = false;
  double wall_ms = 0;                      // spawn to reaped
  double exit_ms = -1;                     // "EXITING" to reaped, if the child printed it
  std::vector<std::vector<double>> lines;  // the numbers of each RESULT line
};

Run run_child(const std::vector<std::string>& args) {
  Run run;
  const burrow::bench::ChildRun child = burrow::bench::run_reading(args);
  if (!child.started) return run;
  const std::string& output = child.output;
  run.wall_ms = child.wall_ms();
  if (const std::size_t at = output.rfind("EXITING "); at != std::string::npos)
    run.exit_ms = (child.reaped_ns - std::atoll(output.c_str() + at + 8)) / 1e6;
  run.ok = child.exited_ok;
  // The game prints its own console lines too; only ours start with RESULT.
  for (std::size_t at = output.find("RESULT "); at != std::string::npos;
       at = output.find("RESULT ", at + 1)) {
    std::vector<double> numbers(3);
    if (std::sscanf(output.c_str() + at, "RESULT %lf %lf %lf", &numbers[0], &numbers[1],
                    &numbers[2]) == 3)
      run.lines.push_back(numbers);
  }
  return run;
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Medians over `runs` children of each number of each RESULT line; empty on failure.
std::vector<std::vector<double>> median_lines(const std::vector<std::string>& args, int runs) {
  std::vector<Run> all;
  for (int i = 0; i < runs; ++i) {
    all.push_back(run_child(args));
    if (!all.back().ok || all.back().lines.size() != all.front().lines.size()) return {};
  }
  std::vector<std::vector<double>> medians(all.front().lines.size(), std::vector<double>(3));
  for (std::size_t line = 0; line < medians.size(); ++line) {
    for (std::size_t k = 0; k < 3; ++k) {
      std::vector<double> values;
      for (const Run& r : all) values.push_back(r.lines[line][k]);
      medians[line][k] = median(values);
    }
  }
  return medians;
}

void scene_report(const std::string& self) {
  const auto bare = median_lines({self, "--bare"}, SCENE_RUNS);
  const auto map_then_level =
      median_lines({self, "--scenes", "SCENES/world_map", "SCENES/level_1_15"}, SCENE_RUNS);
  const auto level = median_lines({self, "--scenes", "SCENES/level_1_15"}, SCENE_RUNS);
  if (bare.size() != 1 || map_then_level.size() != 2 || level.size() != 1) {
    std::printf("frames and memory: n/a (no window could be opened, or a scene failed)\n");
    return;
  }
  std::printf(
      "Frames (step, draw, present; %d after %d warm-up) and peak memory; medians of %d "
      "processes\n",
      MEASURED_FRAMES, WARM_UP_FRAMES, SCENE_RUNS);
  const auto row = [&](const char* what, const std::vector<double>& v) {
    std::printf("  %-32s CPU %7.1f us  wall %7.1f us  peak %6.1f MiB (bare + %5.1f)\n", what, v[0],
                v[1], v[2], v[2] - bare[0][2]);
  };
  std::printf("  %-32s CPU %7.1f us  wall %7.1f us  peak %6.1f MiB\n", "bare SDL2 window",
              bare[0][0], bare[0][1], bare[0][2]);
  row("world map", map_then_level[0]);
  row("level 1-15, opened from the map", map_then_level[1]);
  row("level 1-15 alone (--scene)", level[0]);
  std::printf("  (wall time includes waiting for vsync or the 60 fps cap)\n");
}

// Progress and settings files, as a player who has played has them (in a child, so the
// services' console lines stay out of the report).
int write_saves_child(const std::string& folder) {
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  burrow::ServiceOptions options;
  options.data_folder = folder + "/burrow/";
  burrow::create_services(tree, std::move(options));
  burrow::SaveManager* saves = burrow::Services::save_manager();
  if (!saves) return 1;
  saves->save_game();
  saves->save_settings();
  return 0;
}

// A child run for start-up and memory: its wall time (spawn to reaped), its CPU time (user
// and system of the whole process, the renderer's threads included) and its output.
struct Measured {
  bool ok = false;
  double wall_ms = 0;
  double cpu_ms = 0;
  double peak_mib = -1;  // from its "PEAK" line
  double max_rss_mib = 0;  // the whole process's peak
  double exit_ms = -1;   // "EXITING" to reaped, if it printed that
};

Measured run_measured(const std::vector<std::string>& args) {
  Measured m;
  const burrow::bench::ChildRun child = burrow::bench::run_reading(args);
  if (!child.started) return m;
  const std::string& output = child.output;
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  m.wall_ms = child.wall_ms();
  m.cpu_ms = ms(child.usage.ru_utime) + ms(child.usage.ru_stime);
  m.max_rss_mib = child.usage.ru_maxrss / 1024.0;
  if (const std::size_t at = output.rfind("EXITING "); at != std::string::npos)
    m.exit_ms = (child.reaped_ns - std::atoll(output.c_str() + at + 8)) / 1e6;
  if (const std::size_t at = output.rfind("PEAK "); at != std::string::npos)
    m.peak_mib = std::atof(output.c_str() + at + 5);
  m.ok = child.exited_ok;
  return m;
}

// Saves as a player who has played has them, in a folder of their own, so the game never
// reads or writes the user's; XDG_DATA_HOME points there while it lasts.
class BenchSaves {
 public:
  explicit BenchSaves(const std::string& self)
      : folder_("/tmp/burrow_bench_saves_" + std::to_string(getpid())) {
    std::error_code ec;
    std::filesystem::create_directories(folder_ + "/burrow", ec);
    ok_ = !ec && run_measured({self, "--write-saves", folder_}).ok;
    if (ok_) setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  ~BenchSaves() {
    unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BenchSaves(const BenchSaves&) = delete;
  BenchSaves& operator=(const BenchSaves&) = delete;
  bool ok() const { return ok_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  bool ok_ = false;
};

// The last level of each world in SCENES/ (the later levels hold the most pieces).
std::vector<std::string> last_level_of_each_world() {
  std::map<int, std::pair<int, std::string>> last;  // world -> (number, scene)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(engine::data_path("SCENES"), ec)) {
    int world = 0, number = 0;
    const std::string name = entry.path().filename().string();
    if (std::sscanf(name.c_str(), "level_%d_%d.json", &world, &number) != 2) continue;
    if (number > last[world].first) last[world] = {number, "SCENES/" + entry.path().stem().string()};
  }
  std::vector<std::string> scenes;
  for (const auto& [world, level] : last) scenes.push_back(level.second);
  return scenes;
}

void memory_report(const std::string& self) {
  BenchSaves saves(self);
  if (!saves.ok()) {
    std::printf("peak memory per scene: n/a (could not write saves in %s)\n", saves.folder().c_str());
    return;
  }
  // A peak is the same to 0.1 MiB from run to run: one process each. The bare program's is
  // its whole process's (it is highest while the renderer starts).
  const Measured bare = run_measured({self, "--bare-once"});
  const Measured bare_full = run_measured({self, "--bare-once", "fullscreen"});
  if (!bare.ok || !bare_full.ok) {
    std::printf("peak memory per scene: n/a (no window could be opened)\n");
    return;
  }
  std::printf(
      "Peak memory per scene, as a player reaches it (the map with its opening played to the "
      "first world; the others opened from there: the peak while shown, what the map still "
      "holds included; fullscreen, as the default settings have it; medians of %d processes)\n",
      PEAK_RUNS);
  std::printf("  %-24s %6.1f MiB   in a fullscreen window %6.1f MiB\n", "bare SDL2 window",
              bare.max_rss_mib, bare_full.max_rss_mib);
  std::vector<std::pair<std::string, std::string>> kinds = {{"world map", "map"},
                                                            {"settings screen", "settings"}};
  for (const std::string& level : last_level_of_each_world())
    kinds.push_back({"level " + level.substr(level.find("level_") + 6), level});
  for (const auto& [label, kind] : kinds) {
    std::vector<double> peaks;
    for (int i = 0; i < PEAK_RUNS; ++i) {
      const Measured m = run_measured({self, "--peak", kind});
      if (m.ok && m.peak_mib > 0) peaks.push_back(m.peak_mib);
    }
    if (peaks.size() != PEAK_RUNS) {
      std::printf("  %-24s n/a (the scene could not be reached)\n", label.c_str());
      continue;
    }
    const double peak = median(peaks);
    std::printf("  %-24s %6.1f MiB   bare + %5.1f (fullscreen bare + %5.1f)   runs %.1f to %.1f\n",
                label.c_str(), peak, peak - bare.max_rss_mib, peak - bare_full.max_rss_mib,
                *std::min_element(peaks.begin(), peaks.end()),
                *std::max_element(peaks.begin(), peaks.end()));
  }
}

// One start-up comparison: the game and the bare program started in turn, so a slow moment
// of the machine hits both; medians of each and of the per-run ratios.
struct StartFigures {
  bool ok = false;
  double game_wall = 0, game_cpu = 0, bare_wall = 0, bare_cpu = 0, wall_ratio = 0, cpu_ratio = 0;
  double game_exit = 0, bare_exit = 0;
};

StartFigures compare_start(const std::vector<std::string>& game, const std::vector<std::string>& bare) {
  std::vector<double> gw, gc, bw, bc, rw, rc, ge, be;
  for (int i = 0; i < START_RUNS; ++i) {
    const Measured g = run_measured(game);
    const Measured b = run_measured(bare);
    if (!g.ok || !b.ok) return {};
    gw.push_back(g.wall_ms);
    gc.push_back(g.cpu_ms);
    bw.push_back(b.wall_ms);
    bc.push_back(b.cpu_ms);
    rw.push_back(g.wall_ms / b.wall_ms);
    rc.push_back(g.cpu_ms / b.cpu_ms);
    ge.push_back(g.exit_ms);
    be.push_back(b.exit_ms);
  }
  return {true,      median(gw), median(gc), median(bw), median(bc),
          median(rw), median(rc), median(ge), median(be)};
}

void startup_report(const std::string& self) {
  BenchSaves saves(self);
  if (!saves.ok()) {
    std::printf("start-up: n/a (could not write saves in %s)\n", saves.folder().c_str());
    return;
  }
  const StartFigures level =
      compare_start({BURROW_EXE, "--scene", "SCENES/level_1_1", "--frames", "1"}, {self, "--bare-once"});
  const StartFigures map =
      compare_start({BURROW_EXE, "--frames", "1"}, {self, "--bare-once", "fullscreen"});
  // The exit alone: from the last present to the process's end.
  const StartFigures exit = compare_start({self, "--game-once"}, {self, "--bare-once"});
  if (!level.ok || !map.ok || !exit.ok) {
    std::printf("start to exit: n/a (a run failed)\n");
    return;
  }
  std::printf(
      "Start to exit (one frame presented, saves present; CPU of the whole process; medians of "
      "%d runs in turn)\n",
      START_RUNS);
  const auto row = [](const char* what, const char* bare, const StartFigures& f) {
    std::printf("  %-30s wall %6.1f ms  CPU %6.1f ms   %-22s wall %6.1f ms  CPU %6.1f ms   "
                "game / bare: wall %.2f  CPU %.2f\n",
                what, f.game_wall, f.game_cpu, bare, f.bare_wall, f.bare_cpu, f.wall_ratio, f.cpu_ratio);
  };
  row("level 1-1 in a window", "bare SDL2 in a window", level);
  row("world map, fullscreen", "bare SDL2 fullscreen", map);
  std::printf("  of which the exit (after the last present): game %.1f ms   bare SDL2 %.1f ms\n",
              exit.game_exit, exit.bare_exit);
}

// `--frames-only [--runs N] [SCENE...]`: the frame figures alone, of any scenes.
int frames_only(const std::string& self, int argc, char** argv) {
  int runs = 3, at = 2;
  if (argc >= 4 && std::strcmp(argv[2], "--runs") == 0) {
    runs = std::max(1, std::atoi(argv[3]));
    at = 4;
  }
  burrow::bench::frame_report(self, {argv + at, argv + argc}, runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], burrow::bench::FRAME_CHILD_OPTION) == 0)
    return burrow::bench::frame_child(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "--scenes") == 0)
    return scenes_child({argv + 2, argv + argc});
  if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return bare_child(false, false);
  if (argc == 2 && std::strcmp(argv[1], "--game-once") == 0) return game_once_child();
  if (argc == 3 && std::strcmp(argv[1], "--write-saves") == 0) return write_saves_child(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "--bare-once") == 0) return bare_child(true, argc == 3);
  if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) return peak_child(argv[2]);
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  if (argc >= 2 && std::strcmp(argv[1], "--frames-only") == 0) return frames_only(self, argc, argv);
  std::printf("Burrow frame benchmark\n");
  burrow::bench::frame_report(self);
  scene_report(self);
  memory_report(self);
  startup_report(self);
  return 0;
}
