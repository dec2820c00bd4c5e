#pragma once
// Runs the bench's own children: each is spawned with its standard output read to the end
// (its errors dropped), then reaped with its resource use.
#include <sys/resource.h>

#include <string>
#include <vector>

namespace burrow::bench {

struct ChildRun {
  bool started = false;
  bool exited_ok = false;  // exited with status 0
  std::string output;
  long long start_ns = 0;   // CLOCK_MONOTONIC at the spawn
  long long reaped_ns = 0;  // and once it was reaped
  rusage usage{};           // its whole process's, the renderer's threads included
  double wall_ms() const { return (reaped_ns - start_ns) / 1e6; }
};

ChildRun run_reading(const std::vector<std::string>& args);

long long clock_ns(clockid_t clock);

}  // namespace burrow::bench
