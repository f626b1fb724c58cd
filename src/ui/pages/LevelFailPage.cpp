/*
 * Takes a life on each opening, paints the slots from what is left and can pay coins for a watched
 * video. The life count is static, so it outlives the page object and carries over to the next
 * failed level. The coins are added to the store by the video's callback; the burst that follows
 * only shows them arriving.
 */
#include "ui/pages/LevelFailPage.h"

#include "ads/core/AdManager.h"
#include "game/session/InGameUIManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"
#include "ui/pages/CoinBurst.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/UIManager.h"

namespace mk {

int LevelFailPage::TotalLives = 5;

MK_STATIC_RESET {
    LevelFailPage::TotalLives = 5;
}

MK_METHODS(LevelFailPage, MK_METHOD(LevelFailPage, showRemainingLives),
           MK_METHOD(LevelFailPage, WatchVideoToGetCoins), MK_METHOD(LevelFailPage, ShowCoinAnimEffect),
           MK_METHOD(LevelFailPage, AfterTweenEnd), MK_METHOD(LevelFailPage, Next))

void LevelFailPage::onStart() {
    showRemainingLives();
}

void LevelFailPage::Open() {
    UIManager::isFromIngame = true;
    // Lowered before Page::Open activates the object, so the painting in onStart already counts
    // this loss: from 5, the first fail shows four lives left.
    TotalLives -= 1;
    Page::Open();
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(AdManager::PageType::LFPage, LevelselectionPage::CurrentLevel, 0);
}

void LevelFailPage::showRemainingLives() {
    auto pick = [](const std::vector<Sprite>& pair, bool left) {
        const std::size_t i = left ? 0 : 1;
        // A list with too few sprites gives an empty Sprite instead of a read past its end.
        return i < pair.size() ? pair[i] : Sprite{};
    };
    for (std::size_t i = 0; i < LiveImages.size(); ++i) {
        Image* slot = LiveImages[i].get();
        if (!slot) continue;
        // The index is made signed because TotalLives can be negative, which must paint every slot
        // as lost. With 3 lives, slots 0 to 2 count as left.
        const bool left = static_cast<int>(i) < TotalLives;
        slot->setSprite(pick(LiveBgs, left));
        const auto& children = slot->transform()->children();
        if (Image* heart = children.empty() ? nullptr : children.front()->gameObject()->getComponent<Image>())
            heart->setSprite(pick(HeartImages, left));
    }
}

void LevelFailPage::WatchVideoToGetCoins() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    // The answer comes through a callback, so the page is looked up again through the Ref rather
    // than held by a raw pointer.
    Ref<LevelFailPage> self = this;
    ad->ShowRewardVideoWithCallback([self](bool rewarded) {
        LevelFailPage* page = self.get();
        if (!rewarded || !page) return;
        StoreManager::ADDCOINS(UIcontrol::kVideoCoins);
        page->ShowCoinAnimEffect();
    });
}

void LevelFailPage::ShowCoinAnimEffect() {
    CoinBurst::play(*this, CoinBurst::kOutcomePage, CoinImage, Coinposi, CoinsList, TimeToTravel);
}

void LevelFailPage::AfterTweenEnd() {
    CoinBurst::shrink(CoinsList);
}

void LevelFailPage::Next() {
    if (InGameUIManager* pages = InGameUIManager::Obj.get()) pages->ShowLoadingPage();
    Program::current().scenes().load("Menu");
}

} // namespace mk
