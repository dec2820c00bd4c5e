#include "engine/task.h"

#include <cstdio>

#include "engine/scene_tree.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  // Game code reports errors as values; an exception here is a bug. Say so and go on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "task stopped by an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "task stopped by an unknown exception\n");
  }
}

void WaitSeconds::await_suspend(Task::Handle h) const {
  SceneTree* tree = h.promise().tree;
  std::weak_ptr<char> alive = h.promise().alive;
  if (!tree) return;  // not started by a node in a tree: it can never resume
  tree->add_timer(seconds, [h]() { h.resume(); }, alive);
}

void WaitNextFrame::await_suspend(Task::Handle h) const {
  SceneTree* tree = h.promise().tree;
  std::weak_ptr<char> alive = h.promise().alive;
  if (!tree) return;
  tree->add_next_frame([h]() { h.resume(); }, alive);
}

}  // namespace engine
