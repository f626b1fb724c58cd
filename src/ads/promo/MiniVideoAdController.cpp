/*
 * Plays the next downloaded mini video in a page's tile and opens its link on a tap. Enabling runs
 * setUp, which applies the page's start rule, picks the stored turn, shows the tile and starts the
 * Play_Video routine. The position chosen there is what a tap later turns into a link. Positions
 * count within the downloaded list, and the value found at a position is the entry number used for
 * the file name and the link, so the two must not be mixed up. The player is made in onCreate,
 * stopped on disable and released in onDestroy.
 */
#include "ads/promo/MiniVideoAdController.h"

#include <exception>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoFit.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/SystemBrowser.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace mk {

Ref<MiniVideoAdController> MiniVideoAdController::_instance;

MK_STATIC_RESET {
    MiniVideoAdController::_instance = nullptr;
}

MK_METHODS(MiniVideoAdController, MK_METHOD(MiniVideoAdController, Advertisementgamesbuttonclicked))

namespace {
constexpr const char* kTurnKey = "MiniGameAdIndex";
} // namespace

MiniVideoAdController::MiniVideoAdController() = default;
// Takes over the scene references and the page type. The player, clip name, position and listener
// flag start fresh, so a copy makes its own player in onCreate and adds its own click listener.
MiniVideoAdController::MiniVideoAdController(const MiniVideoAdController& other)
    : Behaviour(other), Tile(other.Tile), m_rawImage(other.m_rawImage), m_button(other.m_button),
      currentPageType(other.currentPageType) {}
MiniVideoAdController::~MiniVideoAdController() = default;

void MiniVideoAdController::onCreate() {
    if (!_instance) _instance = this;
    player_ = MediaSystem::current().make();
}

void MiniVideoAdController::onDestroy() {
    // Code that can run around the player's lifetime tests for null, including the wait in
    // Play_Video, which ends once the player is gone.
    player_.reset();
    if (_instance.get() == this) _instance = nullptr;
}

bool MiniVideoAdController::showing() const {
    const GameObject* tile = Tile.get();
    return tile && tile->activeSelf();
}

void MiniVideoAdController::hide() {
    if (GameObject* tile = Tile.get()) tile->setActive(false);
}

// A failure inside setUp ends here with the tile hidden, so an exception does not reach the page
// that is being shown.
void MiniVideoAdController::onEnable() {
    try {
        setUp();
    } catch (const std::exception& e) {
        Log::warn(std::string("--------- Internal Advertisement Got Error =") + e.what());
        hide();
    }
}

void MiniVideoAdController::setUp() {
    const AdManager* ad = AdManager::instance.get();
    const double now = Time::realtimeSinceStartup();
    Log::info("MiniVideoAd SessionCount=" + std::to_string(ad ? ad->SessionCount : 0) +
              " time=" + std::to_string(now) +
              " MiniAdStartFrmSession=" + std::to_string(ad ? ad->MiniAdStartFrmSession : 0) +
              " MiniAdStartFrmTime=" + std::to_string(ad ? ad->MiniAdStartFrmTime : 0));
    // nothing to play without the ad manager's list either
    if (!ad || ad->MiniGameAdsDownloadedIndexList.empty()) return hide();
    using PageType = AdManager::PageType;
    // On these two pages the first session waits for the clock: with a start time of 60, session 1
    // at 45 s stays hidden and at 60 s may show. From session 2 on the time is not looked at.
    if (currentPageType == PageType::LC || currentPageType == PageType::LF) {
        if (ad->SessionCount <= 1 && now < static_cast<double>(ad->MiniAdStartFrmTime)) return hide();
    } else if (currentPageType == PageType::Menu) {
        // The menu counts sessions instead: with a start session of 3, sessions 1 and 2 stay
        // hidden and the third may show.
        if (ad->SessionCount < ad->MiniAdStartFrmSession) return hide();
    }
    const auto& downloaded = ad->MiniGameAdsDownloadedIndexList;
    int p = Prefs::getInt(kTurnKey, 0);
    // a stored turn out of range (fewer downloads this launch, or a hand-edited store) starts over
    if (p < 0 || p >= static_cast<int>(downloaded.size())) p = 0;
    MiniGameAdIndexToShow = p;
    // With a downloaded list of {0, 2}, turn 1 gives entry 2, whose file name is stored under
    // "MiniGameVideoFileName_3" because the keys count from one.
    const int entry = downloaded[static_cast<std::size_t>(p)];
    const std::string name = Prefs::getString("MiniGameVideoFileName_" + std::to_string(entry + 1));
    DataDirectory& data = Program::current().dataDir();
    Log::info("ShowGameAd Path=" + (data.root() / name).string() + " miniVideoAdIndex=" + std::to_string(p));
    if (!name.empty() && data.exists(name)) {
        Log::info("----Show Game Ad Path exists");
        if (GameObject* tile = Tile.get()) tile->setActive(true);
        Start_VideoClip(name);
        // Stored without wrapping: after position 1 of two it holds 2, which the range check at
        // the next enabling turns back into 0. The turn moves on once the file is found, before it
        // is known to play.
        Prefs::setInt(kTurnKey, p + 1);
    } else {
        hide();
    }
    // The flag outlasts disabling, so repeated enabling adds no second listener and one tap opens
    // one page. With no button set it stays false, and a later setUp tries again.
    if (!listening_)
        if (Button* button = m_button.get()) {
            // The listener holds a Ref rather than `this`, so a tap that comes after this
            // component is gone finds null and does nothing.
            const Ref<MiniVideoAdController> self(this);
            button->onClick().addListener([self] {
                if (MiniVideoAdController* me = self.get()) me->Advertisementgamesbuttonclicked();
            });
            listening_ = true;
        }
}

void MiniVideoAdController::Start_VideoClip(const std::string& clipPath) {
    // A name inside the data folder, not a full path. Play_Video reads it from this member when it
    // prepares the file.
    clip_ = clipPath;
    startRoutine(Play_Video(0, 0, true));
}

Routine MiniVideoAdController::Play_Video(float /*_delay*/, float StartTime, bool /*IsLoop*/) {
    if (!player_) co_return;
    // The previous clip is stopped before the next is prepared, since one player serves all
    // showings of this tile.
    player_->stop();
    player_->prepare(MediaFile::fromData(Program::current().dataDir(), clip_));
    // the routine dies with this component, so `this` outlives the wait
    co_await waitUntil([this] { return !player_ || player_->state() != VideoPlayer::State::Preparing; });
    if (!player_ || !player_->isPrepared()) {
        hide(); // logged by the player
        co_return;
    }
    // Start time and looping are set once the file is prepared and before play, so playback begins
    // with both in place.
    player_->setTime(StartTime);
    player_->setLooping(true);
    player_->play();
}

void MiniVideoAdController::onDisable() {
    // a tile off screen decodes nothing
    if (player_) player_->stop();
}

void MiniVideoAdController::onUpdate() {
    VideoFit::inParent(m_rawImage.get(), player_.get());
}

void MiniVideoAdController::Advertisementgamesbuttonclicked() {
    const AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    const auto& downloaded = ad->MiniGameAdsDownloadedIndexList;
    const auto& links = ad->MiniGameAdsLinkToList;
    // The downloaded list is read afresh at the tap, so the position kept from setUp is checked
    // again before it is used.
    if (MiniGameAdIndexToShow < 0 || MiniGameAdIndexToShow >= static_cast<int>(downloaded.size())) return;
    const int entry = downloaded[static_cast<std::size_t>(MiniGameAdIndexToShow)];
    // The links are indexed by entry, not by position: position 1 of {0, 2} opens links[2], and
    // the warning would call it video 3.
    if (entry < 0 || entry >= static_cast<int>(links.size())) {
        Log::warn("Mini video " + std::to_string(entry + 1) + " has no link");
        return;
    }
    const std::string& link = links[static_cast<std::size_t>(entry)];
    Log::info("MiniAd Open Url=" + link);
    SystemBrowser::open(link);
}

} // namespace mk
