#include "PageShot.h"

#include "ads/core/AdManager.h"
#include "ads/promo/MoreGamesHandler.h"
#include "game/session/UIcontrol.h"
#include "game/targets/GirlCharacterControl.h"
#include "platform/core/GameObject.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/Page.h"
#include "ui/pages/UIManager.h"

namespace mk {

void PageShot::tick() {
    if (done_) return;
    if (page_ == "settings" || page_ == "more-games") {
        UIManager* manager = UIManager::Obj.get();
        MenuPage* menu = manager ? manager->_menupage.get() : nullptr;
        if (!menu || !menu->isOpen()) return;
        if (page_ == "settings") {
            manager->ShowSettingPage();
            done_ = true;
            return;
        }
        // as the menu's More games button, once the panel has its pictures
        const MoreGamesHandler* panel = MoreGamesHandler::instance.get();
        AdManager* ad = AdManager::instance.get();
        if (panel && ad && panel->IsCreatedMGList) {
            ad->ShowLCMoreGames();
            done_ = true;
        }
        return;
    }
    UIcontrol* level = UIcontrol::Obj.get();
    if (!level || page_.empty()) return;
    if (page_ == "rating") {
        // over the complete page, once the level is won
        const Page* complete = level->_levelcompletepage.get();
        AdManager* ad = AdManager::instance.get();
        if (complete && complete->isOpen() && ad) {
            ad->ShowRatePopUp();
            done_ = true;
        }
        return;
    }
    constexpr int kIntroFrames = 300; // the rig's intro is over and the controls are up
    if (++levelFrames_ < kIntroFrames) return;
    done_ = true;
    if (page_ == "pause") level->Showpauseset();
    if (page_ == "fail")
        if (Page* p = level->_levelfailpage.get()) p->Open();
    if (page_ == "bullets")
        if (Page* p = level->_addbulletpage.get()) p->Open();
    if (page_ == "hostage")
        if (GirlCharacterControl* girl = GirlCharacterControl::instance.get())
            for (int hit = 0; hit < 100 && !girl->isdie; ++hit) girl->ApplyDamge();
}

} // namespace mk
