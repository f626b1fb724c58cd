#pragma once
#include <memory>
#include <string>

#include "ads/core/AdManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Button;
class GameObject;
class RawImage;
class VideoPlayer;

/// A mini video tile of a page (the menu, the level complete and fail pages): each time its
/// page shows it, it plays the next downloaded mini video in a loop, and a tap opens that
/// game's store link. The turn ("MiniGameAdIndex") is kept across launches.
///
/// It sits on an object of the page that stays active and shows or hides `Tile` under it, so a
/// tile hidden once is shown again the next time its page opens and its rules allow.
class MiniVideoAdController : public Behaviour {
    MK_COMPONENT(MiniVideoAdController, Behaviour)
public:
    MiniVideoAdController();
    MiniVideoAdController(const MiniVideoAdController& other);
    ~MiniVideoAdController() override;

    /// The first tile created.
    static Ref<MiniVideoAdController> _instance;
    /// What shows or hides: the tile with the picture and the button (set in the scene).
    Ref<GameObject> Tile;
    /// The picture, filling a rect of the tile (set in the scene).
    Ref<RawImage> m_rawImage;
    /// The tap on the tile (set in the scene).
    Ref<Button> m_button;
    /// The page the tile sits on: Menu, LC and LF have start rules.
    AdManager::PageType currentPageType = AdManager::PageType::Menu;

    VideoPlayer* m_videoPlayer() const { return player_.get(); }
    /// The position in the downloaded list of the video shown.
    int shownPosition() const { return MiniGameAdIndexToShow; }
    bool showing() const;

    void Start_VideoClip(const std::string& clipPath);
    /// Always loops.
    Routine Play_Video(float _delay, float StartTime, bool IsLoop);
    void Advertisementgamesbuttonclicked();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void setUp();
    void hide();

    int MiniGameAdIndexToShow = 0;
    std::unique_ptr<VideoPlayer> player_;
    std::string clip_;
    bool listening_ = false;
};

} // namespace mk
