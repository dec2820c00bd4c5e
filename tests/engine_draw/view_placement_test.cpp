// Where the view goes on windows of common screen sizes, for the world map's view and a
// level board's, and pointer positions through the same placement.
#include "engine/view_placement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::place_view;
using engine::Rect2i;
using engine::Vec2i;

constexpr Vec2i MAP{1280, 720};
constexpr Vec2i BOARD{704, 416};

struct Case {
  Vec2i window;
  Vec2i view;
  int prescale;
  Rect2i area;
};

// Worked out by hand: scale = min(window / view) per axis, the other axis rounded and
// centred, the prescale the scale rounded up.
const Case CASES[] = {
    {{1280, 720}, MAP, 1, {0, 0, 1280, 720}},      {{1366, 768}, MAP, 2, {0, 0, 1365, 768}},
    {{1920, 1080}, MAP, 2, {0, 0, 1920, 1080}},    {{2560, 1440}, MAP, 2, {0, 0, 2560, 1440}},
    {{3840, 2160}, MAP, 3, {0, 0, 3840, 2160}},    {{800, 600}, MAP, 1, {0, 75, 800, 450}},
    {{640, 400}, MAP, 1, {0, 20, 640, 360}},       {{1280, 720}, BOARD, 2, {31, 0, 1218, 720}},
    {{1366, 768}, BOARD, 2, {33, 0, 1300, 768}},   {{1920, 1080}, BOARD, 3, {46, 0, 1828, 1080}},
    {{2560, 1440}, BOARD, 4, {61, 0, 2437, 1440}}, {{3840, 2160}, BOARD, 6, {92, 0, 3655, 2160}},
    {{800, 600}, BOARD, 2, {0, 63, 800, 473}},     {{640, 400}, BOARD, 1, {0, 11, 640, 378}},
};

TEST(ViewPlacement, FillsEveryWindowWithBarsOnlyAcrossTheDifferenceInShape) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "view " << c.view.x << "x" << c.view.y << " in "
                                    << c.window.x << "x" << c.window.y);
    const engine::ViewPlacement p = place_view(c.window, c.view);
    EXPECT_EQ(p.area, c.area);
    EXPECT_EQ(p.prescale, c.prescale);
    const double scale = std::min(double(c.window.x) / c.view.x, double(c.window.y) / c.view.y);
    EXPECT_DOUBLE_EQ(p.scale, scale);
    // The whole-number step is never smaller than the last one needs, and never a step more.
    if (scale >= 1) {
      EXPECT_GE(p.prescale, scale);
      EXPECT_LT(p.prescale - 1, scale);
    }
  }
}

TEST(ViewPlacement, ThePrescaledPictureStaysWithinTheLargestTexture) {
  const engine::ViewPlacement p = place_view({3840, 2160}, BOARD, {4096, 4096});
  EXPECT_EQ(p.prescale, 5);  // 6 x 704 is past 4096
  EXPECT_EQ(p.area, (Rect2i{92, 0, 3655, 2160}));
  EXPECT_EQ(place_view({1920, 1080}, MAP, {1024, 1024}).prescale, 1);
}

TEST(ViewPlacement, AnEmptyWindowOrViewPlacesNothing) {
  for (auto [window, view] :
       {std::pair{Vec2i{0, 0}, MAP}, std::pair{Vec2i{1920, 1080}, Vec2i{0, 0}}}) {
    const engine::ViewPlacement p = place_view(window, view);
    EXPECT_EQ(p.area, (Rect2i{}));
    EXPECT_EQ(p.prescale, 1);
    EXPECT_EQ(p.to_view({5, 5}), (engine::Vec2{5, 5}));
  }
}

TEST(ViewPlacement, PointsMapBetweenWindowAndViewThroughTheArea) {
  const engine::ViewPlacement p = place_view({1920, 1080}, BOARD);  // area x 46, 1828 wide
  EXPECT_EQ(p.to_view({46, 0}), (engine::Vec2{0, 0}));
  EXPECT_EQ(p.to_view({46 + 1828, 1080}), (engine::Vec2{704, 416}));
  EXPECT_LT(p.to_view({10, 500}).x, 0) << "the left bar is left of the view";
  for (engine::Vec2 v :
       {engine::Vec2{0, 0}, engine::Vec2{351.5f, 200.25f}, engine::Vec2{704, 416}}) {
    const engine::Vec2 back = p.to_view(p.to_window(v));
    EXPECT_NEAR(back.x, v.x, 1e-3);
    EXPECT_NEAR(back.y, v.y, 1e-3);
  }
}

TEST(ViewPlacement, AWindowShrinksToTheRoomKeepingItsShape) {
  EXPECT_EQ(engine::shrink_to_fit({1408, 832}, {1920, 1050}), (Vec2i{1408, 832}));
  EXPECT_EQ(engine::shrink_to_fit({2560, 1440}, {1920, 1050}), (Vec2i{1867, 1050}));
  EXPECT_EQ(engine::shrink_to_fit({1408, 832}, {1366, 740}), (Vec2i{1252, 740}));
  EXPECT_EQ(engine::shrink_to_fit({1408, 832}, {1000, 900}), (Vec2i{1000, 591}));
}

}  // namespace
