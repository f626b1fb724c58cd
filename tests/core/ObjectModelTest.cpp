/*
 * Builds small object trees in a fresh test program and checks handles, copying, prefab loading,
 * messages and lookups. Recorder components write what they receive into a journal vector, and the
 * tests compare it with an expected list, clearing it first where setup may have written to it.
 * Destruction is judged after a frame has run. The last test does without the fixture, because
 * building the program is itself the step it checks.
 */
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "support/TestProgram.h"

using namespace mk;
using mk::test::Recorder;

namespace {

// A component with handles inside and outside its own tree, and plain fields.
struct Linker : Behaviour {
    Ref<GameObject> child;
    Ref<Transform> childTransform;
    Ref<Recorder> sibling;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> many;
    int number = 0;
    std::string text;
    // Keeps the value number had when onCreate ran; -1 means it has not run. A copy whose onCreate
    // came before its fields were filled in would record 0, the default of number.
    int createdWithNumber = -1;
    void onCreate() override { createdWithNumber = number; }
};

// Members are destroyed in reverse order, so journal has to stay above program: a Recorder still
// alive when the program goes away writes its last notes through a pointer to it.
struct ObjectModel : ::testing::Test {
    std::vector<std::string> journal;
    test::TestProgram program;
    World& world() { return program.world(); }
};

TEST_F(ObjectModel, HandlesTurnNullWhenTheTargetIsDestroyed) {
    GameObject* go = world().create("a");
    auto* r = go->addComponent<Recorder>();
    Ref<GameObject> g = go;
    Ref<Recorder> c = r;
    // Converting to a handle of the base type must keep the link to the same target, so this one
    // has to turn null together with the other two.
    Ref<Behaviour> asBase = c;
    EXPECT_EQ(g.get(), go);
    EXPECT_EQ(asBase.get(), r);
    world().destroy(go);
    program->frame(0.01f);
    EXPECT_FALSE(g);
    EXPECT_FALSE(c);
    EXPECT_FALSE(asBase);
    // A new object never takes over an old handle, even when it reuses the slot.
    for (int i = 0; i < 100; ++i) world().create("n");
    EXPECT_FALSE(g);
}

TEST_F(ObjectModel, CopyRemapsHandlesInsideTheTreeAndKeepsOutsideOnes) {
    GameObject* outside = world().create("outside");
    GameObject* root = nullptr;
    {
        // The scope closes before instantiate is called below, so the copy is taken from a
        // finished tree.
        World::ConstructionScope scope(world());
        root = world().create("root");
        GameObject* child = world().create("child", root->transform());
        auto* rec = root->addComponent<Recorder>();
        rec->label = "orig";
        auto* l = root->addComponent<Linker>();
        l->child = child;
        l->childTransform = child->transform();
        l->sibling = rec;
        l->outside = outside;
        // Mixes both kinds of target in one vector, so each element must be remapped on its own:
        // child becomes the copied child, outside stays as it is, and root becomes the copy.
        l->many = {child, outside, root};
        l->number = 7;
        l->text = "seven";
        child->transform()->setLocalPosition({1, 2, 3});
        child->setTag("Bottle");
        child->setLayer(11);
    }
    GameObject* copy = world().instantiate(*root);
    ASSERT_NE(copy, root);
    auto* cl = copy->getComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    // Fetches the copied child by name through the copy's own transform, which gives the handle
    // checks below a pointer that does not come from the handles under test.
    GameObject* copyChild = copy->transform()->find("child")->gameObject();
    EXPECT_EQ(cl->child.get(), copyChild);
    EXPECT_EQ(cl->childTransform.get(), copyChild->transform());
    EXPECT_EQ(cl->sibling.get(), copy->getComponent<Recorder>());
    EXPECT_EQ(cl->outside.get(), outside);
    ASSERT_EQ(cl->many.size(), 3u);
    EXPECT_EQ(cl->many[0].get(), copyChild);
    EXPECT_EQ(cl->many[1].get(), outside);
    EXPECT_EQ(cl->many[2].get(), copy);
    EXPECT_EQ(cl->number, 7);
    EXPECT_EQ(cl->text, "seven");
    EXPECT_EQ(cl->createdWithNumber, 7); // created after its fields were copied
    EXPECT_EQ(copyChild->tag(), "Bottle");
    EXPECT_EQ(copyChild->layer(), 11);
    EXPECT_EQ(copyChild->transform()->localPosition(), (Vec3{1, 2, 3}));
    // The original is untouched.
    EXPECT_EQ(root->getComponent<Linker>()->child.get()->transform()->parent(), root->transform());
}

TEST_F(ObjectModel, PrefabTemplatesAreNeverActiveAndCopiesAre) {
    int built = 0;
    // The builder captures by reference and counts its runs: built is still 1 after the second
    // load, which shows that the template is kept and handed out again.
    program->resources().registerPrefab("Allobjects/Thing", [&](GameObject& rootObj) {
        ++built;
        auto* r = rootObj.addComponent<Recorder>();
        // The pointer is a plain field, so a copy of the template gets it too and writes into the
        // same journal.
        r->journal = &journal;
        r->label = "thing";
        world().create("part", rootObj.transform())->setTag("Bottle");
    });
    GameObject* tpl = program->resources().load("Allobjects/Thing");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(program->resources().load("Allobjects/Thing"), tpl);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_EQ(world().find("Thing"), nullptr);
    EXPECT_EQ(world().find("part"), nullptr);
    program->frame(0.01f);
    EXPECT_TRUE(journal.empty());

    GameObject* a = world().instantiate(*tpl, Vec3{5, 0, 0}, Quat::identity());
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->position(), (Vec3{5, 0, 0}));
    // The label and journal pointer were already copied when these callbacks ran, otherwise the
    // entries would be missing or start with "r". No frame has run since instantiate, so there is
    // no start entry yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"thing.create", "thing.enable"}));
    // The template holds a part with the same tag; the lookup has to pass over it and return the
    // one under the copy.
    EXPECT_EQ(world().findWithTag("Bottle")->transform()->parent(), a->transform());

    EXPECT_EQ(program->resources().load("Allobjects/Missing"), nullptr);
    EXPECT_TRUE(Log::containsFragment("Allobjects/Missing"));
}

TEST_F(ObjectModel, MessagesReachEveryComponentAndUpwardsTheParents) {
    GameObject* top = world().create("top");
    GameObject* mid = world().create("mid", top->transform());
    GameObject* low = world().create("low", mid->transform());
    // The first element spells out std::pair because it fixes the element type for the braced
    // pairs after it.
    for (auto [go, label] : {std::pair{top, "top"}, {mid, "mid"}, {low, "low"}}) {
        auto* r = go->addComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
    }
    auto* second = low->addComponent<Recorder>();
    second->journal = &journal;
    second->label = "low2";
    second->setEnabled(false); // disabled components still answer messages
    // Drops what setup wrote, such as the note from disabling low2, so the comparisons below see
    // messages alone.
    journal.clear();

    low->sendMessage("Take", 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"low.Take3", "low2.Take3"}));
    journal.clear();
    low->sendMessageUpwards("Ping");
    // The sender's own components answer first, in the order they were added, then those of each
    // parent going up.
    EXPECT_EQ(journal, (std::vector<std::string>{"low.Ping", "low2.Ping", "mid.Ping", "top.Ping"}));
    journal.clear();
    top->broadcastMessage("Ping");
    // Checks the number alone: one entry each for top, mid, low and low2. The order of a broadcast
    // is left open here.
    EXPECT_EQ(journal.size(), 4u);

    Log::clear();
    low->sendMessage("Nobody");
    EXPECT_TRUE(Log::lines().empty()); // no receiver required
    // The third argument demands a receiver, which turns the silent miss above into a log line
    // with the message name.
    low->sendMessage("Nobody", {}, true);
    EXPECT_TRUE(Log::containsFragment("Nobody"));
}

TEST_F(ObjectModel, FindSeesOnlyActiveObjectsByNameInCreationOrder) {
    GameObject* first = world().create("MainPlayer");
    GameObject* second = world().create("MainPlayer");
    // Both objects share a name, so the older one wins until it is switched off; only then does
    // the second become visible to find.
    EXPECT_EQ(world().find("MainPlayer"), first);
    first->setActive(false);
    EXPECT_EQ(world().find("MainPlayer"), second);
    second->setActive(false);
    EXPECT_EQ(world().find("MainPlayer"), nullptr);
    EXPECT_EQ(world().find("nobody"), nullptr);
}

TEST_F(ObjectModel, ComponentQueriesRespectActivity) {
    GameObject* root = world().create("root");
    GameObject* kid = world().create("kid", root->transform());
    auto* r = kid->addComponent<Recorder>();
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), r);
    // The search upwards starts at the object itself, so kid's own transform is returned and not
    // root's.
    EXPECT_EQ(kid->getComponentInParent<Transform>(), kid->transform());
    kid->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects; without it the same query has just returned null.
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(world().findComponent<Recorder>(), nullptr);
    EXPECT_EQ(world().findComponent<Recorder>(true), r);
}

int resetProbe = 0;
MK_STATIC_RESET {
    resetProbe = 42;
}

TEST(ProgramStart, EveryRegisteredStaticIsResetAtProgramStart) {
    // Set to something other than 42 first, so that the value checked below can only come from the
    // reset block run by building the program.
    resetProbe = 1;
    test::TestProgram program;
    EXPECT_EQ(resetProbe, 42);
}

} // namespace
