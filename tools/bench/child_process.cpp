/*
 * Spawns a program with a pipe as its standard output, collects what it writes, then reaps it and
 * records its usage, exit result and times. Reading comes before waiting: a child that filled the
 * pipe would block on its write while the parent waited for it to exit.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace burrow::bench {

long long clock_ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

ChildRun run_reading(const std::vector<std::string>& args) {
  ChildRun run;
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
  run.start_ns = clock_ns(CLOCK_MONOTONIC);
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must be closed before the read loop; while it is open,
  // read() waits for more instead of reporting end of file.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  run.started = true;
  char buffer[4096];
  for (ssize_t n = 0; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  wait4(pid, &status, 0, &run.usage);
  run.reaped_ns = clock_ns(CLOCK_MONOTONIC);
  run.exited_ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace burrow::bench
