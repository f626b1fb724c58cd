#pragma once

namespace mk {

/// One corner of an interface triangle: window pixels, texture coordinates and colour.
struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

} // namespace mk
