#pragma once
// The node tree: named nodes that own their children.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/signal.h"
#include "engine/task.h"

namespace engine {

class SceneTree;
class Renderer;

class Node : public Tracked {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // --- tree structure ---
  Node* parent() const { return parent_; }
  Node* add_child(std::unique_ptr<Node> child);
  template <class T, class... A>
  T* add(A&&... args) {
    return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
  }
  std::unique_ptr<Node> remove_child(Node* child);
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Node* child(std::string_view name) const;
  // "A/B/C" relative to this node; ".." goes up; a leading "/root" starts at the tree root.
  Node* get_node(std::string_view path) const;
  template <class T>
  T* get(std::string_view path) const {
    return dynamic_cast<T*>(get_node(path));
  }
  bool is_ancestor_of(const Node* other) const;
  std::string path() const;

  // --- groups ---
  void add_to_group(const std::string& group);
  void remove_from_group(const std::string& group);
  bool is_in_group(const std::string& group) const { return groups_.contains(group); }

  // --- lifecycle ---
  // ready() runs once, when the node first enters a running tree, after its children's.
  virtual void ready() {}
  virtual void process(double /*delta*/) {}
  virtual void physics_process(double /*delta*/) {}
  virtual void enter_tree() {}
  virtual void exit_tree() {}
  // Something of this node is still under way (a travel, an animation the game waits on);
  // the headless runner's "run until idle" waits for it.
  virtual bool is_busy() const { return false; }

  void set_process(bool on) { process_enabled_ = on; }
  bool is_processing() const { return process_enabled_; }

  // Freed at the end of the frame, with its children and their tasks.
  void queue_free();
  bool is_queued_for_deletion() const { return queued_free_; }

  SceneTree* tree() const { return tree_; }
  bool is_inside_tree() const { return tree_ != nullptr; }

  // --- coroutines ---
  // The node owns the task: freeing the node destroys it wherever it waits.
  void start(Task task);
  std::size_t running_task_count();

  // --- drawing hook (Node2D and friends override) ---
  virtual bool is_canvas_item() const { return false; }

  Signal<> tree_exiting;

 protected:
  // Called by SceneTree when the node (and subtree) enters or leaves.
  friend class SceneTree;
  void propagate_enter(SceneTree* tree);
  void propagate_ready();
  void propagate_exit();
  virtual void on_child_order_changed() {}

 private:
  std::string name_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::set<std::string> groups_;
  std::vector<Task> tasks_;
  bool ready_done_ = false;
  bool queued_free_ = false;
  bool process_enabled_ = true;
};

}  // namespace engine
