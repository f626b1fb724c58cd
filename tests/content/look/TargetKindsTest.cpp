/*
 * Spawns every kind in the table through a level's spawner and compares the result with that
 * kind's row. All rows share one world, so each pass inspects its target, destroys the spawner and
 * runs a frame before the next begins. A failed EXPECT lets the loop go on, while a failed ASSERT
 * ends the test and leaves the later kinds untried.
 */
#include "content/look/TargetKinds.h"

#include <gtest/gtest.h>

#include "game/session/CreateAIobjects.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/AIbottlescript.h"
#include "game/targets/Bullethitscript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestProgram.h"

using namespace mk;
using content::TargetKinds;

namespace {

// What one kind must turn out as: bursts means its target is an AIbottlescript, stops is the
// expected Restrictpenetration, and tag must sit on at least one hit part.
struct Kind {
    Objecttype type;
    int layer;
    bool bursts;
    bool stops;
    const char* tag;
};

// In each row layer 12 goes with stops and layer 11 without. Bursting is independent of both: a
// TargetBoard stops and bursts, a Humantarget only stops, a Plate does neither.
const Kind kKinds[] = {
    {Objecttype::Humantarget, 12, false, true, "Board"},
    {Objecttype::Bottle, 11, true, false, "Bottle"},
    {Objecttype::Plate, 11, false, false, "Plate"},
    {Objecttype::TargetBoardwithlegs, 12, true, true, "Board"},
    {Objecttype::TargetBoard, 12, true, true, "Board"},
    {Objecttype::Papaya, 11, true, false, "Fruit"},
    {Objecttype::Pineapple, 11, true, false, "Fruit"},
    {Objecttype::Pumpkin, 11, true, false, "Fruit"},
    {Objecttype::Watermelon, 11, true, false, "Fruit"},
    {Objecttype::Baloon, 11, false, false, "Baloon"},
    {Objecttype::pot, 11, true, false, "Pot"},
    {Objecttype::HumanBody, 12, false, true, "Board"},
    {Objecttype::BottleRotateRound, 11, true, false, "Bottle"},
};

// Spawns each kind the way a level does and checks what the shot code relies on: the
// target, hit parts that are triggers naming it with a board-like tag and a score, all on
// the kind's layer, something drawn, and for bursting kinds frozen pieces under the target.
TEST(TargetKinds, EveryKindSpawnsAShootableTargetOnItsLayer) {
    test::TestProgram program;
    TargetKinds::registerAll(*program);
    World& w = program.world();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(CreateAIobjects::typeName(k.type));
        CreateAIobjects* spawner = nullptr;
        {
            // Type and hit count are set before the scope closes. No frame runs between its end
            // and the child count, so the spawner must have made its one child by then.
            World::ConstructionScope scope(w);
            spawner = w.create("Spawner")->addComponent<CreateAIobjects>();
            spawner->Currentobjecttype = k.type;
            spawner->Maxnoofhits = 4;
        }
        ASSERT_EQ(spawner->transform()->childCount(), 1);
        GameObject* root = spawner->transform()->child(0)->gameObject();
        auto* target = root->getComponent<AIBasescript>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(root->layer(), k.layer);
        EXPECT_EQ(target->Restrictpenetration, k.stops);
        if (k.stops) {
            EXPECT_EQ(target->Maximumshots, 4) << "a stopper takes the spawner hits";
        }

        std::vector<Bullethitscript*> parts;
        root->getComponentsInChildren(parts);
        ASSERT_FALSE(parts.empty());
        // One matching part is enough, since a target may carry parts with other board-like tags.
        bool tagged = false;
        for (Bullethitscript* part : parts) {
            EXPECT_EQ(part->CurrentAIbasescript.get(), target);
            EXPECT_GT(part->Scoretoassign, 0);
            EXPECT_EQ(part->gameObject()->layer(), k.layer);
            EXPECT_TRUE(Bullethitscript::isBoardLikeTag(part->tag())) << part->tag();
            tagged = tagged || part->tag() == k.tag;
            auto* box = part->getComponent<Collider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
        }
        EXPECT_TRUE(tagged) << "a part tagged " << k.tag;
        std::vector<MeshRenderer*> drawn;
        root->getComponentsInChildren(drawn);
        EXPECT_FALSE(drawn.empty());

        // The cast gives null for a target of another type, so this checks both directions: a
        // Plate that burst would fail just as a Bottle that did not.
        auto* burst = dynamic_cast<AIbottlescript*>(target);
        EXPECT_EQ(burst != nullptr, k.bursts);
        if (burst) {
            ASSERT_EQ(burst->Allpieces.size(), static_cast<std::size_t>(TargetKinds::kPieceCount));
            for (auto& piece : burst->Allpieces) {
                ASSERT_TRUE(piece);
                EXPECT_TRUE(piece->isKinematic());
                EXPECT_TRUE(piece->transform()->isChildOf(root->transform()));
            }
        }
        // The frame follows the destroy so that it is processed before the next row's spawner
        // joins the same world.
        w.destroy(spawner->gameObject());
        program->frame(0.02f);
    }
    // Read once after the loop, so a message logged for any of the kinds fails here.
    EXPECT_FALSE(Log::containsFragment("No resource at"));
    EXPECT_FALSE(Log::containsFragment("failed to build"));
}

} // namespace
