#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerHandler.h"

namespace mk {

/// A widget that calls its click listeners when a pointer is pressed and released on it
/// while it is interactable. Its target graphic (by default the graphic on its own
/// object) is tinted for the pressed and disabled states.
class Button : public Behaviour, public PointerHandler {
    MK_COMPONENT(Button, Behaviour)
public:
    struct Colors {
        Color normal = Color::white();
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    /// Off: no clicks, and the target graphic shows the disabled tint.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    /// Called with no value on every click.
    ListenerList& onClick() { return onClick_; }
    const ListenerList& onClick() const { return onClick_; }
    /// The graphic the state tints go to; a copied button points at the copy's graphic.
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g);
    const Colors& colors() const { return colors_; }
    void setColors(const Colors& c);
    /// Shown by the target image while the button is held (a plate pushed in); null keeps the
    /// image's own sprite and only tints it. What the image showed comes back on release.
    Sprite pressedSprite() const { return pressedSprite_; }
    void setPressedSprite(Sprite s) { pressedSprite_ = s; }
    /// How far (reference units) what lies on the plate, its label and icon, goes down with it
    /// while it is held; 0 leaves them where they are.
    float pressedDrop() const { return pressedDrop_; }
    void setPressedDrop(float units) { pressedDrop_ = units; }
    /// A pointer went down on it and has not been released.
    bool isPressed() const { return pressed_; }
    /// Clicks it from code (keyboard shortcuts, bots); nothing unless interactable and enabled.
    void click();

    std::uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

    void onEnable() override;
    void onDisable() override;

private:
    void showState();
    void dropContent(bool down);

    bool interactable_ = true;
    bool pressed_ = false;
    ListenerList onClick_;
    Ref<Graphic> target_;
    Colors colors_;
    Sprite pressedSprite_;
    Sprite releasedSprite_; // what the image showed before it was pressed
    float pressedDrop_ = 0;
    bool dropped_ = false; // the children stand pressedDrop_ lower than they rest
};

} // namespace mk
