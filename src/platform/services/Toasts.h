#pragma once
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Image;
class Program;
class Text;

/// Short messages to the player ("Video not ready to display"): a line of text low on the
/// screen that stays a moment and fades, drawn above every page and popup and below the ad
/// card (OverlayService::kToastSortingOrder), on a canvas of its own that outlives scene loads.
/// A new toast replaces the one showing. Each is logged at info level ("Toast: " and the text).
/// Counted in unscaled time, so a toast fades while the game stands still. Main thread only.
class Toasts : public EngineSystem {
public:
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.5f;

    explicit Toasts(Program& program);
    /// The toasts of the running program (made on first use).
    static Toasts& current();

    void show(std::string text);
    /// The text on screen now, empty when none is.
    std::string showing() const;
    /// 1 while held, falling to 0 over the fade.
    float opacity() const;

    void endFrame() override;

private:
    void build();
    void paint();

    Program& program_;
    Ref<GameObject> root_;
    Ref<Image> back_;
    Ref<Text> label_;
    float age_ = 0;
    bool up_ = false;
};

} // namespace mk
