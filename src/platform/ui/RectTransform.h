#pragma once
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace mk {

class Canvas;

/// Transform of an interface object: a rectangle placed in its parent's rectangle by
/// anchors (fractions of the parent, 0..1), a pivot (fraction of itself), an anchored
/// position (pivot relative to the anchors, parent units) and a size delta (size minus
/// the anchors' span, so with anchors together it is the size).
/// The plain transform's local position is kept in step with the layout (pivot relative
/// to the parent's pivot, parent units), so world positions of widgets are screen pixels
/// and tweens that move the transform move the widget. Rotation is drawn but ignored by
/// the layout and the hit test. A root canvas drives its own rect to fill the screen.
class RectTransform : public Transform {
    MK_COMPONENT(RectTransform, Transform)
public:
    RectTransform() = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    /// Parent units; follows moves made through the plain transform (tweens, re-parenting).
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    /// Parent units; with a root canvas, the screen in canvas units.
    Vec2 sizeDelta() const;
    void setSizeDelta(Vec2 s);
    /// Lower-left / upper-right corner relative to the lower-left / upper-right anchor.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    /// Size in own units (the parent's, before own scale).
    Vec2 size() const;
    /// Own rectangle relative to the pivot, own units.
    Rect rect() const;
    /// On screen, pixels from the bottom-left of the window, with every scale above applied.
    Rect screenRect() const;
    /// Same, in units of the root canvas (reference-resolution units); pixels without a canvas.
    Rect canvasRect() const;
    /// The root canvas this rect is laid out in, or null.
    Canvas* rootCanvas() const;

    /// Writes the layout into the plain transform here and below (the event system does
    /// this at the start of every frame; setters do it for their own subtree).
    void applyLayout();

    std::unique_ptr<Transform> makeBlank() const override { return std::make_unique<RectTransform>(); }
    void copyPoseFrom(const Transform& other) override;

private:
    struct Frame {
        Vec2 origin; // pivot on screen, pixels
        Vec2 scale;  // pixels per own unit
    };
    RectTransform* layoutParent() const;
    /// The canvas that drives this rect when it is the root one, else null.
    Canvas* drivingCanvas() const;
    Vec2 anchorReference(const RectTransform& parent) const;
    Frame frame() const;
    void applyOwn();
    /// Takes `a` as the anchored position, whatever the plain transform says now.
    void placeAnchored(Vec2 a);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_{};
    Vec2 sizeDelta_{100, 100};
    // What applyLayout last wrote, to tell outside moves of the plain transform apart.
    Vec2 writtenLocal_{};
    Vec2 writtenReference_{};
    ObjectId writtenParent_{};
};

} // namespace mk
