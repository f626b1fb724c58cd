/*
 * Follows a toast through holding, fading and vanishing by advancing the program in small fixed
 * steps. The fixture keeps the label once it is found, so a test must call label() while a toast
 * is showing before it can look at the label afterwards.
 */
#include "platform/services/Toasts.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

constexpr float kToastDt = 0.02f;

struct ToastsOnScreen : ::testing::Test {
    test::TestProgram program;
    Toasts& toasts = Toasts::current();
    void run(float seconds) { program->runFor(seconds, kToastDt); }
    Text* label_ = nullptr;
    // Found while it shows (a search sees active objects only), kept after.
    Text* label() {
        if (!label_)
            if (GameObject* go = program.world().find("ToastText")) label_ = go->getComponent<Text>();
        return label_;
    }
};

TEST_F(ToastsOnScreen, AToastIsDrawnBetweenThePagesAndTheAdsHoldsThenFadesInUnscaledTime) {
    Time::setTimeScale(0); // the game stands still under an ad; the toast still goes
    toasts.show("Video not ready to display");
    EXPECT_TRUE(Log::contains("Toast: Video not ready to display"));
    run(0.1f);
    ASSERT_NE(label(), nullptr);
    EXPECT_TRUE(label()->gameObject()->activeInHierarchy());
    EXPECT_EQ(label()->text(), "Video not ready to display");
    EXPECT_EQ(label()->canvas()->sortingOrder(), OverlayService::kToastSortingOrder);
    EXPECT_FLOAT_EQ(toasts.opacity(), 1);

    // 0.1 seconds have already run, so this lands halfway through the fade, with an opacity of
    // about a half; the wide limits leave room for step rounding.
    run(Toasts::kHoldSeconds + Toasts::kFadeSeconds / 2 - 0.1f);
    EXPECT_GT(toasts.opacity(), 0.2f);
    EXPECT_LT(toasts.opacity(), 0.8f);
    EXPECT_LT(label()->color().a, 0.8f) << "the drawn text fades with it";

    // Half a fade is left, so a whole one goes safely past the end.
    run(Toasts::kFadeSeconds);
    EXPECT_EQ(toasts.showing(), "");
    EXPECT_FALSE(label()->gameObject()->activeInHierarchy());
}

TEST_F(ToastsOnScreen, ANewToastReplacesTheOneShowingAndStartsItsOwnTimeAndNoneTakesATouch) {
    // The two texts differ only in the capital C, which tells showing() apart.
    toasts.show("100 coins added successfully");
    run(Toasts::kHoldSeconds);
    toasts.show("100 Coins added successfully");
    // Nearly two hold times have passed since the first toast, so full opacity proves the second
    // began its own.
    run(Toasts::kHoldSeconds - 0.1f);
    EXPECT_EQ(toasts.showing(), "100 Coins added successfully");
    EXPECT_FLOAT_EQ(toasts.opacity(), 1);
    const Rect at = static_cast<RectTransform*>(label()->transform())->screenRect();
    EXPECT_EQ(EventSystem::current().topmostAt(at.center()), nullptr);
}

} // namespace
