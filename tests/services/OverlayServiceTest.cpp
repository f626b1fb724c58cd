/*
 * Checks what happens to the game while something covers it: OverlayService stops the scaled
 * clock, silences the audio and keeps touches from what lies beneath, then gives everything back
 * when the last overlay closes. Overlays are known by the id that open returns and are stacked by
 * layer, then by order of opening. The first group of tests uses the service alone; OverlayInput
 * adds a page and an overlay canvas with buttons on the same spot and sends touches through the
 * input driver. Frames have to run between steps, because touches and time scale changes take
 * effect there.
 */
#include "platform/services/OverlayService.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"

using namespace mk;
using Layer = OverlayService::Layer;

namespace {

// Sixty frames make one second, which is the measure for the waits below.
constexpr float kDt = 1.0f / 60.0f;
constexpr Vec2 kCross{1220, 660}; // where the page's button and the overlay's close share a spot

struct Overlays : ::testing::Test {
    test::TestProgram program;
    OverlayService& overlays = OverlayService::current();
    AudioSystem& audio = AudioSystem::current();
    void frames(int n) { program->runFrames(n, kDt); }
};

TEST_F(Overlays, TwoOverlaysInEitherOrderGiveBackTheTimeScaleAndSilenceTheFirstFound) {
    struct Case {
        float scale;
        bool silenced;
        bool firstClosesFirst;
    };
    // The third case starts out silenced, so the last close must leave the sound off. Simply
    // switching it back on would pass the others and fail this one.
    for (const Case c :
         {Case{1, false, true}, Case{1, false, false}, Case{0.5f, true, true}, Case{0.25f, false, false}}) {
        Time::setTimeScale(c.scale);
        audio.setSilenced(c.silenced);
        const auto a = overlays.open(Layer::Video, "house video");
        frames(2);
        const auto b = overlays.open(Layer::AdCard, "ad card");
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(audio.silenced());
        overlays.close(c.firstClosesFirst ? a : b);
        frames(2);
        EXPECT_EQ(Time::timeScale(), 0) << "one is still open";
        EXPECT_TRUE(audio.silenced());
        // Checked straight after the close with no frame between, so the old values are back as
        // soon as the last overlay goes.
        overlays.close(c.firstClosesFirst ? b : a);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        EXPECT_EQ(audio.silenced(), c.silenced);
        // Both ids are stale by now. Closing them again must neither fail nor restore the state a
        // second time.
        overlays.close(a); // a second close of either changes nothing
        overlays.close(b);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        EXPECT_FALSE(overlays.anyOpen());
    }
}

TEST_F(Overlays, ATimeScaleSetWhileOneIsUpIsWhatTheGameGetsBackAndTheGameStaysStillUntilThen) {
    const auto id = overlays.open(Layer::AdCard, "ad card");
    Time::setTimeScale(1); // a level scene starting under the card
    frames(1);
    // The scale is back to 0 after the frame, but the value the game asked for is remembered. Of
    // the 1 and the later 0.5, the last one is given back.
    EXPECT_EQ(Time::timeScale(), 0);
    Time::setTimeScale(0.5f);
    frames(1);
    overlays.close(id);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(Overlays, ASceneThatSetsTheTimeScaleUnderOneDoesNotRunAFrame) {
    const auto id = overlays.open(Layer::AdCard, "ad card");
    frames(1);
    // Read after the overlay has had a frame, so the clock is already standing still.
    const double before = Time::time();
    Time::setTimeScale(1); // the level's own load, under the card
    frames(3);
    // An exact comparison on purpose: had the new scale of 1 held for even one frame, the clock
    // would have moved by a sixtieth of a second.
    EXPECT_EQ(Time::time(), before) << "the scaled clock stood still from the first frame";
    overlays.close(id);
    frames(1);
    EXPECT_GT(Time::time(), before);
}

TEST_F(Overlays, TheStackIsByLayerThenByOpeningAndEachLayerDrawsAboveTheToasts) {
    const auto popup = overlays.open(Layer::Popup, "rate popup");
    const auto card = overlays.open(Layer::AdCard, "ad card");
    const auto web = overlays.open(Layer::WebView, "more games");
    // The web view was opened last, but the ad card's layer is higher and wins.
    EXPECT_EQ(overlays.top(), card);
    overlays.close(card);
    EXPECT_EQ(overlays.top(), web);
    // Within one layer the later overlay is on top, so the exit page covers the page opened before
    // it.
    const auto second = overlays.open(Layer::WebView, "exit page");
    EXPECT_EQ(overlays.top(), second);
    EXPECT_TRUE(overlays.blocks(OverlayService::sortingOrder(Layer::Popup)));
    // A canvas at the top overlay's own order is not blocked, or the overlay could not be used
    // itself; the popup's lower order is.
    EXPECT_FALSE(overlays.blocks(OverlayService::sortingOrder(Layer::WebView)));
    overlays.close(second);
    overlays.close(web);
    EXPECT_EQ(overlays.top(), popup);
    // Popups draw under the toasts, and ad cards draw over them.
    EXPECT_LT(OverlayService::sortingOrder(Layer::Popup), OverlayService::kToastSortingOrder);
    EXPECT_LT(OverlayService::kToastSortingOrder, OverlayService::sortingOrder(Layer::AdCard));
}

// A page with a button at kCross, and an overlay whose close button sits right over it.
struct OverlayInput : Overlays {
    int pageClicks = 0;
    int closeClicks = 0;
    OverlayService::Id id = 0;
    GameObject* overlayCanvas = nullptr;

    // A root object whose sorting order decides which canvas is in front: 0 for the page, the ad
    // card's order for the overlay.
    GameObject* canvas(const std::string& name, int order) {
        GameObject* go = program.world().create(name, std::make_unique<RectTransform>());
        go->addComponent<Canvas>()->setSortingOrder(order);
        return go;
    }
    GameObject* rect(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* go = program.world().create(name, std::make_unique<RectTransform>(), parent->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        // Both anchors sit in one corner of the parent, so the position counts from there and the
        // size delta is the actual size.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        go->addComponent<Image>();
        return go;
    }
    void SetUp() override {
        GameObject* page = canvas("Page", 0);
        rect("Sound", page, kCross, {80, 80})->addComponent<Button>()->onClick().addListener([this] {
            ++pageClicks;
        });
        overlayCanvas = canvas("Overlay", OverlayService::sortingOrder(Layer::AdCard));
        // Covers the full 1280 by 720 area behind the close button and has no button of its own.
        rect("Backdrop", overlayCanvas, {640, 360}, {1280, 720});
        // At 90 wide it reaches past the 80 of the page's button on all sides, so a touch that
        // hits one would hit the other.
        rect("Close", overlayCanvas, kCross, {90, 90})->addComponent<Button>()->onClick().addListener([this] {
            ++closeClicks;
            close();
        });
        // Starts hidden; the frame after it lets both canvases settle before a test touches
        // anything.
        overlayCanvas->setActive(false);
        frames(1);
    }
    void openOverlay() {
        // The service and the canvas know nothing of each other here, so opening and closing have
        // to change both together.
        id = overlays.open(Layer::AdCard, "card");
        overlayCanvas->setActive(true);
    }
    void close() {
        overlays.close(id);
        overlayCanvas->setActive(false);
    }
    // The overlay closes by itself while the finger is down; it lifts long after.
    void closeAndLiftLater() {
        close();
        // A full second, after which the page takes taps again in the double-tap test. A lift that
        // is ignored this late is ignored because of where its touch began or what opened over it,
        // not because the overlay has just closed.
        frames(60);
        InputDriver::touchEnd(0, kCross);
        frames(1);
    }
    // A whole tap: press, some frames with the finger down, lift, and one more frame for the click
    // to be handled.
    void tap(int framesBetween = 1) {
        InputDriver::touchBegin(0, kCross);
        frames(framesBetween);
        InputDriver::touchEnd(0, kCross);
        frames(1);
    }
};

TEST_F(OverlayInput, ATapAndADoubleTapOnTheCloseNeverReachThePageBeneath) {
    // The longest gap, 25 frames, is about 0.42 seconds.
    for (const int gapFrames : {1, 5, 15, 25}) { // second taps from a blink to under half a second
        openOverlay();
        frames(1);
        tap();
        EXPECT_EQ(closeClicks, 1);
        EXPECT_FALSE(overlays.anyOpen());
        frames(gapFrames);
        // The close button is gone and the page's button lies under the finger, so without a pause
        // after closing this second tap would click it.
        tap();
        EXPECT_EQ(pageClicks, 0) << gapFrames << " frames after the close";
        closeClicks = 0;
        // The pause has to end as well: after one more second an ordinary tap reaches the page.
        frames(60); // the page is the player's again
        tap();
        EXPECT_EQ(pageClicks, 1);
        pageClicks = 0;
    }
}

TEST_F(OverlayInput, TheRestOfATapThatSpansAnOverlayGoesNowhere) {
    // down while the overlay is up, up after it went (closed by its own timer)
    openOverlay();
    // The overlay needs a frame on screen before the press, so that the touch begins on it and not
    // on the page.
    frames(1);
    InputDriver::touchBegin(0, kCross);
    frames(2);
    closeAndLiftLater();
    EXPECT_EQ(pageClicks, 0);
    EXPECT_EQ(closeClicks, 0);

    // down on the page, the overlay opens and closes over it, up long after
    InputDriver::touchBegin(0, kCross);
    // Here the touch begins on the page's own button and ends there too. An overlay that came and
    // went in between is enough to cancel the click.
    frames(2);
    openOverlay();
    frames(2);
    closeAndLiftLater();
    EXPECT_EQ(pageClicks, 0);

    // Cancelling applies to the one touch; the finger's next press starts afresh.
    tap(); // and the next whole tap is the page's
    EXPECT_EQ(pageClicks, 1);
}

} // namespace
