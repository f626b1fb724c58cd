#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Tintable.h"

namespace mk {

class Canvas;
class RectTransform;

/// Something drawn by the interface: a coloured rectangle of its RectTransform, under a
/// canvas. A plain Graphic draws nothing and serves as an invisible hit area. Hit by the
/// event system while enabled on an active object with raycastTarget set. Made on an
/// object still on the default layer, it moves the object to the interface layer (5).
class Graphic : public Behaviour, public Tintable {
    MK_COMPONENT(Graphic, Behaviour)
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    ~Graphic() override;

    /// Multiplied into the sprite or text; its alpha fades the graphic (tweens fade through tint).
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Color tint() const override { return color_; }
    void setTint(Color c) override { color_ = c; }
    /// Multiplied into the colour when drawn; a button sets it for its state.
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color c) { stateTint_ = c; }
    /// The colour to draw: colour times state tint.
    Color drawColor() const;

    /// Whether pointers hit this graphic (true by default).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    /// Null when the object was made with a plain transform.
    RectTransform* rectTransform() const;
    /// The root canvas this graphic is drawn on, or null.
    Canvas* canvas() const;
    /// Whether a screen point (pixels) falls on it, ignoring flags and canvases.
    virtual bool hitTest(Vec2 screenPoint) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class EventSystem;
    void unlist();
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    bool raycastTarget_ = true;
    ActiveList<Graphic>::Slot slot_;
};

} // namespace mk
