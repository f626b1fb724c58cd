#include "content/screens/SocialButtonsLayout.h"

#include <string>

#include "ads/engagement/ShowAchHandler.h"
#include "ads/engagement/ShowLBHandler.h"
#include "ads/engagement/SocialBtnsController.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {

// A button whose own handler listens to it, with `caption` on it.
GameObject* plainButton(World& w, const char* name, Transform* parent, Place p, const std::string& caption) {
    Image* img = UiKit::image(w, name, parent, p, UiKit::namedSprite("White"), {0.95f, 0.75f, 0.2f, 1}, true);
    UiKit::text(w, "Label", img->transform(), {{0.5f, 0.5f}, {}, p.size}, caption, 22);
    img->gameObject()->addComponent<Button>();
    return img->gameObject();
}

} // namespace

SocialBtnsController* SocialButtonsLayout::build(World& w, Transform* parent) {
    plainButton(w, "Achievements", parent, {{1, 0}, {-150, 150}, {240, 64}}, "Achievements")
        ->addComponent<ShowAchHandler>();
    plainButton(w, "Leaderboard", parent, {{1, 0}, {-150, 70}, {240, 64}}, "Best scores")
        ->addComponent<ShowLBHandler>();

    GameObject* row = UiKit::widget(w, "SocialBtns", parent, {{0, 0}, {170, 70}, {300, 64}});
    auto* c = row->addComponent<SocialBtnsController>();
    struct Network {
        const char* name;
        const char* caption;
        const char* method;
        Ref<GameObject>* button;
        Ref<Text>* coins;
        int* reward;
    };
    const Network networks[] = {
        {"FacebookBtn", "Like us", "FacebookBtnClick", &c->FacebookBtn, &c->FBCoinsTxt, &c->FBRewardCoins},
        {"YoutubeBtn", "Subscribe", "YoutubeBtnClick", &c->YoutubeBtn, &c->YoutubeCoinsTxt,
         &c->YoutubeRewardCoins},
        {"TwitterBtn", "Follow us", "TwitterBtnClick", &c->TwitterBtn, &c->TwitterCoinsTxt,
         &c->TwitterRewardCoins},
        {"InstagramBtn", "Follow us", "InstagramBtnClick", &c->InstagramBtn, &c->InstagramCoinsTxt,
         &c->InstagramRewardCoins},
    };
    for (const Network& n : networks) {
        GameObject* b =
            plainButton(w, n.name, row->transform(), {{0.5f, 0.5f}, {-40, 0}, {220, 64}}, n.caption);
        b->getComponent<Button>()->onClick().addPersistent(c, n.method);
        *n.coins = UiKit::text(w, "Coins", b->transform(), {{1, 0.5f}, {60, 0}, {100, 64}}, "", 24);
        *n.button = b;
        *n.reward = 100;
    }
    return c;
}

} // namespace mk::content
