#pragma once
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace mk {

/// A sprite drawn in its rect, whole or partly filled (bars, timers, star marks).
class Image : public Graphic {
    MK_COMPONENT(Image, Graphic)
public:
    /// Sliced: the sprite's corners keep their size and its edges and middle stretch, so one
    /// image draws a plate of any size.
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// A null sprite draws the colour alone.
    Sprite sprite() const { return sprite_; }
    void setSprite(Sprite s) { sprite_ = s; }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    /// Also brings the fill origin into the new method's range.
    void setFillMethod(FillMethod m);
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    /// Radial180 and Radial360: the edge 0 bottom, 1 left, 2 top, 3 right. Clamped to the range.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    /// Part shown in Filled mode, clamped to [0, 1] (not a number reads 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    /// Radial fills turn clockwise (default) or against it.
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    /// Draw the sprite at its own aspect ratio inside the rect.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    /// Sliced mode: texels of the sprite at each edge that do not stretch, drawn one canvas
    /// unit a texel (never more than half the rect); negative reads 0.
    float sliceBorder() const { return sliceBorder_; }
    void setSliceBorder(float texels) { sliceBorder_ = texels > 0 ? texels : 0; }

    /// The sprite's size in pixels; 0 without a sprite.
    Vec2 nativeSize() const;
    /// Sizes the rect to the sprite's pixels (anchors kept); nothing without a sprite.
    void setNativeSize();

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float sliceBorder_ = 0;
};

} // namespace mk
