#include "ads/core/AllAdsHandler.h"

#include "platform/core/StaticReset.h"

namespace mk {

Ref<AllAdsHandler> AllAdsHandler::instance;

MK_STATIC_RESET {
    AllAdsHandler::instance = nullptr;
}

MK_METHODS(AllAdsHandler)

void AllAdsHandler::onCreate() {
    instance = this;
    IsFBAdsOn = 0;
}

} // namespace mk
