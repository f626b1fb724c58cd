#include "content/screens/AdScreenOverlay.h"

#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeepAlive.h"
#include "platform/services/OverlayService.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {
// From the screen centre; the card spans 760 x 420 around (0, 20).
constexpr Vec2 kCloseAt{335, 185};
} // namespace

SandboxAdScreen* AdScreenOverlay::build(World& w, GameObject* hub) {
    const Sprite white = UiKit::namedSprite("White");
    GameObject* canvasObject = UiKit::canvas(w, "AdScreenCanvas");
    canvasObject->getComponent<Canvas>()->setSortingOrder(
        OverlayService::sortingOrder(OverlayService::Layer::AdCard));
    canvasObject->addComponent<KeepAlive>();
    // the backdrop takes every touch, so nothing under the card can be pressed
    Image* back = UiKit::image(w, "AdScreen", canvasObject->transform(), kWhole, white,
                               {0.02f, 0.02f, 0.05f, 0.96f}, true);
    Transform* t = back->transform();
    UiKit::panel(w, "Card", t, {{0.5f, 0.5f}, {0, 20}, {760, 420}})->setRaycastTarget(false);
    Text* title = UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 90}, {720, 200}}, "TEST AD", 44);
    Text* countdown = UiKit::text(w, "Countdown", t, {{0.5f, 0.5f}, {0, -90}, {600, 60}}, "", 34);
    auto* screen = hub->addComponent<SandboxAdScreen>();
    GameObject* close =
        // on the card's corner, over no control of any page: the screen's corners hold the
        // level's buttons, and a tap the card lets through must land on nothing that acts
        UiKit::button(w, "AdClose", t, {{0.5f, 0.5f}, kCloseAt, {90, 90}}, screen, "Close");
    // the button's own label reads "AdClose"; a player sees the usual cross
    if (Text* label = UiKit::labelOf(close)) {
        label->setText("X");
        label->setFontSize(48);
        label->setColor(Color::black());
    }
    close->setActive(false);
    back->gameObject()->setActive(false);
    screen->Overlay = back->gameObject();
    screen->Title = title;
    screen->Countdown = countdown;
    screen->CloseButton = close;
    return screen;
}

} // namespace mk::content
