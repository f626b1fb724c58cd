/*
 * Asks the event system which widgets lie under a screen point and checks the names, their order
 * and their layers. The fixture puts images at known pixels on a canvas, and namesAt() reduces a
 * raycast to names, topmost first. Most tests ask directly between frames; AimProbe asks from
 * inside a frame, in its late update, so that the answer is also checked while a touch is being
 * processed.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/math/LayerMask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestProgram.h"
#include "ui/UiProbe.h"

using namespace mk;
using namespace mk::test;

namespace {

constexpr Vec2 kMiddle{640, 360};
// Near the top-left corner, far from the 200x100 image around kMiddle, which covers x 540 to 740
// and y 310 to 410.
constexpr Vec2 kEmpty{40, 680};

struct HitTesting : ::testing::Test {
    TestProgram program;
    World& world() { return program.world(); }
    GameObject* canvas = makeCanvas(program.world());
    // The anchor is the parent's bottom-left corner and the pivot is the centre, so at is where
    // the middle of the image goes. Under a canvas at scale 1 that is the screen pixel itself.
    Image* image(const std::string& name, Transform* parent, Vec2 at, Vec2 size = {200, 100}) {
        GameObject* go = makeRect(world(), name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, at, size});
        return go->addComponent<Image>();
    }
    std::vector<std::string> namesAt(Vec2 p) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::current().raycastAll(p))
            names.push_back(r.gameObject->name());
        return names;
    }
};

using Names = std::vector<std::string>;

// The aim camera's question: a touch began; is it on the interface? It asks in its late
// update, as a camera behaviour would, and raises the gun only when the answer is no.
struct AimProbe : Behaviour {
    // One entry for each frame in which a touch began, in order.
    std::vector<bool> raised;
    // Kept between calls and handed to raycastAll to fill. The second tap of the test must not see
    // the hits of the first in it.
    std::vector<RaycastResult> hits;
    void onLateUpdate() override {
        // The count is checked first, so touch 0 is read only if there is one. Later phases of the
        // same touch are skipped, which gives one answer per tap.
        if (Input::touchCount() == 0 || Input::getTouch(0).phase != TouchPhase::Began) return;
        EventSystem::current().raycastAll(Input::getTouch(0).position, hits);
        bool onInterface = false;
        // A hit on another layer does not count as interface, so the layer decides and not whether
        // the list is empty.
        for (const RaycastResult& h : hits) onInterface = onInterface || h.layer == layers::kUI;
        raised.push_back(!onInterface);
    }
};

TEST_F(HitTesting, AButtonOverTheSceneIsHitAndAnEmptySpotIsNot) {
    image("pause", canvas->transform(), kMiddle);
    auto* aim = world().create("main camera")->addComponent<AimProbe>();
    InputDriver::tap(0, kMiddle);
    // Three frames let the first tap finish before finger 0 is used again.
    program->runFrames(3, 0.02f);
    InputDriver::tap(0, kEmpty);
    program->runFrames(3, 0.02f);
    EXPECT_EQ(aim->raised, (std::vector<bool>{false, true}));

    const auto hits = EventSystem::current().raycastAll(kMiddle);
    // One hit and not two: the canvas object under the image is not reported.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "pause");
    EXPECT_EQ(hits[0].layer, layers::kUI) << "widgets go onto the interface layer by themselves";
    EXPECT_TRUE(EventSystem::current().isPointerOverWidget(kMiddle));
    EXPECT_FALSE(EventSystem::current().isPointerOverWidget(kEmpty));
    EXPECT_TRUE(namesAt(kEmpty).empty());
}

TEST_F(HitTesting, AWidgetKeepsALayerItWasGiven) {
    GameObject* go =
        makeRect(world(), "marker", canvas->transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, kMiddle, {50, 50}});
    // The layer is chosen before the Image is added, so this checks that adding a widget does not
    // overwrite it.
    go->setLayer(8);
    go->addComponent<Image>();
    EXPECT_EQ(EventSystem::current().raycastAll(kMiddle).at(0).layer, 8);
}

TEST_F(HitTesting, TopmostFirstByCanvasOrderThenHierarchy) {
    // All three widgets cover kMiddle, so only their order can decide the result.
    Image* back = image("back", canvas->transform(), kMiddle, {400, 400});
    image("front", canvas->transform(), kMiddle);
    makeRect(world(), "label", back->transform(), {})->addComponent<Image>();
    EXPECT_EQ(namesAt(kMiddle), (Names{"front", "label", "back"}))
        << "later siblings over earlier, children over parents";
    // Moving back behind front in the child list puts it on top, and its label comes along. The
    // new order is seen without a frame in between.
    back->transform()->setSiblingIndex(1);
    EXPECT_EQ(namesAt(kMiddle), (Names{"label", "back", "front"}));
    EXPECT_EQ(EventSystem::current().topmostAt(kMiddle)->gameObject()->name(), "label");

    // A popup canvas made first but sorted higher covers everything.
    GameObject* popup = makeCanvas(world(), "popup", 10);
    image("ok", popup->transform(), kMiddle, {20, 20});
    EXPECT_EQ(namesAt(kMiddle).front(), "ok");
    // Below the order of the first canvas, the same popup goes from first to last.
    popup->getComponent<Canvas>()->setSortingOrder(-1);
    EXPECT_EQ(namesAt(kMiddle).back(), "ok");
}

TEST_F(HitTesting, InactiveDisabledAndNonTargetWidgetsAreNotHit) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and get what
        // they change as arguments.
        void (*hide)(Image&, GameObject& canvas);
    };
    const Case cases[] = {
        {"inactive object", [](Image& i, GameObject&) { i.gameObject()->setActive(false); }},
        {"inactive parent", [](Image&, GameObject& c) { c.setActive(false); }},
        {"disabled graphic", [](Image& i, GameObject&) { i.setEnabled(false); }},
        {"not a raycast target", [](Image& i, GameObject&) { i.setRaycastTarget(false); }},
        {"disabled canvas", [](Image&, GameObject& c) { c.getComponent<Canvas>()->setEnabled(false); }},
        {"scaled to nothing",
         [](Image& i, GameObject&) {
             // The scale is set on the group above the target, so the target has to inherit it.
             i.transform()->parent()->setLocalScale({0, 0, 0});
         }},
        {"destroyed", [](Image& i, GameObject&) { i.gameObject()->world().destroy(i.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a canvas of its own, destroyed at the end, so a hidden widget cannot
        // affect the next case.
        GameObject* layer = makeCanvas(world(), c.what);
        GameObject* group =
            makeRect(world(), "group", layer->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        Image* target = image("target", group->transform(), kMiddle);
        // The target must be hit before it is hidden, or the zero below would prove nothing.
        ASSERT_FALSE(namesAt(kMiddle).empty());
        c.hide(*target, *layer);
        // The question comes after a frame, so these cases do not promise that hiding works at
        // once.
        program->frame(0.02f);
        const Names hit = namesAt(kMiddle);
        EXPECT_EQ(std::count(hit.begin(), hit.end(), "target"), 0);
        world().destroy(layer);
        program->frame(0.02f);
    }
}

TEST_F(HitTesting, ACanvasOnAPlainTransformIsReportedAndHitsNothing) {
    GameObject* go = world().create("wrong canvas");
    go->addComponent<Canvas>();
    EXPECT_TRUE(Log::containsFragment("needs an object made with a RectTransform"));
    // The child has the right kind of transform and an Image, so what keeps it from being hit is
    // the canvas above it.
    GameObject* child = world().create("img", std::make_unique<RectTransform>(), go->transform());
    child->addComponent<Image>();
    program->frame(0.02f);
    EXPECT_FALSE(EventSystem::current().isPointerOverWidget({50, 50}));
}

TEST_F(HitTesting, TextIsHitWithinItsRect) {
    Image* button = image("button", canvas->transform(), kMiddle);
    GameObject* label =
        makeRect(world(), "caption", button->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    label->addComponent<Text>()->setText("PLAY");
    EXPECT_EQ(namesAt(kMiddle), (Names{"caption", "button"}));
    // The button is 200 wide around x 640, so its right edge is at 740: 739 is inside both rects
    // and 741 is outside both.
    EXPECT_EQ(namesAt(kMiddle + Vec2{99, 0}).size(), 2u);
    EXPECT_TRUE(namesAt(kMiddle + Vec2{101, 0}).empty());
}

} // namespace
