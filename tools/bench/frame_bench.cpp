// Frame cost and start-up time of the engine, each beside a bare SDL2 program measured in
// the same run (same machine, same moment).
//
//   burrow_bench_frame                 the full report
//   burrow_bench_frame --first-frame game|smoke|bare   (child mode: prints the monotonic
//                                  time of its first presented frame, in ns)
// "game" starts as the burrow executable does (services, saves, the world map); "smoke" is
// the engine's first scene alone; "bare" only opens a window and presents.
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CODE/core/services.h"
#include "CODE/scenes/first_scene.h"
#include "CODE/scenes/game_scenes.h"
#include "engine/animated_sprite.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"
#include "engine/sprite_frames.h"

extern char** environ;

namespace {

constexpr int SPRITES = 200;
constexpr int WARM_UP_FRAMES = 30;
constexpr int MEASURED_FRAMES = 300;
constexpr int START_RUNS = 5;

long long clock_ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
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

// The rabbit sheet when the art exists, else any sheet-less sprite (drawn as boxes).
engine::SpriteFramesPtr bench_frames() {
  if (auto frames = engine::SpriteFrames::load("assets/sprites/rabbit.json")) return frames;
  auto frames = std::make_shared<engine::SpriteFrames>();
  frames->texture = "missing_bench_sheet.png";
  frames->animations["idle_right"] = engine::SpriteAnimation{{0, 1, 2, 3}, 8, true};
  return frames;
}

std::unique_ptr<engine::Node> sprite_scene() {
  auto frames = bench_frames();
  const std::string animation = frames->has_animation("idle_right") ? "idle_right" : frames->animations.begin()->first;
  auto scene = std::make_unique<engine::Node2D>("Bench");
  for (int i = 0; i < SPRITES; ++i) {
    auto* sprite = scene->add<engine::AnimatedSprite>("Sprite_" + std::to_string(i));
    sprite->set_sprite_frames(frames);
    sprite->position = {16.0f + (i % 20) * 34.0f, 40.0f + (i / 20) * 38.0f};
    sprite->play(animation);
    sprite->speed_scale = 1.0 + (i % 7) * 0.1;  // frames change on different frames
  }
  return scene;
}

struct SceneCost {
  FrameCost whole;
  double engine_cpu_us = 0;  // tree step and draw calls, before SDL rasterizes and presents
};

SceneCost scene_cost(engine::Platform& platform) {
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  tree.change_scene_to_node(sprite_scene());
  tree.step(0);
  long long engine_ns = 0;
  int frames = 0;
  SceneCost cost;
  cost.whole = measure([&] {
    const long long t0 = clock_ns(CLOCK_THREAD_CPUTIME_ID);
    platform.pump_events();
    tree.step(1.0 / 60.0);
    platform.draw(tree);
    engine_ns += clock_ns(CLOCK_THREAD_CPUTIME_ID) - t0;
    ++frames;
    platform.present();
  });
  // The warm-up frames count too; they cost the same once textures are loaded.
  cost.engine_cpu_us = engine_ns / 1000.0 / std::max(frames, 1);
  return cost;
}

FrameCost bare_cost(SDL_Renderer* renderer) {
  return measure([&] {
    SDL_SetRenderDrawColor(renderer, 20, 22, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  });
}

void print_pair(const char* what, const SceneCost& ours, const FrameCost& bare) {
  std::printf("%-34s CPU %8.1f us (wall %8.1f us)   bare SDL2: CPU %8.1f us (wall %8.1f us)\n", what,
              ours.whole.cpu_us, ours.whole.wall_us, bare.cpu_us, bare.wall_us);
  std::printf("%-34s     of which tree step + draw calls: CPU %6.1f us (a software renderer rasterizes inside them)\n", "",
              ours.engine_cpu_us);
}

void headless_report() {
  engine::HeadlessPlatform platform;
  const SceneCost ours = scene_cost(platform);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 704, 416, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const FrameCost bare = bare_cost(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  print_pair("200 animated sprites, headless", ours, bare);
}

// The view in a plain window at 1:1, and fullscreen, where it is enlarged by whole pixels and
// smoothed down to the screen; the bare program clears a window of the same size.
void window_report(const char* what, engine::WindowMode mode) {
  SceneCost ours;
  int w = 0, h = 0;
  {
    engine::SdlPlatform platform(engine::SdlPlatformConfig{"bench", {704, 416}, 1, mode, false});
    if (!platform.ok()) {
      std::printf("%-34s n/a (no window could be opened)\n", what);
      return;
    }
    ours = scene_cost(platform);
    SDL_GetWindowSize(platform.window(), &w, &h);
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::printf("bare SDL2 window: n/a (%s)\n", SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  const FrameCost bare = bare_cost(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  print_pair(what, ours, bare);
  std::printf("  (%dx%d; SDL renderer \"%s\"%s; wall time includes waiting for vsync)\n", w, h,
              info.name, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "");
}

// --- start-up: a child process per run, timed from just before it is spawned ---

int first_frame_child(const std::string& which) {
  if (which == "bare") {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1408, 832, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("%lld\n", clock_ns(CLOCK_MONOTONIC));
    return 0;
  }
  engine::SdlPlatform platform;
  if (!platform.ok()) return 1;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  if (which == "game") {
    burrow::create_services(tree);
    tree.set_scene_factory(burrow::build_game_scene);
    if (!tree.change_scene_to_file(burrow::FIRST_SCENE)) return 1;
  } else {
    tree.change_scene_to_node(burrow::make_first_scene());
  }
  engine::run_game(platform, tree, engine::RunOptions{0.1, 1, ""});
  std::printf("%lld\n", clock_ns(CLOCK_MONOTONIC));
  std::fflush(stdout);
  return 0;
}

// Milliseconds from spawn to the child's first presented frame; negative on failure.
double time_to_first_frame(const char* self, const char* which) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(self), const_cast<char*>("--first-frame"), const_cast<char*>(which), nullptr};
  pid_t pid = 0;
  const long long start = clock_ns(CLOCK_MONOTONIC);
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  // The game prints its own console lines first; the time is the last line.
  std::string output;
  char buffer[4096];
  for (ssize_t n = 0; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  const std::size_t line = output.rfind('\n');
  const std::string last = line == std::string::npos ? output : output.substr(line + 1);
  if (last.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return (std::atoll(last.c_str()) - start) / 1e6;
}

double median_first_frame(const char* self, const char* which) {
  std::vector<double> runs;
  for (int i = 0; i < START_RUNS; ++i) {
    const double ms = time_to_first_frame(self, which);
    if (ms < 0) return -1;
    runs.push_back(ms);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

void startup_report(const char* self) {
  // The game child reads saves: keep it away from the user's own.
  const std::string saves = "/tmp/burrow_bench_saves_" + std::to_string(getpid());
  setenv("XDG_DATA_HOME", saves.c_str(), 1);
  const double game = median_first_frame(self, "game");
  const double smoke = median_first_frame(self, "smoke");
  const double bare = median_first_frame(self, "bare");
  if (smoke < 0 || bare < 0) {
    std::printf("%-34s n/a (no window could be opened)\n", "start to first presented frame");
    return;
  }
  std::printf("%-34s %8.1f ms game (world map), %6.1f ms engine first scene   bare SDL2: %8.1f ms  (medians of %d)\n",
              "start to first presented frame", game, smoke, bare, START_RUNS);
  std::string remove = "rm -rf '" + saves + "'";
  if (std::system(remove.c_str()) != 0) std::printf("(could not remove %s)\n", saves.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--first-frame") == 0) return first_frame_child(argv[2]);
  std::printf("Burrow frame benchmark (%d sprites, %d frames after %d warm-up)\n", SPRITES, MEASURED_FRAMES,
              WARM_UP_FRAMES);
  headless_report();
  window_report("200 animated sprites, SDL window", engine::WindowMode::Windowed);
  window_report("200 animated sprites, fullscreen", engine::WindowMode::Fullscreen);
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) startup_report(self);
  SDL_Quit();
  return 0;
}
