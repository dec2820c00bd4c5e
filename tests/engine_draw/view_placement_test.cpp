// Where the view goes on windows of common screen sizes, for the world map's view and a
// level board's, and pointer positions through the same placement.
#include "engine/view_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// The enlarged picture made a band at a time must fill every window row of the area exactly
// once, and each row's linear step must read only texels of its own band, at the texture
// row the whole enlarged picture would give it.
TEST(ViewPlacement, BandsFillEveryRowOnceAndReadOnlyTheirOwnRows) {
  for (const Case& c : CASES) {
    for (int rows : {1, 7, 49, 1000}) {
      SCOPED_TRACE(testing::Message() << "view " << c.view.x << "x" << c.view.y << " in "
                                      << c.window.x << "x" << c.window.y << ", bands of " << rows);
      const engine::ViewPlacement p = place_view(c.window, c.view);
      const std::vector<engine::ViewBand> bands = engine::view_bands(p, rows);
      if (p.prescale == 1) {
        EXPECT_TRUE(bands.empty());
        continue;
      }
      ASSERT_FALSE(bands.empty());
      EXPECT_EQ(bands.front().window_top, p.area.y);
      EXPECT_EQ(bands.back().window_bottom, p.area.y + p.area.h);
      const double per_row = double(p.view.y) * p.prescale / p.area.h;
      for (std::size_t i = 0; i < bands.size(); ++i) {
        const engine::ViewBand& b = bands[i];
        if (i > 0) {
          EXPECT_EQ(b.window_top, bands[i - 1].window_bottom);
        }
        EXPECT_LE(b.source_rows, rows + 2);
        EXPECT_GE(b.source_first, 0);
        EXPECT_LE(b.source_first + b.source_rows, p.view.y);
        const double offset = double(b.source_first) * p.prescale;
        EXPECT_NEAR(b.picture_top, (b.window_top - p.area.y) * per_row - offset, 1e-9);
        EXPECT_NEAR(b.picture_bottom, (b.window_bottom - p.area.y) * per_row - offset, 1e-9);
        for (int y = b.window_top; y < b.window_bottom; ++y) {
          const double at = (y + 0.5 - p.area.y) * per_row;  // in the whole enlarged picture
          const int above = static_cast<int>(std::floor(at - 0.5)), below = above + 1;
          // Past the picture's own edges both ways read its edge row.
          if (above >= 0) {
            EXPECT_GE(above, b.source_first * p.prescale) << "row " << y;
          }
          if (below < p.view.y * p.prescale) {
            EXPECT_LT(below, (b.source_first + b.source_rows) * p.prescale) << "row " << y;
          }
        }
      }
    }
  }
}

TEST(ViewPlacement, OnlyAWholeEnlargementGoesStraightToTheWindow) {
  EXPECT_TRUE(place_view({2560, 1440}, MAP).whole_enlargement());
  EXPECT_TRUE(place_view({1408, 832}, BOARD).whole_enlargement());
  EXPECT_FALSE(place_view({1920, 1080}, MAP).whole_enlargement());
  EXPECT_FALSE(place_view({1366, 768}, MAP).whole_enlargement());
  EXPECT_FALSE(place_view({1280, 720}, MAP).whole_enlargement()) << "1:1 is no enlargement";
  EXPECT_FALSE(place_view({800, 600}, MAP).whole_enlargement());
}

TEST(ViewPlacement, AWindowShrinksToTheRoomKeepingItsShape) {
  EXPECT_EQ(engine::shrink_to_fit({1408, 832}, {1920, 1050}), (Vec2i{1408, 832}));
  EXPECT_EQ(engine::shrink_to_fit({2560, 1440}, {1920, 1050}), (Vec2i{1867, 1050}));
  EXPECT_EQ(engine::shrink_to_fit({1408, 832}, {1366, 740}), (Vec2i{1252, 740}));
  EXPECT_EQ(engine::shrink_to_fit({1408, 832}, {1000, 900}), (Vec2i{1000, 591}));
}

}  // namespace
