/*
 * Adds the achievements and leaderboard buttons, each with a handler of its own, and a row of four
 * social network buttons that share one controller. A table ties each network to its texts, its
 * handler's name and the controller's fields, which one loop then fills. The controller is
 * returned for the caller.
 */
#include "content/screens/SocialButtonsLayout.h"

#include <string>

#include "ads/engagement/ShowAchHandler.h"
#include "ads/engagement/ShowLBHandler.h"
#include "ads/engagement/SocialBtnsController.h"
#include "content/look/TextureBank.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {

constexpr float kIcon = 40;

// A plate like every other button, its icon before its words; its own handler listens to it.
GameObject* plainButton(World& w, const char* name, Transform* parent, Place p, const std::string& caption,
                        const char* icon) {
    Image* plate = UiKit::plate(w, name, parent, p, caption);
    GameObject* go = plate->gameObject();
    // the icon in the ink of the words (drawn white, tinted), the words in what is left
    UiKit::image(w, "Icon", plate->transform(), {{0, 0.5f}, {14 + kIcon / 2, 2}, {kIcon, kIcon}},
                 TextureBank::sprite(icon), UiKit::labelOf(go)->color())
        ->setPreserveAspect(true);
    // The words make room for the icon, which takes 14 to 54 from the left edge. On a plate 220
    // wide they move 24 to the right and get 220 - 24 - 40 = 156 of width.
    auto* words = static_cast<RectTransform*>(UiKit::labelOf(go)->transform());
    words->setAnchoredPosition({(kIcon + 8) / 2, 2});
    words->setSizeDelta({p.size.x - 24 - kIcon, p.size.y - 8});
    UiKit::pressable(go);
    return go;
}

} // namespace

SocialBtnsController* SocialButtonsLayout::build(World& w, Transform* parent) {
    plainButton(w, "Achievements", parent, {{1, 0}, {-170, 150}, {280, 64}}, "Achievements", "IconTrophy")
        ->addComponent<ShowAchHandler>();
    plainButton(w, "Leaderboard", parent, {{1, 0}, {-170, 70}, {280, 64}}, "Best scores", "IconPodium")
        ->addComponent<ShowLBHandler>();

    GameObject* row = UiKit::widget(w, "SocialBtns", parent, {{0, 0}, {170, 70}, {300, 64}});
    auto* c = row->addComponent<SocialBtnsController>();
    // The last three members point into the controller's own fields, so a row says where its
    // button, coin text and reward are stored. A new network needs one more row here and matching
    // fields in the controller.
    struct Network {
        const char* name;
        const char* caption;
        const char* method;
        const char* icon;
        Ref<GameObject>* button;
        Ref<Text>* coins;
        int* reward;
    };
    const Network networks[] = {
        {"FacebookBtn", "Like us", "FacebookBtnClick", "IconThumb", &c->FacebookBtn, &c->FBCoinsTxt,
         &c->FBRewardCoins},
        {"YoutubeBtn", "Subscribe", "YoutubeBtnClick", "IconThumb", &c->YoutubeBtn, &c->YoutubeCoinsTxt,
         &c->YoutubeRewardCoins},
        {"TwitterBtn", "Follow us", "TwitterBtnClick", "IconThumb", &c->TwitterBtn, &c->TwitterCoinsTxt,
         &c->TwitterRewardCoins},
        {"InstagramBtn", "Follow us", "InstagramBtnClick", "IconThumb", &c->InstagramBtn,
         &c->InstagramCoinsTxt, &c->InstagramRewardCoins},
    };
    for (const Network& n : networks) {
        // Every network's button has the same place in the row, so two of them shown at once would
        // lie on top of each other.
        GameObject* b =
            plainButton(w, n.name, row->transform(), {{0.5f, 0.5f}, {-40, 0}, {220, 64}}, n.caption, n.icon);
        // The handler is looked up by name, so the strings in the table must match the
        // controller's method names exactly; the compiler does not check them.
        b->getComponent<Button>()->onClick().addPersistent(c, n.method);
        // what following pays, by its coin
        UiKit::image(w, "Coin", b->transform(), {{1, 0.5f}, {28, 0}, {32, 32}},
                     TextureBank::sprite("CoinIcon"));
        // Anchored to the button's right edge, beyond the plate: the coin spans 12 to 44 past it
        // and this text 51 to 141. As children of the button, both are hidden with it. The amount
        // starts empty.
        Text* coins = UiKit::text(w, "Coins", b->transform(), {{1, 0.5f}, {96, 0}, {90, 64}}, "", 24);
        coins->setAlignment(TextAnchor::MiddleLeft);
        *n.coins = coins;
        *n.button = b;
        *n.reward = 100;
    }
    return c;
}

} // namespace mk::content
