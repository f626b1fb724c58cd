#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Button;
class Image;

/// The overlay a house video ad plays in, at the overlay service's video layer: the game is
/// still and silent beneath it. Its close button fills in over five seconds and works only
/// once full; closing opens the promoted game's store link unless the player tapped the ad.
class GameAdController : public Behaviour {
    MK_COMPONENT(GameAdController, Behaviour)
public:
    static constexpr float kCloseAfter = 5;

    static Ref<GameAdController> Instance;
    /// The radial fill around the close button.
    Ref<Image> CloseFillImg;
    Ref<Button> CloseBtn;
    /// The house video entry downloaded and shown (zero-based).
    int CurrentGameAdIndex = 0;

    GameAdController() = default;
    GameAdController(const GameAdController& other);

    void Open();
    /// The close button; nothing until it is usable.
    void Close();
    /// A tap on the video: opens its store link, the overlay stays.
    void GameAdClick();
    void FillCloseButton(float currentVal);

    bool isOpen() const { return overlay_ != 0; }
    bool closeUsable() const;

    void onCreate() override;
    void onDestroy() override;

private:
    bool IsGameAdClicked = false;
    // The entry on screen: a load for the next turn may move CurrentGameAdIndex meanwhile.
    int shownIndex_ = -1;
    std::uint64_t overlay_ = 0; // the overlay service's id while open
};

} // namespace mk
