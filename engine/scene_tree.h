#pragma once
// The scene tree: the root, the current scene, the frame step, timers, groups and
// scene changes. One clock per tree; the headless backend steps it with virtual time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/task.h"

namespace engine {

class Input;
class Mixer;
class Camera2D;
class Area2D;
class Control;
class Node2D;
class CanvasLayer;
struct Transform2D;

// Builds a scene's node tree from its path ("SCENES/level_1_1"). Returns null when the
// scene cannot be built; the builder prints why.
using SceneFactory = std::function<std::unique_ptr<Node>(const std::string& path)>;

class SceneTree {
 public:
  static constexpr double PHYSICS_FPS = 60.0;

  SceneTree(Input& input, Mixer& mixer);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node& root() { return *root_; }
  Node* current_scene() const { return current_scene_; }
  Input& input() { return input_; }
  Mixer& mixer() { return mixer_; }

  // Logical view size of the current scene (pixels before whole-number scaling).
  Vec2i view_size() const { return view_size_; }
  void set_view_size(Vec2i size);
  Signal<Vec2i> view_size_changed;

  // --- services that outlive scenes: added under the root, before the scene ---
  Node* add_service(std::unique_ptr<Node> service);

  // --- scene changes: the old scene is freed at the end of the frame ---
  void set_scene_factory(SceneFactory factory) { factory_ = std::move(factory); }
  // Returns false (and changes nothing) when the scene cannot be built.
  bool change_scene_to_file(const std::string& path);
  void change_scene_to_node(std::unique_ptr<Node> scene);
  const std::string& current_scene_path() const { return current_scene_path_; }

  // Asks the renderer to drop, before it draws the next frame, the cached pictures that
  // frame will not show. A new scene asks by itself; a scene that swaps one whole view of
  // itself for another asks when it does.
  void drop_unshown_pictures() { picture_sweep_ = true; }
  bool take_picture_sweep() { return std::exchange(picture_sweep_, false); }

  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // --- time ---
  // One frame: physics steps at PHYSICS_FPS for the time that has built up, then
  // process(delta), timers, deferred frees and a pending scene change.
  void step(double delta);
  double time() const { return time_; }
  std::uint64_t process_frame() const { return process_frames_; }
  std::uint64_t physics_frame() const { return physics_frames_; }
  bool in_physics() const { return in_physics_; }

  // One-shot timer. Timers of equal length started in the same frame run out in the
  // same frame, in the order they were started. `guard`: the callback is dropped if
  // the guarded object is gone.
  void add_timer(double seconds, std::function<void()> callback, std::weak_ptr<void> guard = {});
  void add_next_frame(std::function<void()> callback, std::weak_ptr<void> guard = {});
  std::size_t pending_timer_count() const { return timers_.size() + next_frame_.size(); }
  // Nothing is waiting: no timer, no next-frame wake-up and no node busy.
  bool is_idle() const;

  // --- groups ---
  std::vector<Node*> nodes_in_group(const std::string& group) const;
  void call_group(const std::string& group, const std::function<void(Node&)>& fn);

  // --- drawing support ---
  Camera2D* current_camera() const { return camera_; }
  void set_current_camera(Camera2D* camera);
  void camera_leaving(Camera2D* camera);
  // Screen (logical view) transform of a canvas item, taking its layer and camera.
  Transform2D screen_transform(const Node2D& item) const;
  const CanvasLayer* layer_of(const Node& node) const;
  // Collects the visible canvas items in draw order: by layer, then z, then tree order (the
  // children of a y-sorted item in order of their y).
  void collect_draw_list(std::vector<Node2D*>& out) const;

  // --- called by nodes ---
  void node_entered(Node& node);
  void node_exiting(Node& node);
  void visibility_changed();
  void queue_delete(Node& node);

 private:
  struct Timer {
    double time_left;
    std::function<void()> callback;
    std::weak_ptr<void> guard;
    bool guarded;
  };

  void physics_step();
  void process_step(double delta);
  void run_timers(double delta);
  void flush_deletes();
  void flush_scene_change();

  Input& input_;
  Mixer& mixer_;
  std::unique_ptr<Node> root_;
  Node* current_scene_ = nullptr;
  std::string current_scene_path_;
  bool picture_sweep_ = false;
  std::unique_ptr<Node> pending_scene_;
  std::string pending_scene_path_;
  bool scene_change_pending_ = false;
  SceneFactory factory_;
  bool quit_requested_ = false;

  Vec2i view_size_{704, 416};
  double time_ = 0.0;
  double physics_accumulator_ = 0.0;
  std::uint64_t process_frames_ = 0;
  std::uint64_t physics_frames_ = 0;
  bool in_physics_ = false;

  std::vector<Timer> timers_;
  std::vector<Timer> next_frame_;
  std::vector<Node*> delete_queue_;
  Camera2D* camera_ = nullptr;

 public:
  // Owned subsystems that live with the tree; defined in their own units.
  class AreaServer* areas() const { return areas_.get(); }
  class PointerTracker* pointer() const { return pointer_.get(); }

 private:
  std::unique_ptr<AreaServer> areas_;
  std::unique_ptr<PointerTracker> pointer_;
};

}  // namespace engine
