#pragma once
// The frame part of burrow_bench_frame: the game's own step and draw, timed on the main
// thread with its CPU clock while a level is played through its stored win (and while the
// map runs), beside the process's CPU (the GL driver's threads) and the wall clock.
#include <string>
#include <vector>

namespace burrow::bench {

// The child's option: `--frame-child SCENE` plays or runs one scene and prints its figures.
inline constexpr const char* FRAME_CHILD_OPTION = "--frame-child";
int frame_child(const std::string& scene);

// Runs a child per scene, `runs` times each, and prints the figures (medians over the runs).
// No scenes: the map and the busiest level of each built world.
void frame_report(const std::string& self, std::vector<std::string> scenes = {}, int runs = 3);

}  // namespace burrow::bench
