#pragma once
// Typed signals. A connection made with a receiver dies with that receiver, so a
// process-wide service can never call into a freed scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Anything that can receive signals: its connections end when it is destroyed.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) : alive_(std::make_shared<char>(0)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() = default;
  std::weak_ptr<void> lifetime() const { return alive_; }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

using ConnectionId = std::uint64_t;

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  // A connection that lives as long as the signal.
  ConnectionId connect(Callback fn) { return add(std::weak_ptr<void>{}, false, std::move(fn)); }
  // A connection that ends when `receiver` is destroyed.
  ConnectionId connect(const Tracked& receiver, Callback fn) {
    return add(receiver.lifetime(), true, std::move(fn));
  }

  void disconnect(ConnectionId id) {
    for (auto& slot : slots_) {
      if (slot->id == id) slot->active = false;
    }
    prune();
  }
  void disconnect_all() {
    for (auto& slot : slots_) slot->active = false;
    slots_.clear();
  }

  // Slots connected during an emit are not called by it; slots disconnected or whose
  // receiver dies during it are skipped.
  void emit(Args... args) {
    auto snapshot = slots_;
    for (auto& slot : snapshot) {
      if (!slot->active) continue;
      if (slot->tracked && slot->owner.expired()) {
        slot->active = false;
        continue;
      }
      slot->fn(args...);
    }
    prune();
  }

  std::size_t connection_count() {
    prune();
    return slots_.size();
  }

 private:
  struct Slot {
    ConnectionId id;
    std::weak_ptr<void> owner;
    bool tracked;
    bool active = true;
    Callback fn;
  };

  ConnectionId add(std::weak_ptr<void> owner, bool tracked, Callback fn) {
    auto slot = std::make_shared<Slot>(Slot{next_id_++, std::move(owner), tracked, true, std::move(fn)});
    slots_.push_back(slot);
    return slot->id;
  }
  void prune() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) {
      return !s->active || (s->tracked && s->owner.expired());
    });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
  ConnectionId next_id_ = 1;
};

}  // namespace engine
