/*
 * Plays whole sessions through scripted touches, records them, and replays the recordings to see
 * that they come out equal. A test supplies a function that is called before each frame and
 * touches the screen; record() runs it beside the bot that walks to the level, and replay() runs
 * the same bot without it, so the touches can only come from the tape. The two runs are compared
 * by the bot's level lines, and the tape checks its digests on the way. Both must prepare and boot
 * the program in the same way, or they part before the first touch.
 */
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "SessionStart.h"
#include "SessionTape.h"
#include "content/bots/CampaignBot.h"
#include "content/bots/ScreenFinger.h"
#include "content/guns/GunCatalog.h"
#include "content/scenes/Install.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/WallClock.h"
#include "platform/input/InputDriver.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"
#include "ui/pages/Page.h"

namespace mk {
namespace {

constexpr float kSessionDt = 1.0f / 60.0f;

// The object must sit on a RectTransform, as the cast is unchecked. A missing object is reported
// as a failure and gives a default point, so the script goes on without touching a null pointer.
Vec2 centreOf(GameObject* go) {
    EXPECT_NE(go, nullptr);
    return go ? static_cast<RectTransform*>(go->transform())->screenRect().center() : Vec2{};
}

// A player's session through the shipped launch: the bot takes the road into the level (as
// the test menu does) and leaves the level to the player's own hands, which a test scripts as
// touches of the screen. Recorded, then replayed on a fresh folder with no hands at all.
class PlayerSessions : public ::testing::Test {
protected:
    using Hands = std::function<bool(float seconds)>; // false: the session is over

    // Only replay() fills in digests; a Run from record() leaves it at 0.
    struct Run {
        std::vector<std::string> lines;
        std::uint64_t digests = 0;
    };

    void SetUp() override { file_ = temp_.path() / "session.rec"; }

    content::CampaignBot::Plan plan(int level) const {
        content::CampaignBot::Plan p;
        p.levels = {level};
        p.autoplay = false;
        p.takeVideos = true;
        // With no finite limit, the script's own time checks decide when an unfinished session
        // ends.
        p.secondsPerLevel = std::numeric_limits<float>::infinity();
        return p;
    }

    void prepare(test::TestProgram& program) {
        content::installAll(*program);
        // gun_ counts from one so that 0 can mean no choice; the game's index counts from zero.
        // Both runs call this before boot, so they start with the same gun.
        if (gun_ > 0) playercontroller::Gunindexvalue = gun_ - 1;
    }

    // Returns a value, so gtest's ASSERT macros, which return void, can't be used here or in
    // replay(); failures are noted with EXPECT and the run goes on.
    Run record(int level, const Hands& hands) {
        Run run;
        test::TestProgram program;
        ReplayReader::Header start;
        start.program = "marksman-sim";
        start.wallClock = WallClock::now();
        WallClock::pin(start.wallClock);
        Settings::set("ads", "always,close=1,video=2");
        Screen::setSize(start.width, start.height);
        ReplayWriter writer;
        std::string error;
        EXPECT_TRUE(writer.open(file_, error)) << error;
        writer.header(start, program->prefs(), program->dataDir());
        SessionTape tape(&writer, nullptr);
        tape.attach();
        prepare(program);
        program->boot();
        content::CampaignBot bot(plan(level));
        float seconds = 0;
        // The order within a frame matters. The hands touch the screen before beforeFrame, the bot
        // acts between beforeFrame and afterBots, and only then does the frame run. This keeps the
        // player's touches apart from the bot's, which a replay makes afresh by ticking the bot
        // again. When the hands return false, no further frame is run.
        while (!bot.done() && hands(seconds)) {
            EXPECT_TRUE(tape.beforeFrame());
            bot.tick(kSessionDt);
            tape.afterBots();
            program->frame(kSessionDt);
            seconds += kSessionDt;
            EXPECT_TRUE(tape.afterFrame(*program, kSessionDt));
            // Catches up with the reports, so two that arrive in one frame are both written, in
            // order.
            for (; run.lines.size() < bot.reports().size();) {
                run.lines.push_back(bot.reports()[run.lines.size()].line());
                tape.level(run.lines.back());
            }
        }
        tape.finish(program->prefs());
        return run;
    }

    Run replay(int level) {
        Run run;
        test::TestProgram program;
        ReplayReader reader;
        std::string error;
        EXPECT_TRUE(reader.open(file_, error)) << error;
        WallClock::pin(reader.header().wallClock);
        SessionStart::restore(reader.header(), program->prefs(), program->dataDir());
        Screen::setSize(reader.header().width, reader.header().height);
        SessionTape tape(nullptr, &reader);
        tape.attach();
        prepare(program);
        program->boot();
        content::CampaignBot bot(plan(level));
        while (tape.beforeFrame()) {
            const float dt = tape.step(kSessionDt);
            bot.tick(dt);
            tape.afterBots();
            program->frame(dt);
            // Leaves at the first mismatch; the tape's fault is reported once below.
            if (!tape.afterFrame(*program, dt)) break;
            for (; run.lines.size() < bot.reports().size();) {
                run.lines.push_back(bot.reports()[run.lines.size()].line());
                // In a replay the tape is given the line to check against the recorded one, so a
                // differing result fails at the level where it arises.
                EXPECT_TRUE(tape.level(run.lines.back())) << tape.fault();
            }
        }
        EXPECT_TRUE(tape.fault().empty()) << tape.fault();
        EXPECT_TRUE(tape.finish(program->prefs())) << tape.fault();
        run.digests = tape.digestsChecked();
        return run;
    }

    // A press of the screen where the sky is: the rifle rises, and lifted after it is ready, fires.
    static constexpr Vec2 kSky{90, 700};

    test::TempDir temp_;
    std::filesystem::path file_;
    int gun_ = 0;
};

TEST_F(PlayerSessions, AnAssaultRifleHeldOnFireWhileTheViewIsDraggedReplaysEqual) {
    // The catalogue index is shifted by one to suit gun_, so an assault rifle at index 0 would
    // still count as a choice.
    gun_ = content::GunCatalog::firstOf(content::GunCatalog::Kind::Assault) + 1;
    float began = -1;
    int fired = 0;
    const auto hands = [&](float seconds) {
        // Waits for the intro, but gives up after 60 s of game time so a level that never starts
        // can't loop forever.
        if (!playercontroller::IsIntrofinished) return seconds < 60;
        if (began < 0) began = seconds;
        const float t = seconds - began;
        GameObject* fire = Program::current().world().find("Shootbutton");
        const Vec2 drag{640 + 200 * std::min(t, 1.5f), 360 + 40 * std::min(t, 1.5f)};
        // Exact comparison holds here, as began was set to this very value in the same call.
        // Finger 0 drags the view and finger 1 holds FIRE.
        if (t == 0) {
            InputDriver::touchBegin(0, {640, 360});
            InputDriver::touchBegin(1, centreOf(fire));
        } else if (t < 1.5f) {
            InputDriver::touchMove(0, drag);
        } else if (t - kSessionDt < 1.5f) {
            InputDriver::touchEnd(0, drag);
            InputDriver::touchEnd(1, centreOf(fire));
            if (GenericShooter_Assault* gun = GenericShooter_Assault::myScript.get())
                fired = gun->shotsFired();
        }
        // held long enough for ten seconds of digests, however soon the menu came
        return t < 5;
    };
    const Run recorded = record(5, hands);
    ASSERT_GE(fired, 10) << "the rifle fired while FIRE was held";
    const Run replayed = replay(5);
    // The script isn't passed to replay(), so equal lines rest on the recorded touches.
    EXPECT_EQ(replayed.lines, recorded.lines);
    EXPECT_GE(replayed.digests, 10u);
}

TEST_F(PlayerSessions, TheExtraBulletsTakenForAVideoReplayEqual) {
    bool offered = false, taken = false;
    // Negative means no finger is down; 0 would be a valid time.
    float pressedAt = -1;
    int after = 0;
    const auto hands = [&](float seconds) {
        UIcontrol* ui = UIcontrol::Obj.get();
        if (!playercontroller::IsIntrofinished || !ui) return seconds < 60;
        Page* offer = ui->_addbulletpage.get();
        // Handled over two calls: the first lifts a finger still pressed and returns, the next
        // taps the button. With taken set, the block is skipped even while the page is still open.
        if (offer && offer->isOpen() && !taken) {
            offered = true;
            if (pressedAt >= 0) { // the finger that fired the last bullet is lifted first
                InputDriver::touchEnd(0, kSky);
                pressedAt = -1;
                return true;
            }
            const Vec2 button =
                centreOf(content::ScreenFinger::findButton(offer->gameObject(), "WatchVideo"));
            InputDriver::tap(2, button);
            taken = true;
            return true;
        }
        // Keeps the highest count seen, since later shots use the new bullets up again.
        if (taken && genericShooter::myScript) after = std::max(after, genericShooter::myScript->currentammo);
        // one shot into the sky every two seconds: raised, ready after 1.05 s, fired on release
        if (pressedAt < 0 && static_cast<int>(seconds * 60) % 120 == 0) {
            InputDriver::touchBegin(0, kSky);
            pressedAt = seconds;
        } else if (pressedAt >= 0 && seconds - pressedAt > 1.3f) {
            InputDriver::touchEnd(0, kSky);
            pressedAt = -1;
        }
        return seconds < 120;
    };
    const Run recorded = record(1, hands);
    ASSERT_TRUE(offered) << "the bullets ran out short of the score";
    ASSERT_TRUE(taken);
    EXPECT_GT(after, 0) << "the video gave bullets";
    // One line means the bot reported the level, so the session didn't merely run into the 120 s
    // limit.
    ASSERT_EQ(recorded.lines.size(), 1u) << "the level ended";
    const Run replayed = replay(1);
    EXPECT_EQ(replayed.lines, recorded.lines);
    EXPECT_GE(replayed.digests, 20u);
}

} // namespace
} // namespace mk
