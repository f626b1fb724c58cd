/*
 * Stops game time while the page is open; Retry and ContinueTheGame both leave through Close, so
 * time runs at scale 1 again afterwards.
 */
#include "ui/pages/PausePage.h"

#include "game/session/InGameUIManager.h"
#include "platform/core/Clock.h"

namespace mk {

MK_METHODS(PausePage, MK_METHOD(PausePage, Retry), MK_METHOD(PausePage, ContinueTheGame))

void PausePage::Open() {
    Page::Open();
    Time::setTimeScale(0);
}

void PausePage::Close() {
    Page::Close();
    Time::setTimeScale(1);
}

void PausePage::Retry() {
    Close();
    if (InGameUIManager* pages = InGameUIManager::Obj.get()) pages->ShowLevelFailPage();
}

} // namespace mk
