// Parallax layers move by motion_scale against the camera and keep a mirrored strip in view.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/parallax_layer.h"
#include "engine/scene_tree.h"
#include "engine/sprite.h"

namespace {

using engine::Vec2;

// A scene with one camera and one cloud in a parallax layer, built without a platform. The three
// pointers refer to nodes that the tree owns after the constructor, so they are valid only as long
// as the tree keeps that scene.
struct World {
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  engine::Camera2D* camera = nullptr;
  engine::ParallaxLayer* layer = nullptr;
  engine::ColorRect* cloud = nullptr;

  World() {
    auto scene = std::make_unique<engine::Node2D>("Scene");
    camera = scene->add<engine::Camera2D>("Camera");
    camera->anchor_centre = false;
    layer = scene->add<engine::ParallaxLayer>("Clouds");
    cloud = layer->add<engine::ColorRect>("Cloud");
    cloud->position = {100, 20};
    tree.change_scene_to_node(std::move(scene));
    // A step of no time lets the tree take up the new scene before the camera is made current,
    // without moving anything.
    tree.step(0);
    camera->make_current();
  }
  // No frame is drawn here, so the layer is moved by hand. This has to come before the transform
  // is read, or the position would belong to the previous camera.
  float cloud_screen_x() {
    layer->follow_camera();
    return tree.screen_transform(*cloud).origin.x;
  }
};

TEST(ParallaxLayer, MovesByMotionScaleAgainstTheCamera) {
  // The cloud starts at 100, so the expected x is 100 - camera_x * motion_scale: 100 - 300 * 0.5 =
  // -50, and 100 + 400 * 0.25 = 200.
  const struct {
    float motion_scale;
    float camera_x;
    float screen_x;
  } cases[] = {{1.0f, 300, -200}, {0.5f, 300, -50}, {0.0f, 1280, 100}, {0.25f, -400, 200}};
  for (const auto& c : cases) {
    World world;
    world.layer->motion_scale = {c.motion_scale, 1};
    world.camera->position = {c.camera_x, 0};
    EXPECT_FLOAT_EQ(world.cloud_screen_x(), c.screen_x) << c.motion_scale << " at " << c.camera_x;
  }
}

TEST(ParallaxLayer, MirroredStripStartsWithinOnePeriodLeftOfTheView) {
  World world;
  world.layer->motion_scale = {0.5f, 1};
  world.layer->mirroring = 704;
  // At camera 5000 the plain position is 100 - 2500 = -2400; three periods of 704 bring it to
  // -288, inside the allowed range. The negative camera needs shifts the other way: 1600 - 3 * 704
  // = -512.
  for (float camera_x : {0.0f, 500.0f, 1280.0f, 5000.0f, -3000.0f}) {
    world.camera->position = {camera_x, 0};
    const float x = world.cloud_screen_x();
    // Same place modulo the period as without mirroring, and never right of the view's edge.
    const float plain = 100 - camera_x * 0.5f;
    EXPECT_NEAR(std::fmod(x - plain, 704.0f), 0.0f, 0.01f) << camera_x;
    // The cloud sits 100 into its layer, so these two limits keep the start of the layer between
    // -704 and 0.
    EXPECT_LT(x, 100.0f + 0.01f) << camera_x;
    EXPECT_GE(x, 100.0f - 704.0f - 0.01f) << camera_x;
  }
}

}  // namespace
