/*
 * Forwards requests for a page to that page's Open, so callers need only the static Obj and not
 * the page itself. A page that is not assigned is silently skipped.
 */
#include "game/session/InGameUIManager.h"

#include "platform/core/StaticReset.h"

namespace mk {

Ref<InGameUIManager> InGameUIManager::Obj;

MK_STATIC_RESET {
    InGameUIManager::Obj = nullptr;
}

MK_METHODS(InGameUIManager, MK_METHOD(InGameUIManager, ShowLevelCompletePage),
           MK_METHOD(InGameUIManager, ShowLevelFailPage), MK_METHOD(InGameUIManager, ShowLoadingPage),
           MK_METHOD(InGameUIManager, ShowPausepage))

void InGameUIManager::onStart() {
    // Obj is null until this runs, so earlier callers have to check it.
    Obj = this;
}

namespace {
void open(const Ref<Page>& page) {
    if (Page* p = page.get()) p->Open();
}
} // namespace

void InGameUIManager::ShowLevelCompletePage() {
    open(_levelcompletepage);
}
void InGameUIManager::ShowLevelFailPage() {
    open(_levelfailpage);
}
void InGameUIManager::ShowLoadingPage() {
    open(_loadingpage);
}
void InGameUIManager::ShowPausepage() {
    open(_pausepage);
}

} // namespace mk
