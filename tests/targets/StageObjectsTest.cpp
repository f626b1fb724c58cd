/*
 * Builds small stages in code and checks how the scripted objects on them react: themes that
 * change with the weather flags, random looks and sounds, waves and timed effects, and switches
 * set off by shots or by bodies entering a trigger. The weather tests create their own program and
 * load a registered scene, because the theme depends on the scene's name; the others use the
 * shared target fixture. Objects and their fields are mostly set inside a construction scope, and
 * the tests then step time and read the state. Random choices are repeated until a missing option
 * would be very unlikely.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "game/session/InGameUIManager.h"
#include "game/session/UIcontrol.h"
#include "game/targets/Applydamage.h"
#include "game/targets/Behaviourcontroller.h"
#include "game/targets/Changecolor.h"
#include "game/targets/DestroyAfter.h"
#include "game/targets/Disableit.h"
#include "game/targets/FinishTrigger.h"
#include "game/targets/Playrandomsounds.h"
#include "game/targets/Randommaterial.h"
#include "game/targets/Rotateobj.h"
#include "game/targets/Themematerialhandler.h"
#include "game/targets/Wavegenerator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "targets/TargetFixture.h"
#include "ui/pages/Page.h"

using namespace mk;
using mk::test::TargetPrefabs;

namespace {

using StageObjects = test::TargetTest;
using Mat = std::shared_ptr<Material>;

// -------------------------------------------------------------------- weather look

struct Weather {
    Themematerialhandler* handler;
    std::vector<MeshRenderer*> props;
    MeshRenderer* ground;
    Light* sun;
    GameObject* snow;
    GameObject* normalFx;
};

// Builds the objects a theme can change and wires them to one handler. The renderer list and the
// two material lists run in parallel, so entry i of each belongs to prop i. The returned pointers
// belong to the world and are good only while it lives.
Weather weatherStage(World& w, const Mat& normalProp, const Mat& snowProp, const Mat& normalGround,
                     const Mat& snowGround, const Mat& normalSky, const Mat& snowSky) {
    Weather s{};
    s.handler = w.create("Theme")->addComponent<Themematerialhandler>();
    for (int i = 0; i < 2; ++i) {
        auto* r = w.create("Prop" + std::to_string(i))->addComponent<MeshRenderer>();
        s.props.push_back(r);
        s.handler->Allmeshobjs.emplace_back(r);
        s.handler->Normalmaterials.push_back(normalProp);
        s.handler->Snowmaterials.push_back(snowProp);
    }
    s.ground = w.create("Ground")->addComponent<MeshRenderer>();
    s.sun = w.create("Sun")->addComponent<Light>();
    s.snow = w.create("Snowfall");
    s.normalFx = w.create("Birds");
    // The snow effect starts on and the normal effect off. The alternate look keeps them so, while
    // the normal look has to flip both, which shows that the handler sets them.
    s.normalFx->setActive(false);
    Themematerialhandler& h = *s.handler;
    h.Groundobj = s.ground;
    h.Directionlight = s.sun;
    h.Nomalgroundmaterial = normalGround;
    h.Snowmaterial = snowGround;
    h.Normalskyboxmat = normalSky;
    h.Skyboxsnowmaterial = snowSky;
    h.Snoweffect = s.snow;
    h.Noramleffect = s.normalFx;
    h.Normalintensityvalue = 1.2f;
    h.SnowIntensityvalue = 0.45f;
    return s;
}

TEST(WeatherLook, ThemesSwitchMaterialsSkyEffectsAndLightWithTheirFlag) {
    struct Case {
        const char* scene;
        bool rain, snow, alternate;
    };
    // Each theme follows its own flag: THEME1 turns with rain and ignores snow, THEME2 turns with
    // snow and ignores rain, and THEME3 stays normal even with both set.
    const Case cases[] = {{"THEME1", true, false, true},
                          {"THEME1", false, true, false},
                          {"THEME2", false, true, true},
                          {"THEME2", true, false, false},
                          {"THEME3", true, true, false}};
    const Mat normalProp = Material::make("Dry"), snowProp = Material::make("Wet"),
              normalGround = Material::make("Grass"), snowGround = Material::make("Snow"),
              normalSky = Material::make("Blue"), snowSky = Material::make("Grey");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.rain ? " rain" : "") + (c.snow ? " snow" : ""));
        // A new program for each case gives it a fresh world, so no object carries over from the
        // case before.
        test::TestProgram program;
        Weather stage{};
        // The builder runs when the scene is loaded and fills stage by reference, so stage must
        // outlive the load and is not usable before it.
        program->scenes().registerScene(c.scene, 2, [&](World& w) {
            stage = weatherStage(w, normalProp, snowProp, normalGround, snowGround, normalSky, snowSky);
        });
        // Both flags are static, so each case sets both, and does so before the load that brings
        // the handler to life.
        UIcontrol::Showrain = c.rain;
        UIcontrol::Showsnow = c.snow;
        program->scenes().load(c.scene);
        program->runFrames(1, 0.02f);
        EXPECT_EQ(Themematerialhandler::Changethemenow, c.alternate);
        for (MeshRenderer* r : stage.props) EXPECT_EQ(r->material(), c.alternate ? snowProp : normalProp);
        EXPECT_EQ(stage.ground->material(), c.alternate ? snowGround : normalGround);
        EXPECT_EQ(RenderSettings::skyMaterial(), c.alternate ? snowSky : normalSky);
        EXPECT_FLOAT_EQ(stage.sun->intensity(), c.alternate ? 0.45f : 1.2f);
        EXPECT_EQ(stage.snow->activeSelf(), c.alternate);
        EXPECT_EQ(stage.normalFx->activeSelf(), !c.alternate);
    }
}

TEST(WeatherLook, AShortMaterialListChangesWhatItCoversAndLeavesTheRest) {
    test::TestProgram program;
    const Mat dry = Material::make("Dry"), wet = Material::make("Wet"), own = Material::make("Own");
    Weather stage{};
    program->scenes().registerScene("THEME1", 2, [&](World& w) {
        // The ground and sky materials are null here, and the light and the normal effect are
        // cleared below, so the handler also has to get through a change with these parts absent.
        stage = weatherStage(w, dry, wet, nullptr, nullptr, nullptr, nullptr);
        // Leaves one snow material for two props: prop 0 is covered and turns wet, while prop 1
        // has no entry and must keep the material it was given.
        stage.handler->Snowmaterials.pop_back();
        stage.props[1]->setMaterial(own);
        stage.handler->Directionlight = nullptr;
        stage.handler->Noramleffect = nullptr;
    });
    UIcontrol::Showrain = true;
    program->scenes().load("THEME1");
    program->runFrames(1, 0.02f);
    EXPECT_EQ(stage.props[0]->material(), wet);
    EXPECT_EQ(stage.props[1]->material(), own);
}

// -------------------------------------------------------------------- random looks

TEST_F(StageObjects, RandomMaterialIsOneDrawForAllItsRenderersAndCoversTheList) {
    std::vector<Mat> choices = {Material::make("A"), Material::make("B"), Material::make("C")};
    std::vector<bool> drawn(3, false);
    // With even, independent draws, the chance that 30 runs miss one of the three materials is
    // about 3 * (2/3)^30, or 1.6 in 100,000.
    for (int run = 0; run < 30; ++run) {
        std::vector<MeshRenderer*> renderers;
        {
            World::ConstructionScope scope(world());
            auto* look = world().create("Crowd")->addComponent<Randommaterial>();
            look->Allmaterials = choices;
            for (int i = 0; i < 3; ++i) {
                // The members are children of the crowd object, so destroying that one object at
                // the end of the run removes them too.
                renderers.push_back(
                    world().create("Member", look->transform())->addComponent<MeshRenderer>());
                look->Allrenderers.emplace_back(renderers.back());
            }
        }
        frames(1);
        // Comparing with the first renderer proves a single shared draw; separate draws would soon
        // differ over 30 runs.
        for (MeshRenderer* r : renderers) EXPECT_EQ(r->material(), renderers[0]->material());
        for (std::size_t i = 0; i < choices.size(); ++i)
            drawn[i] = drawn[i] || renderers[0]->material() == choices[i];
        world().destroy(renderers[0]->transform()->parent()->gameObject());
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, true}));
}

TEST_F(StageObjects, ChangeColorPaintsOnEachShowingAndSkipsAnEmptyList) {
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    Changecolor* paint = nullptr;
    {
        World::ConstructionScope scope(world());
        paint = world().create("Paint")->addComponent<Changecolor>();
        a = world().create("A")->addComponent<MeshRenderer>();
        b = world().create("B")->addComponent<MeshRenderer>();
        // The two renderers get separate materials, so equal colours later mean that both were
        // painted, not that they share one material.
        a->setMaterial(Material::make("A"));
        b->setMaterial(Material::make("B"));
        paint->Allmaterials = {a, b};
        paint->_changeColor = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    }
    frames(1);
    const Color first = a->material()->color;
    // Either colour of the list may be drawn, so the test accepts both and only demands that b got
    // the same one.
    EXPECT_TRUE(first == (Color{1, 0, 0, 1}) || first == (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->material()->color, first);
    paint->_changeColor.clear();
    // Switching the component off and on counts as a new showing. With the colours gone there is
    // nothing to draw from, so the earlier paint must stay.
    paint->setEnabled(false);
    paint->setEnabled(true);
    EXPECT_EQ(a->material()->color, first);
}

// -------------------------------------------------------------------- wave and timed objects

TEST_F(StageObjects, WaveShowsItsCopiesOneByOneFarthestFirst) {
    Wavegenerator* wave = nullptr;
    {
        World::ConstructionScope scope(world());
        GameObject* row = world().create("Row");
        GameObject* duck = world().create("Duck");
        // The template is hidden, so it does not stand in the scene as an extra duck.
        duck->setActive(false);
        wave = world().create("Wave", row->transform())->addComponent<Wavegenerator>();
        wave->transform()->setPosition({1, 0, 5});
        wave->Waveobj = duck;
    }
    // The copies must exist as soon as the scope closes, before a frame has run. Waveobj is set
    // after the component is added, so it has to be in place before the scope ends. Maximumcount
    // is left alone, and the test counts on its default giving five.
    ASSERT_EQ(wave->Allinstanceobjs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const Transform* t = wave->Allinstanceobjs[i]->transform();
        // Copy i stands 0.5 units behind the one before: from z = 5 for copy 0 to z = 7 for copy
        // 4, which is therefore the farthest. The copies are siblings of the wave object, not its
        // children.
        EXPECT_NEAR(t->position().z, 5 + 0.5f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(t->parent(), wave->transform()->parent());
    }
    // Returns the indexes of the visible copies in rising order, so the expected lists must be
    // sorted the same way.
    auto shown = [&] {
        std::vector<int> out;
        for (std::size_t i = 0; i < wave->Allinstanceobjs.size(); ++i)
            if (wave->Allinstanceobjs[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    };
    struct At {
        float t;
        std::vector<int> shown;
    };
    // One copy appears about every 2 s from the start, index 4 first and index 0 at 8 s. The
    // samples lie 0.1 s to either side of a step: at 1.9 s only copy 4 shows, at 2.1 s copy 3 has
    // joined it. The last sample at 20 s shows that nothing more changes.
    const At timeline[] = {{0.1f, {4}},          {1.9f, {4}},          {2.1f, {3, 4}},
                           {6.1f, {1, 2, 3, 4}}, {7.9f, {1, 2, 3, 4}}, {8.1f, {0, 1, 2, 3, 4}},
                           {20, {0, 1, 2, 3, 4}}};
    float now = 0;
    for (const At& a : timeline) {
        // The times count from the start of the wave, so only the difference is run: from 0.1 to
        // 1.9 is 1.8 s.
        seconds(a.t - now);
        now = a.t;
        EXPECT_EQ(shown(), a.shown) << "at " << a.t << " s";
    }
    // The repeating call must end once the last copy is out, or it would go on with no copy left
    // to show.
    EXPECT_FALSE(wave->isInvoking());
}

TEST_F(StageObjects, AWaveWithNothingToMakeMakesNothing) {
    Wavegenerator* wave = nullptr;
    {
        World::ConstructionScope scope(world());
        wave = world().create("Wave")->addComponent<Wavegenerator>();
        wave->Waveobj = world().create("Duck");
        // The template is valid, so the zero count alone has to prevent both the copies and the
        // repeating call.
        wave->Maximumcount = 0;
    }
    seconds(1);
    EXPECT_TRUE(wave->Allinstanceobjs.empty());
    EXPECT_FALSE(wave->isInvoking());
}

TEST_F(StageObjects, ShortLivedEffectsSwitchThemselvesOffAfterTheirTimeEachShowing) {
    struct Case {
        const char* kind;
        float seconds;
    };
    // Both kinds get a short and a longer time, so a fixed delay that ignores the field would
    // fail.
    for (Case c : {Case{"DestroyAfter", 0.15f}, Case{"DestroyAfter", 0.5f}, Case{"Disableit", 0.15f},
                   Case{"Disableit", 1}}) {
        GameObject* fx = nullptr;
        {
            World::ConstructionScope scope(world());
            fx = world().create("Flash");
            if (std::string(c.kind) == "DestroyAfter")
                fx->addComponent<DestroyAfter>()->destroyAfter = c.seconds;
            else
                fx->addComponent<Disableit>()->Timedelay = c.seconds;
        }
        for (int showing = 0; showing < 2; ++showing) {
            // The checks fall 0.05 s before and after the set time: for 0.15 s the effect is still
            // on at 0.10 s and off at 0.20 s.
            seconds(c.seconds - 0.05f);
            EXPECT_TRUE(fx->activeSelf()) << c.kind << " " << c.seconds << " before its time";
            seconds(0.1f);
            EXPECT_FALSE(fx->activeSelf()) << c.kind << " " << c.seconds << " after it";
            fx->setActive(true); // shown again: the full time again
        }
        world().destroy(fx);
        frames(1);
    }
}

TEST_F(StageObjects, RandomSoundPlaysAClipOfItsListOnEachShowing) {
    Playrandomsounds* player = nullptr;
    AudioSource* source = nullptr;
    {
        World::ConstructionScope scope(world());
        GameObject* go = world().create("Splash");
        source = go->addComponent<AudioSource>();
        // With play on create off, a sound heard after the first frame can only have been started
        // by Playrandomsounds.
        source->setPlayOnCreate(false);
        player = go->addComponent<Playrandomsounds>();
        player->Thisaudiosource = source;
        // The clips are silent and told apart by name; 2000 samples at 11025 a second last about
        // 0.18 s, long enough to be still playing after one frame.
        player->Allclips = {AudioClip::fromSamples("SplashA", std::vector<float>(2000), 11025, 1),
                            AudioClip::fromSamples("SplashB", std::vector<float>(2000), 11025, 1)};
    }
    frames(1);
    EXPECT_TRUE(source->isPlaying());
    std::vector<std::string> names;
    // Hiding and showing the object makes a new draw. With even draws, 20 rounds miss one of the
    // two clips about twice in a million.
    for (int i = 0; i < 20; ++i) {
        player->gameObject()->setActive(false);
        player->gameObject()->setActive(true);
        names.push_back(source->clip().name());
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "SplashA"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "SplashB"), names.end());
}

// -------------------------------------------------------------------- switches

TEST_F(StageObjects, BehaviourSwitchFlipsWhenTheBottleItHangsOnIsShotByThePlayer) {
    // Run from both states, because a switch that only turned things off would pass with startsOn
    // true and fail with false.
    for (bool startsOn : {true, false}) {
        Rotateobj* fan = nullptr;
        GameObject* shelf = nullptr;
        {
            World::ConstructionScope scope(world());
            shelf = world().create("Shelf");
            fan = world().create("Fan")->addComponent<Rotateobj>();
            fan->YSpeedvalue = 5;
            auto* sw = shelf->addComponent<Behaviourcontroller>();
            sw->Defaultstauts = startsOn;
            sw->Allmonobehaviours = {fan};
        }
        // The bottle hangs on the shelf that holds the switch, which is how the hit on the bottle
        // reaches it.
        GameObject* bottle = place(TargetPrefabs::kBottle, {0, 1, 6}, shelf->transform());
        place(TargetPrefabs::kBottle, {-3, 0, 6}); // keeps the level going
        // Before the shot the fan must already have the state in Defaultstauts; otherwise the flip
        // below would prove nothing.
        EXPECT_EQ(fan->enabled(), startsOn);
        bulletThrough(part(bottle, "Body"));
        EXPECT_EQ(fan->enabled(), !startsOn) << "started " << startsOn;
        world().destroy(shelf);
        frames(1);
    }
}

TEST_F(StageObjects, BehaviourSwitchFlipsWhenADamageVolumeEntersAndNotForOtherBodies) {
    Rotateobj* fan = nullptr;
    {
        World::ConstructionScope scope(world());
        GameObject* gate = world().create("Gate");
        gate->transform()->setPosition({0, 0, 5});
        // As a trigger the gate reports what enters without stopping it, so the stone can fall on
        // through.
        gate->addComponent<BoxCollider>()->setTrigger(true);
        fan = world().create("Fan")->addComponent<Rotateobj>();
        auto* sw = gate->addComponent<Behaviourcontroller>();
        sw->Allmonobehaviours = {fan};
        GameObject* stone = world().create("Stone");
        stone->transform()->setPosition({0, 3, 5});
        stone->addComponent<BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
        stone->addComponent<Rigidbody>();
    }
    // At a gravity near 9.8 a drop of 3 units takes about 0.8 s, so 1.5 s covers the whole
    // passage.
    seconds(1.5f); // a plain body falls through the gate
    EXPECT_TRUE(fan->enabled());
    Applydamage* crate = damageVolume(Damagereftype::AIplayertype, {0, 3, 5});
    // The damage volume must not be kinematic, or it would hang at y = 3 and never reach the gate.
    // It starts where the stone did, so the damage component is what sets the two falls apart.
    crate->getComponent<Rigidbody>()->setKinematic(false);
    seconds(1.5f);
    EXPECT_FALSE(fan->enabled());
}

TEST_F(StageObjects, FinishZoneCompletesTheLevelForThePlayerAloneAndLogsWhatEntered) {
    Page* complete = nullptr;
    {
        World::ConstructionScope scope(world());
        auto* pages = world().create("InGameUIManager")->addComponent<InGameUIManager>();
        GameObject* page = world().create("CompletePage");
        complete = page->addComponent<Page>();
        // The page starts hidden, so finding it active later means that the zone opened it.
        page->setActive(false);
        pages->_levelcompletepage = complete;
        GameObject* zone = world().create("Finish");
        zone->transform()->setPosition({0, 0, 10});
        zone->addComponent<BoxCollider>()->setTrigger(true);
        zone->addComponent<FinishTrigger>();
    }
    frames(1);
    struct Runner {
        const char* name;
        const char* tag;
        bool finishes;
    };
    // The tag alone is not enough: AI_Player carries the Player tag and still must not finish. The
    // real player comes last because nothing here closes the page again, so any runner after it
    // would find the page open.
    for (Runner r : {Runner{"AI_Player", "Player", false}, Runner{"Dog", "Untagged", false},
                     Runner{"Me", "Player", true}}) {
        GameObject* body = world().create(r.name);
        body->setTag(r.tag);
        body->transform()->setPosition({0, 0, 10});
        body->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        // A kinematic body does not fall, so it stays inside the zone for the three frames in
        // which the entry is noticed.
        body->addComponent<Rigidbody>()->setKinematic(true);
        frames(3);
        EXPECT_EQ(complete->gameObject()->activeSelf(), r.finishes) << r.name;
        // Each runner is removed before the next arrives, so the zone holds one body at a time and
        // the result belongs to that runner.
        world().destroy(body);
        frames(1);
    }
}

} // namespace
