/*
 * Keeps the ownership of child nodes and their parent and tree pointers in step. Entering a tree
 * runs from parent to children, ready() from children to parent, and leaving from the last child
 * back up to the parent. Tasks live in the node that started them and die with it.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/scene_tree.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children first, so their tasks die before anything they might point into.
  tasks_.clear();
  while (!children_.empty()) children_.pop_back();
}

Node* Node::add_child(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  on_child_order_changed();
  // The whole new subtree enters before the first ready(), so a ready() can already reach the tree
  // and its sibling nodes.
  if (tree_) {
    raw->propagate_enter(tree_);
    raw->propagate_ready();
  }
  return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Runs while the child is still linked, so its exit handlers can still walk up to the parent and
  // the tree.
  if (tree_) child->propagate_exit();
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  on_child_order_changed();
  return owned;
}

Node* Node::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// An empty path gives this node. From A, "../B" steps to the parent, then to its child B. A
// missing child or a ".." above the top makes `at` null, which ends the loop and is returned.
Node* Node::get_node(std::string_view path) const {
  const Node* at = this;
  if (path.starts_with("/root")) {
    if (!tree_) return nullptr;
    at = &tree_->root();
    path.remove_prefix(5);
  }
  while (!path.empty() && at) {
    if (path.front() == '/') {
      path.remove_prefix(1);
      continue;
    }
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      continue;
    }
    at = at->child(part);
  }
  return const_cast<Node*>(at);
}

bool Node::is_ancestor_of(const Node* other) const {
  for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

std::string Node::path() const {
  if (!parent_) return "/" + name_;
  return parent_->path() + "/" + name_;
}

void Node::add_to_group(const std::string& group) { groups_.insert(group); }
void Node::remove_from_group(const std::string& group) { groups_.erase(group); }

void Node::queue_free() {
  // A second call does nothing, so a node is handed to the tree's delete queue once.
  if (queued_free_) return;
  queued_free_ = true;
  if (tree_) {
    tree_->queue_delete(*this);
  }
}

void Node::start(Task task) {
  if (!task.valid()) return;
  // Finished tasks are swept out here, so a node that starts many short ones does not pile them
  // up.
  std::erase_if(tasks_, [](const Task& t) { return t.done(); });
  tasks_.push_back(std::move(task));
  // begin() may run to completion or free nothing; keep the reference stable by index.
  tasks_.back().begin(tree_);
}

std::size_t Node::running_task_count() {
  std::erase_if(tasks_, [](const Task& t) { return t.done(); });
  return tasks_.size();
}

void Node::propagate_enter(SceneTree* tree) {
  // Set before the hooks, which may call tree().
  tree_ = tree;
  tree->node_entered(*this);
  enter_tree();
  // Index loop: enter_tree of a child may add siblings.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

void Node::propagate_ready() {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
  // Never reset: a node taken out and added again enters again but does not get a second ready().
  if (!ready_done_) {
    ready_done_ = true;
    ready();
  }
}

void Node::propagate_exit() {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->propagate_exit();
  tree_exiting.emit();
  exit_tree();
  if (tree_) tree_->node_exiting(*this);
  // Cleared last, since the signal, exit_tree() and node_exiting() come while the node still knows
  // its tree.
  tree_ = nullptr;
}

}  // namespace engine
