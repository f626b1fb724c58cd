/*
 * Loads the game's scenes in test programs and checks what comes up: the active name and index,
 * the one level on show, and the look of the weather. The chosen level and the weather switches
 * travel through static members of UIcontrol, which have to be written before the load because the
 * scene is set up from them. Frames are then run before objects are looked up by name in the
 * world. Where a table of cases is loaded, every case gets a program of its own, so objects of one
 * case cannot be found in the next. The test of the level-to-scene rule needs no program, as it
 * only compares two static functions.
 */
#include <gtest/gtest.h>
#include <string>

#include "content/scenes/Install.h"
#include "content/scenes/TestMenuScene.h"
#include "content/scenes/ThemeScene.h"
#include "game/session/Levelshandler.h"
#include "game/session/UIcontrol.h"
#include "game/targets/Themematerialhandler.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// A frame of 0.02 seconds, so the 30 frames of the weather test make 0.6 seconds.
constexpr float kFrame = 0.02f;

// Gives the active container only when exactly one is active. No handler, no active level, or two
// at once all give null, so a caller's single null check also proves that the level stands alone.
const GameObject* shownLevel(World& w) {
    auto* handler = w.findComponent<Levelshandler>();
    const GameObject* shown = nullptr;
    int count = 0;
    if (handler)
        for (auto& c : handler->Alllevelscontainer)
            if (c->activeSelf()) {
                shown = c.get();
                ++count;
            }
    return count == 1 ? shown : nullptr;
}

// Every scene sits at the build index the engine model gives it, and loading it by that index
// brings up that scene.
TEST(GameScenes, EachSceneLoadsAtItsBuildIndex) {
    struct Case {
        int index;
        const char* name;
    };
    // The names are written out instead of taken from the content's constants, so renaming a scene
    // or moving it to another index shows up here.
    const Case cases[] = {{content::kTheme1SceneIndex, "THEME1"},
                          {content::kTheme2SceneIndex, "THEME2"},
                          {content::kTheme3SceneIndex, "THEME3"},
                          {content::kDummySceneIndex, "Dummy"},
                          {content::kPushControllerSceneIndex, "PushController"},
                          {1, "UI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram program;
        content::installAll(*program);
        const auto staged = content::ThemeScene::levelsOf(c.name);
        // A scene that stages levels is loaded with the last of them selected, so the selection
        // belongs to that scene. A scene without levels falls back to level 1.
        UIcontrol::Levelselected = staged.empty() ? 1 : staged.back();
        program->scenes().load(c.index);
        EXPECT_EQ(program->scenes().activeName(), c.name);
        EXPECT_EQ(program->scenes().activeBuildIndex(), c.index);
        program->frame(kFrame);
        // An error logged while loading or in the first frame fails the case even when the right
        // scene came up, and the line's text is printed with the failure.
        for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// The level-to-scene rule splits the 60 levels 20 to a scene; the test scene stages them all.
TEST(GameScenes, TheThemesShareTheCampaignAndTheTestSceneHoldsEveryLevel) {
    int total = 0;
    for (const char* scene : {"THEME1", "THEME2", "THEME3"}) {
        const auto levels = content::ThemeScene::levelsOf(scene);
        EXPECT_EQ(levels.size(), 20u) << scene;
        // Compares the two directions of the rule: a level listed for a scene must also name that
        // scene. As levelSceneName gives one answer per level, no level can pass in two themes.
        for (int n : levels) EXPECT_EQ(UIcontrol::levelSceneName(n), scene) << n;
        total += static_cast<int>(levels.size());
    }
    // Three lists of 20 must add up to the whole campaign of 60.
    EXPECT_EQ(total, content::ThemeScene::kLevelCount);
    EXPECT_EQ(content::ThemeScene::levelsOf("Dummy").size(), 60u);
    // An unknown scene name gives an empty list, not an error.
    EXPECT_TRUE(content::ThemeScene::levelsOf("Nowhere").empty());
}

// The test menu is used as a player would: touch a level, touch a gun, and the test scene
// comes up with that level alone and that gun chosen.
TEST(GameScenes, TheTestMenuPlaysTheChosenLevelInTheTestScene) {
    test::TestProgram program;
    content::installAll(*program);
    program->scenes().load(content::TestMenuScene::kName);
    program->runFrames(2, kFrame);
    // Finds the button by object name and touches the middle of its rectangle on screen. A frame
    // runs between touch and release so that the press is seen before it ends, and two more let
    // the click take effect.
    auto tap = [&](const char* name) {
        GameObject* button = program.world().find(name);
        ASSERT_NE(button, nullptr) << name;
        // The cast is unchecked, so tap may only be given names of objects laid out with a
        // RectTransform.
        const Rect r = static_cast<RectTransform*>(button->transform())->screenRect();
        InputDriver::touchBegin(0, r.center());
        program->runFrames(1, kFrame);
        InputDriver::touchEnd(0, r.center());
        program->runFrames(2, kFrame);
    };
    GameObject* guns = program.world().find("Gunselection");
    EXPECT_EQ(guns, nullptr) << "the gun list waits until a level is picked";
    tap("38");
    EXPECT_EQ(UIcontrol::Levelselected, 38);
    ASSERT_NE(program.world().find("Gunselection"), nullptr);
    tap("Gun 1");
    // These come on top of the frames inside tap, giving the change of scene time to finish before
    // the active name is read.
    program->runFrames(2, kFrame);
    EXPECT_EQ(program->scenes().activeName(), "Dummy");
    // The buttons count guns from 1 while the index counts from 0, so Gun 1 is index 0.
    EXPECT_EQ(playercontroller::Gunindexvalue, 0);
    const GameObject* shown = shownLevel(program.world());
    // shownLevel returns null if a second level were active too, so this also checks that level 38
    // is alone.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "LEVEL38");
    for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The weather each visit shows, put on by the scene's Themematerialhandler: rain and snow
// come with their particles, their own ground, sky, light and (in the quarry) snowed-over
// walls; THEME3 never has weather, and the switches flip back to the normal look.
TEST(GameScenes, WeatherFollowsTheSwitchesWithParticlesAndGround) {
    struct Case {
        const char* scene;
        bool rain, snow;
        const char* weather; // the particle holder, or null
        const char* ground;  // the ground's texture
        float sun;
        const char* sky;       // what the cameras clear to
        const char* sidewalls; // a piece beside the range, and its texture
        const char* sidewallTexture;
    };
    // The second and fourth rows turn on a switch that their theme does not answer to, snow in
    // THEME1 and rain in THEME2, and expect the normal look. The last row turns on both for
    // THEME3, which must ignore them.
    const Case cases[] = {{"THEME1", true, false, "Rain", "GrassWet", 0.55f, "SkyRain", "FenceLeft", "Wood"},
                          {"THEME1", false, true, nullptr, "Grass", 1.0f, "SkyMeadow", "FenceLeft", "Wood"},
                          {"THEME2", false, true, "Snow", "Snow", 0.7f, "SkySnow", "Cliff", "Snow"},
                          {"THEME2", true, false, nullptr, "Rock", 1.05f, "SkyMountain", "Cliff", "Rock"},
                          {"THEME3", true, true, nullptr, "Concrete", 0.85f, "SkyDusk", "WallLeft", "Brick"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.rain ? " rain" : "") + (c.snow ? " snow" : ""));
        test::TestProgram program;
        content::installAll(*program);
        // Picks a level that belongs to the scene: 1, 2 or 3 for the three themes. The names are C
        // strings, so they are compared through std::string; a bare == would compare pointers.
        UIcontrol::Levelselected =
            c.scene == std::string("THEME1") ? 1 : (c.scene == std::string("THEME2") ? 2 : 3);
        UIcontrol::Showrain = c.rain;
        UIcontrol::Showsnow = c.snow;
        program->scenes().load(c.scene);
        // Particles need time to build up before they are counted: 30 frames are 0.6 seconds.
        program->runFrames(30, kFrame);
        // When no weather is due, this looks for Rain and the branch below looks for Snow, so both
        // holders must be absent.
        GameObject* weather = program.world().find(c.weather ? c.weather : "Rain");
        if (!c.weather) {
            EXPECT_EQ(weather, nullptr);
            EXPECT_EQ(program.world().find("Snow"), nullptr);
        } else {
            ASSERT_NE(weather, nullptr);
            std::vector<ParticleEffect*> emitters;
            weather->getComponentsInChildren(emitters);
            ASSERT_FALSE(emitters.empty());
            // The count is summed over all emitters below the holder, so the bound of 50 holds for
            // the weather as a whole and not for each emitter.
            std::size_t falling = 0;
            for (ParticleEffect* e : emitters) falling += e->particleCount();
            EXPECT_GT(falling, 50u) << "it is coming down over the stage";
        }
        EXPECT_EQ(program.world().findComponents<Themematerialhandler>().size(), 1u);
        // Follows the piece's material to its texture in the registry and gives the texture's
        // name. A missing piece or material gives an empty string, which then fails the comparison
        // with the expected name. The piece must have a MeshRenderer.
        auto textureOf = [&](const char* piece) -> std::string {
            GameObject* go = program.world().find(piece);
            if (!go || !go->getComponent<MeshRenderer>()->material()) return "";
            const TextureData* tex =
                TextureRegistry::current().get(go->getComponent<MeshRenderer>()->material()->texture);
            EXPECT_TRUE(tex && tex->width > 2) << piece << ": the generated image, not the stand-in colour";
            return tex ? tex->name : "";
        };
        EXPECT_EQ(textureOf("Ground"), c.ground);
        EXPECT_EQ(textureOf(c.sidewalls), c.sidewallTexture);
        GameObject* sun = program.world().find("Sun");
        ASSERT_NE(sun, nullptr);
        EXPECT_FLOAT_EQ(sun->getComponent<Light>()->intensity(), c.sun);
        ASSERT_TRUE(RenderSettings::skyMaterial());
        EXPECT_EQ(RenderSettings::skyMaterial()->name, c.sky);
        // Fog goes with weather, and THEME3 has it regardless. THEME2 under the rain switch has no
        // weather holder and so expects none.
        EXPECT_EQ(RenderSettings::fog(), c.weather != nullptr || c.scene == std::string("THEME3"));
    }
}

} // namespace
