/*
 * Runs a countdown page with two ways out. Running out of time or declining goes through Close,
 * which fails the level; a rewarded video refills the gun and hides the page directly.
 * UIcontrol::Levelfinished is checked on both paths, so a level that has already ended is neither
 * failed here nor refilled.
 */
#include "game/session/AddBullets.h"

#include "ads/core/AdManager.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/genericShooter.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "ui/pages/LevelselectionPage.h"

namespace mk {

MK_METHODS(AddBullets, MK_METHOD(AddBullets, WatchVideoAddBullets))

void AddBullets::Open() {
    gameObject()->setActive(true);
    if (GameObject* no = Nothanks.get())
        Tween::scaleFrom(
            no,
            {{"x", 0.0f}, {"y", 0.0f}, {"time", 0.5f}, {"islocal", true}, {"easetype", Ease::easeInSine}});
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(AdManager::PageType::PreLF, LevelselectionPage::CurrentLevel, 0);
}

void AddBullets::Close() {
    gameObject()->setActive(false);
    if (UIcontrol::Levelfinished) return; // the level ended on its own: nothing left to decline
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->ShowLevelFail();
}

void AddBullets::onUpdate() {
    timervalue -= Time::deltaTime();
    // The 5 is the full countdown, so 2.5 s left draws half the ring; it has to match the restart
    // value below.
    if (Image* ring = FillImage.get()) ring->setFillAmount(timervalue / 5.0f);
    if (timervalue <= 0) {
        timervalue = 5;
        Close();
    }
}

void AddBullets::WatchVideoAddBullets() {
    AdManager* ad = AdManager::instance.get();
    if (!ad || UIcontrol::Levelfinished) return;
    // The callback can run after the page is gone; a Ref then gives null where a captured this
    // would dangle.
    Ref<AddBullets> self = this;
    ad->ShowRewardVideoWithCallback([self](bool rewarded) {
        AddBullets* page = self.get();
        if (!rewarded || !page || UIcontrol::Levelfinished) return;
        UIcontrol::isGamePaused = false;
        GenericShooter_Assault* rifle = GenericShooter_Assault::myScript.get();
        // A rifle counts only while its object is active; otherwise the other gun, if there is
        // one, gets its starting ammo back.
        if (rifle && rifle->gameObject()->activeInHierarchy()) {
            rifle->refill();
        } else if (genericShooter* gun = genericShooter::myScript.get()) {
            gun->currentammo = gun->Initialammo;
            gun->reload();
            if (UIcontrol* ui = UIcontrol::Obj.get()) ui->CheckAmmoCount(gun->currentammo, 0);
        }
        // Not Close(), which would fail the level.
        page->gameObject()->setActive(false); // refilled: the level goes on
    });
}

} // namespace mk
