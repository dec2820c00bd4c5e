/*
 * Checks the lifetime and ordering rules of signals and coroutine tasks. The signal cases free a
 * receiver or change the connections while emitting. The task cases start coroutines on nodes,
 * step the tree so that timers run out, and read the order of the log entries. A task belongs to
 * the node that started it, so freeing the node must also end whatever that task is awaiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "tree_fixture.h"

using namespace engine;

TEST(Signal, FreedReceiverIsNeverCalled) {
  Signal<int> signal;
  std::vector<int> seen;
  auto receiver = std::make_unique<Node>("receiver");
  // This connection is tied to the node's lifetime, the next one is not. The first emit gives 1
  // and 10, and after the reset the second gives only 20.
  signal.connect(*receiver, [&](int v) { seen.push_back(v); });
  signal.connect([&](int v) { seen.push_back(v * 10); });
  signal.emit(1);
  receiver.reset();
  signal.emit(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(signal.connection_count(), 1u);
}

TEST(Signal, ConnectAndDisconnectDuringEmit) {
  Signal<> signal;
  int late = 0, second = 0;
  ConnectionId second_id = 0;
  // Captures second_id by reference, because its value is assigned only after this handler is
  // connected. On the second emit the handler connects another late counter, which again has to
  // wait, so late ends at 1.
  signal.connect([&] {
    signal.connect([&] { ++late; });
    signal.disconnect(second_id);
  });
  second_id = signal.connect([&] { ++second; });
  signal.emit();
  EXPECT_EQ(late, 0);    // connected during the emit: not called by it
  EXPECT_EQ(second, 0);  // disconnected before its turn
  signal.emit();
  EXPECT_EQ(late, 1);
}

namespace {

// The name is taken by value so that it lives in the coroutine frame across the wait. The log is
// only a reference and must still exist whenever the task resumes.
Task wait_then_record(std::vector<std::string>& log, std::string name, double seconds) {
  co_await wait(seconds);
  log.push_back(name);
}

// Holding the pointer by value ties its use count to this coroutine's frame, which lets a test see
// when the frame is destroyed.
Task outer(std::vector<std::string>& log, std::shared_ptr<int> held) {
  co_await wait_then_record(log, "inner", 0.1);
  log.push_back("outer " + std::to_string(*held));
  co_await wait(0.1);
  log.push_back("outer end");
}

}  // namespace

TEST(Task, FreedNodeNeverResumesItsTasks) {
  TreeFixture f;
  std::vector<std::string> log;
  auto* owner = f.tree.root().add<Node>("owner");
  auto held = std::make_shared<int>(7);
  owner->start(outer(log, held));
  owner->start(wait_then_record(log, "direct", 0.5));
  f.frames(9);  // 0.15 s: inner and the first outer line ran
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer 7"}));
  owner->queue_free();
  f.frames(1);
  EXPECT_EQ(held.use_count(), 1) << "the coroutine frame was destroyed with its node";
  // One more second passes both the 0.2 s end of the outer task and the 0.5 s of the direct one,
  // so either would have logged by now if it were still alive.
  f.frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer 7"}));
  EXPECT_EQ(f.tree.pending_timer_count(), 0u);
}

TEST(Task, EqualTimersStartedInOneFrameRunOutTogetherInStartOrder) {
  TreeFixture f;
  std::vector<std::string> log;
  auto* a = f.tree.root().add<Node>("a");
  auto* b = f.tree.root().add<Node>("b");
  // Started on b first although a comes first in the tree, so "belt" before "platform" shows that
  // start order decides, not tree order.
  b->start(wait_then_record(log, "belt", 0.3));
  a->start(wait_then_record(log, "platform", 0.3));
  a->start(wait_then_record(log, "short", 0.2));
  // Entry i is the process frame in which log entry i appeared. The loop gives up after 30 frames,
  // so a lost timer fails the test and does not hang it.
  std::vector<std::uint64_t> frame_of;
  for (int i = 0; i < 30 && log.size() < 3; ++i) {
    f.frames(1);
    while (frame_of.size() < log.size()) frame_of.push_back(f.tree.process_frame());
  }
  ASSERT_EQ(log, (std::vector<std::string>{"short", "belt", "platform"}));
  EXPECT_EQ(frame_of[1], frame_of[2]);
  EXPECT_LT(frame_of[0], frame_of[1]);
  EXPECT_EQ(frame_of[1], 18u);  // 0.3 s at 60 frames per second
}

TEST(Task, NextFrameResumesInTheFollowingFrame) {
  TreeFixture f;
  int stage = 0;
  auto* n = f.tree.root().add<Node>("n");
  // The lambda takes stage as a parameter, not a capture. The closure is a temporary that is gone
  // after this statement, while parameters live on in the coroutine frame.
  n->start([](int& s) -> Task {
    s = 1;
    co_await next_frame();
    s = 2;
  }(stage));
  EXPECT_EQ(stage, 1);
  f.frames(1);
  EXPECT_EQ(stage, 2);
}
