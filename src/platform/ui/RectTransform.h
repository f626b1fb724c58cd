#pragma once
#include <cstdint>
#include <memory>
#include <vector>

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
    RectTransform() { layoutChanged(); }
    ~RectTransform() override { layoutChanged(); }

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
    /// The root canvas when it and every canvas between it and here are enabled (what the
    /// interface draws and hits), else null.
    Canvas* visibleCanvas() const;

    /// Writes the layout into the plain transform here and below (setters do this for
    /// their own subtree).
    void applyLayout();
    /// The event system's pass at the start of a frame, from a root canvas down through
    /// its active subtree; runs only when some layout input changed since the last one.
    static void layoutRoots(const std::vector<Canvas*>& canvases);
    /// Something the layout reads changed (a canvas's settings, a canvas came or went):
    /// the next frame lays out again, and cached rectangles are not trusted until then.
    static void layoutChanged() { pending_ = true; }
    /// How many of those passes have run in this process (the pass skipped counts nothing).
    static std::uint64_t passCount() { return pass_; }

    std::unique_ptr<Transform> makeBlank() const override { return std::make_unique<RectTransform>(); }
    void copyPoseFrom(const Transform& other) override;

protected:
    void onHierarchyChanged(bool activated) override;

private:
    struct Frame {
        Vec2 origin; // pivot on screen, pixels
        Vec2 scale;  // pixels per own unit
    };
    RectTransform* layoutParent() const;
    /// The canvas that drives this rect when it is the root one, else null.
    Canvas* drivingCanvas() const;
    Vec2 anchorReference(const RectTransform& parent) const;
    Vec2 anchorReference(Rect parentRect) const;
    static Rect rectOf(Vec2 size, Vec2 pivot);
    bool inLaidOutTree() const;
    Frame frame() const;
    void applyOwn();
    /// Whether the last pass laid this rect out and nothing it reads changed since.
    bool laidOut() const;
    Frame laidFrame() const;
    void layoutFrom(const RectTransform* parent, Canvas* root, bool canvasesOn);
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
    // What the last pass found, valid while laidOut(): the pass's number, own size, the
    // root canvas, and whether every canvas up to it is enabled.
    std::uint64_t laidPass_ = 0;
    Vec2 laidSize_{};
    Canvas* laidCanvas_ = nullptr;
    const RectTransform* laidParent_ = nullptr;
    float laidScale_ = 1;
    bool laidDrives_ = false;
    bool laidCanvasesOn_ = false;

    static inline bool pending_ = true;
    static inline std::uint64_t pass_ = 0;
    static inline int passWidth_ = 0;
    static inline int passHeight_ = 0;
};

} // namespace mk
