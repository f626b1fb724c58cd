/*
 * Checks what the player sees: button words, on-screen texts, textures, and how bottles and drones
 * are put together and react to a hit. Tests that need scenes or targets install the content into
 * a fresh test program, run a few frames so the scripts can act, and then look through the object
 * tree. The last test goes to the level parser directly, for the drone and balloon entries.
 */
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "content/levels/LevelData.h"
#include "content/look/TargetKinds.h"
#include "content/look/TextureBank.h"
#include "content/scenes/Install.h"
#include "content/screens/UiKit.h"
#include "game/session/CreateAIobjects.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIbottlescript.h"
#include "game/targets/AIdronescript.h"
#include "game/targets/Bullethitscript.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"

using namespace mk;
using content::UiKit;

namespace {

TEST(Look, ButtonsSayClearWords) {
    // Some names get a new wording ("Upgradeweapon" loses its second word), some are split at a
    // capital or shortened, and names that already read well, such as "Gun 1" or "38", must come
    // back unchanged.
    const std::pair<const char*, const char*> cases[] = {{"Upgradeweapon", "Upgrade"},
                                                         {"Cancelshooting", "Cancel"},
                                                         {"DoubleCoins", "Double coins"},
                                                         {"SoundBtn", "Sound"},
                                                         {"MoreGames", "More games"},
                                                         {"Nothanks", "No thanks"},
                                                         {"Play", "Play"},
                                                         {"Gun 1", "Gun 1"},
                                                         {"38", "38"}};
    for (const auto& [name, words] : cases) EXPECT_EQ(UiKit::label(name), words) << name;
}

// What a player reads: no text on the menu or in a level is a code name (a capital inside a
// word, as in "DoubleCoins", or an underscore, as in "LC_Next").
TEST(Look, NoCodeNamesOnScreen) {
    for (const char* scene : {"UI", "THEME1", "THEME2", "THEME3"}) {
        SCOPED_TRACE(scene);
        test::TestProgram program;
        content::installAll(*program);
        // The selected level is static and outlives each pass's program, so it is set anew every
        // time, before the scene loads. The std::string matters: comparing two char pointers with
        // == would compare addresses, not letters.
        UIcontrol::Levelselected =
            scene == std::string("THEME2") ? 2 : (scene == std::string("THEME3") ? 3 : 1);
        program->scenes().load(scene);
        program->runFrames(2, 0.02f);
        for (Text* t : program.world().findComponents<Text>(true)) {
            const std::string& s = t->text();
            // These names have no capital inside a word and no underscore, so the letter check
            // below would let them through; they have to be listed.
            for (const char* code :
                 {"Upgradeweapon", "Cancelshooting", "Nothanks", "Watchvideo", "Skiplevel"})
                EXPECT_NE(s, code) << "on " << t->gameObject()->name();
            // Starts at 1 because each step looks back one letter: in "DoubleCoins" the 'e' at 5
            // and the 'C' at 6 give it away. The casts are needed because islower and isupper are
            // undefined for negative chars, which UTF-8 bytes can be.
            for (std::size_t i = 1; i < s.size(); ++i) {
                const bool inside = std::islower(static_cast<unsigned char>(s[i - 1])) &&
                                    std::isupper(static_cast<unsigned char>(s[i]));
                EXPECT_FALSE(inside || s[i] == '_') << '"' << s << "\" on " << t->gameObject()->name();
            }
        }
    }
}

TEST(Look, TexturesComeFromTheGeneratedFilesWithAColourForAMissingOne) {
    test::TestProgram program;
    const Texture wood = content::TextureBank::get("Wood");
    const TextureData* d = TextureRegistry::current().get(wood);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 128);
    EXPECT_EQ(d->height, 128);
    EXPECT_EQ(content::TextureBank::get("Wood"), wood) << "read once";
    EXPECT_FALSE(Log::containsFragment("Texture Wood"));

    // A missing file still gives a usable texture in the colour passed in: red 1 becomes byte 255
    // and green 0 stays 0. The log line is then the only sign that the file was not there.
    const Texture none = content::TextureBank::get("NoSuchTexture", {1, 0, 0, 1});
    const TextureData* n = TextureRegistry::current().get(none);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->rgba[0], 255);
    EXPECT_EQ(n->rgba[1], 0);
    EXPECT_TRUE(Log::containsFragment("Texture NoSuchTexture: no usable"));
}

// A bottle shows its whole model until it breaks; then the model goes and the pieces that
// fly are drawn instead.
TEST(Look, ABurstTargetSwapsItsModelForItsPieces) {
    test::TestProgram program;
    content::installAll(*program);
    GameObject* spawner = program.world().create("Spawner");
    spawner->transform()->setPosition({0, 0, 10});
    auto* s = spawner->addComponent<CreateAIobjects>();
    // Set before the frames run, so that the bottle looked for afterwards is of this kind.
    s->Currentobjecttype = Objecttype::Bottle;
    program->runFrames(2, 0.02f);
    auto* bottle = spawner->getComponentInChildren<AIbottlescript>();
    ASSERT_NE(bottle, nullptr);
    GameObject* look = bottle->transform()->find("Look")->gameObject();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->activeInHierarchy());
    ASSERT_EQ(bottle->Enableobjects.size(), static_cast<std::size_t>(content::TargetKinds::kPieceCount));
    for (auto& shard : bottle->Enableobjects) EXPECT_FALSE(shard->activeSelf());

    // The hit is delivered by a direct call, with no bullet in flight, and a frame passes before
    // the swap is checked.
    bottle->OnBulletHit(10, true);
    program->runFrames(1, 0.02f);
    EXPECT_FALSE(look->activeInHierarchy());
    for (auto& shard : bottle->Enableobjects) {
        // Being active in the hierarchy needs active parents too, so pieces hung below the hidden
        // "Look" object would fail here even when switched on themselves.
        EXPECT_TRUE(shard->activeInHierarchy());
        EXPECT_NE(shard->getComponent<MeshRenderer>(), nullptr);
    }
}

// The drone sits under a rig whose animator plays its hit shake, two hits to bring down.
TEST(Look, TheDroneHoversOnARigThatShakesWhenHit) {
    test::TestProgram program;
    content::installAll(*program);
    GameObject* tpl = program->resources().load(content::TargetKinds::kDronePath);
    ASSERT_NE(tpl, nullptr);
    GameObject* copy = program.world().instantiate(*tpl, Vec3{0, 3, 20}, Quat::identity());
    program->runFrames(2, 0.02f);
    auto* drone = copy->getComponentInChildren<AIdronescript>();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->Maximumshots, content::TargetKinds::kDroneHits);
    EXPECT_TRUE(drone->Restrictpenetration);
    // The animator must sit on the drone's parent, not on the drone, so the shake moves the rig
    // and carries the drone along.
    Transform* rig = drone->transform()->parent();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->gameObject()->getComponent<Animator>(), nullptr);
    // The copy was placed at height 3; the 0.3 leaves room for the hover's own movement but not
    // for a rig thrown back to the origin.
    EXPECT_NEAR(rig->position().y, 3, 0.3f) << "the hover stays where the level put it";
    EXPECT_NE(drone->gameObject()->getComponentInChildren<Bullethitscript>(), nullptr);
}

TEST(Look, LevelFilesCheckTheirDronesAndBalloons) {
    test::TestProgram program;
    std::string error;
    auto ok = content::LevelData::parse(
        R"({"level": 3, "targetScore": 10, "bullets": 4, "spawners": [{"type": "Bottle", "position": [0, 0, 9]}],
            "drones": [{"position": [1, 3, 20]}], "balloons": {"top": 4, "spawners": [[0, 1, 20], [2, 1, 20]]}})",
        "level003.json", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->drones.size(), 1u);
    EXPECT_FLOAT_EQ(ok->drones[0].y, 3);
    EXPECT_EQ(ok->balloonSpawners.size(), 2u);
    EXPECT_FLOAT_EQ(ok->balloonTop, 4);

    // Each extra goes in after a trailing comma in a valid level, so it needs none of its own. In
    // the balloon row the spawner's height of 5 lies above the top of 4, leaving no way up.
    const std::pair<const char*, const char*> faults[] = {
        {R"("drones": [{"position": [1, 3]}])", "level003.json: drones[0].position: expected [x, y, z]"},
        {R"("drones": [{"at": [1, 3, 4]}])", "level003.json: drones[0].at: unknown field"},
        {R"("balloons": {"top": 4, "spawners": [[0, 5, 20]]})",
         "level003.json: balloons.spawners[0]: must start below balloons.top"},
        {R"("balloons": {"spawners": [[0, 1, 20]]})", "level003.json: balloons.top: missing field"},
        {R"("baloons": {})", "level003.json: baloons: unknown field"},
    };
    for (const auto& [extra, expected] : faults) {
        const std::string text =
            std::string(
                R"({"level": 3, "targetScore": 10, "bullets": 4, "spawners": [{"type": "Bottle", "position": [0, 0, 9]}], )") +
            extra + "}";
        EXPECT_FALSE(content::LevelData::parse(text, "level003.json", error)) << extra;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

} // namespace
