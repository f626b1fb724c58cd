#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/media/MediaFile.h"
#include "platform/media/VideoEvent.h"

namespace mk {

class RawImage;
class VideoPlayer;
class World;

/// A video played full screen: its picture fitted inside the window, on black, at the
/// overlay service's video layer (above every page, popup and toast). It survives scene loads
/// and destroys its object when the video finishes or fails. Time and sound are the owner's
/// to hold through the overlay service; the screen alone stills nothing.
class VideoScreen : public Behaviour {
    MK_COMPONENT(VideoScreen, Behaviour)
public:
    /// Builds the screen and starts `file`; the object it returns is gone after the video.
    static VideoScreen* open(World& world, MediaFile file, bool loop = false);

    /// The fitted picture and the black behind it.
    Ref<RawImage> Picture;
    Ref<RawImage> Backdrop;

    VideoPlayer* player() const { return player_.get(); }
    /// Ends the video now (no Finished).
    void close();

    VideoScreen() = default;
    /// A copy shows nothing until given a file.
    VideoScreen(const VideoScreen& other);
    ~VideoScreen() override;

    void onUpdate() override;
    void onDestroy() override;

private:
    void heard(const VideoEvent& event);
    void fit();

    std::unique_ptr<VideoPlayer> player_;
};

} // namespace mk
