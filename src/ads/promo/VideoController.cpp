/*
 * Downloads the house video whose turn it is and plays it in the ad overlay. LoadGameAd copies the
 * manager's index to the overlay, and both DownloadVideo and readyFile work from that copy.
 * Start_VideoClip takes a file name in the data folder, and Play_Video opens the overlay once the
 * player has prepared that file. A playback error comes back through the player's listener, which
 * deletes the file so that a later load can fetch it.
 */
#include "ads/promo/VideoController.h"

#include "ads/core/AdManager.h"
#include "ads/core/ConfigValues.h"
#include "ads/promo/GameAdController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoFit.h"
#include "platform/media/VideoPlayer.h"
#include "platform/net/WebClient.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace mk {

Ref<VideoController> VideoController::_instance;

MK_STATIC_RESET {
    VideoController::_instance = nullptr;
}

MK_METHODS(VideoController, MK_METHOD(VideoController, LoadGameAd), MK_METHOD(VideoController, StopVideo))

VideoController::VideoController() = default;
// Copies the picture reference alone; the player, the clip name and any running download belong to
// the original, and onCreate makes the copy's own player.
VideoController::VideoController(const VideoController& other)
    : Behaviour(other), m_rawImage(other.m_rawImage) {}
VideoController::~VideoController() = default;

void VideoController::onCreate() {
    if (!_instance) _instance = this;
    player_ = MediaSystem::current().make();
    // The player's listener holds a Ref, so an event that arrives after this component is gone is
    // dropped.
    const Ref<VideoController> self(this);
    player_->setListener([self](const VideoEvent& e) {
        if (VideoController* me = self.get()) me->heard(e);
    });
}

void VideoController::onDestroy() {
    player_.reset();
    if (_instance.get() == this) _instance = nullptr;
}

// A finished request counts as no download, even while the routine that started it has yet to
// clear `download_`.
bool VideoController::downloading() const {
    return download_ && !download_->isDone();
}

namespace {
// Index 0 reads "GameVideoFileName_1", as the keys count from one. An unset name and a refused one
// both come back empty, which callers take as no file.
std::string fileNameOf(int index) {
    const std::string name = Prefs::getString("GameVideoFileName_" + std::to_string(index + 1));
    // a name the document refused never reaches the data folder
    return ConfigValues::unsafeFileName(name) ? std::string() : name;
}
} // namespace

// Empty means there is nothing to play yet: no overlay, no usable name, or a file that is not in
// the data folder.
std::string VideoController::readyFile() const {
    const GameAdController* overlay = GameAdController::Instance.get();
    if (!overlay) return {};
    std::string name = fileNameOf(overlay->CurrentGameAdIndex);
    return !name.empty() && Program::current().dataDir().exists(name) ? name : std::string();
}

void VideoController::LoadGameAd() {
    Log::info("VideoController Download now");
    const AdManager* ad = AdManager::instance.get();
    GameAdController* overlay = GameAdController::Instance.get();
    if (!ad || !overlay) return;
    // Has to be set before the routine starts, because DownloadVideo takes its index from the
    // overlay.
    overlay->CurrentGameAdIndex = ad->GameAdIndex;
    startRoutine(DownloadVideo());
}

Routine VideoController::DownloadVideo() {
    const GameAdController* overlay = GameAdController::Instance.get();
    const AdManager* ad = AdManager::instance.get();
    if (!overlay || !ad) co_return;
    const int index = overlay->CurrentGameAdIndex;
    const std::string name = fileNameOf(index);
    if (name.empty()) {
        Log::warn("House video " + std::to_string(index + 1) + " has no usable file name; not downloaded");
        co_return;
    }
    DataDirectory& data = Program::current().dataDir();
    // Checked before the link list, so a video already on disk needs neither a link nor a
    // transfer.
    if (data.exists(name)) {
        Log::info("---------------------------------- file already exist");
        co_return;
    }
    if (index < 0 || index >= static_cast<int>(ad->GameAdsVidoLinkList.size())) co_return;
    // the rotation asks at every level; one transfer of the file is enough
    if (downloading()) co_return;
    // Copied, because the failure message uses it after the wait, when the manager's list may have
    // changed.
    const std::string url = ad->GameAdsVidoLinkList[static_cast<std::size_t>(index)];
    download_ = WebClient::current().download(url, WebRequest::Kind::Video, name);
    // This second owner keeps the request alive for the result checks below, after `download_` has
    // been cleared or replaced.
    const std::shared_ptr<WebRequest> request = download_;
    co_await waitForRequest(request);
    // Once this request is done, another load may start a new one before this routine resumes. The
    // comparison leaves that newer request in place.
    if (download_ == request) download_.reset();
    if (!request->succeeded()) {
        Log::warn("****************** Video download error");
        Log::warn(url + ": " + request->error());
    }
}

void VideoController::Start_VideoClip(const std::string& clipPath) {
    // Kept as a member because both Play_Video and the error handler need the name, the latter to
    // know which file to delete.
    clip_ = clipPath;
    startRoutine(Play_Video(0, 0, false));
}

Routine VideoController::Play_Video(float /*_delay*/, float StartTime, bool IsLoop) {
    if (!player_) co_return;
    player_->stop();
    player_->prepare(MediaFile::fromData(Program::current().dataDir(), clip_));
    // the routine dies with this component, so `this` outlives the wait
    co_await waitUntil([this] { return !player_ || player_->state() != VideoPlayer::State::Preparing; });
    if (!player_ || !player_->isPrepared()) co_return; // the error was heard and logged
    // Opened after preparation has succeeded, so a file that cannot be prepared never brings up an
    // overlay with nothing in it.
    if (GameAdController* overlay = GameAdController::Instance.get()) overlay->Open();
    player_->setTime(StartTime);
    player_->setLooping(IsLoop);
    player_->play();
}

void VideoController::heard(const VideoEvent& event) {
    // Other events pass without effect; going further would delete a file that plays properly.
    if (event.kind != VideoEventKind::Error) return;
    Log::warn("House video " + clip_ + " cannot be played: " + event.detail);
    // a file that does not play is fetched again by the next load instead of blocking its turn
    Program::current().dataDir().remove(clip_);
}

// Stops playback and leaves the overlay as it is. The null test covers calls before onCreate or
// after onDestroy.
void VideoController::StopVideo() {
    if (player_) player_->stop();
}

void VideoController::onUpdate() {
    VideoFit::inParent(m_rawImage.get(), player_.get());
}

} // namespace mk
