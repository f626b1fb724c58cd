#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vec2.h"
#include "platform/render/ActiveList.h"

namespace mk {

class RectTransform;

/// A screen-space overlay holding interface widgets; put it on an object made with a
/// RectTransform, at the root of the scene. A root canvas (no canvas above it) fills the
/// window and scales its reference resolution to it; a canvas inside another is only a
/// group and takes the root's scale and order. Disabled, nothing under it is drawn or hit.
class Canvas : public Behaviour {
    MK_COMPONENT(Canvas, Behaviour)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How a window of another shape than the reference is met: by the width/height blend of
    /// matchWidthOrHeight, or (Expand) by the smaller ratio, so the whole reference rectangle
    /// fits and the window's extra room is added to the canvas on one axis.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    /// Scale with the window (default) or keep a constant factor.
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m);
    /// Canvas units the layout is authored in (1280x720 landscape by default).
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r);
    /// 0 matches the window's width, 1 its height, between them a log-average (default 0.5).
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);
    ScreenMatchMode screenMatchMode() const { return screenMatch_; }
    void setScreenMatchMode(ScreenMatchMode m);
    /// The factor of constant pixel size mode.
    float constantScale() const { return constantScale_; }
    void setConstantScale(float s);
    /// Higher orders are drawn over lower ones (and hit first); ties go to the canvas made later.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    /// Pixels per canvas unit for the window's current size.
    float scaleFactor() const;
    /// No canvas above this one.
    bool isRootCanvas() const;
    /// Null when the object was made with a plain transform (logged on creation).
    RectTransform* rectTransform() const;
    /// Order of creation, the tie-break between equal sorting orders.
    std::uint64_t serial() const { return serial_; }

    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class EventSystem;
    void unlist();
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1280, 720};
    float match_ = 0.5f;
    ScreenMatchMode screenMatch_ = ScreenMatchMode::MatchWidthOrHeight;
    float constantScale_ = 1;
    int sortingOrder_ = 0;
    std::uint64_t serial_ = 0;
    ActiveList<Canvas>::Slot slot_;
};

} // namespace mk
