/*
 * Assembles the upgrade page while it is hidden and hands its parts to the UpgradePage component:
 * gun displays and ratings as lists by index, then the rating texts, position markers, labels and
 * coin pieces. Buttons call methods on the page by name, except Back, which calls the manager.
 * Later children are drawn over earlier ones, so the free-gun popup is built last to cover the
 * rest.
 */
#include "content/screens/UpgradeLayout.h"

#include <string>

#include "content/guns/GunCatalog.h"
#include "content/guns/GunPicture.h"
#include "content/look/TextureBank.h"
#include "content/screens/PageEntrance.h"
#include "content/screens/RatingBar.h"
#include "content/screens/UiKit.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Figure.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/FadeEffectHandler.h"
#include "ui/pages/MoveEffectHandler.h"
#include "ui/pages/UpgradePage.h"

namespace mk::content {

namespace {

// Shared by the gun pictures, the two side markers and Prev and Next, so the whole row moves
// together.
constexpr float kGunY = 90;

// A caption over a value over a bar filled to it, one of the four ratings under the gun.
Text* rating(World& w, Transform* t, const char* caption, float x, Sprite white) {
    UiKit::text(w, std::string(caption) + "Caption", t, {{0.5f, 0.5f}, {x, -84}, {260, 32}}, caption, 24);
    Text* value = UiKit::text(w, caption, t, {{0.5f, 0.5f}, {x, -118}, {260, 40}}, "", 34);
    UiKit::image(w, std::string(caption) + "Track", t, {{0.5f, 0.5f}, {x, -152}, {220, 14}}, white,
                 {0.2f, 0.24f, 0.3f, 1});
    Image* fill = UiKit::image(w, std::string(caption) + "Bar", t, {{0.5f, 0.5f}, {x, -152}, {220, 14}},
                               white, UiKit::kGold);
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Horizontal);
    auto* bar = fill->gameObject()->addComponent<RatingBar>();
    bar->value = value;
    bar->fill = fill;
    return value;
}

// Each pass adds one entry to GunLocks, AllUpgrades and the four value lists, so index i means the
// same gun in all six. A gun left out of one list would shift the entries of those after it.
// Display names count from 1: index 0 is "Gun1".
void gunDisplays(World& w, Transform* t, UpgradePage& page) {
    for (int i = 0; i < GunCatalog::kCount; ++i) {
        const GunCatalog::Gun& gun = GunCatalog::gun(i);
        Image* picture = UiKit::image(w, "Gun" + std::to_string(i + 1), t,
                                      {{0.5f, 0.5f}, {0, kGunY}, {1000, 240}}, GunPicture::of(i));
        Text* name =
            UiKit::text(w, "Name", picture->transform(), {{0.5f, 0.5f}, {0, 150}, {700, 50}}, gun.name, 40);
        // the name comes up as the gun slides in
        auto* fade = name->gameObject()->addComponent<FadeEffectHandler>();
        fade->fadeTime = 0.4f;
        fade->fadeDelay = 0.2f;
        // Anything that isn't a Sniper reads as an assault rifle, so a further Kind needs its own
        // case here.
        const char* kind = gun.kind == GunCatalog::Kind::Sniper ? "SNIPER RIFLE" : "ASSAULT RIFLE";
        UiKit::text(w, "Kind", picture->transform(), {{0.5f, 0.5f}, {0, 112}, {700, 30}}, kind, 22);
        // on the gun's middle, where the eye goes: this one is not yours yet
        page.GunLocks.emplace_back(UiKit::image(w, "Padlock", picture->transform(),
                                                {{0.5f, 0.5f}, {0, -10}, {96, 96}},
                                                TextureBank::sprite("IconPadlock"), {0.95f, 0.95f, 1, 1})
                                       ->gameObject());
        // Name, kind and padlock are children of the picture, so this one switch hides them with
        // it; no gun is on show until one is activated.
        picture->gameObject()->setActive(false);
        page.AllUpgrades.emplace_back(picture->gameObject());
        page.AccuracyVal.push_back(gun.accuracy);
        page.ReloadVal.push_back(gun.reload);
        page.RangeVal.push_back(gun.range);
        page.powerVals.push_back(gun.power);
    }
}

void freeGunPopup(World& w, Transform* t, UpgradePage& page, Sprite white) {
    // Takes touches over the whole page, so the buttons behind can't be pressed while the gift is
    // open.
    Image* panel = UiKit::image(w, "Unlockpopup", t, kWhole, white, {0, 0, 0, 0.75f}, true);
    Transform* p = panel->transform();
    UiKit::panel(w, "Box", p, {{0.5f, 0.5f}, {}, {620, 360}});
    UiKit::text(w, "Title", p, {{0.5f, 0.5f}, {0, 110}, {600, 60}}, "LEVEL 12 CLEARED!", 44);
    // Index 3 is the display named "Gun4". The words are fixed, so they have to agree with the gun
    // that Unlockfreeweaponnow gives.
    UiKit::text(w, "Offer", p, {{0.5f, 0.5f}, {0, 30}, {600, 50}}, "A FREE GUN: " + GunCatalog::gun(3).name,
                32);
    UiKit::button(w, "Claim", p, {{0.5f, 0.5f}, {0, -90}, {260, 80}}, &page, "Unlockfreeweaponnow");
    UiKit::backKey(panel->gameObject()); // the gift is taken with its button
    panel->gameObject()->setActive(false);
    page.Unlockpopup = panel->gameObject();
}

} // namespace

UpgradePage* UpgradeLayout::build(World& w, Transform* root, Component* manager) {
    const Sprite white = UiKit::namedSprite("White");
    const Sprite coin = TextureBank::sprite("CoinIcon", UiKit::kGold);
    // Comes back inactive, with its backdrop Image on the same object as the page component, which
    // is why the colour can be set through getComponent.
    auto* page = UiKit::closedPage<UpgradePage>(w, "UpgradePage", root, white);
    // its own backdrop: the ratings read over a calm ground, not the menu's target boards
    page->getComponent<Image>()->setColor({0.07f, 0.1f, 0.16f, 0.97f});
    // the backdrop fades in as the title drops and the gun slides: those are the page's own motion
    page->gameObject()->addComponent<PageEntrance>()->rise = 0;
    Transform* t = page->transform();
    Text* title = UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 300}, {700, 70}}, "UPGRADE", 48);
    auto* drop = title->gameObject()->addComponent<MoveEffectHandler>();
    drop->_moveMode = eMOVE_MODE::Up;
    drop->moveTime = 0.6f;

    gunDisplays(w, t, *page);
    // Empty widgets that only mark positions. A picture is 1000 wide, so centred at 1300 its inner
    // edge is at 800, beyond the 640 of half a 1280-wide page.
    page->LeftPosi = UiKit::widget(w, "LeftPosi", t, {{0.5f, 0.5f}, {-1300, kGunY}})->transform();
    page->RightPosi = UiKit::widget(w, "RightPosi", t, {{0.5f, 0.5f}, {1300, kGunY}})->transform();
    UiKit::button(w, "Prev", t, {{0.5f, 0.5f}, {-580, kGunY}, {90, 120}}, page, "Prev");
    UiKit::button(w, "Next", t, {{0.5f, 0.5f}, {580, kGunY}, {90, 120}}, page, "Next");

    page->Accuracy = rating(w, t, "ACCURACY", -450, white);
    page->ReloadTime = rating(w, t, "RELOAD", -150, white);
    page->Range = rating(w, t, "RANGE", 150, white);
    page->Power = rating(w, t, "POWER", 450, white);

    GameObject* action =
        UiKit::button(w, "Action", t, {{0.5f, 0.5f}, {0, -250}, {380, 96}}, page, "ShowLevelSelection");
    // The plate was captioned from its object name, so it says "ACTION" until PlayText is given
    // other words.
    page->PlayText = UiKit::labelOf(action);
    if (Text* label = page->PlayText.get()) label->setFontSize(30);
    page->CoinImg =
        UiKit::image(w, "CoinIcon", action->transform(), {{0, 0.5f}, {40, 0}, {44, 44}}, coin)->gameObject();

    // The coin counter in the corner is where the coins of a coin video fly to.
    Image* counterIcon = UiKit::image(w, "CoinCounter", t, {{1, 1}, {-230, -50}, {48, 48}}, coin);
    // The icon ends 206 from the right edge and this box starts at 195, so the first digit stays
    // about 11 units from the coin as the number grows.
    Text* balance = UiKit::text(w, "Coins", t, {{1, 1}, {-100, -50}, {190, 50}}, "0", 34);
    balance->setAlignment(TextAnchor::MiddleLeft); // by its coin, however many digits
    auto* counter = balance->gameObject()->addComponent<UpdateMyCoins>();
    counter->CoinsTxt = balance;
    page->Currentavailablecoins = counter;
    page->Coinposi = counterIcon->gameObject();

    GameObject* video =
        UiKit::button(w, "CoinVideo", t, {{0, 0}, {200, 80}, {300, 100}}, page, "WatchVideoToGetCoins");
    page->WatchVideoCoinText = UiKit::labelOf(video);
    if (Text* label = page->WatchVideoCoinText.get()) {
        label->setText(Figure::grouped(1000));
        // Moves from the plate's usual (0, 2) to the lower right, leaving the upper line for the
        // caption and the left for the coin at -70.
        static_cast<RectTransform*>(label->transform())->setAnchoredPosition({20, -14});
    }
    Text* caption = UiKit::text(w, "Caption", video->transform(), {{0.5f, 0.5f}, {0, 24}, {300, 30}},
                                "VIDEO FOR COINS", 20);
    // on the plate, in the plate's dark ink like its label
    if (Text* label = page->WatchVideoCoinText.get()) {
        // Read from the label, so a change to the ink in UiKit::plate reaches this line too.
        caption->setColor(label->color());
        caption->setOutline(label->outline());
    }
    UiKit::image(w, "Icon", video->transform(), {{0.5f, 0.5f}, {-70, -14}, {36, 36}}, coin);
    // Sits at the video button's centre but belongs to the page, and stays hidden as the template
    // for the coin burst.
    Image* template_ = UiKit::image(w, "CoinImage", t, {{0, 0}, {200, 80}, {40, 40}}, coin);
    template_->gameObject()->setActive(false);
    page->CoinImage = template_->gameObject();

    UiKit::backKey(page->gameObject(), UiKit::button(w, "Back", t, {{1, 0}, {-130, 60}, {200, 70}}, manager,
                                                     "ShowLevelSelectionPage"));
    freeGunPopup(w, t, *page, white);
    return page;
}

} // namespace mk::content
