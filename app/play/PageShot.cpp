#include "PageShot.h"

#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "ads/engagement/Dailyrewardscript.h"
#include "ads/engagement/ExitPopHandler.h"
#include "ads/engagement/WelcomePageHandler.h"
#include "ads/promo/MoreGamesHandler.h"
#include "ads/promo/VideoController.h"
#include "game/session/UIcontrol.h"
#include "game/targets/GirlCharacterControl.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/Page.h"
#include "ui/pages/UIManager.h"

namespace mk {

namespace {
constexpr int kIntroFrames = 300; // the rig's intro is over and the controls are up
// the slow bullet has reached its target and the pieces are on their way
constexpr int kHitCameraFrames = 40;
} // namespace

void PageShot::tick() {
    if (done_) return;
    // every other page is seen by a player who has accepted the first launch's welcome page
    if (WelcomePageHandler* welcome = WelcomePageHandler::instance.get();
        welcome && page_ != "welcome" && !page_.empty() && welcome->gameObject()->activeInHierarchy())
        welcome->Acceptbuttonclicked();
    if (page_ == "settings" || page_ == "more-games" || page_ == "menu" || page_ == "daily-reward" ||
        page_ == "exit") {
        UIManager* manager = UIManager::Obj.get();
        MenuPage* menu = manager ? manager->_menupage.get() : nullptr;
        if (!menu || !menu->isOpen()) return;
        if (page_ == "more-games") return moreGames();
        done_ = true;
        if (page_ == "settings") manager->ShowSettingPage();
        if (page_ == "daily-reward")
            if (Dailyrewardscript* daily = Dailyrewardscript::Obj.get()) daily->EnableDailyrewardpopup();
        if (page_ == "exit")
            if (ExitPopHandler* exit = ExitPopHandler::instance.get()) exit->backPressed();
        return;
    }
    UIcontrol* level = UIcontrol::Obj.get();
    if (!level || page_.empty()) return;
    if (page_ == "hit-camera") {
        // frames of a screenshot run keep pace with the splash movie's wall clock, so the moment of
        // the first hit moves by a few frames from run to run: wait for the camera itself
        const playercontroller* player = playercontroller::Obj.get();
        const Camera* camera = player ? player->Hitcamera.get() : nullptr;
        if (camera && camera->isActiveAndEnabled() && ++hitFrames_ >= kHitCameraFrames)
            done_ = finished_ = true;
        return;
    }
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
    if (levelFrames_ < kIntroFrames) ++levelFrames_;
    if (levelFrames_ < kIntroFrames) return;
    if (page_ == "house-video") return houseVideo(*level);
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

void PageShot::moreGames() {
    // as the menu's More games button, once the panel has its pictures
    const MoreGamesHandler* panel = MoreGamesHandler::instance.get();
    AdManager* ad = AdManager::instance.get();
    if (panel && ad && panel->IsCreatedMGList) {
        ad->ShowLCMoreGames();
        done_ = true;
    }
}

void PageShot::houseVideo(UIcontrol& level) {
    Page* complete = level._levelcompletepage.get();
    if (complete && !complete->isOpen()) complete->Open();
    // the level's start loaded the rotation's house video; its show comes once it is on disk
    VideoController* video = VideoController::_instance.get();
    AllAdsHandler* ads = AllAdsHandler::instance.get();
    if (!video || !ads || video->readyFile().empty()) return;
    ads->ShowGameAd();
    done_ = true;
}

} // namespace mk
