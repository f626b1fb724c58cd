#include "platform/media/VideoScreen.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace mk {
namespace {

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
    screen->Picture = stretched(world, "Picture", root->transform(), Color{1, 1, 1, 0});
    screen->player_ = MediaSystem::current().make();
    Ref<VideoScreen> self = screen;
    screen->player_->setListener([self](const VideoEvent& e) {
        if (VideoScreen* me = self.get()) me->heard(e);
    });
    screen->player_->setLooping(loop);
    screen->player_->prepare(std::move(file));
    screen->player_->play();
    return screen;
}

void VideoScreen::heard(const VideoEvent& event) {
    Log::debug("Video screen: " + std::string(videoEventName(event.kind)));
    if (event.kind == VideoEventKind::Finished || event.kind == VideoEventKind::Error) close();
}

void VideoScreen::close() {
    if (player_) player_->stop();
    if (GameObject* go = gameObject(); go && !destroyed()) Program::current().world().destroy(go);
}

void VideoScreen::onUpdate() {
    fit();
}

void VideoScreen::fit() {
    RawImage* picture = Picture.get();
    if (!picture || !player_) return;
    const Texture t = player_->texture();
    if (!t || player_->width() <= 0 || player_->height() <= 0) return;
    picture->setTexture(t);
    picture->setColor(Color{1, 1, 1, 1});
    auto* area = static_cast<RectTransform*>(transform());
    auto* rt = static_cast<RectTransform*>(picture->transform());
    const Vec2 room = area->size();
    const float scale = std::min(room.x / static_cast<float>(player_->width()),
                                 room.y / static_cast<float>(player_->height()));
    const Vec2 fitted{static_cast<float>(player_->width()) * scale,
                      static_cast<float>(player_->height()) * scale};
    const Vec2 inset{(room.x - fitted.x) / 2, (room.y - fitted.y) / 2};
    if (rt->offsetMin() != inset) rt->setOffsetMin(inset);
    if (rt->offsetMax() != Vec2{-inset.x, -inset.y}) rt->setOffsetMax({-inset.x, -inset.y});
}

void VideoScreen::onDestroy() {
    player_.reset();
}

} // namespace mk
