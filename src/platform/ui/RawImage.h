#pragma once
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace mk {

/// A texture drawn in its rect (downloaded ad images, video frames).
class RawImage : public Graphic {
    MK_COMPONENT(RawImage, Graphic)
public:
    /// A null texture draws the colour alone.
    Texture texture() const { return texture_; }
    void setTexture(Texture t) { texture_ = t; }
    /// Part of the texture shown, in texture fractions (whole texture by default).
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r) { uvRect_ = r; }
    /// Sizes the rect to the shown part of the texture in pixels; nothing without a texture.
    void setNativeSize();

private:
    Texture texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace mk
