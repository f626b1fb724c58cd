/*
 * Builds the pages that end or interrupt a level, with the coin counter that both outcome pages
 * share. OutcomePages::build creates one canvas, fills each page with its widgets, and sets the
 * page's fields next to the widgets they point to. The registry comes last and receives the four
 * pages. A level controller is not part of this tree: a test that has one connects it afterwards
 * through wireTo.
 */
#include "gamesupport/OutcomePages.h"

#include <memory>
#include <string>

#include "game/session/InGameUIManager.h"
#include "game/session/UIcontrol.h"
#include "game/session/UpdateMyCoins.h"
#include "gamesupport/MenuScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelFailPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/PausePage.h"

namespace mk::test {

namespace {
// Takes a std::string because some names are put together in loops, such as "Star" plus a number.
GameObject* widget(World& w, const std::string& name, Transform* parent) {
    GameObject* go = w.create(name, std::make_unique<RectTransform>(), parent);
    go->setLayer(5);
    return go;
}
template <class P> P* closedPage(World& w, const char* name, Transform* parent) {
    GameObject* go = widget(w, name, parent);
    go->setActive(false);
    return go->addComponent<P>();
}
// The static is built on the first call and then shared by every scene in the process. It is
// handed out as a pointer to const, so one test cannot change the triggers or states for the next.
std::shared_ptr<const AnimatorController> backgroundController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("CompleteBackground");
        c->addTrigger("Random1").addTrigger("Random2").addState("Idle");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}
} // namespace

OutcomePages OutcomePages::build(World& w) {
    OutcomePages p;
    World::ConstructionScope scope(w);
    p.lifeLeft = namedSprite("LifeLeft");
    p.lifeLost = namedSprite("LifeLost");
    p.heartLeft = namedSprite("HeartLeft");
    p.heartLost = namedSprite("HeartLost");

    GameObject* canvas = widget(w, "PagesCanvas", nullptr);
    canvas->addComponent<Canvas>();
    Transform* root = canvas->transform();

    p.complete = closedPage<LevelCompletePage>(w, "LevelCompletePage", root);
    Transform* lc = p.complete->transform();
    // Names count from 1 while the arrays count from 0, so stars[0] is the object "Star1". The
    // stars start hidden.
    for (std::size_t i = 0; i < p.stars.size(); ++i) {
        p.stars[i] = widget(w, "Star" + std::to_string(i + 1), lc);
        p.stars[i]->setActive(false);
        p.complete->Stars[i] = p.stars[i];
    }
    p.levelNo = widget(w, "LevelNo", lc)->addComponent<Text>();
    p.complete->LevelNo = p.levelNo;
    p.background = widget(w, "Background", lc)->addComponent<Animator>();
    p.background->setController(backgroundController());
    p.complete->BgAnim = p.background;
    // The coin template sits in a "Coins" holder and not directly on the page. It is switched off,
    // so it does not show itself.
    GameObject* coins = widget(w, "Coins", lc);
    p.coinImage = widget(w, "CoinImage", coins->transform());
    p.coinImage->addComponent<Image>();
    p.coinImage->setActive(false);
    p.complete->CoinImage = p.coinImage;
    p.upgradeButton = widget(w, "Upgradeweapon", lc);
    p.complete->Upgradeweapon = p.upgradeButton;

    p.fail = closedPage<LevelFailPage>(w, "LevelFailPage", root);
    // Life names count from 0, "Life0" to "Life4", unlike the stars. The hearts all share one
    // name, so tell them apart by their slot or by their index in hearts.
    for (int i = 0; i < 5; ++i) {
        Image* slot = widget(w, "Life" + std::to_string(i), p.fail->transform())->addComponent<Image>();
        Image* heart = widget(w, "Heart", slot->transform())->addComponent<Image>();
        p.lifeSlots.push_back(slot);
        p.hearts.push_back(heart);
        // The page is given only the slots; a heart is connected to it solely as the child of its
        // slot.
        p.fail->LiveImages.emplace_back(slot);
    }
    // In both lists the order carries the meaning: index 0 is the sprite for a life still left,
    // index 1 for a lost one.
    p.fail->LiveBgs = {p.lifeLeft, p.lifeLost};
    p.fail->HeartImages = {p.heartLeft, p.heartLost};
    GameObject* failCoin = widget(w, "CoinImage", p.fail->transform());
    failCoin->addComponent<Image>();
    failCoin->setActive(false);
    p.fail->CoinImage = failCoin;

    p.loading = buildLoadingPage(w, root);
    p.pause = closedPage<PausePage>(w, "PausePage", root);

    // The label and its updater share one object, and that object is also the place both outcome
    // pages send their coins to.
    GameObject* counter = widget(w, "CoinCounter", root);
    p.coinText = counter->addComponent<Text>();
    p.coinCounter = counter->addComponent<UpdateMyCoins>();
    p.coinCounter->CoinsTxt = p.coinText;
    p.complete->Coinposi = counter;
    p.fail->Coinposi = counter;
    // Far enough that the coins are still on their way when the burst ends.
    p.coinImage->transform()->setPosition({0, 0, 0});
    // With both templates at the origin, coins from either page have the same way to go, about
    // 10.8 units (the root of 10 squared plus 4 squared).
    counter->transform()->setPosition({10, 4, 0});
    failCoin->transform()->setPosition({0, 0, 0});

    p.registry = w.create("InGameUIManager")->addComponent<InGameUIManager>();
    p.registry->_levelcompletepage = p.complete;
    p.registry->_levelfailpage = p.fail;
    p.registry->_loadingpage = p.loading;
    p.registry->_pausepage = p.pause;
    return p;
}

// Call it on a built set only, because loading is dereferenced here. The controller takes the two
// outcome pages as page components but the loading page as its game object.
void OutcomePages::wireTo(UIcontrol& control) const {
    control._levelcompletepage = complete;
    control._levelfailpage = fail;
    control.Loadingset = loading->gameObject();
}

} // namespace mk::test
