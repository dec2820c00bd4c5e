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
// Start to exit runs the real game executable (`burrow --frames 1`) with saves present. The
// --game-once and --bare-once children print the time they begin to shut down ("EXITING ns"),
// which gives the exit alone.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CODE/core/save_manager.h"
#include "CODE/core/services.h"
#include "CODE/scenes/game_scenes.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"
#include "frame_timing.h"

extern char** environ;

namespace {

constexpr int WARM_UP_FRAMES = 30;
constexpr int MEASURED_FRAMES = 300;
constexpr int START_RUNS = 9;
constexpr int SCENE_RUNS = 3;
// The game's window before the map picks its mode: the view at scale 2.
constexpr int BARE_W = 1408, BARE_H = 832;

long long clock_ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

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
  engine::SdlPlatform platform;
  if (!platform.ok()) return 1;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  burrow::create_services(tree);
  tree.set_scene_factory(burrow::build_game_scene);
  if (!tree.change_scene_to_file("SCENES/world_map")) return 1;
  engine::RunOptions one_frame;
  one_frame.max_frames = 1;
  const int code = engine::run_game(platform, tree, one_frame);
  print_exiting();
  return code;
}

int scenes_child(const std::vector<std::string>& scenes) {
  engine::SdlPlatform platform;
  if (!platform.ok()) return 1;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  burrow::create_services(tree);
  tree.set_scene_factory(burrow::build_game_scene);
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

// --- the parent: spawns the children and reads their lines ---

struct Run {
  bool ok = false;
  double wall_ms = 0;                      // spawn to reaped
  double exit_ms = -1;                     // "EXITING" to reaped, if the child printed it
  std::vector<std::vector<double>> lines;  // the numbers of each RESULT line
};

Run run_child(const std::vector<std::string>& args) {
  Run run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const long long start = clock_ns(CLOCK_MONOTONIC);
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  std::string output;
  char buffer[4096];
  for (ssize_t n = 0; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const long long reaped = clock_ns(CLOCK_MONOTONIC);
  run.wall_ms = (reaped - start) / 1e6;
  if (const std::size_t at = output.rfind("EXITING "); at != std::string::npos)
    run.exit_ms = (reaped - std::atoll(output.c_str() + at + 8)) / 1e6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

void startup_report(const std::string& self) {
  // The game reads saves: keep it away from the user's own.
  const std::string data = "/tmp/burrow_bench_saves_" + std::to_string(getpid());
  if (std::system(("mkdir -p '" + data + "/burrow'").c_str()) != 0 ||
      !run_child({self, "--write-saves", data}).ok) {
    std::printf("start to exit: n/a (could not write saves in %s)\n", data.c_str());
    return;
  }
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  std::vector<double> game, bare, bare_full, ratio, ratio_full, game_exit, bare_exit;
  for (int i = 0; i < START_RUNS; ++i) {  // in turn, so a slow moment of the machine hits all
    const Run g = run_child({BURROW_EXE, "--frames", "1"});
    const Run b = run_child({self, "--bare-once"});
    const Run f = run_child({self, "--bare-once", "fullscreen"});
    const Run e = run_child({self, "--game-once"});
    if (!g.ok || !b.ok || !f.ok || !e.ok) {
      std::printf("start to exit: n/a (a run failed)\n");
      return;
    }
    game.push_back(g.wall_ms);
    bare.push_back(b.wall_ms);
    bare_full.push_back(f.wall_ms);
    ratio.push_back(g.wall_ms / b.wall_ms);
    ratio_full.push_back(g.wall_ms / f.wall_ms);
    game_exit.push_back(e.exit_ms);
    bare_exit.push_back(b.exit_ms);
  }
  std::printf("Start to exit (one frame presented, saves present; medians of %d runs in turn)\n",
              START_RUNS);
  std::printf("  game %.1f ms   bare SDL2 %.1f ms (game / bare %.2f)\n", median(game), median(bare),
              median(ratio));
  std::printf(
      "  bare SDL2 in a fullscreen window, as the map opens by default: %.1f ms (game / it %.2f)\n",
      median(bare_full), median(ratio_full));
  std::printf("  of which the exit (after the last present): game %.1f ms   bare SDL2 %.1f ms\n",
              median(game_exit), median(bare_exit));
  if (std::system(("rm -rf '" + data + "'").c_str()) != 0)
    std::printf("(could not remove %s)\n", data.c_str());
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
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  if (argc >= 2 && std::strcmp(argv[1], "--frames-only") == 0) return frames_only(self, argc, argv);
  std::printf("Burrow frame benchmark\n");
  burrow::bench::frame_report(self);
  scene_report(self);
  startup_report(self);
  return 0;
}
