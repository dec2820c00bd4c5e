#pragma once
// Where the view goes on a window: scaled by the largest factor that fits, centred, with
// black bars only on the axis whose shape differs from the view's. Pixel art stays crisp
// in two steps: the view is enlarged by a whole number with nearest neighbour to at least
// the final size, and that picture is shrunk smoothly (linear) to the final size.
#include <vector>

#include "engine/math.h"

namespace engine {

struct ViewPlacement {
  Vec2i view;
  int prescale = 1;    // the whole-number step; 1 when the view is only shrunk (or shown 1:1)
  double scale = 0.0;  // view pixels to window pixels
  Rect2i area;         // the view's place on the window; the rest is letterbox

  // Window (drawable) pixels to view pixels and back, through `area`.
  Vec2 to_view(Vec2 window_point) const;
  Vec2 to_window(Vec2 view_point) const;

  // Enlarged by exactly `prescale`: nearest neighbour straight onto the window is then the
  // same picture, with no smooth step.
  bool whole_enlargement() const;
};

// One horizontal band of the two-step enlargement. Enlarging the view a band at a time and
// smoothing each band onto its window rows gives the picture of enlarging it whole, with a
// picture a band high: the band's source rows carry one view row above and below it for
// the linear step to read across its edges.
struct ViewBand {
  int source_first = 0;  // view rows enlarged for the band
  int source_rows = 0;
  int window_top = 0;  // the window rows it fills, [window_top, window_bottom)
  int window_bottom = 0;
  // The band's place in its enlarged picture (view rows * prescale from its top), as
  // texture rows at window_top and window_bottom.
  double picture_top = 0;
  double picture_bottom = 0;
};

// Bands of at most `rows` view rows each (at least 1), top to bottom over the placement's
// area; empty when the view is not enlarged.
std::vector<ViewBand> view_bands(const ViewPlacement& placement, int rows);

// `max_texture`: the largest texture the renderer can make (0: no limit); the prescaled
// picture is kept within it, even if the last step then enlarges a little.
ViewPlacement place_view(Vec2i drawable, Vec2i view, Vec2i max_texture = {0, 0});

// `size` when it fits in `room`, else the largest size of its shape that does.
Vec2i shrink_to_fit(Vec2i size, Vec2i room);

}  // namespace engine
