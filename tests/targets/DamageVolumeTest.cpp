/*
 * Sweeps a damage volume down through placed targets and checks how many hits they take, how much
 * score that gives and whether the level counts as finished. The first test runs its table in one
 * world, so every case resets the static score and destroys its objects before the next; the
 * second follows a bottle past its own destruction. Both place a second bottle out of the sweep,
 * so a registered target remains when the other is hit.
 */
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Applydamage.h"
#include "game/targets/Bullethitscript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "targets/TargetFixture.h"

using namespace mk;
using mk::test::TargetPrefabs;

namespace {

using DamageVolume = test::TargetTest;

// The bottle prefab's two parts are worth 5 and 10; the board's one part 10.
TEST_F(DamageVolume, DamagesEveryEnteringPartOnceAndScoresOnlyOnThePlayersBehalf) {
    struct Case {
        const char* what;
        const char* path;
        Damagereftype type;
        void (*prepare)(GameObject& target, Applydamage& volume);
        int hits;
        int score;
    };
    const Case cases[] = {
        {"player's volume", TargetPrefabs::kBottle, Damagereftype::Playertype, nullptr, 2, 15},
        {"someone else's volume", TargetPrefabs::kBottle, Damagereftype::AIplayertype, nullptr, 2, 0},
        {"target that stops bullets", TargetPrefabs::kBoard, Damagereftype::Playertype, nullptr, 0, 0},
        {"disabled volume", TargetPrefabs::kBottle, Damagereftype::Playertype,
         [](GameObject&, Applydamage& v) { v.setEnabled(false); }, 0, 0},
        {"parts without a target", TargetPrefabs::kBottle, Damagereftype::Playertype,
         [](GameObject& t, Applydamage&) {
             for (auto* p : {"Body", "Neck"}) part(&t, p)->CurrentAIbasescript = nullptr;
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIcontrol::Score = 0;
        GameObject* spare = place(TargetPrefabs::kBottle, {5, 0, 6}); // the level goes on
        GameObject* target = place(c.path, {0, 0, 6});
        auto* base = target->getComponent<AIBasescript>();
        // Set far above the hits dealt, so the target survives and the drop counts them: a bottle
        // hit on both parts ends at 100 - 2 = 98.
        base->Maximumshots = 100;
        Applydamage* v = damageVolume(c.type, {0, 2, 6});
        if (c.prepare) c.prepare(*target, *v);
        sweepDown(v, 2, -1);
        seconds(0.3f);
        EXPECT_EQ(base->Maximumshots, 100 - c.hits);
        EXPECT_EQ(UIcontrol::Score, c.score);
        EXPECT_FALSE(UIcontrol::Levelfinished);
        for (GameObject* g : {spare, target, v->gameObject()}) world().destroy(g);
        frames(1);
    }
}

TEST_F(DamageVolume, APlayersHitBurstsAPassThroughTargetAndItsSecondPartStillScores) {
    GameObject* bottle = place(TargetPrefabs::kBottle, {0, 0, 6});
    place(TargetPrefabs::kBottle, {5, 0, 6});
    Applydamage* v = damageVolume(Damagereftype::Playertype, {0, 2, 6});
    sweepDown(v, 2, -1); // the neck destroys it, the body then hits the destroyed bottle
    seconds(0.3f);
    EXPECT_LE(bottle->getComponent<AIBasescript>()->Maximumshots, -1);
    EXPECT_EQ(UIcontrol::Score, 15);
    // The spare bottle is the one left in the list; the burst one has been taken out.
    EXPECT_EQ(hud.control->AllAIproperties.size(), 1u);
}

} // namespace
