/*
 * Checks how a level is put together and how it can end: which level container stays active, what
 * a spawner builds from a registered resource, when the bullet offer fails the level, and what
 * total the score probe collects. Each test owns a TestProgram, fills its world by hand and moves
 * time on with frame or runFor. Components that need their fields set before start-up are built
 * inside a ConstructionScope, and the results are read after it closes. Static inputs such as
 * UIcontrol::Levelselected are set before the component that reads them exists.
 */
#include <gtest/gtest.h>

#include "ads/core/AdManager.h"
#include "game/session/AddBullets.h"
#include "game/session/Checktotaltargetscore.h"
#include "game/session/CreateAIobjects.h"
#include "game/session/Levelshandler.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/SandboxAds.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

TEST(LevelContainers, OnlyTheChosenLevelIsActive) {
    test::TestProgram program;
    UIcontrol::Levelselected = 12;
    World& w = program.world();
    Levelshandler* handler = nullptr;
    {
        World::ConstructionScope scope(w);
        handler = w.create("Levelshandler")->addComponent<Levelshandler>();
        // With 12 chosen, these names tell an exact match from a partial one: LEVEL1 is a prefix
        // of LEVEL12, and LEVEL120 begins with it, yet both must end up inactive.
        for (const char* n : {"LEVEL1", "LEVEL12", "LEVEL120", "LEVEL2"})
            handler->Alllevelscontainer.push_back(w.create(n));
    }
    auto active = [&](std::size_t i) { return handler->Alllevelscontainer[i]->activeSelf(); };
    EXPECT_FALSE(active(0));
    EXPECT_TRUE(active(1));
    EXPECT_FALSE(active(2));
    EXPECT_FALSE(active(3));
    // Raising Checknow makes the handler rename its containers by position on the next frame and
    // then lower the flag. Index 2 was LEVEL120 and becomes LEVEL3, that is, index plus one.
    handler->Checknow = true;
    program->frame(0.02f);
    EXPECT_EQ(handler->Alllevelscontainer[2]->name(), "LEVEL3");
    EXPECT_FALSE(handler->Checknow);
}

// A bottle-like resource: a target that stops bullets, with one hit part.
void registerStopper(Program& p, const char* path) {
    // The builder keeps the program by reference, so the program must outlive any use of the
    // resource.
    p.resources().registerPrefab(path, [&p](GameObject& root) {
        auto* t = root.addComponent<AIBasescript>();
        t->Restrictpenetration = true;
        // One shot differs on purpose from the 3 the spawner test asks for, so the test can tell
        // that the spawner's value replaced it.
        t->Maximumshots = 1;
        GameObject* part = p.world().create("Part", root.transform());
        part->addComponent<BoxCollider>()->setSize({0.3f, 0.6f, 0.3f});
        auto* hit = part->addComponent<Bullethitscript>();
        hit->Scoretoassign = 4;
        hit->CurrentAIbasescript = t;
        root.transform()->setLocalPosition({0, 0.5f, 0});
    });
}

TEST(Spawner, PlacesTheKindUnderItselfScaledOffsetAndWired) {
    test::TestProgram program;
    registerStopper(*program, "Allobjects/Bottle");
    World& w = program.world();
    GameObject* stage = w.create("Stage");
    auto* mover = stage->addComponent<Animator>();
    GameObject* hidden = w.create("Hidden");
    CreateAIobjects* spawner = nullptr;
    {
        // Start-up waits until this scope closes. Without it the spawner would run inside
        // addComponent, before its kind, hit count, scale and offset were set.
        World::ConstructionScope scope(w);
        GameObject* at = w.create("Spawner", stage->transform());
        at->transform()->setPosition({3, 0, 10});
        spawner = at->addComponent<CreateAIobjects>();
        spawner->Currentobjecttype = Objecttype::Bottle;
        spawner->Maxnoofhits = 3;
        spawner->Objectscalevalue = 2;
        spawner->Positionoffset = {0, 1, 0};
        spawner->Addtodisableobjlist = hidden;
        spawner->Anyanimators = {mover};
    }
    ASSERT_EQ(spawner->transform()->childCount(), 1);
    GameObject* bottle = spawner->transform()->child(0)->gameObject();
    auto* target = bottle->getComponent<AIBasescript>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Maximumshots, 3);
    EXPECT_EQ(bottle->transform()->localScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(bottle->transform()->position().y, 1.0f,
                1e-4f); // the resource's own 0.5 is replaced by the spawn pose, then offset
    ASSERT_EQ(target->Disableobjets.size(), 1u);
    EXPECT_EQ(target->Disableobjets[0].get(), hidden);
    ASSERT_EQ(target->Allanimators.size(), 1u);
    Bullethitscript* part = bottle->getComponentInChildren<Bullethitscript>();
    // The hits are traced through the spawner's count: 3 falls to 1 after two, then to 0 after the
    // third, which is also when the part loses its tag.
    part->Applydamage(true);
    part->Applydamage(true);
    EXPECT_EQ(target->Maximumshots, 1);
    part->Applydamage(true);
    EXPECT_EQ(target->Maximumshots, 0);
    EXPECT_EQ(part->tag(), "Untagged");
}

TEST(Spawner, AMissingResourceSpawnsNothing) {
    test::TestProgram program;
    // No scope is used here, so the spawner starts inside addComponent with default fields. No
    // resource is registered, and the failed lookup is already in the log on the next line.
    auto* spawner = program.world().create("Spawner")->addComponent<CreateAIobjects>();
    EXPECT_EQ(spawner->transform()->childCount(), 0);
    EXPECT_TRUE(Log::containsFragment("Allobjects/Bottle"));
    EXPECT_EQ(CreateAIobjects::resourcePath(Objecttype::BottleRotateRound), "Allobjects/BottleRotateRound");
    EXPECT_EQ(CreateAIobjects::resourcePath(Objecttype::pot), "Allobjects/pot");
}

// Builds a HUD, an ad manager and a closed bullet page for each test. The page is linked to the
// HUD's control by hand, and one frame then runs so that start-up work is done before the test
// body opens the page.
struct AddBulletsPage : ::testing::Test {
    test::TestProgram program;
    test::LevelHud hud;
    AddBullets* page = nullptr;
    AdManager* ads = nullptr;
    void SetUp() override {
        World& w = program.world();
        hud = test::LevelHud::build(w);
        ads = w.create("AdManager")->addComponent<AdManager>();
        GameObject* go = w.create("AddBullets");
        // The object is switched off before the component is added, so the page does not begin as
        // an active object.
        go->setActive(false);
        page = go->addComponent<AddBullets>();
        hud.control->_addbulletpage = page;
        program->frame(0.02f);
    }
};

TEST_F(AddBulletsPage, TheCountdownFailsTheLevelAndReportsTheOffer) {
    page->Open();
    ASSERT_FALSE(ads->reports().empty());
    EXPECT_EQ(ads->reports().back().page, AdManager::PageType::PreLF);
    // The two runs bracket the five-second limit: 4.9 seconds must not fail the level and 5.1
    // must. The gap leaves room for the 0.02 steps.
    program->runFor(4.9f, 0.02f);
    EXPECT_FALSE(hud.failPage->isOpen());
    program->runFor(0.2f, 0.02f);
    EXPECT_FALSE(page->isOpen());
    EXPECT_TRUE(hud.failPage->isOpen());
}

TEST_F(AddBulletsPage, AVideoClosesThePageAndTheNextOpeningContinuesTheCountdown) {
    page->Open();
    program->runFor(2.5f, 0.02f);
    test::SandboxAds::install(ads->gameObject());
    ASSERT_TRUE(test::SandboxAds::ready(*program));
    page->WatchVideoAddBullets();
    ASSERT_TRUE(test::SandboxAds::watch(*program));
    EXPECT_FALSE(page->isOpen());
    EXPECT_FALSE(hud.failPage->isOpen());
    EXPECT_NEAR(page->timervalue, 2.5f, 0.05f);
    // About 2.5 of the 5 seconds are left. Another 2.4 leaves roughly 0.1, and the last 0.2
    // crosses zero. If Open restarted the count at 5, the fail page would still be closed at the
    // end.
    page->Open();
    program->runFor(2.4f, 0.02f);
    EXPECT_FALSE(hud.failPage->isOpen());
    program->runFor(0.2f, 0.02f);
    EXPECT_TRUE(hud.failPage->isOpen());
}

TEST_F(AddBulletsPage, AFailedVideoChangesNothing) {
    test::SandboxAds::install(ads->gameObject(), "never");
    page->Open();
    page->WatchVideoAddBullets();
    EXPECT_TRUE(page->isOpen());
    EXPECT_TRUE(Log::contains("--------- Video not ready to display"));
}

TEST(ScoreProbe, CountsEachPartOnceAndStopsAtABulletStopper) {
    test::TestProgram program;
    World& w = program.world();
    // Builds a target whose single part sits at depth z in the probe's path, with its own score
    // and its own choice of stopping bullets.
    auto part = [&](const char* name, float z, int score, bool stops) {
        GameObject* root = w.create(name);
        auto* t = root->addComponent<AIBasescript>();
        t->Restrictpenetration = stops;
        GameObject* p = w.create(std::string(name) + "Part", root->transform());
        p->transform()->setPosition({0, 0, z});
        p->addComponent<BoxCollider>()->setSize({1, 1, 3}); // deep enough to hold the probe for a step
        auto* h = p->addComponent<Bullethitscript>();
        h->Scoretoassign = score;
        h->CurrentAIbasescript = t;
    };
    part("A", 10, 3, false);
    part("B", 20, 4, true);
    part("C", 30, 50, false); // behind the stopper: never counted
    GameObject* start = w.create("Muzzle");
    Checktotaltargetscore* probe = nullptr;
    {
        World::ConstructionScope scope(w);
        GameObject* go = w.create("Probe");
        // The probe detects parts through physics contacts, so its trigger collider and kinematic
        // body are in place before its script starts. Mainparent must also be set before the scope
        // closes.
        go->addComponent<BoxCollider>()->setTrigger(true);
        go->addComponent<Rigidbody>()->setKinematic(true);
        probe = go->addComponent<Checktotaltargetscore>();
        probe->Mainparent = start->transform();
    }
    program->runFor(0.6f, 0.02f);
    // A gives 3 and B gives 4, and B ends the run. Counting C would give 57, and counting a part
    // again on each step inside it would exceed 7.
    EXPECT_EQ(probe->scoretotal, 7);
    EXPECT_FALSE(probe->gameObject()->activeSelf());
    EXPECT_TRUE(Log::contains("Total score...7"));
    // Checkscore clears the total and switches the probe's object back on, so one probe can be
    // used for another count.
    probe->Checkscore();
    EXPECT_EQ(probe->scoretotal, 0);
    EXPECT_TRUE(probe->gameObject()->activeSelf());
}

} // namespace
