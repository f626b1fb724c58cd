#include "content/screens/PromoLayout.h"

#include <string>

#include "ads/promo/FBLikeNewHandler.h"
#include "ads/promo/Internaladvertisement.h"
#include "ads/promo/MenuAdPageHandler.h"
#include "ads/promo/MoreGamesButton.h"
#include "ads/promo/MoreGamesHandler.h"
#include "ads/promo/PhpEventHandler.h"
#include "ads/promo/WebViewController.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/services/OverlayHold.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/pages/SettingPage.h"

namespace mk::content {

namespace {

// A picture that takes taps, for a game's tile; its button is wired by whoever owns it.
Image* tile(World& w, const std::string& name, Transform* parent, Place p) {
    Image* img = UiKit::image(w, name, parent, p, UiKit::namedSprite("White"), Color::white(), true);
    img->setPreserveAspect(true);
    img->gameObject()->addComponent<Button>();
    return img;
}

// A plate with a button whose handler the caller adds.
GameObject* plainButton(World& w, const std::string& name, Transform* parent, Place p) {
    GameObject* go = UiKit::plate(w, name, parent, p, UiKit::label(name))->gameObject();
    go->addComponent<Button>();
    return go;
}

} // namespace

MenuAdPageHandler* PromoLayout::menuAdPage(World& w, Transform* canvas) {
    Image* back =
        UiKit::image(w, "MenuAdPage", canvas, kWhole, UiKit::namedSprite("White"), {0, 0, 0, 0.8f}, true);
    GameObject* page = back->gameObject();
    auto* hold = page->addComponent<OverlayHold>();
    hold->overlayName = "MenuAdPage";
    auto* handler = page->addComponent<MenuAdPageHandler>();
    // A 16:9 picture in a frame, low enough that the ad card's close cross (top right) sits over
    // nothing of it: the second tap of a double tap on the cross must not open a store.
    UiKit::text(w, "Caption", back->transform(), {{0.5f, 0.5f}, {0, 245}, {900, 60}},
                "ANOTHER GAME FROM OUR RANGE", 34);
    Image* frame = UiKit::panel(w, "MenuAdImg", back->transform(), {{0.5f, 0.5f}, {0, -67}, {760, 445}});
    auto* picture = UiKit::widget(w, "MenuAdImgNew", frame->transform(), {{0.5f, 0.5f}, {}, {720, 405}})
                        ->addComponent<RawImage>();
    picture->setRaycastTarget(true);
    picture->gameObject()->addComponent<Button>()->onClick().addPersistent(handler, "MenuAdClick");
    handler->MenuAdImg = frame;
    handler->MenuAdImgNew = picture;
    handler->CloseBtn =
        UiKit::button(w, "Close", back->transform(), {{0.5f, 0.5f}, {470, 190}, {160, 60}}, handler, "Close");
    // the back key waits for the close button as a finger does: the page closes through its rules
    hold->backButton = handler->CloseBtn->getComponent<Button>();
    return handler;
}

MoreGamesHandler* PromoLayout::moreGamesPanel(World& w, Transform* canvas, WebViewController* web) {
    Image* back =
        UiKit::image(w, "MoreGamesPanel", canvas, kWhole, UiKit::namedSprite("White"), {0, 0, 0, 0.7f}, true);
    GameObject* page = back->gameObject();
    auto* hold = page->addComponent<OverlayHold>();
    hold->overlayName = "MoreGamesPanel";
    auto* handler = page->addComponent<MoreGamesHandler>();
    Image* panel = UiKit::panel(w, "PopUp", back->transform(), {{0.5f, 0.5f}, {}, {620, 600}});
    Transform* t = panel->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 235}, {560, 70}}, "MORE GAMES", 44);
    for (int k = 0; k < 10; ++k) {
        // a game's picture is a wide screen of it, as a menu ad's is
        Image* img = tile(w, "MG" + std::to_string(k), t, {{0.5f, 0.5f}, {0, 10}, {540, 304}});
        img->gameObject()->getComponent<Button>()->onClick().addPersistent(handler, "MGBtnClick", k);
        img->gameObject()->setActive(false);
        handler->MGList.emplace_back(img->gameObject());
    }
    hold->backButton = UiKit::button(w, "Close", t, {{0.5f, 0.5f}, {-140, -230}, {220, 70}}, handler, "Close")
                           ->getComponent<Button>();
    if (web) UiKit::button(w, "AllGames", t, {{0.5f, 0.5f}, {140, -230}, {220, 70}}, web, "ShowMoreGames");
    return handler;
}

void PromoLayout::menuTiles(World& w, Transform* menuPage) {
    // top left, clear of the title, the range's boards and the ad card's close cross
    const Internaladvertisement::Games games[] = {Internaladvertisement::Games::Game1,
                                                  Internaladvertisement::Games::Game2};
    for (int k = 0; k < 2; ++k) {
        GameObject* holder =
            UiKit::widget(w, "Internaladvertisement" + std::to_string(k + 1), menuPage,
                          {{0, 1}, {110.0f + 200.0f * static_cast<float>(k), -120}, {180, 101}});
        auto* ad = holder->addComponent<Internaladvertisement>();
        ad->Advertisementgames = games[k];
        // the tile is a child: hiding it leaves the holder to look again at the next enabling
        ad->Gameimage = tile(w, "Gameimage", holder->transform(), {{0.5f, 0.5f}, {}, {180, 101}});
        // over both tiles, and gone with the first when there are no games to show
        if (k == 0)
            UiKit::text(w, "MoreGamesTitle", ad->Gameimage->transform(), {{0.5f, 1}, {100, 25}, {400, 40}},
                        "More games", 26);
    }
    plainButton(w, "MoreGames", menuPage, {{0.5f, 0.5f}, {140, -215}, {260, 70}}) // beside Rate us
        ->addComponent<MoreGamesButton>();
}

void PromoLayout::settingsButtons(World& w, SettingPage& settings) {
    Transform* st = settings.transform();
    GameObject* like = plainButton(w, "Like", st, {{1, 0}, {-150, 60}, {220, 70}});
    like->getComponent<Button>()->onClick().addPersistent(like->addComponent<FBLikeNewHandler>(),
                                                          "LikeBtnClick");
    GameObject* events = plainButton(w, "Events", st, {{1, 0}, {-390, 60}, {220, 70}});
    auto* php = events->addComponent<PhpEventHandler>();
    php->EventURL = Settings::getString("event-url");
    events->getComponent<Button>()->onClick().addPersistent(php, "PassEvent", std::string("settings"));
}

} // namespace mk::content
