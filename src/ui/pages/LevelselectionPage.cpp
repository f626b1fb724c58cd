/*
 * Turns the stored progress into a painted row of levels and passes the player's choice on. Open
 * first repairs the stored unlock count and pads the stars, because AssignLocks reads both back
 * from the store to paint the entries, set the scroll bar and start the pointer's slide. The slide
 * ends in Makeparent, which relies on the level MovePointer noted. SelectLevel writes the static
 * level numbers that the level complete page later saves under.
 */
#include "ui/pages/LevelselectionPage.h"

#include <string>

#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "ui/pages/UIManager.h"

namespace mk {

int LevelselectionPage::CurrentLevel = 1;
int LevelselectionPage::totallevels = 0;
int LevelselectionPage::PageOpenCount = 0;
Ref<LevelselectionPage> LevelselectionPage::instance;

MK_STATIC_RESET {
    LevelselectionPage::CurrentLevel = 1;
    LevelselectionPage::totallevels = 0;
    LevelselectionPage::PageOpenCount = 0;
    LevelselectionPage::instance = nullptr;
}

MK_METHODS(LevelselectionPage, MK_METHOD(LevelselectionPage, StarsStringSet),
           MK_METHOD(LevelselectionPage, AssignLocks), MK_METHOD(LevelselectionPage, MovePointer),
           MK_METHOD(LevelselectionPage, Makeparent), MK_METHOD(LevelselectionPage, SelectLevel),
           MK_METHOD(LevelselectionPage, ShowMenu), MK_METHOD(LevelselectionPage, ShowAndHideLevels),
           MK_METHOD(LevelselectionPage, ShowUpgradePage))

void LevelselectionPage::onCreate() {
    unlokedlevelcount = 0;
}

void LevelselectionPage::Open() {
    Page::Open();
    instance = this;
    if (!Prefs::hasKey(StoreManager::LEVELS_UNLOCK)) Prefs::setInt(StoreManager::LEVELS_UNLOCK, 1);
    totallevels = LevelsParent ? static_cast<int>(LevelsParent->childCount()) : 0;
    const int unlocked = Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1);
    // An unlock count past the end is cut back, so 31 stored with 30 entries becomes 30. Without
    // entries the count is left alone, as the cut would store 0.
    if (totallevels > 0 && unlocked >= totallevels) Prefs::setInt(StoreManager::LEVELS_UNLOCK, totallevels);
    if (unlocked < 1) {
        // Level 1 is always playable; anything less would leave the page with no level at all.
        Log::warn("Stored unlocked level " + std::to_string(unlocked) + " is below 1; level 1 is unlocked");
        Prefs::setInt(StoreManager::LEVELS_UNLOCK, 1);
    }
    // Needs totallevels from above, and comes before AssignLocks so that painting reads a padded
    // string.
    StarsStringSet();
    AssignLocks();
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(AdManager::PageType::LvlSelection, CurrentLevel, 0);
}

void LevelselectionPage::StarsStringSet() {
    StoreManager::padStars(totallevels);
}

namespace {
void showChild(GameObject& c, bool on) {
    c.setActive(on);
}

// Grows from nothing to its pop size, then settles at 1, after `delay`.
void popIn(GameObject& star, Vec3 popScale, float delay) {
    // scaleFrom ends at the scale the star has now, so the pop size must be set first. With a
    // delay of 0.5 the star grows from 0.5 to 0.7 s and settles by 0.9 s; the delays in paint are
    // 0.2 s apart, so each star starts growing as the one before begins to settle.
    star.transform()->setLocalScale(popScale);
    Tween::scaleFrom(&star, {{"x", 0.0f},
                             {"y", 0.0f},
                             {"time", 0.2f},
                             {"delay", delay},
                             {"islocal", true},
                             {"easetype", Ease::easeInOutExpo}});
    Tween::scaleTo(&star, {{"x", 1.0f},
                           {"y", 1.0f},
                           {"time", 0.2f},
                           {"delay", delay + 0.2f},
                           {"islocal", true},
                           {"easetype", Ease::easeInOutExpo}});
}
} // namespace

void LevelselectionPage::paint(GameObject& level, int i, int unlocked, int stars) {
    // i counts from 0 while unlocked is a level number. With unlocked = 5, levels 1 to 4 (i 0 to
    // 3) are finished, level 4 (i = 3) is the newest, level 5 is open but unfinished, and level 6
    // onwards is locked.
    const bool open = i < unlocked;
    const bool finished = i + 1 < unlocked;
    const bool newest = unlocked == i + 2; // the level finished last
    for (Transform* ct : level.transform()->children()) {
        GameObject& c = *ct->gameObject();
        LevelnumberObj = &c;
        const std::string& name = c.name();
        if (!open) {
            if (name == "Unlock" || name == "Completed") showChild(c, false);
            if (name == "Lock") showChild(c, true);
            continue;
        }
        // Completed is hidden for every open level here and shown again below for a finished one.
        if (name == "Lock" || name == "Completed") showChild(c, false);
        if (finished) {
            static const char* const kStars[] = {"Star_1", "Star_2", "Star_3"};
            static const float kDelays[] = {0.5f, 0.7f, 0.9f};
            for (int s = 0; s < 3; ++s) {
                if (name != kStars[s] || !StoreManager::starEarned(stars, s + 1)) continue;
                if (Image* img = c.getComponent<Image>()) img->setSprite(CompletedStar);
                if (newest) popIn(c, tempSclae, kDelays[s]);
            }
            if (name == "Completed") showChild(c, true);
            if (name == "Unlock") showChild(c, false);
        }
        if (name == "Unlock") {
            UnlockObject = &c;
            if (Transform* number = ct->find("LevelNo"))
                if (Text* t = number->gameObject()->getComponent<Text>()) t->setText(std::to_string(i + 1));
        }
    }
}

void LevelselectionPage::AssignLocks() {
    const int unlocked = StoreManager::unlockedLevel();
    unlokedlevelcount = unlocked;
    // Collected afresh each time: the same entries in the same order, and no growth.
    AllLevels.clear();
    if (Transform* parent = LevelsParent.get()) {
        int i = 0;
        for (Transform* child : parent->children()) {
            GameObject& level = *child->gameObject();
            // paint numbers every child, but AllLevels takes only those with "Level" in the name.
            // A child without it would shift the later entries, and entry(n) would no longer be
            // the one painted as n.
            if (level.name().find("Level") != std::string::npos) AllLevels.emplace_back(&level);
            // A stars string shorter than the levels reads as no stars past its end.
            paint(level, i, unlocked, StoreManager::storedStars(i + 1));
            ++i;
        }
    }
    // The casts keep the fraction: 5 of 30 gives 0.1667 - 0.0167 = 0.15, where integer division
    // would give 0. The check on totallevels avoids dividing by zero.
    if (Scrollbar* bar = _scrollbar.get(); bar && totallevels > 0)
        bar->setValue(static_cast<float>(unlocked) / static_cast<float>(totallevels) - 0.0167f);
    // Comes last because it looks up its entries in the AllLevels just rebuilt.
    MovePointer(unlocked);
}

GameObject* LevelselectionPage::entry(int level) const {
    // Levels count from 1. Testing for less than 1 first keeps a negative level from turning into
    // a huge unsigned index.
    if (level < 1 || static_cast<std::size_t>(level) > AllLevels.size()) return nullptr;
    return AllLevels[static_cast<std::size_t>(level - 1)].get();
}

void LevelselectionPage::MovePointer(int level) {
    Transform* marker = pointer.get();
    if (!marker) return;
    // Kept for Makeparent, which runs when the slide ends and gets no level passed to it.
    pointerLevel_ = level;
    // Ends a slide still under way from an earlier call, so two tweens don't pull the marker at
    // once.
    Tween::stop(marker->gameObject());
    if (level <= 1) {
        if (GameObject* at = entry(1)) marker->setPosition(at->transform()->position());
        return;
    }
    GameObject* from = entry(level - 1);
    GameObject* to = entry(level);
    if (!from || !to) return;
    marker->setPosition(from->transform()->position());
    const Vec3 goal = to->transform()->position();
    // The tween runs on the marker, so oncompletetarget names the page's own object, where
    // Makeparent lives.
    Tween::moveTo(marker->gameObject(), {{"x", goal.x},
                                         {"y", goal.y},
                                         {"time", 0.5f},
                                         {"easetype", Ease::easeInSine},
                                         {"oncomplete", "Makeparent"},
                                         {"oncompletetarget", gameObject()}});
}

void LevelselectionPage::Makeparent() {
    Transform* marker = pointer.get();
    // After a slide to level 5 this is entry 6. On the last level there is no next entry and the
    // marker keeps its parent.
    GameObject* next = entry(pointerLevel_ + 1);
    if (marker && next) marker->setParent(next->transform(), true);
}

void LevelselectionPage::SelectLevel(int Index) {
    if (Index > StoreManager::unlockedLevel()) return; // locked
    // Both numbers must change together: LevelCompletePage::Open unlocks by CurrentLevel but saves
    // the stars under Levelselected.
    CurrentLevel = Index;
    UIcontrol::Levelselected = Index;
    if (UIManager* m = UIManager::Obj.get()) m->ShowUpgradePage();
}

void LevelselectionPage::ShowMenu() {
    if (UIManager* m = UIManager::Obj.get()) m->ShowMenuPage();
}

void LevelselectionPage::ShowAndHideLevels(bool isActive) {
    // Switches the parent only, so each entry keeps the lock and star state that paint gave it.
    if (Transform* parent = LevelsParent.get()) parent->gameObject()->setActive(isActive);
}

} // namespace mk
