/*
 * Fills a tile with one entry of the ad manager's more-games lists whenever it is enabled.
 * onEnable checks that more games are on, then setUp settles the index, copies the links and puts
 * the picture on the tile. The click handler reads that same index and those copied links, not the
 * manager's lists, so setUp has to run before a tap can open anything.
 */
#include "ads/promo/Internaladvertisement.h"

#include <stdexcept>
#include <string>

#include "ads/core/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace mk {

MK_METHODS(Internaladvertisement, MK_METHOD(Internaladvertisement, Advertisementgamesbuttonclicked))

void Internaladvertisement::onEnable() {
    const AdManager* ad = AdManager::instance.get();
    if (!ad || ad->IsMoreGamesOn == 0) {
        hide();
        return;
    }
    try {
        setUp();
    } catch (const std::exception& e) {
        Log::warn(std::string("--------- Internal Advertisement Got Error =") + e.what());
    }
}

void Internaladvertisement::setUp() {
    const AdManager& ad = *AdManager::instance.get();
    if (ad.MgLinkToList.empty() || ad.MgImgList.empty()) {
        hide();
        return;
    }
    // With three links, Game4 (3) is past the end because 3 >= 3, so the tile falls back to entry
    // 0.
    Gameindexvalue = static_cast<int>(Advertisementgames);
    if (Gameindexvalue >= static_cast<int>(ad.MgLinkToList.size())) Gameindexvalue = 0;
    // Emptied first so that a list shorter than last time leaves no old link behind. Slots past
    // the list's end stay empty, which the click handler reports as having no link.
    Gamenavigationlinks = {};
    for (std::size_t k = 0; k < Gamenavigationlinks.size() && k < ad.MgLinkToList.size(); ++k)
        Gamenavigationlinks[k] = ad.MgLinkToList[k];
    // at(): a link list longer than the picture list is a fault of the document, caught above
    const Sprite picture = ad.MgImgList.at(static_cast<std::size_t>(Gameindexvalue));
    if (!picture) {
        Log::info("------ MoreGame Image not loaded yet");
        hide();
        return;
    }
    Image* tile = Gameimage.get();
    if (!tile) throw std::runtime_error("the tile has no image");
    tile->setSprite(picture);
    tile->gameObject()->setActive(true);
    if (Button* b = tile->getComponent<Button>()) {
        // one handler however often the tile is enabled
        b->onClick().removePersistent(this, "Advertisementgamesbuttonclicked");
        b->onClick().addPersistent(this, "Advertisementgamesbuttonclicked");
    }
}

void Internaladvertisement::hide() {
    if (Image* tile = Gameimage.get()) tile->gameObject()->setActive(false);
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
    // The remainder by the array's size, 5, keeps the lookup in bounds whatever the public index
    // holds.
    const std::string& link =
        Gamenavigationlinks[static_cast<std::size_t>(Gameindexvalue) % Gamenavigationlinks.size()];
    if (link.empty()) {
        Log::warn("More-games tile: no link for entry " + std::to_string(Gameindexvalue));
        return;
    }
    SystemBrowser::open(link);
}

} // namespace mk
