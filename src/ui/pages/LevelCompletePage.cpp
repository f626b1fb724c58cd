/*
 * Records a won level and plays its closing show. Open saves the unlock and the stars at once,
 * then leaves the rest to timed calls by method name: ShowCoinAnimEffect starts the burst, and the
 * burst schedules AfterTweenEnd, which ends it.
 */
#include "ui/pages/LevelCompletePage.h"

#include <string>

#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"
#include "ui/pages/CoinBurst.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/UIManager.h"

namespace mk {

int LevelCompletePage::RandNo = 1;

MK_STATIC_RESET {
    LevelCompletePage::RandNo = 1;
}

// The strings given to invoke, here and in CoinBurst::play, match names in this list, so a rename
// has to change both.
MK_METHODS(LevelCompletePage, MK_METHOD(LevelCompletePage, ShowCoinAnimEffect),
           MK_METHOD(LevelCompletePage, AfterTweenEnd), MK_METHOD(LevelCompletePage, RanomTween),
           MK_METHOD(LevelCompletePage, Next))

void LevelCompletePage::onStart() {
    invoke("RanomTween", 2.0f);
}

void LevelCompletePage::Open() {
    Page::Open();
    UIManager::isFromIngame = true;
    if (Text* label = LevelNo.get()) label->setText("Level " + std::to_string(UIcontrol::Levelselected));

    const int stars = UIcontrol::LevelStarCount;
    setActive(Stars[0], true);
    setActive(Stars[1], stars >= 2);
    setActive(Stars[2], stars == 3);

    const int level = LevelselectionPage::CurrentLevel;
    // Only the furthest level moves the unlock on: with 5 stored, finishing 5 stores 6 and
    // replaying 3 changes nothing. Finishing the last level stores one past the end, which
    // LevelselectionPage::Open cuts back.
    if (level >= Prefs::getInt(StoreManager::LEVELS_UNLOCK, 0))
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, level + 1);
    // A string shorter than the level is padded with "0" first (the menu normally has).
    StoreManager::writeStars(UIcontrol::Levelselected, stars);

    invoke("RanomTween", 2.0f);
    // Hidden before the burst is scheduled; AfterTweenEnd shows it again about 0.5 + 1.5 = 2 s
    // after opening.
    setActive(Upgradeweapon, false);
    invoke("ShowCoinAnimEffect", 0.5f);
    // the level's score goes with it: it is what the best-score leaderboard is sent
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(AdManager::PageType::LCPage, level, UIcontrol::Score);
}

void LevelCompletePage::ShowCoinAnimEffect() {
    CoinBurst::play(*this, CoinBurst::kOutcomePage, CoinImage, Coinposi, CoinsList, TimeToTravel);
}

void LevelCompletePage::AfterTweenEnd() {
    CoinBurst::shrink(CoinsList);
    setActive(Upgradeweapon, true);
}

void LevelCompletePage::RanomTween() {
    if (Animator* anim = BgAnim.get()) anim->setTrigger("Random" + std::to_string(RandNo));
    // Static, so the alternation carries on from one page instance to the next.
    RandNo = RandNo == 1 ? 2 : 1;
}

void LevelCompletePage::Next() {
    Program::current().scenes().load("Menu");
}

} // namespace mk
