#pragma once
// C++20 coroutines for game logic that waits: `co_await wait(0.6)`.
//
// A Task is lazy. A node starts it with `Node::start(task)` and owns it from then on:
// freeing the node destroys the coroutine frame, and any timer it was waiting on
// finds it gone and resumes nothing. A task may `co_await` another task, which then
// runs inside it and is destroyed with it.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class SceneTree;

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    SceneTree* tree = nullptr;
    std::shared_ptr<char> alive = std::make_shared<char>(0);
    bool done = false;

    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        h.promise().done = true;
        if (auto next = h.promise().continuation) return next;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.promise().done; }

  // Runs the task until its first wait; used by Node::start.
  void begin(SceneTree* tree) {
    if (!handle_) return;
    handle_.promise().tree = tree;
    handle_.resume();
  }

  // Awaiting a task runs it inside the awaiting one and resumes the awaiter when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.promise().done; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiter) noexcept {
    handle_.promise().continuation = awaiter;
    handle_.promise().tree = awaiter.promise().tree;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable one-shot timer: resumes the awaiting task after `seconds` of scene-tree time.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }

// Awaitable: resumes the awaiting task in the next frame's process step.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitNextFrame next_frame() { return {}; }

}  // namespace engine
