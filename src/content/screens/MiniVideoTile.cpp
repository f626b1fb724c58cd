/*
 * Puts together a holder with the ad controller on it and, beneath it, a framed tile with a
 * caption, a black screen and a picture. The controller is given the tile, picture and button it
 * works with.
 */
#include "content/screens/MiniVideoTile.h"

#include "ads/promo/MiniVideoAdController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace mk::content {

MiniVideoAdController* MiniVideoTile::build(World& w, Transform* page, AdManager::PageType pageType,
                                            Place place) {
    GameObject* holder = UiKit::widget(w, "MiniVideoAd", page, place);
    auto* controller = holder->addComponent<MiniVideoAdController>();
    controller->currentPageType = pageType;
    Image* frame = UiKit::panel(w, "Tile", holder->transform(), kWhole);
    UiKit::text(w, "Caption", frame->transform(), {{0.5f, 1}, {0, 18}, {place.size.x, 30}}, "MORE GAMES", 22);
    // Stretched over the frame and 16 smaller each way: a 256 by 151 frame leaves 240 by 135,
    // which is 16:9.
    GameObject* screen = UiKit::image(w, "Screen", frame->transform(), {{0, 0}, {}, {-16, -16}, Vec2{1, 1}},
                                      UiKit::namedSprite("White"), Color::black())
                             ->gameObject();
    auto* picture = UiKit::widget(w, "Picture", screen->transform(), kWhole)->addComponent<RawImage>();
    picture->setColor(Color{1, 1, 1, 0}); // clear until the first picture
    controller->Tile = frame->gameObject();
    controller->m_rawImage = picture;
    controller->m_button = frame->gameObject()->addComponent<Button>();
    // Only the tile is hidden; the controller's holder stays active, so it can still run and bring
    // the tile up.
    frame->gameObject()->setActive(false);
    return controller;
}

} // namespace mk::content
