#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class RawImage;
class VideoPlayer;
class WebRequest;
struct VideoEvent;

/// The house video ads' player, a kept object of the first scene: it downloads the video of
/// the entry the rotation will show ahead of time into the data folder (under the name the
/// common document recorded, so it is reused by later launches) and plays a downloaded one
/// full screen in the overlay of GameAdController.
class VideoController : public Behaviour {
    MK_COMPONENT(VideoController, Behaviour)
public:
    VideoController();
    VideoController(const VideoController& other);
    ~VideoController() override;

    /// The first one created.
    static Ref<VideoController> _instance;
    /// Shows the picture (set in the scene).
    Ref<RawImage> m_rawImage;

    /// The player, made on creation.
    VideoPlayer* m_videoPlayer() const { return player_.get(); }

    /// The rotation's load of the house video turn: fixes the entry and fetches its file
    /// when it is not on disk yet.
    void LoadGameAd();
    /// Plays the data folder's file `clipPath` in the overlay, which opens once it is prepared.
    void Start_VideoClip(const std::string& clipPath);
    /// Prepares and starts the player (the delay is not used).
    Routine Play_Video(float _delay, float StartTime, bool IsLoop);
    Routine DownloadVideo();
    void StopVideo();

    /// The data folder's name of the file of GameAdController's entry when it is on disk; empty
    /// when it is not (or the document gave it no usable name).
    std::string readyFile() const;
    /// A download of the house video is under way.
    bool downloading() const;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void heard(const VideoEvent& event);

    std::unique_ptr<VideoPlayer> player_;
    std::string clip_;
    std::shared_ptr<WebRequest> download_;
};

} // namespace mk
