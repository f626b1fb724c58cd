/*
 * Checks how canvas scaling and anchored rects turn into canvas units and screen pixels, and how
 * an image takes its size and fill from its settings. A typical test builds its own program and
 * canvas, lays out rects with makeRect, resizes the window or edits a transform, and compares the
 * outcome with numbers worked out by hand. The window size is set through the static Screen, and
 * tests that don't set it count on 1280x720, where one canvas unit is one pixel. Y grows upwards,
 * so a rect's x and y are its bottom-left corner.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"
#include "ui/UiProbe.h"

using namespace mk;
using namespace mk::test;

namespace {

// The trace label is added to whichever of the four checks fails, so a failure inside a loop still
// names its case. The checks are non-fatal, so one wrong edge doesn't hide the others.
void expectRect(Rect actual, Rect expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(CanvasScale, MatchesWidthHeightOrTheirLogAverage) {
    TestProgram program;
    auto* canvas = makeCanvas(program.world())->getComponent<Canvas>();
    struct Case {
        int w, h;
        float match, scale;
    };
    // The expected scale blends the two ratios to 1280x720 by their logarithms. At 5120x720 the
    // ratios are 4 and 1, so match 0 gives 4, match 1 gives 1 and match 0.5 gives sqrt(4 * 1) = 2.
    // At 640x1440 they are 0.5 and 2, which cancel out to 1.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f}, {1920, 1080, 0.0f, 1.5f}, {1920, 1080, 1.0f, 1.5f},
        {5120, 720, 0.0f, 4.0f}, {5120, 720, 1.0f, 1.0f},  {5120, 720, 0.5f, 2.0f}, // not (4 + 1) / 2
        {640, 1440, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        Screen::setSize(c.w, c.h);
        canvas->setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
    canvas->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
}

// Expand keeps the whole 1280x720 reference inside any window: the canvas grows on the
// window's long side instead of cutting the other.
TEST(CanvasScale, ExpandFitsTheReferenceInsideEveryWindow) {
    TestProgram program;
    auto* canvas = makeCanvas(program.world())->getComponent<Canvas>();
    canvas->setScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    struct Case {
        int w, h;
        float canvasW, canvasH;
    };
    // The scale is the smaller of the two ratios, and the canvas is the window divided by it. For
    // 2400x1080 the ratios are 1.875 and 1.5, so the canvas is 2400 / 1.5 = 1600 by 720. For
    // 1024x768 they are 0.8 and 1.067, so it is 1280 by 768 / 0.8 = 960.
    const Case cases[] = {
        {1280, 720, 1280, 720}, {2400, 1080, 1600, 720}, {2520, 1080, 1680, 720},
        {1024, 768, 1280, 960}, {1024, 600, 1280, 750},  {3840, 2160, 1280, 720},
    };
    for (const Case& c : cases) {
        Screen::setSize(c.w, c.h);
        // The root rect is read after a frame has run at the new size, whereas the previous test
        // reads scaleFactor() straight after resizing.
        program->runFrames(1, 0.02f);
        const Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width, c.canvasW, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.height, c.canvasH, 1e-2f) << c.w << "x" << c.h;
    }
}

// Two windows: the reference size (scale 1, canvas 1280x720) and a very wide one
// (5120x720: scale 2, canvas 2560x360), so anchors to edges and scaling both show.
TEST(RectLayout, AnchorsPivotAndStretchAtTwoWindowSizes) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    struct Case {
        const char* what;
        Layout layout;
        Rect atReference; // canvas units at 1280x720
        Rect atWide;      // canvas units at 5120x720
    };
    // Size is the anchor span plus the size delta, and the pivot sits at its anchor point plus the
    // position. The top-right corner case has its pivot at (1270, 710), so x is 1270 - 100 = 1170
    // and y is 710 - 50 = 660. The stretched case is 1280 - 40 = 1240 wide, which leaves 20 on
    // either side.
    const Case cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {540, 310, 200, 100},
         {1180, 130, 200, 100}},
        {"bottom-left corner",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {10, 20, 100, 50},
         {10, 20, 100, 50}},
        {"top-right corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {1170, 660, 100, 50},
         {2450, 300, 100, 50}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {20, 20, 1240, 680},
         {20, 20, 2520, 320}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}}, {0, 640, 1280, 80}, {0, 280, 2560, 80}},
        {"top-left pivot off centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 0}, {200, 100}},
         {740, 260, 200, 100},
         {1380, 80, 200, 100}},
    };
    // Entries stay parallel to cases: the loop below pairs them by index, and the badge takes
    // rects[3], the stretched panel, as its parent. Reordering the cases would move the badge to
    // another parent.
    std::vector<RectTransform*> rects;
    for (const Case& c : cases)
        rects.push_back(rectOf(makeRect(world, c.what, canvas->transform(), c.layout)));
    // A corner badge inside the stretched panel follows the panel.
    RectTransform* badge =
        rectOf(makeRect(world, "badge", rects[3], {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}}));

    // Both passes use the same objects, so the second also shows that a layout made at one window
    // size is worked out again for another.
    for (int pass = 0; pass < 2; ++pass) {
        const bool wide = pass == 1;
        Screen::setSize(wide ? 5120 : 1280, 720);
        program->frame(0.016f);
        // The scale at 5120x720 is the log average of 4 and 1 at match 0.5, so screen pixels are
        // twice the canvas units there.
        const float k = wide ? 2.0f : 1.0f;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            const Rect want = wide ? c.atWide : c.atReference;
            expectRect(rects[i]->canvasRect(), want, c.what);
            expectRect(rects[i]->screenRect(), {want.x * k, want.y * k, want.width * k, want.height * k},
                       c.what);
            // The plain transform's world position is the pivot's pixel.
            const Rect s = rects[i]->screenRect();
            // In the wide pass the top-right case has the screen rect (4900, 600, 200, 100) and
            // pivot (1, 1), so its transform must stand at (5100, 700).
            const Vec2 pivotPixel{s.x + s.width * c.layout.pivot.x, s.y + s.height * c.layout.pivot.y};
            EXPECT_NEAR(rects[i]->position().x, pivotPixel.x, 1e-3f) << c.what;
            EXPECT_NEAR(rects[i]->position().y, pivotPixel.y, 1e-3f) << c.what;
            // Compared exactly: a resize moves the rect but must not rewrite the position stored
            // relative to the anchors.
            EXPECT_EQ(rects[i]->anchoredPosition(), c.layout.position) << c.what;
        }
        // The badge hangs from the panel's bottom-right corner. At the reference size that corner
        // is x = 20 + 1240 = 1260, so the badge starts at 1260 - 5 - 50 = 1205. In the wide canvas
        // it is 20 + 2520 - 55 = 2485.
        expectRect(badge->canvasRect(), wide ? Rect{2485, 25, 50, 50} : Rect{1205, 25, 50, 50}, "badge");
    }
}

TEST(RectLayout, OffsetsAreCornersFromTheirAnchors) {
    TestProgram program;
    GameObject* canvas = makeCanvas(program.world());
    // Position and size keep the Layout defaults, so the panel starts with a size delta of 100x100
    // around a central pivot and overhangs the canvas by 50 on all sides. Setting one offset must
    // leave the opposite corner where it is, or the two calls below would disturb each other.
    RectTransform* rt = rectOf(makeRect(program.world(), "panel", canvas->transform(), {{0, 0}, {1, 1}}));
    rt->setOffsetMin({30, 10});
    rt->setOffsetMax({-50, -20});
    // This comes to 1200x690. A positive minimum offset and a negative maximum offset both move a
    // corner inwards.
    expectRect(rt->canvasRect(), {30, 10, 1280 - 30 - 50, 720 - 10 - 20}, "panel");
    EXPECT_EQ(rt->offsetMin(), (Vec2{30, 10}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-50, -20}));
}

TEST(RectLayout, MovingThePlainTransformMovesTheWidgetAndSurvivesAResize) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    // Anchored to the right edge, as a sliding marker in a level list would be.
    RectTransform* marker = rectOf(makeRect(world, "marker", canvas->transform(),
                                            {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {40, 40}}));
    program->frame(0.016f);
    EXPECT_NEAR(marker->position().x, 1180, 1e-3f);
    // A tween moves the world position 60 pixels left.
    Vec3 p = marker->position();
    // Setting the world position has to be turned back into an anchored position: x = 1120 is 160
    // left of the right edge at 1280. If that weren't stored, the next layout would put the marker
    // back at -100.
    marker->setPosition({p.x - 60, p.y + 30, p.z});
    EXPECT_NEAR(marker->anchoredPosition().x, -160, 1e-3f);
    EXPECT_NEAR(marker->anchoredPosition().y, 30, 1e-3f);
    Screen::setSize(5120, 720);
    program->frame(0.016f);
    // Still 160 canvas units left of the right edge, now in a 2560-unit-wide canvas at scale 2.
    EXPECT_NEAR(marker->canvasRect().center().x, 2560 - 160, 1e-3f);
    EXPECT_NEAR(marker->position().x, (2560 - 160) * 2, 1e-3f);
}

TEST(RectLayout, ReparentingKeepingTheWorldPositionKeepsTheWidgetOnScreen) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    RectTransform* entry = rectOf(
        makeRect(world, "entry", canvas->transform(), {{0, 0}, {0, 0}, {0, 0}, {300, 200}, {120, 120}}));
    RectTransform* pointer = rectOf(makeRect(world, "pointer", canvas->transform(),
                                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {20, 20}}));
    program->frame(0.016f);
    const Rect before = pointer->screenRect();
    // Passing true keeps the world position, so the anchored position must be recomputed against
    // the new parent. The pointer's centre (690, 410) lies (330, 150) from the entry's centre
    // (360, 260).
    pointer->setParent(entry, true);
    expectRect(pointer->screenRect(), before, "after re-parenting");
    program->frame(0.016f);
    // Checked again because a layout pass in the frame could still undo a position that had been
    // patched in the transform alone.
    expectRect(pointer->screenRect(), before, "a frame later");
    // The entry moving takes the pointer with it.
    entry->setAnchoredPosition({400, 200});
    // No frame runs between the move and this check, so a parent's change must show in its child's
    // rect at once.
    expectRect(pointer->screenRect(), {before.x + 100, before.y, before.width, before.height},
               "moved with entry");
}

TEST(RectLayout, ScaleAboveShrinksTheRectAroundEachPivot) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    RectTransform* group =
        rectOf(makeRect(world, "group", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}));
    // The group's empty braces give a zero size delta, not Layout's 100x100 default, so it covers
    // the canvas exactly. Unscaled, the button's centre is at 640 + 200 = 840.
    RectTransform* button = rectOf(
        makeRect(world, "button", group, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 100}}));
    group->setLocalScale({0.5f, 0.5f, 1});
    // The group shrinks about the screen centre: the button's centre halves its distance to it.
    expectRect(button->screenRect(), {640 + 100 - 25, 360 - 25, 50, 50}, "half scale");
    // A zero scale must give a width of exactly 0. NaN would fail this comparison too.
    group->setLocalScale({0, 0, 1});
    EXPECT_EQ(button->screenRect().width, 0);
}

TEST(RectLayout, CopiesKeepTheirLayout) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    GameObject* original =
        makeRect(world, "card", canvas->transform(), {{1, 0}, {1, 0}, {1, 0}, {-30, 40}, {90, 60}});
    GameObject* copy = world.instantiate(*original, canvas->transform());
    RectTransform* rt = rectOf(copy);
    // Fatal, because the lines below dereference rt.
    ASSERT_NE(rt, nullptr) << "a copy of an interface object keeps its kind of transform";
    EXPECT_EQ(rt->anchorMin(), (Vec2{1, 0}));
    EXPECT_EQ(rt->pivot(), (Vec2{1, 0}));
    EXPECT_EQ(rt->sizeDelta(), (Vec2{90, 60}));
    // Both cards sit under the same canvas, so equal layouts must give equal rects, here with x =
    // 1280 - 30 - 90 = 1160.
    expectRect(rt->canvasRect(), rectOf(original)->canvasRect(), "copy");
}

TEST(ImageNativeSize, TakesTheSpritesPixelsAndNothingWithoutOne) {
    TestProgram program;
    World& world = program.world();
    GameObject* canvas = makeCanvas(world);
    GameObject* go =
        makeRect(world, "icon", canvas->transform(), {{0, 0}, {1, 0}, {0.5f, 0.5f}, {}, {10, 10}});
    auto* image = go->addComponent<Image>();
    // With no sprite set there is no size to take, so the 10x10 delta must survive the call.
    image->setNativeSize();
    EXPECT_EQ(rectOf(go)->sizeDelta(), (Vec2{10, 10}));
    TextureRegistry& textures = TextureRegistry::current();
    Texture sheet = textures.addSolid("sheet", 256, 128, Color::white());
    // The sprite is a 64x32 region of a 256x128 sheet, so using the texture's size by mistake
    // would show.
    image->setSprite(textures.addSprite("star", sheet, {16, 0, 64, 32}));
    image->setNativeSize();
    // Reads size() and not sizeDelta(), since the delta leaves out the anchor span: across a
    // 1280-wide parent, a 64-wide rect has a delta of 64 - 1280 = -1216.
    EXPECT_EQ(rectOf(go)->size(), (Vec2{64, 32})) << "stretched anchors keep, the size is the sprite's";
}

TEST(ImageFill, AmountIsClampedAndOriginStaysInTheMethodsRange) {
    TestProgram program;
    auto* image = makeRect(program.world(), "bar", nullptr, {})->addComponent<Image>();
    // NaN has its own case because its comparisons are all false, so a plain min/max clamp can let
    // it through. It must end as 0.
    const std::pair<float, float> amounts[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1.7f, 1}, {std::nanf(""), 0}};
    for (auto [given, kept] : amounts) {
        image->setFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept) << given;
    }
    image->setFillMethod(Image::FillMethod::Radial360);
    image->setFillOrigin(3);
    EXPECT_EQ(image->fillOrigin(), 3);
    // Changing the method re-clamps the stored origin without another setFillOrigin call: 3 is
    // valid for Radial360, but Horizontal stops at 1.
    image->setFillMethod(Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin(), 1);
    image->setFillOrigin(-2);
    EXPECT_EQ(image->fillOrigin(), 0);
}

} // namespace
