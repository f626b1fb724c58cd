/*
 * Runs a popup's function at once when a page is up and nothing waits, and queues it otherwise.
 * The queue then gives up one entry a frame, oldest first, while a page is up. A scene load takes
 * out the entries that carry a `dropped` function and leaves the others waiting.
 */
#include "ads/engagement/PopupGate.h"

#include "ads/core/AdManager.h"
#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/UIManager.h"

namespace mk {

Ref<PopupGate> PopupGate::instance;

MK_STATIC_RESET {
    PopupGate::instance = nullptr;
}

MK_METHODS(PopupGate)

namespace {
bool up(const GameObject* go) {
    return go && go->activeInHierarchy();
}
bool up(const Page* page) {
    return page && page->isOpen();
}
} // namespace

bool PopupGate::pageShowing() {
    // The order decides: an open loading page blocks first, and a menu is asked before a level.
    // With neither menu nor level, popups may open.
    if (const AdManager* ad = AdManager::instance.get(); ad && up(ad->Loading.get())) return false;
    if (const UIManager* menu = UIManager::Obj.get()) return !up(menu->_loadingpage.get());
    if (const UIcontrol* level = UIcontrol::Obj.get()) {
        if (up(level->Loadingset.get())) return false;
        return up(level->_levelcompletepage.get()) || up(level->_levelfailpage.get());
    }
    return true;
}

void PopupGate::open(Show show, Show dropped) {
    PopupGate* gate = instance.get();
    if (!gate || (gate->waiting_.empty() && pageShowing())) {
        if (show) show();
        return;
    }
    Log::info("A popup waits for a page");
    gate->waiting_.push_back({std::move(show), std::move(dropped)});
}

void PopupGate::onCreate() {
    instance = this;
    Ref<PopupGate> self = this;
    Program::current().scenes().addLoadedListener(*this, [self](const std::string&) {
        if (PopupGate* me = self.get()) me->sceneLoaded();
    });
}

void PopupGate::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void PopupGate::onUpdate() {
    // one a frame: what opens may hand on to the next (a grant to its coin-claim popup)
    if (waiting_.empty() || !pageShowing()) return;
    // Taken out before it runs, since show() may call open() and change the vector.
    Show show = std::move(waiting_.front().show);
    waiting_.erase(waiting_.begin());
    if (show) show();
}

void PopupGate::sceneLoaded() {
    std::vector<Waiting> kept;
    std::vector<Show> drops;
    for (Waiting& w : waiting_) {
        if (w.dropped)
            drops.push_back(std::move(w.dropped));
        else
            kept.push_back(std::move(w));
    }
    waiting_ = std::move(kept);
    // Run once waiting_ is rebuilt, so a callback that calls open() adds to the new list.
    for (Show& d : drops) d();
}

} // namespace mk
