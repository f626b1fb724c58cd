/*
 * Shows one more-games tile per opening and opens the link of the tile tapped. CreateMGList puts
 * the fetched pictures on the tiles and records how many entries take part; Open then clears the
 * panel and lets SetMGList pick the tile after the one last shown. The last index lives in the
 * preferences, so the rotation carries on after a restart.
 */
#include "ads/promo/MoreGamesHandler.h"

#include <algorithm>
#include <string>

#include "ads/core/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Image.h"

namespace mk {

Ref<MoreGamesHandler> MoreGamesHandler::instance;

MK_STATIC_RESET {
    MoreGamesHandler::instance = nullptr;
}

MK_METHODS(MoreGamesHandler, MK_METHOD(MoreGamesHandler, CreateMGList), MK_METHOD(MoreGamesHandler, Open),
           MK_METHOD(MoreGamesHandler, Close), MK_METHOD(MoreGamesHandler, SetMGList),
           MK_METHOD(MoreGamesHandler, MGBtnClick))

namespace {
const char* const kLastShown = "LastShownMGIndex";
}

void MoreGamesHandler::onCreate() {
    instance = this;
    // Tells others that the list has yet to be created; CreateMGList sets it.
    IsCreatedMGList = false;
    gameObject()->setActive(false);
}

void MoreGamesHandler::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MoreGamesHandler::CreateMGList(int count) {
    // The count limits the rotation in SetMGList, while the loop below follows the manager's
    // picture list. Count and flag are set even when there is no manager to take pictures from.
    MgListCount = count;
    IsCreatedMGList = true;
    const AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    for (std::size_t k = 0; k < ad->MgImgList.size(); ++k) {
        // the scene is meant to have a tile for every entry; one it lacks is left out, not a crash
        GameObject* tile = k < MGList.size() ? MGList[k].get() : nullptr;
        Image* picture = tile ? tile->getComponent<Image>() : nullptr;
        if (!picture) {
            Log::warn("More-games panel: no tile for entry " + std::to_string(k));
            continue;
        }
        picture->setSprite(ad->MgImgList[k]);
    }
}

void MoreGamesHandler::Open() {
    const AdManager* ad = AdManager::instance.get();
    if (!ad || ad->MgImgList.empty()) return;
    gameObject()->setActive(true);
    // All tiles go off first because SetMGList turns one on and none off; the tile of the previous
    // opening would otherwise stay beside it.
    for (const Ref<GameObject>& tile : MGList)
        if (GameObject* t = tile.get()) t->setActive(false);
    SetMGList();
}

void MoreGamesHandler::SetMGList() {
    if (MGList.empty()) return;
    const int last = Prefs::getInt(kLastShown, -1);
    // a count beyond the tiles there are (or a stored index from a longer list) starts over at 0
    const int shown = std::min(MgListCount, static_cast<int>(MGList.size()));
    // With three tiles, last 1 gives 2, and last 2 gives 3, which is not below 3, so 0 follows.
    // The default of -1 makes the first opening show tile 0, as does a count of zero.
    const int next = last + 1 < shown && last + 1 >= 0 ? last + 1 : 0;
    if (GameObject* t = MGList[static_cast<std::size_t>(next)].get()) t->setActive(true);
    Prefs::setInt(kLastShown, next);
}

void MoreGamesHandler::MGBtnClick(int index) {
    const AdManager* ad = AdManager::instance.get();
    // Links are a list of their own, so the index is checked against its length and not against
    // the number of tiles or pictures.
    if (!ad || index < 0 || index >= static_cast<int>(ad->MgLinkToList.size())) {
        Log::warn("More-games panel: no link for tile " + std::to_string(index));
        return;
    }
    SystemBrowser::open(ad->MgLinkToList[static_cast<std::size_t>(index)]);
}

void MoreGamesHandler::Close() {
    gameObject()->setActive(false);
}

} // namespace mk
