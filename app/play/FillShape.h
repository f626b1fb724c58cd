#pragma once
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/Image.h"

namespace mk {

/// The part of a filled image that shows, as triangles in the unit square of its rect
/// ((0, 0) bottom-left, (1, 1) top-right), so texture coordinates follow the same points.
class FillShape {
public:
    /// Appends three points per triangle to `out`; nothing for an amount of 0.
    static void build(Image::FillMethod method, int origin, bool clockwise, float amount,
                      std::vector<Vec2>& out);
};

} // namespace mk
