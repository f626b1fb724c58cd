/*
 * Shows one video full screen by building an object with a black backdrop, a picture and a player
 * of its own. After open() the player's events come back through heard(), which closes the screen
 * on Finished or Error, while onUpdate() refits the picture each frame from the player's current
 * state. Destroying the object ends everything: onDestroy() drops the player, and the listener
 * holds a Ref rather than a bare pointer, so a late event finds nothing to act on.
 */
#include "platform/media/VideoScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoFit.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace mk {
namespace {

// Anchors at the parent's two corners with zero offsets make the image cover the whole parent at
// whatever size the window has.
RawImage* stretched(World& world, const char* name, Transform* parent, Color colour) {
    GameObject* go = world.create(name, std::make_unique<RectTransform>(), parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    auto* image = go->addComponent<RawImage>();
    image->setColor(colour);
    // Taps are the overlay's to hold back; a movie alone must not swallow a bot's or a player's.
    image->setRaycastTarget(false);
    return image;
}

} // namespace

MK_METHODS(VideoScreen, MK_METHOD(VideoScreen, close))

VideoScreen::VideoScreen(const VideoScreen& other)
    : Behaviour(other), Picture(other.Picture), Backdrop(other.Backdrop) {}

VideoScreen::~VideoScreen() = default;

VideoScreen* VideoScreen::open(World& world, MediaFile file, bool loop) {
    GameObject* root = world.create("VideoScreen", std::make_unique<RectTransform>());
    root->addComponent<KeepAlive>();
    root->addComponent<Canvas>()->setSortingOrder(OverlayService::sortingOrder(OverlayService::Layer::Video));
    auto* screen = root->addComponent<VideoScreen>();
    screen->Backdrop = stretched(world, "Black", root->transform(), Color{0, 0, 0, 1});
    // Alpha 0 leaves the black backdrop showing until the picture is made visible.
    screen->Picture = stretched(world, "Picture", root->transform(), Color{1, 1, 1, 0});
    screen->player_ = MediaSystem::current().make();
    Ref<VideoScreen> self = screen;
    screen->player_->setListener([self](const VideoEvent& e) {
        if (VideoScreen* me = self.get()) me->heard(e);
    });
    // Looping and the listener are set before prepare(), so they hold from the file's first event
    // on. play() need not wait for Prepared, as the player remembers the wish.
    screen->player_->setLooping(loop);
    screen->player_->prepare(std::move(file));
    screen->player_->play();
    return screen;
}

void VideoScreen::heard(const VideoEvent& event) {
    Log::debug("Video screen: " + std::string(videoEventName(event.kind)));
    if (event.kind == VideoEventKind::Finished || event.kind == VideoEventKind::Error) close();
}

// Stopping first silences the file's remaining events, so closing early sends no Finished. The
// destroyed() check lets a second call pass without destroying the object twice.
void VideoScreen::close() {
    if (player_) player_->stop();
    if (GameObject* go = gameObject(); go && !destroyed()) Program::current().world().destroy(go);
}

void VideoScreen::onUpdate() {
    fit();
}

void VideoScreen::fit() {
    RawImage* picture = Picture.get();
    if (picture && player_) VideoFit::apply(*picture, *static_cast<RectTransform*>(transform()), *player_);
}

void VideoScreen::onDestroy() {
    player_.reset();
}

} // namespace mk
