/*
 * Builds the overlay back to front: canvas, black backing with the GameAdController, video
 * picture, then the close ring and button. Taps on the picture and on the close button both go to
 * that controller, by method name. The VideoController is added to the hub instead and reaches the
 * overlay through m_rawImage.
 */
#include "content/screens/HouseVideoOverlay.h"

#include "ads/promo/GameAdController.h"
#include "ads/promo/VideoController.h"
#include "content/look/TextureBank.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeepAlive.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace mk::content {

GameAdController* HouseVideoOverlay::build(World& w, GameObject* hub) {
    GameObject* canvasObject = UiKit::canvas(w, "HouseVideoCanvas");
    canvasObject->getComponent<Canvas>()->setSortingOrder(
        OverlayService::sortingOrder(OverlayService::Layer::Video));
    canvasObject->addComponent<KeepAlive>();
    // black behind the video takes every touch, so nothing of the page beneath is pressed
    Image* back = UiKit::image(w, "HouseVideoAd", canvasObject->transform(), kWhole,
                               UiKit::namedSprite("White"), Color::black(), true);
    auto* controller = back->gameObject()->addComponent<GameAdController>();
    auto* picture = UiKit::widget(w, "HouseVideo", back->transform(), kWhole)->addComponent<RawImage>();
    picture->setColor(Color{1, 1, 1, 0}); // clear until the first picture
    // The picture fills the window, so the close button has to be created after it to lie on top
    // and get its own taps.
    picture->gameObject()->addComponent<Button>()->onClick().addPersistent(controller, "GameAdClick");

    // in the top right corner, where no page of the game has a control under it
    Image* ring = UiKit::image(w, "CloseFill", back->transform(), {{1, 1}, {-70, -70}, {104, 104}},
                               TextureBank::sprite("IconRing"), {1, 0.8f, 0.1f, 1});
    // A radial fill lets the ring close gradually around the button. It is 104 across against the
    // button's 72, which leaves a rim of 16 showing on each side.
    ring->setType(Image::Type::Filled);
    ring->setFillMethod(Image::FillMethod::Radial360);
    ring->setFillAmount(0);
    GameObject* close = UiKit::iconButton(
        w, "HouseVideoClose", back->transform(), {{1, 1}, {-70, -70}, {72, 72}},
        UiKit::shapeSprite("CloseDisc", UiKit::Shape::Disc, Color::white()), controller, "Close");
    Text* cross = UiKit::text(w, "Cross", close->transform(), {{0.5f, 0.5f}, {}, {72, 72}}, "X", 40);
    cross->setColor(Color::black());
    // The controller gets the ring and the button separately, as fill and click are handled on
    // different objects.
    controller->CloseFillImg = ring;
    controller->CloseBtn = close->getComponent<Button>();

    auto* video = hub->addComponent<VideoController>();
    video->m_rawImage = picture;
    return controller;
}

} // namespace mk::content
