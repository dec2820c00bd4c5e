/*
 * Runs one tree of nodes frame by frame and works out how it is drawn. A frame goes through
 * physics passes at a fixed rate, next-frame callbacks, one process pass and timers, then frees
 * queued nodes and swaps in a pending scene. Passes walk a snapshot that pairs raw pointers with
 * weak lifetimes, so a callback may free nodes that are still ahead in the list. Deletes and scene
 * changes asked for in a callback are only recorded, and carried out once the passes are over. For
 * drawing, the same tree is flattened into a sorted list, and each item's transform is built from
 * camera, layer and ancestors.
 */
#include "engine/scene_tree.h"

#include <algorithm>
#include <cstdio>

#include "engine/area.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/canvas_layer.h"
#include "engine/control.h"
#include "engine/input.h"
#include "engine/node2d.h"
#include "engine/pointer_tracker.h"

namespace engine {

namespace {

// Visits every node in tree order (a node before its children).
template <class F>
void walk(Node& node, F&& fn) {
  fn(node);
  for (std::size_t i = 0; i < node.children().size(); ++i) walk(*node.children()[i], fn);
}

// Nodes with a liveness check, so work done during a pass cannot call a freed node.
std::vector<std::pair<Node*, std::weak_ptr<void>>> snapshot(Node& root) {
  // Nodes added while a pass runs are not in its list, so they get their first call in a later
  // pass.
  std::vector<std::pair<Node*, std::weak_ptr<void>>> out;
  walk(root, [&](Node& n) { out.emplace_back(&n, n.lifetime()); });
  return out;
}

// Where a child stands in its parent's y-sort; a node that is not a canvas item stands at
// its parent's origin.
float y_of(const Node* node) {
  auto* item = dynamic_cast<const Node2D*>(node);
  return item ? item->position.y : 0.0f;
}

// A default weak pointer guards nothing; one taken from an object guards that object.
bool has_owner(const std::weak_ptr<void>& p) {
  // Ownership is compared, not expiry: a guard whose object has already died still counts as a
  // guard, whereas expired() is true for that one and for a default pointer alike.
  std::weak_ptr<void> none;
  return p.owner_before(none) || none.owner_before(p);
}

}  // namespace

SceneTree::SceneTree(Input& input, Mixer& mixer)
    : input_(input),
      mixer_(mixer),
      root_(std::make_unique<Node>("root")),
      areas_(std::make_unique<AreaServer>()),
      pointer_(std::make_unique<PointerTracker>(*this)) {
  root_->propagate_enter(this);
  root_->propagate_ready();
  input_.event_received.connect(*root_, [this](const InputEvent& event) {
    if (auto* motion = event.as<MouseMotionEvent>()) pointer_->pointer_moved(motion->position);
  });
}

// The nodes go first, while pointer_ still exists, because node_exiting() uses it. Left to member
// destruction, pointer_ and areas_ would go before root_, being declared after it.
SceneTree::~SceneTree() {
  root_->propagate_exit();
  root_.reset();
}

void SceneTree::set_view_size(Vec2i size) {
  if (size == view_size_) return;
  view_size_ = size;
  view_size_changed.emit(size);
}

Node* SceneTree::add_service(std::unique_ptr<Node> service) {
  Node* raw = service.get();
  root_->add_child(std::move(service));
  // Services stay before the scene in tree order, so they update first every frame.
  if (current_scene_) {
    auto scene = root_->remove_child(current_scene_);
    current_scene_ = root_->add_child(std::move(scene));
  }
  return raw;
}

// The new scene is built at once, beside the running one, but enters the tree only in
// flush_scene_change(). A later request in the same frame replaces this one; a failed build leaves
// an earlier request pending.
bool SceneTree::change_scene_to_file(const std::string& path) {
  if (!factory_) {
    std::fprintf(stderr, "No scene factory: cannot open %s\n", path.c_str());
    return false;
  }
  auto scene = factory_(path);
  if (!scene) {
    std::fprintf(stderr, "Scene %s could not be built\n", path.c_str());
    return false;
  }
  pending_scene_ = std::move(scene);
  pending_scene_path_ = path;
  scene_change_pending_ = true;
  return true;
}

// With a null scene the flush still frees the current one and puts nothing in its place.
void SceneTree::change_scene_to_node(std::unique_ptr<Node> scene) {
  pending_scene_ = std::move(scene);
  pending_scene_path_.clear();
  scene_change_pending_ = true;
}

void SceneTree::step(double delta) {
  if (delta < 0) delta = 0;
  physics_accumulator_ += delta;
  // A delta of 0.04 s runs two steps of 1/60 s and carries about 0.0067 s over to the next frame.
  const double physics_delta = 1.0 / PHYSICS_FPS;
  int steps = 0;
  // A small epsilon keeps 1/60-second frames from skipping a step through rounding.
  while (physics_accumulator_ + 1e-9 >= physics_delta && steps < 8) {
    physics_accumulator_ -= physics_delta;
    physics_step();
    ++steps;
  }
  // Time beyond eight steps is dropped so that a slow frame builds up no backlog: a delta of 0.5 s
  // is worth 30 steps but runs 8. time_ still advances by the full delta.
  if (steps == 8) physics_accumulator_ = 0;
  process_step(delta);
  // Must come before the scene change: the queue holds raw pointers, and flush_deletes() reads
  // each node's lifetime, which needs nodes of the old scene to be still allocated.
  flush_deletes();
  flush_scene_change();
}

void SceneTree::physics_step() {
  ++physics_frames_;
  in_physics_ = true;
  input_.set_frame(process_frames_, physics_frames_, true);
  const double physics_delta = 1.0 / PHYSICS_FPS;
  for (auto& [node, alive] : snapshot(*root_)) {
    // Expiry is tested first, since a freed node cannot be asked anything. A node taken out of the
    // tree but kept alive is skipped by the second test.
    if (alive.expired() || !node->is_inside_tree() || !node->is_processing()) continue;
    node->physics_process(physics_delta);
  }
  areas_->step();
  in_physics_ = false;
  input_.set_frame(process_frames_, physics_frames_, false);
}

void SceneTree::process_step(double delta) {
  ++process_frames_;
  time_ += delta;
  input_.set_frame(process_frames_, physics_frames_, false);

  // Moved out first, so a callback that calls add_next_frame() waits for the next frame and does
  // not grow the list being looped over.
  auto woken = std::move(next_frame_);
  next_frame_.clear();
  for (auto& t : woken) {
    if (t.guarded && t.guard.expired()) continue;
    t.callback();
  }

  for (auto& [node, alive] : snapshot(*root_)) {
    if (alive.expired() || !node->is_inside_tree() || !node->is_processing()) continue;
    node->process(delta);
  }
  run_timers(delta);
}

// Runs after the process pass, so a timer started earlier in the same frame already loses this
// frame's delta.
void SceneTree::run_timers(double delta) {
  const std::size_t ticking = timers_.size();
  for (std::size_t i = 0; i < ticking; ++i) timers_[i].time_left -= delta;
  std::vector<Timer> fired;
  std::vector<Timer> kept;
  kept.reserve(timers_.size());
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // The tolerance absorbs rounding: a 0.05 s timer fires on the third frame of 1/60 s even if a
    // tiny remainder is left.
    bool due = i < ticking && timers_[i].time_left <= 1e-9;
    (due ? fired : kept).push_back(std::move(timers_[i]));
  }
  timers_ = std::move(kept);
  // Callbacks run only once timers_ is whole again, so they may add timers; those start counting
  // next frame. Each guard is tested just before its call, as an earlier callback may have freed
  // the owner.
  for (auto& t : fired) {
    if (t.guarded && t.guard.expired()) continue;
    t.callback();
  }
}

void SceneTree::add_timer(double seconds, std::function<void()> callback, std::weak_ptr<void> guard) {
  // Worked out before the guard is moved from, which would leave it empty.
  bool guarded = has_owner(guard);
  timers_.push_back(Timer{seconds, std::move(callback), std::move(guard), guarded});
}

void SceneTree::add_next_frame(std::function<void()> callback, std::weak_ptr<void> guard) {
  bool guarded = has_owner(guard);
  next_frame_.push_back(Timer{0, std::move(callback), std::move(guard), guarded});
}

bool SceneTree::is_idle() const {
  if (!timers_.empty() || !next_frame_.empty() || scene_change_pending_) return false;
  bool busy = false;
  walk(*root_, [&](Node& n) { busy = busy || n.is_busy(); });
  return !busy;
}

std::vector<Node*> SceneTree::nodes_in_group(const std::string& group) const {
  std::vector<Node*> out;
  walk(*root_, [&](Node& n) {
    if (n.is_in_group(group)) out.push_back(&n);
  });
  return out;
}

// Membership is fixed before the first call: a node that joins meanwhile is not called, and one
// that leaves the group or the tree but stays alive still is.
void SceneTree::call_group(const std::string& group, const std::function<void(Node&)>& fn) {
  std::vector<std::pair<Node*, std::weak_ptr<void>>> members;
  walk(*root_, [&](Node& n) {
    if (n.is_in_group(group)) members.emplace_back(&n, n.lifetime());
  });
  for (auto& [node, alive] : members) {
    if (!alive.expired()) fn(*node);
  }
}

void SceneTree::set_current_camera(Camera2D* camera) {
  if (camera_ && camera_ != camera) camera_->current = false;
  camera_ = camera;
}

// A camera that has already been replaced changes nothing here.
void SceneTree::camera_leaving(Camera2D* camera) {
  if (camera_ == camera) camera_ = nullptr;
}

// The search starts at the parent, so a layer is never its own layer, and the nearest one wins.
// Null means the item belongs to no layer.
const CanvasLayer* SceneTree::layer_of(const Node& node) const {
  for (const Node* n = node.parent(); n; n = n->parent()) {
    if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) return layer;
  }
  return nullptr;
}

Transform2D SceneTree::screen_transform(const Node2D& item) const {
  const CanvasLayer* layer = layer_of(item);
  Transform2D t;
  // Items on a layer that does not follow the viewport ignore the camera. For the others, a view
  // origin of (100, 50) at zoom 2 gives t.origin (-200, -100), so world point (150, 60) lands at
  // (100, 20).
  if (!layer || layer->follow_viewport) {
    if (camera_) {
      Vec2 view{static_cast<float>(view_size_.x), static_cast<float>(view_size_.y)};
      Vec2 origin = camera_->view_origin(view);
      t.scale = camera_->zoom;
      t.origin = Vec2{-origin.x, -origin.y} * camera_->zoom;
    }
  }
  // Added after the zoom, so the offset is in view pixels and is not scaled by the camera.
  if (layer) t.origin += layer->offset;
  // Chain of canvas items from the top of this item's layer (or the root) down to it.
  std::vector<const Node2D*> chain;
  // A plain node in between ends the chain: positions and scales of canvas items above it do not
  // reach this item.
  for (const Node* n = &item; n; n = n->parent()) {
    auto* ci = dynamic_cast<const Node2D*>(n);
    if (!ci) break;
    chain.push_back(ci);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) t = t.then((*it)->position, (*it)->scale);
  return t;
}

void SceneTree::collect_draw_list(std::vector<Node2D*>& out) const {
  struct Entry {
    int layer;
    int z;
    std::size_t order;
    Node2D* item;
  };
  std::vector<Entry> entries;
  std::size_t order = 0;
  // Depth-first, skipping hidden subtrees. `with_children` false draws only the item: a
  // group that sorts into its parent, whose children its parent has taken.
  auto visit = [&](auto&& self, Node& node, int layer, bool with_children) -> void {
    int child_layer = layer;
    bool y_sorted = false;
    if (auto* cl = dynamic_cast<CanvasLayer*>(&node)) {
      // A hidden layer hides its whole subtree. A nested layer's number replaces the outer one and
      // is not added to it.
      if (!cl->visible()) return;
      child_layer = cl->layer;
    } else if (auto* item = dynamic_cast<Node2D*>(&node)) {
      if (!item->visible()) return;
      entries.push_back(Entry{layer, item->effective_z(), order++, item});
      y_sorted = item->y_sort_enabled;
    }
    if (!with_children) return;
    if (!y_sorted) {
      for (std::size_t i = 0; i < node.children().size(); ++i) self(self, *node.children()[i], child_layer, true);
      return;
    }
    // The visiting order is the tie-break of the z sort below, so ordering the children
    // by y here is all a y-sort needs. A group that sorts into this item is one member
    // (itself, drawn alone) and its children are members at its place in tree order.
    struct Member {
      Node* node;
      float y;
      bool with_children;
    };
    std::vector<Member> members;
    // Brings every member's y into the sorting item's space. A group at y 100 with scale 2 puts
    // its child at y 10 at 120, so a sibling at 110 is drawn between the group and that child.
    auto gather = [&](auto&& gather_in, const Node& parent, float y_origin, float y_scale) -> void {
      for (const auto& child : parent.children()) {
        const float y = y_origin + y_scale * y_of(child.get());
        auto* group = dynamic_cast<Node2D*>(child.get());
        if (!group || !group->y_sort_into_parent) {
          members.push_back(Member{child.get(), y, true});
          continue;
        }
        // Tested here because the group's children are gathered as separate members, and visit()
        // would not see that their parent is hidden.
        if (!group->visible()) continue;
        members.push_back(Member{group, y, false});
        gather_in(gather_in, *group, y, y_scale * group->scale.y);
      }
    };
    gather(gather, node, 0.0f, 1.0f);
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.y < b.y; });
    for (const Member& m : members) self(self, *m.node, child_layer, m.with_children);
  };
  visit(visit, *root_, 0, true);
  // Stability matters: entries with equal layer and z keep the visiting order, which holds the
  // tree order and the y-sort. A differing z therefore overrides y.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.z < b.z;
  });
  out.clear();
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.item);
}

void SceneTree::node_entered(Node& /*node*/) {}

void SceneTree::node_exiting(Node& node) {
  if (auto* control = dynamic_cast<Control*>(&node)) pointer_->control_leaving(control);
}

void SceneTree::visibility_changed() { pointer_->visibility_changed(); }

// The node stays in the tree and keeps running until the flush, and must not be freed by other
// means before then. If it is queued twice, the second entry finds its lifetime expired and is
// skipped.
void SceneTree::queue_delete(Node& node) { delete_queue_.push_back(&node); }

void SceneTree::flush_deletes() {
  if (delete_queue_.empty()) return;
  std::vector<std::pair<Node*, std::weak_ptr<void>>> queue;
  // All lifetimes are taken before the first free, since freeing a parent may free nodes later in
  // the queue.
  for (Node* n : delete_queue_) queue.emplace_back(n, n->lifetime());
  delete_queue_.clear();
  for (auto& [node, alive] : queue) {
    if (alive.expired()) continue;  // freed with a parent earlier in this flush
    if (node == current_scene_) current_scene_ = nullptr;
    // A node without a parent, such as the root, is left alone.
    if (Node* parent = node->parent()) {
      auto owned = parent->remove_child(node);
      owned.reset();
    }
  }
}

void SceneTree::flush_scene_change() {
  if (!scene_change_pending_) return;
  // Cleared first, so a change requested while the new scene enters stays pending for the next
  // frame.
  scene_change_pending_ = false;
  if (current_scene_) {
    auto old = root_->remove_child(current_scene_);
    current_scene_ = nullptr;
    old.reset();
  }
  // Timers whose owners died with the old scene are dropped lazily by their guards.
  camera_ = nullptr;
  // camera_ is reset before this point so that a camera set while the new scene enters is kept.
  if (pending_scene_) {
    // Set before the scene is added, so entering nodes can read the new path; current_scene() is
    // still null for them until add_child() returns.
    current_scene_path_ = pending_scene_path_;
    current_scene_ = root_->add_child(std::move(pending_scene_));
    picture_sweep_ = true;
  }
}

}  // namespace engine
