/*
 * Checks the static lists that hold the active renderers and lights, and the material, tint, mesh
 * and bounds that a renderer reports. A component enters its list when it is created and leaves it
 * when it or an object above it is switched off, so most tests look at the list straight after a
 * switch, without running a frame. Destruction is different and takes effect at the end of a
 * frame. The lists and the RenderSettings values are shared static state, which a program restart
 * has to clear.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

struct RenderLists : ::testing::Test {
    test::TestProgram program;
    World& world() { return program.world(); }
    MeshRenderer* renderer(const std::string& name, Transform* parent = nullptr) {
        auto* r = world().create(name, parent)->addComponent<MeshRenderer>();
        r->setMesh(Mesh::box());
        return r;
    }
    // Asks for exactly one entry, so a renderer listed twice fails just like a missing one.
    static bool listed(const MeshRenderer* r) {
        const auto& all = MeshRenderer::all();
        return std::count(all.begin(), all.end(), r) == 1;
    }
};

TEST_F(RenderLists, RendererIsListedOnlyWhileActiveAndEnabled) {
    GameObject* parent = world().create("parent");
    MeshRenderer* r = renderer("r", parent->transform());
    EXPECT_TRUE(listed(r));
    r->setEnabled(false);
    EXPECT_FALSE(listed(r));
    r->setEnabled(true);
    EXPECT_TRUE(listed(r));
    parent->setActive(false);
    EXPECT_FALSE(listed(r));
    // Disabled while the parent is off, so switching the parent back on has to respect the
    // renderer's own flag as well.
    r->setEnabled(false);
    parent->setActive(true); // still disabled
    EXPECT_FALSE(listed(r));
    r->setEnabled(true);
    EXPECT_TRUE(listed(r));

    world().destroy(r->gameObject());
    EXPECT_TRUE(listed(r)); // until the end of the frame
    // The object is gone after this frame, so the list is checked for being empty and r is not
    // used again.
    program->frame(0.02f);
    EXPECT_TRUE(MeshRenderer::all().empty());
}

TEST_F(RenderLists, TemplatesAreNeverListedButTheirCopiesAre) {
    GameObject* prefab = world().createTemplate("Bottle");
    auto* r = prefab->addComponent<MeshRenderer>();
    // A child created under a template counts as part of it and stays out of the list too.
    world().create("glass", prefab->transform())->addComponent<MeshRenderer>();
    EXPECT_TRUE(MeshRenderer::all().empty());
    // The copy brings both renderers, the one on its root and the one on the child, while the
    // template's own stay unlisted.
    GameObject* copy = world().instantiate(*prefab);
    EXPECT_FALSE(listed(r));
    std::vector<MeshRenderer*> mine;
    copy->getComponentsInChildren(mine);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_TRUE(listed(mine[0]) && listed(mine[1]));
    EXPECT_EQ(MeshRenderer::all().size(), 2u);
}

TEST_F(RenderLists, RemovingFromTheMiddleKeepsEveryOtherRendererListedOnce) {
    std::vector<MeshRenderer*> rs;
    for (int i = 0; i < 6; ++i) rs.push_back(renderer("r" + std::to_string(i)));
    // the last one moves into each hole; its place must move with it
    for (int i : {1, 5, 0, 3}) {
        // Starting from 0 1 2 3 4 5, removing 1 gives 0 5 2 3 4, removing 5 gives 0 4 2 3,
        // removing 0 gives 3 4 2 and removing 3 gives 2 4. Renderer 5 is removed right after it
        // was moved, which fails if its stored place is stale.
        rs[static_cast<std::size_t>(i)]->setEnabled(false);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(listed(rs[static_cast<std::size_t>(j)]), rs[static_cast<std::size_t>(j)]->enabled())
                << "after disabling " << i << ", renderer " << j;
    }
    EXPECT_EQ(MeshRenderer::all().size(), 2u);
    for (MeshRenderer* r : rs) r->setEnabled(true);
    EXPECT_EQ(MeshRenderer::all().size(), 6u);
    for (MeshRenderer* r : rs) EXPECT_TRUE(listed(r));
}

TEST_F(RenderLists, TintColoursOneRendererAndLeavesTheSharedMaterialAlone) {
    auto paint = Material::make("paint", Color::red());
    MeshRenderer* a = renderer("a");
    MeshRenderer* b = renderer("b");
    a->setMaterial(paint);
    b->setMaterial(paint);
    Tintable& ta = *a;
    // Without a tint of its own a renderer reports the colour of its material.
    EXPECT_EQ(ta.tint(), Color::red());

    // The tint is kept on the renderer. Writing it into the shared material would turn b blue as
    // well.
    ta.setTint(Color::blue());
    EXPECT_EQ(a->tint(), Color::blue());
    EXPECT_EQ(b->tint(), Color::red());
    EXPECT_EQ(paint->color, Color::red());

    // a fade through the interface keeps the colour and changes the alpha
    ta.setTint(ta.tint().withAlpha(0.25f));
    EXPECT_EQ(a->tint(), Color(0, 0, 1, 0.25f));

    paint->color = Color::green(); // the material itself changes for every untinted holder
    EXPECT_EQ(b->tint(), Color::green());
    EXPECT_EQ(a->tint(), Color(0, 0, 1, 0.25f));
    // Falls back to the material's present colour, green, not to the red it had when the tint was
    // set.
    a->clearTint();
    EXPECT_EQ(a->tint(), Color::green());
}

TEST_F(RenderLists, CopiesShareTheMaterialUntilOneTakesItsOwn) {
    MeshRenderer* original = renderer("crate");
    original->setMaterial(Material::make("wood", Color::yellow()));
    MeshRenderer* copy = world().instantiate(*original->gameObject())->getComponent<MeshRenderer>();
    // Compares the pointers: instantiating copies the reference to the material, not the material.
    EXPECT_EQ(copy->material().get(), original->material().get());
    EXPECT_EQ(copy->mesh().get(), Mesh::box().get());

    // The first call replaces the shared material with a private copy that keeps its name, so the
    // new colour does not reach the original.
    Material& own = copy->ownMaterial();
    own.color = Color::cyan();
    EXPECT_NE(copy->material().get(), original->material().get());
    EXPECT_EQ(original->material()->color, Color::yellow());
    EXPECT_EQ(own.name, "wood");
    EXPECT_EQ(&copy->ownMaterial(), &own); // already its own: no second copy
}

TEST_F(RenderLists, WorldBoundsFollowTheTransform) {
    MeshRenderer* r = renderer("r");
    r->transform()->setPosition({4, 0, -2});
    // The box is one unit high, so a y scale of 3 gives bounds 3 units high, centred on the
    // object's position.
    r->transform()->setLocalScale({1, 3, 1});
    Bounds b = r->worldBounds();
    EXPECT_NEAR(b.center.x, 4, 1e-5f);
    EXPECT_NEAR(b.center.z, -2, 1e-5f);
    EXPECT_NEAR(b.size().y, 3, 1e-5f);
}

TEST_F(RenderLists, LightsAreListedWhileActiveAndEnabled) {
    GameObject* sun = world().create("sun");
    auto* light = sun->addComponent<Light>();
    auto* lamp = world().create("lamp")->addComponent<Light>();
    lamp->setType(Light::Type::Point);
    EXPECT_EQ(Light::all().size(), 2u);
    // A negative intensity is stored as 0.
    light->setIntensity(-3);
    EXPECT_EQ(light->intensity(), 0);
    sun->setActive(false);
    // An assertion that ends the test, because the next line reads element 0.
    ASSERT_EQ(Light::all().size(), 1u);
    EXPECT_EQ(Light::all()[0], lamp);
    lamp->setEnabled(false);
    EXPECT_TRUE(Light::all().empty());
}

TEST_F(RenderLists, SceneLookStartsFreshWithEveryProgram) {
    // Read before anything is changed, so the test compares with the real default and need not
    // know its value.
    const Color sky = RenderSettings::skyColor();
    RenderSettings::setSkyMaterial(Material::make("snow sky"));
    RenderSettings::setFog(true);
    RenderSettings::setFogDensity(0.2f);
    RenderSettings::setSkyColor(Color::black());
    // Left alive on purpose: the restart has to empty the renderer list as well as reset the
    // settings.
    renderer("r");
    program.restart();
    EXPECT_EQ(RenderSettings::skyMaterial(), nullptr);
    EXPECT_FALSE(RenderSettings::fog());
    // Shows only that the changed value is gone, without fixing what the default density is.
    EXPECT_NE(RenderSettings::fogDensity(), 0.2f);
    EXPECT_EQ(RenderSettings::skyColor(), sky);
    EXPECT_TRUE(MeshRenderer::all().empty());
}

} // namespace
