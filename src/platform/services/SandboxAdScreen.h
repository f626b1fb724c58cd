#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Text;

/// The full-screen card a sandbox ad is shown on: the network's name, a countdown to the
/// reward of a rewarded video, and the close button after a few seconds. It is an overlay of
/// the overlay service's ad-card layer: while it shows the game is still, silent and untouchable.
class SandboxAdScreen : public Behaviour {
    MK_COMPONENT(SandboxAdScreen, Behaviour)
public:
    static Ref<SandboxAdScreen> instance;
    /// The overlay that is shown and hidden (set in the scene).
    Ref<GameObject> Overlay;
    Ref<Text> Title;
    Ref<Text> Countdown;
    Ref<GameObject> CloseButton;

    using Closed = std::function<void(bool earned)>;
    /// Shows an ad of `owner`; false when one is on screen already.
    bool open(const void* owner, const std::string& network, bool rewarded, float closeAfter,
              float videoSeconds, Closed closed);
    bool showing() const { return showing_; }
    bool rewarded() const { return rewarded_; }
    bool rewardReached() const { return showing_ && rewarded_ && elapsed_ >= videoSeconds_; }
    bool canClose() const { return showing_ && elapsed_ >= closeAfter_; }
    /// The close button: ends the ad; a rewarded video closed before its end earns nothing.
    void Close();
    /// The owner is gone: its close is told to no one.
    void forget(const void* owner);

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void refresh();
    void release();

    bool showing_ = false;
    bool rewarded_ = false;
    float elapsed_ = 0;
    float closeAfter_ = 0;
    float videoSeconds_ = 0;
    std::uint64_t overlay_ = 0; // the overlay service's id while showing
    const void* owner_ = nullptr;
    Closed closed_;
};

} // namespace mk
