#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"
#include "ui/UiProbe.h"

using namespace mk;
using namespace mk::test;

namespace {

// What a rect reports, to compare what the frame's pass cached with a full walk up the tree.
struct Seen {
    Rect screen, canvas;
    Vec2 anchored, size;
    Vec3 position;
    const Canvas* root;
    const Canvas* visible;
};

Seen look(const RectTransform& rt) {
    return {rt.screenRect(), rt.canvasRect(), rt.anchoredPosition(), rt.size(),
            rt.position(),   rt.rootCanvas(), rt.visibleCanvas()};
}

void expectSame(const Seen& a, const Seen& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.screen.x, b.screen.x);
    EXPECT_EQ(a.screen.y, b.screen.y);
    EXPECT_EQ(a.screen.width, b.screen.width);
    EXPECT_EQ(a.screen.height, b.screen.height);
    EXPECT_EQ(a.canvas.x, b.canvas.x);
    EXPECT_EQ(a.canvas.width, b.canvas.width);
    EXPECT_EQ(a.anchored, b.anchored);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.position.x, b.position.x);
    EXPECT_EQ(a.position.y, b.position.y);
    EXPECT_EQ(a.root, b.root);
    EXPECT_EQ(a.visible, b.visible);
}

// A menu-like tree: a stretched panel with a bar and buttons, a nested (group) canvas,
// and a page that starts hidden.
struct LayoutPass : ::testing::Test {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    RectTransform* panel =
        rectOf(makeRect(world, "panel", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -40}}));
    RectTransform* bar =
        rectOf(makeRect(world, "bar", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 60}}));
    RectTransform* button =
        rectOf(makeRect(world, "button", bar, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {120, 40}}));
    GameObject* groupObject = makeRect(world, "group", panel, {{0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {}});
    RectTransform* group = rectOf(groupObject);
    RectTransform* badge =
        rectOf(makeRect(world, "badge", group, {{1, 1}, {1, 1}, {1, 1}, {-4, -4}, {30, 30}}));
    GameObject* pageObject =
        makeRect(world, "page", canvas->transform(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {100, 100}});
    RectTransform* page = rectOf(pageObject);
    RectTransform* pageItem =
        rectOf(makeRect(world, "item", page, {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 20}}));

    std::vector<RectTransform*> all() { return {panel, bar, button, group, badge, page, pageItem}; }

    void SetUp() override {
        groupObject->addComponent<Canvas>();
        pageObject->setActive(false);
        button->gameObject()->addComponent<Image>();
        frame();
    }
    void frame() { program->frame(1.0f / 60.0f); }

    // After a frame, every active rect reads the same from the pass as from a full walk,
    // and laying the whole tree out again moves none of them.
    void expectPassMatchesFullLayout(const std::string& what) {
        std::vector<Seen> cached;
        for (RectTransform* r : all()) cached.push_back(look(*r));
        RectTransform::layoutChanged(); // nothing cached is trusted now: full walks
        for (std::size_t i = 0; i < all().size(); ++i)
            if (all()[i]->gameObject()->activeInHierarchy()) expectSame(cached[i], look(*all()[i]), what);
        rectOf(canvas)->applyLayout();
        for (std::size_t i = 0; i < all().size(); ++i) {
            if (!all()[i]->gameObject()->activeInHierarchy()) continue;
            EXPECT_EQ(all()[i]->position(), cached[i].position) << what << ": " << all()[i]->name();
        }
    }
};

TEST_F(LayoutPass, WhatThePassCachesMatchesAFullLayoutAfterEveryKindOfChange) {
    struct Step {
        const char* what;
        std::function<void(LayoutPass&)> change;
    };
    const Step steps[] = {
        {"nothing", [](LayoutPass&) {}},
        {"a tween moves the plain transform",
         [](LayoutPass& t) {
             t.button->setLocalPosition(t.button->localPosition() + Vec3{-30, 12, 0});
         }},
        {"a tween scales a parent",
         [](LayoutPass& t) {
             t.bar->setLocalScale({0.5f, 0.8f, 1});
         }},
        {"the parent's size",
         [](LayoutPass& t) {
             t.panel->setSizeDelta({-200, -100});
         }},
        {"anchors and pivot",
         [](LayoutPass& t) {
             t.group->setAnchors({0.1f, 0.2f}, {0.6f, 0.7f});
             t.group->setPivot({1, 0});
         }},
        {"a wider window", [](LayoutPass&) { Screen::setSize(2560, 720); }},
        {"the canvas's scale rule",
         [](LayoutPass& t) { t.canvas->getComponent<Canvas>()->setMatchWidthOrHeight(1); }},
        {"re-parenting keeping the world position", [](LayoutPass& t) { t.badge->setParent(t.bar, true); }},
        {"the nested canvas switched off",
         [](LayoutPass& t) { t.groupObject->getComponent<Canvas>()->setEnabled(false); }},
        {"the page shown", [](LayoutPass& t) { t.pageObject->setActive(true); }},
        {"a taller window", [](LayoutPass&) { Screen::setSize(1280, 1440); }},
    };
    for (const Step& s : steps) {
        s.change(*this);
        frame();
        expectPassMatchesFullLayout(s.what);
        frame(); // and once more with nothing changed in between
        expectPassMatchesFullLayout(std::string(s.what) + ", a frame later");
    }
}

TEST_F(LayoutPass, RunsOnlyInFramesAfterSomethingItReadsChanged) {
    const std::uint64_t before = RectTransform::passCount();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(RectTransform::passCount(), before) << "steady frames lay nothing out";
    button->setLocalPosition({1, 2, 0}); // a tween moving a widget needs no layout
    frame();
    EXPECT_EQ(RectTransform::passCount(), before);
    pageObject->setActive(true);
    frame();
    frame();
    EXPECT_EQ(RectTransform::passCount(), before + 1) << "one pass for a page shown";
    Screen::setSize(1920, 1080);
    frame();
    EXPECT_EQ(RectTransform::passCount(), before + 2) << "and one for a new window size";
}

// The pass leaves hidden pages alone; one shown again is laid out at once, so what reads
// it in the same frame sees it where a layout in every frame would have put it.
TEST_F(LayoutPass, AHiddenPageShownAfterAResizeIsInPlaceAtOnce) {
    Screen::setSize(2560, 720);
    frame();
    pageObject->setActive(true);
    const Vec3 shown = pageItem->position();
    rectOf(canvas)->applyLayout();
    EXPECT_EQ(pageItem->position(), shown);
    // the page keeps 20 from the right edge of the wider canvas; the item sits 5 in from its right
    EXPECT_NEAR(pageItem->canvasRect().xMax(), rectOf(canvas)->size().x - 20 - 5, 1e-3f);
}

// Pointer hits read the cached rectangles; a widget moved by a tween is hit where it is now.
TEST_F(LayoutPass, TapsFindAWidgetWhereATweenMovedIt) {
    const Vec2 was = button->screenRect().center();
    EXPECT_EQ(EventSystem::current().topmostAt(was), button->gameObject()->getComponent<Image>());
    button->setPosition(button->position() + Vec3{0, -200, 0});
    EXPECT_EQ(EventSystem::current().topmostAt(was), nullptr);
    EXPECT_EQ(EventSystem::current().topmostAt(was + Vec2{0, -200}),
              button->gameObject()->getComponent<Image>());
}

} // namespace
