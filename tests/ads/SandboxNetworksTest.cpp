/*
 * Tests the sandbox ad networks at three levels: the policy text that sets them up, one network
 * and its card under a clock run by hand, and the ad rotation reached through the game's first
 * scene and menu. The first fixture ticks the network itself and counts the callbacks. The second
 * serves a common document and a policy, starts the launch, then drives the ad manager with page
 * reports and requests. Results are read from the card, the log, the preferences and the coin
 * count. Documents and policies have to be changed before start() or a restart.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "AdsLaunch.h"
#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "ads/core/FacebookAdHandler.h"
#include "ads/core/IAPCallbacksHandler.h"
#include "ads/engagement/CoinsClaimPopHandler.h"
#include "game/session/StoreManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/services/AdPolicy.h"
#include "platform/services/SandboxAdNetwork.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"

using namespace mk;
using PT = AdManager::PageType;
using Format = AdNetwork::Format;

namespace {

// The second argument is the network code the text is read for, so one text can give different
// policies. A refused text gives an empty result and puts its reason in the optional third
// argument.
TEST(AdPolicyText, ReadsEveryKeyPerNetworkAndRefusesWhatItCannotRead) {
    auto p = AdPolicy::parse("fill=0.25, latency=1-2.5,error=7,seed=9,close=4,video=12", 2);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->fill, 0.25);
    EXPECT_FLOAT_EQ(p->latencyMin, 1);
    EXPECT_FLOAT_EQ(p->latencyMax, 2.5f);
    EXPECT_EQ(p->error, 7);
    EXPECT_EQ(p->seed, 9u);
    EXPECT_FLOAT_EQ(p->closeAfter, 4);
    EXPECT_FLOAT_EQ(p->videoSeconds, 12);

    // a network's own key holds for it only; later pairs win
    EXPECT_DOUBLE_EQ(AdPolicy::parse("fill=1,2.fill=0", 2)->fill, 0);
    // Read for network 4, the pair prefixed with 2. does not apply and the shared fill of 1
    // stands; read for network 2 above, it came last and won.
    EXPECT_DOUBLE_EQ(AdPolicy::parse("fill=1,2.fill=0", 4)->fill, 1);
    // A single number also sets the upper end of the latency range, so 3 gives a range that ends
    // at 3.
    EXPECT_FLOAT_EQ(AdPolicy::parse("latency=3", 4)->latencyMax, 3);
    // Bare words work as shorthand: always brings the latency's upper end to 0, never brings the
    // fill to 0.
    EXPECT_FLOAT_EQ(AdPolicy::parse("always", 2)->latencyMax, 0);
    EXPECT_DOUBLE_EQ(AdPolicy::parse("never", 4)->fill, 0);
    EXPECT_TRUE(AdPolicy::parse("", 2));

    // The entries cover a fill outside 0 to 1, values that are not numbers, a range running
    // backwards, negative and fractional values, an unknown key or network, a key without a value
    // and a huge video length. 4.fill=abc is refused even though the text is read for network 2,
    // so pairs for another network are checked too and not just passed over.
    for (const char* bad : {"fill=2", "fill=-0.1", "fill=x", "latency=3-1", "latency=-1", "error=1.5",
                            "seed=-3", "colour=red", "fill", "x.fill=1", "4.fill=abc", "video=1e9"}) {
        std::string problem;
        EXPECT_FALSE(AdPolicy::parse(bad, 2, &problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
}

// A network and the card on their own, the clock run by hand.
struct Sandbox : ::testing::Test {
    test::TestProgram program;
    SandboxAdScreen* screen = nullptr;
    void SetUp() override {
        GameObject* go = program.world().create("Screen");
        screen = go->addComponent<SandboxAdScreen>();
        screen->Overlay = program.world().create("Card");
        // Starts inactive, so that an active overlay later on can only be the work of show().
        screen->Overlay->setActive(false);
    }
    // This moves the clock in steps of 0.02 s but does not tick a network. A test that waits for
    // one has to call tick() itself afterwards.
    void run(float seconds) { program->runFor(seconds, 0.02f); }
    // Loads once and counts what the load answered; ticks every frame.
    struct Outcome {
        int loaded = 0;
        int failed = 0;
        std::string error;
        // Stays at -1 unless the load succeeds, because only the loaded callback stamps it.
        // Unscaled time is used, which a card holding the time scale at 0 does not stop.
        double at = -1;
    };
    // The limit has to be longer than the policy's longest latency, so that the answer arrives
    // while the local outcome the callbacks write to still exists.
    Outcome loadOnce(SandboxAdNetwork& net, float limit) {
        Outcome o;
        net.load(Format::Interstitial, {.loaded = [&] { ++o.loaded, o.at = Time::unscaledTime(); },
                                        .failed = [&](const std::string& e) { ++o.failed, o.error = e; },
                                        .opened = {},
                                        .rewarded = {},
                                        .closed = {}});
        // The frame comes first so that tick() sees the new time. The loop ends at the first
        // answer of either kind, which keeps the recorded time within a frame of it.
        for (float t = 0; t < limit && o.loaded + o.failed == 0; t += 0.02f) {
            program->frame(0.02f);
            net.tick();
        }
        return o;
    }
};

TEST_F(Sandbox, ALoadAnswersOnceAfterItsLatencyAndFillsByItsRate) {
    SandboxAdNetwork net(2, *AdPolicy::parse("fill=1,latency=0.5-1", 2));
    const double start = Time::unscaledTime();
    Outcome o = loadOnce(net, 3);
    EXPECT_EQ(o.loaded, 1);
    // The wait is drawn from 0.5 to 1 s. The upper bound gets 0.03 s extra because an answer is
    // only noticed on a tick and ticks are 0.02 s apart; the lower bound needs no more than a
    // rounding allowance.
    EXPECT_GE(o.at - start, 0.5 - 1e-6);
    EXPECT_LE(o.at - start, 1.0 + 0.03);
    EXPECT_TRUE(net.isLoaded(Format::Interstitial));
    // Readiness is kept per format: a loaded interstitial says nothing about the rewarded video.
    EXPECT_FALSE(net.isLoaded(Format::Rewarded));
    run(2);
    net.tick();
    EXPECT_EQ(o.loaded, 1) << "answered once";

    // With a fill of 0 the load still waits out its latency, then fails with the policy's error
    // number inside the message. Nothing is left to show, so show() returns false.
    SandboxAdNetwork empty(4, *AdPolicy::parse("fill=0,latency=0.1,error=7", 4));
    o = loadOnce(empty, 1);
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.error, "No fill (error 7)");
    EXPECT_FALSE(empty.isLoaded(Format::Interstitial));
    EXPECT_FALSE(empty.show(Format::Interstitial));
}

TEST_F(Sandbox, TheSameSeedFillsTheSameLoadsAndTheRateHoldsOverMany) {
    auto fills = [&](std::uint32_t seed) {
        AdPolicy p = *AdPolicy::parse("fill=0.5,latency=0", 2);
        p.seed = seed;
        // A new network for each run makes the random sequence start again from the seed. Latency
        // 0 lets every load answer well inside the 0.1 s limit, so a false entry means no fill and
        // not a timeout.
        SandboxAdNetwork net(2, p);
        std::vector<bool> out;
        for (int i = 0; i < 200; ++i) out.push_back(loadOnce(net, 0.1f).loaded == 1);
        return out;
    };
    const std::vector<bool> a = fills(5), b = fills(5), c = fills(6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // At a rate of 0.5, 200 loads fill about 100 times with a standard deviation of about 7 (the
    // square root of 200 x 0.25). The bounds of 70 and 130 are thus over four deviations away, yet
    // close enough to catch a wrong rate.
    const long filled = std::count(a.begin(), a.end(), true);
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(Sandbox, TheCardHoldsTimeAndSoundAndAnEarlyCloseEarnsNothing) {
    GameObject* music = program.world().create("Music");
    auto* source = music->addComponent<AudioSource>();
    // Something has to be playing under the card, or there would be no voice whose volume could be
    // checked.
    source->setClip(AudioClip::silent("Theme", 10));
    source->setLoop(true);
    source->play();
    SandboxAdNetwork net(2, *AdPolicy::parse("always,close=1,video=3", 2));
    std::vector<std::string> events;
    net.load(Format::Rewarded, {.loaded = [&] { events.push_back("loaded"); },
                                .failed = [&](const std::string&) { events.push_back("failed"); },
                                .opened = [&] { events.push_back("opened"); },
                                .rewarded = [&] { events.push_back("rewarded"); },
                                .closed = [&] { events.push_back("closed"); }});
    // The word always sets the latency to 0, so one frame and one tick are enough for the load to
    // answer.
    program->frame(0.02f);
    net.tick();
    // Half speed tells three states apart: 0.5 before the card, 0 under it, and the 1 that is set
    // while it is up.
    Time::setTimeScale(0.5f);
    ASSERT_TRUE(net.show(Format::Rewarded));
    EXPECT_FALSE(net.show(Format::Rewarded)) << "one card at a time";
    EXPECT_TRUE(screen->Overlay->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    std::vector<AudioVoice> voices;
    AudioSystem::current().collectVoices(voices);
    ASSERT_FALSE(voices.empty());
    for (const AudioVoice& v : voices) EXPECT_EQ(v.volume, 0);
    screen->Close();
    EXPECT_TRUE(screen->showing()) << "no close before the button shows";
    run(0.5f);
    Time::setTimeScale(1); // a scene starting under the card
    // After this run the scale is back at 0 despite the write above, and closing then gives 1 and
    // not the 0.5 that stood when the card opened. The last value set under the card is the one
    // handed back.
    run(0.6f);
    EXPECT_EQ(Time::timeScale(), 0);
    // 0.5 + 0.6 = 1.1 s is past close=1 but short of video=3, so the card may close while the
    // reward is still unearned. The button's wait runs on although the time scale is 0.
    ASSERT_TRUE(screen->canClose());
    screen->Close();
    EXPECT_FALSE(screen->showing());
    EXPECT_EQ(Time::timeScale(), 1) << "the scale set under the card";
    AudioSystem::current().collectVoices(voices);
    EXPECT_GT(voices.at(0).volume, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

// ---------------------------------------------------------------- through the first scene

// The real first scene and menu with documents of our making and the sandbox under a policy.
struct Rotation : ::testing::Test {
    test::AdsLaunch launch;
    // Has to be declared after launch, because members are initialised in order of declaration and
    // this one needs launch.host.
    test::XmlDoc common = test::fullCommonDocument(launch.host);
    void SetUp() override {
        launch.quietAds(common);
        common.set("Addelay", "Addelay", "0").set("Addelay", "AdCallDelay", "0.1");
        // Six entries for the six slots of AdInPages, the same values the slots hold when no
        // document sets them.
        common.set("AdIn", "pages", "1_0_0_4_0_6");
    }
    void start(const std::string& policy) {
        launch.settings["ads"] = policy;
        launch.serveCommon(common);
        launch.start();
        // A failed ASSERT leaves only this helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(launch.documentsRead());
        ASSERT_TRUE(launch.toMenu());
    }
    AdManager& ad() { return launch.ad(); }
    // Looked up again on each call, so a test that restarts the game does not go on using an
    // earlier screen.
    SandboxAdScreen& screen() { return *SandboxAdScreen::instance.get(); }
    void frames(int n) { launch.program->runFrames(n, 0.02f); }
    // Runs until the card can close (and, `toTheEnd`, past the reward), then closes it.
    void closeCard(bool toTheEnd) {
        ASSERT_TRUE(screen().showing());
        // 2000 frames of 0.02 s allow 40 s. A card that never becomes closable ends the loop,
        // ignores Close() and fails the check after it, so the test cannot hang.
        for (int i = 0; i < 2000 && !(screen().canClose() && (!toTheEnd || screen().rewardReached())); ++i)
            frames(1);
        screen().Close();
        ASSERT_FALSE(screen().showing());
    }
    std::string cardTitle() { return screen().Title->text(); }
    // The coin-claim popup's two lines when it is up (then closed), else empty.
    static std::string claimShown() {
        CoinsClaimPopHandler* claim = CoinsClaimPopHandler::instance.get();
        if (!claim || !claim->gameObject()->activeSelf()) return "";
        const std::string shown = claim->Desc->text() + " " + claim->RewardDesc->text();
        // Closed after reading, so that text found by a later call belongs to a popup opened since
        // then.
        claim->Close();
        return shown;
    }
};

TEST_F(Rotation, NetworkTwoUnfilledFallsBackToFourOnceAndThePositionAdvances) {
    common.set("AdType", "RotationType", "2_4_5");
    start("latency=0.2,2.fill=0,4.fill=1");
    ASSERT_EQ(ad().RotationAdsList, (std::vector<int>{2, 4, 5}));
    ad().RunActions(PT::InGame, 1, 0); // loads the level end's interstitial ahead
    // Leaves room for two waits in a row: 0.2 s until network 2 fails, then 0.2 s until network 4
    // answers.
    launch.run(1.5f);
    EXPECT_EQ(Log::count("----------  Admob RequestInterstitial Ad 11111111"), 1u);
    EXPECT_EQ(Log::count("---- LoadFBInterstitial"), 1u) << "the one fallback";
    EXPECT_TRUE(FacebookAdHandler::instance->IsInterstitialLoaded);
    ad().RunActions(PT::LC, 1, 0);
    frames(2);
    EXPECT_TRUE(Log::contains("---------- Show Facebook Interstitial Ad call.. as Admob not ready"));
    ASSERT_TRUE(screen().showing());
    EXPECT_NE(cardTitle().find("Sandbox Network 4"), std::string::npos) << cardTitle();
    EXPECT_EQ(Prefs::getInt("FB_Normal_Complete", 0), 1);
    // The position moves on by one turn although network 4 served the ad in network 2's place.
    EXPECT_EQ(ad().AdIndexAtRAdsList, 1);
    closeCard(false);

    // neither fills: one load of each and no more until the next request
    launch.settings["ads"] = "latency=0.2,fill=0";
    launch.serveCommon(common);
    launch.restart();
    ASSERT_TRUE(launch.documentsRead());
    ASSERT_TRUE(launch.toMenu());
    // Counts are taken here and compared as differences, so lines logged before this point do not
    // matter.
    const std::size_t admob = Log::count("----------  Admob RequestInterstitial Ad 11111111");
    const std::size_t fb = Log::count("---- LoadFBInterstitial");
    ad().RunActions(PT::InGame, 1, 0);
    // 3 s is fifteen times the latency, so two networks falling back on each other in a loop would
    // show up as extra log lines.
    launch.run(3);
    EXPECT_EQ(Log::count("----------  Admob RequestInterstitial Ad 11111111"), admob + 1);
    EXPECT_EQ(Log::count("---- LoadFBInterstitial"), fb + 1);
    ad().RunActions(PT::LC, 1, 0);
    frames(2);
    EXPECT_FALSE(screen().showing()) << "a turn with nothing ready passes";
    EXPECT_EQ(ad().AdIndexAtRAdsList, 1);
}

TEST_F(Rotation, WithTheSecondNetworkOffItsCodeIsDroppedAndItNeverStarts) {
    common.set("AdType", "RotationType", "4_2").set("FBAds", "On", "0");
    start("always");
    // Dropping 4 from 4_2 leaves network 2 alone at position 0, so the very first turn is its own.
    EXPECT_EQ(ad().RotationAdsList, (std::vector<int>{2}));
    EXPECT_EQ(FacebookAdHandler::instance->network(), nullptr);
    ad().RunActions(PT::InGame, 1, 0);
    launch.run(1);
    ad().RunActions(PT::LC, 1, 0);
    frames(2);
    ASSERT_TRUE(screen().showing());
    EXPECT_NE(cardTitle().find("Sandbox Network 2"), std::string::npos);
    EXPECT_EQ(Prefs::getInt("Admob_Normal_Complete", 0), 1);
    closeCard(false);
}

TEST_F(Rotation, TurnsOfCodesOneAndThreePassWithNoAd) {
    common.set("AdType", "RotationType", "1_3");
    start("always");
    // Two turns go once round the two-entry list: the position moves from 0 to 1, then wraps back
    // to 0. Each turn logs its refusal once.
    for (int turn = 0; turn < 2; ++turn) {
        ad().RunActions(PT::InGame, 1, 0);
        launch.run(1);
        ad().RunActions(PT::LC, 1, 0);
        frames(2);
        EXPECT_FALSE(screen().showing());
        EXPECT_EQ(ad().AdIndexAtRAdsList, turn == 0 ? 1 : 0);
    }
    EXPECT_EQ(Log::count("----------- Ads Not Activated"), 2u);
}

TEST_F(Rotation, TheRewardCallbackComesOnceTrueAfterAFullWatchAndOnceFalseAfterAnEarlyClose) {
    // The order 4_2 gives the full watch to network 4 and the early close to network 2, so the
    // callback is tried through both handlers.
    common.set("AdType", "RotationRewardType", "4_2");
    start("latency=0.1,close=0.5,video=2");
    ad().RequestRewardVideo();
    launch.run(0.5f);
    for (bool toTheEnd : {true, false}) {
        std::vector<bool> answers;
        ad().ShowRewardVideoWithCallback([&](bool rewarded) { answers.push_back(rewarded); });
        frames(1);
        ASSERT_TRUE(screen().showing()) << toTheEnd;
        EXPECT_NE(cardTitle().find(toTheEnd ? "Sandbox Network 4" : "Sandbox Network 2"), std::string::npos)
            << cardTitle();
        closeCard(toTheEnd);
        launch.run(1);
        // Comparing the whole list catches a missing or repeated callback as well as a wrong
        // value.
        EXPECT_EQ(answers, std::vector<bool>{toTheEnd});
        EXPECT_FALSE(AllAdsHandler::instance->IsRewardVideoRequested);
        ad().RequestRewardVideo(); // the next page report's preload
        launch.run(0.5f);
    }
    EXPECT_EQ(Prefs::getInt("FB_Reward", 0), 1);
    // This counter reaches 1 through the video that was closed early, so it does not measure
    // rewards earned.
    EXPECT_EQ(Prefs::getInt("Admob_Reward", 0), 1);
}

TEST_F(Rotation, ASecondVideoIsRefusedWhileOneShows) {
    common.set("AdType", "RotationRewardType", "2_4");
    start("latency=0.1,close=0.2,video=0.5");
    ad().RequestRewardVideo();
    launch.run(0.5f);
    std::vector<std::string> answers;
    ad().ShowRewardVideoWithCallback([&](bool r) { answers.push_back(r ? "first:true" : "first:false"); });
    ASSERT_TRUE(screen().showing());
    ad().ShowRewardVideoWithCallback([&](bool r) { answers.push_back(r ? "second:true" : "second:false"); });
    AllAdsHandler::instance->ShowAdmobRewardBasedVideo();
    FacebookAdHandler::instance->ShowFBRewardBasedVideo();
    EXPECT_TRUE(Log::contains("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true"));
    EXPECT_TRUE(Log::contains("-------- ShowFBRewardBasedVideo is returning ISRewardVideoRequested true"));
    closeCard(true);
    launch.run(1);
    // The manager answers the second request with false while the first card is still up, so that
    // answer comes first. The direct calls to the handlers add no answer and only log their
    // refusal.
    EXPECT_EQ(answers, (std::vector<std::string>{"second:false", "first:true"}));
    // Four shows were asked for, and one card went up.
    EXPECT_EQ(Log::count("Sandbox ad on screen: Sandbox Network 2 rewarded video"), 1u);
}

TEST_F(Rotation, ACallbackPendingAcrossASceneLoadRunsOnceAndTheLevelWaitsForTheCard) {
    common.set("AdType", "RotationRewardType", "2");
    start("latency=0.1,close=0.5,video=1");
    ad().RequestRewardVideo();
    launch.run(0.5f);
    int answers = 0;
    // True adds 1 and false adds 100, so a final 1 can only mean a single call with true; two such
    // calls would give 2.
    ad().ShowRewardVideoWithCallback([&](bool rewarded) { answers += rewarded ? 1 : 100; });
    ASSERT_TRUE(screen().showing());
    launch.program->scenes().load("THEME1");
    frames(10);
    EXPECT_EQ(launch.scene(), "THEME1");
    EXPECT_EQ(Time::timeScale(), 0) << "the level starts still under the card";
    closeCard(true);
    EXPECT_EQ(Time::timeScale(), 1);
    launch.run(1);
    EXPECT_EQ(answers, 1);
}

TEST_F(Rotation, CoinsOfAVideoArePaidOnceAndSurviveARestart) {
    common.set("AdType", "RotationRewardType", "2");
    start("latency=0.1,close=0.2,video=0.5");
    const int before = StoreManager::GET_COINS();
    ad().RequestRewardVideo();
    launch.run(0.5f);
    ad().ShowRewardVideo(50, AdManager::RewardType::Coins);
    closeCard(true);
    launch.run(1);
    EXPECT_EQ(StoreManager::GET_COINS(), before + 50);
    EXPECT_TRUE(Log::contains("------ Give coins as reward"));
    EXPECT_EQ(claimShown(), "Thank you for Watching! Your reward 50 Coins");

    // a double-coins or resume video pays nothing here: its caller pays
    ad().ShowRewardVideo(70, AdManager::RewardType::DoubleCoins);
    closeCard(true);
    EXPECT_TRUE(Log::contains("----- Give Double coins as reward"));
    EXPECT_EQ(StoreManager::GET_COINS(), before + 50);

    launch.restart();
    ASSERT_TRUE(launch.toMenu());
    EXPECT_EQ(StoreManager::GET_COINS(), before + 50);
}

TEST_F(Rotation, GrantsOpenTheClaimPopupForAllButTheGiftAndTheWatchAgainAndSocialLinksPayLater) {
    start("never");
    IAPCallbacksHandler& iap = *IAPCallbacksHandler::instance.get();
    const int before = StoreManager::GET_COINS();
    iap.AddCoins(100, AdManager::RewardDescType::WelcomeGift, AdManager::RewardType::WelcomeGift);
    iap.AddCoins(20, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::WatchVideoAgain);
    EXPECT_EQ(claimShown(), "");
    EXPECT_EQ(StoreManager::GET_COINS(), before + 120);

    ad().FBLike(0);
    EXPECT_EQ(Prefs::getString("FacebookUsed"), "true");
    EXPECT_EQ(SystemBrowser::opened().back(), "https://marksman.example/facebook");
    // FacebookUsed is already set by the call with 0 coins, and that does not keep this call from
    // paying.
    ad().FBLike(25);
    // The payment is delayed: 0.9 + 0.9 = 1.8 s is too early, and 0.3 s more, 2.1 s in all, is
    // enough.
    launch.run(0.9f);
    launch.run(0.9f);
    EXPECT_EQ(StoreManager::GET_COINS(), before + 120);
    launch.run(0.3f);
    EXPECT_EQ(StoreManager::GET_COINS(), before + 145);
    EXPECT_EQ(claimShown(), "Thank you for Sharing! Your reward 25 Coins");
    ad().YoutubeSubscribe(0);
    ad().TwitterFollow(0);
    ad().InstagramFollow(0);
    for (const char* key : {"YoutubeUsed", "TwitterUsed", "InstagramUsed"})
        EXPECT_EQ(Prefs::getString(key), "true");

    // nothing to show: the toast, and the offer's answer waits for a later video
    bool answered = false;
    ad().ShowRewardVideoWithCallback([&](bool) { answered = true; });
    launch.run(0.5f);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(Log::contains("--------- Video not ready to display") ||
                Log::contains("Video not ready to display"));
}

} // namespace
