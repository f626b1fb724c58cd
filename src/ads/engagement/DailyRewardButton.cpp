/*
 * Turns a menu click into a call on the popup registered in Dailyrewardscript::Obj, or a log line
 * when there is none.
 */
#include "ads/engagement/DailyRewardButton.h"

#include "ads/engagement/Dailyrewardscript.h"
#include "platform/core/Log.h"

namespace mk {

MK_METHODS(DailyRewardButton, MK_METHOD(DailyRewardButton, BtnClick))

void DailyRewardButton::BtnClick() {
    if (Dailyrewardscript* popup = Dailyrewardscript::Obj.get())
        popup->EnableDailyrewardpopup();
    else
        Log::info("The daily reward popup is not in this build; skipped");
}

} // namespace mk
