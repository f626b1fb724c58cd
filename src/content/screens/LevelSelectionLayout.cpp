/*
 * Builds the level selection page in code: a title, a scrolling row of level entries, a pointer
 * that shares the row, a scroll bar and a back button. The page is handed the entries' parent, the
 * full star, the pointer and the bar to work with, and each entry's button calls its SelectLevel
 * with that entry's number. The bar in turn drives a ScrollRow, whose distances are derived from
 * kLevels, kSpacing and kRowStart, so a change to any of these moves entries and scrolling
 * together.
 */
#include "content/screens/LevelSelectionLayout.h"

#include <string>

#include "content/look/TextureBank.h"
#include "content/screens/PageEntrance.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/MoveEffectHandler.h"
#include "ui/pages/ScrollRow.h"

namespace mk::content {

namespace {

constexpr float kRowStart = -520; // where entry 1 sits at scroll 0
constexpr float kRowY = 20;

GameObject* levelEntry(World& w, Transform* row, int level, LevelselectionPage* page, Sprite white,
                       Sprite emptyStar) {
    // Measured from the row, not the page: level 1 stands at 0, level 2 at 170 and level 60 at
    // 10030. Scrolling moves the row alone.
    const float x = (level - 1) * LevelSelectionLayout::kSpacing;
    Image* face = UiKit::image(w, "Level" + std::to_string(level), row, {{0.5f, 0.5f}, {x, 0}, {150, 170}},
                               white, {0.2f, 0.45f, 0.75f, 1}, true);
    GameObject* entry = face->gameObject();
    // The level number is bound into the listener, so one handler on the page serves all the
    // entries.
    entry->addComponent<Button>()->onClick().addPersistent(page, "SelectLevel", level);
    Transform* t = entry->transform();

    GameObject* unlock = UiKit::widget(w, "Unlock", t, {{0.5f, 0.5f}, {0, 15}, {150, 110}});
    // This number starts empty, unlike those under "Completed" and "Lock", which are written here
    // once and for all.
    UiKit::text(w, "LevelNo", unlock->transform(), {{0.5f, 0.5f}, {}, {150, 110}}, "", 64);

    Image* done =
        UiKit::image(w, "Completed", t, {{0.5f, 0.5f}, {0, 20}, {130, 90}}, white, {0.25f, 0.65f, 0.3f, 1});
    UiKit::text(w, "Label", done->transform(), {{0.5f, 0.5f}, {0, 12}, {130, 40}}, "CLEAR", 26);
    UiKit::text(w, "Number", done->transform(), {{0.5f, 0.5f}, {0, -22}, {130, 34}}, std::to_string(level),
                24);
    done->gameObject()->setActive(false);

    // The stars stand at x -44, 0 and 44 and start out empty, named from "Star_1" though the loop
    // counts from 0.
    for (int s = 0; s < 3; ++s)
        UiKit::image(w, "Star_" + std::to_string(s + 1), t,
                     {{0.5f, 0.5f}, {-44.0f + 44.0f * s, -58}, {40, 40}}, emptyStar);

    // Built after the other parts and as large as the face, so the lock covers the whole entry. It
    // starts shown while "Completed" starts hidden: an entry looks locked until something changes
    // it.
    Image* lock =
        UiKit::image(w, "Lock", t, {{0.5f, 0.5f}, {}, {150, 170}}, white, {0.15f, 0.15f, 0.18f, 0.92f});
    UiKit::image(w, "Padlock", lock->transform(), {{0.5f, 0.5f}, {0, 14}, {64, 64}},
                 TextureBank::sprite("IconPadlock"), {0.85f, 0.85f, 0.9f, 1});
    UiKit::text(w, "Number", lock->transform(), {{0.5f, 0.5f}, {0, -30}, {150, 34}}, std::to_string(level),
                22);
    return entry;
}

} // namespace

LevelselectionPage* LevelSelectionLayout::build(World& w, Transform* root, Component* manager) {
    const Sprite white = UiKit::namedSprite("White");
    const Sprite emptyStar = TextureBank::sprite("StarEmpty", {0.35f, 0.35f, 0.4f, 1});
    auto* page = UiKit::closedPage<LevelselectionPage>(w, "LevelselectionPage", root, white);
    // the backdrop fades in under the sliding title; the entries stay put, the marker is set on them
    page->gameObject()->addComponent<PageEntrance>()->rise = 0;
    Transform* t = page->transform();
    Text* title = UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 270}, {700, 80}}, "SELECT LEVEL", 48);
    title->gameObject()->addComponent<MoveEffectHandler>()->_moveMode = eMOVE_MODE::Up;

    // The row scrolls; the entries are all that is under "Levels", so their count is the level count.
    GameObject* row = UiKit::widget(w, "LevelRow", t, {{0.5f, 0.5f}, {kRowStart, kRowY}, {150, 170}});
    GameObject* entries = UiKit::widget(w, "Levels", row->transform(), {{0.5f, 0.5f}, {}, {150, 170}});
    // The inner object is handed over, not the row, because the pointer is also a child of the row
    // and would be counted as a level.
    page->LevelsParent = entries->transform();
    for (int level = 1; level <= kLevels; ++level)
        levelEntry(w, entries->transform(), level, page, white, emptyStar);
    page->CompletedStar = TextureBank::sprite("StarFull", UiKit::kGold);

    // Under the row, so it scrolls with the entries until the slide puts it under one.
    GameObject* pointer = UiKit::widget(w, "Pointer", row->transform(), {{0.5f, 0.5f}, {}, {40, 40}});
    // The lift of 115 is in the arrow, so the pointer can take an entry's own x and y. An entry
    // reaches 85 above its centre and the arrow's box starts at 115 - 22 = 93, which leaves a gap
    // of 8.
    UiKit::image(w, "Arrow", pointer->transform(), {{0.5f, 0.5f}, {0, 115}, {44, 44}},
                 UiKit::shapeSprite("PointerArrow", UiKit::Shape::Triangle, UiKit::kGold));
    page->pointer = pointer->transform();

    Image* track = UiKit::image(w, "LevelScroll", t, {{0.5f, 0.5f}, {0, -190}, {1100, 22}}, white,
                                {0.1f, 0.1f, 0.12f, 0.9f}, true);
    GameObject* handle = UiKit::widget(w, "Handle", track->transform());
    auto* handleRect = static_cast<RectTransform*>(handle->transform());
    // Full height of the track but no width of its own; with a zero size delta, the width comes
    // from the anchors alone.
    handleRect->setAnchors({0, 0}, {0, 1});
    handleRect->setSizeDelta({0, 0});
    Image* grip = handle->addComponent<Image>();
    grip->setSprite(white);
    grip->setColor(UiKit::kGold);
    auto* bar = track->gameObject()->addComponent<Scrollbar>();
    bar->setHandleRect(handleRect);
    // The handle's share of the track is 1280 units of row out of 60 * 170 = 10200, about an
    // eighth.
    bar->setSize(1280.0f / (kLevels * kSpacing));
    auto* scroll = track->gameObject()->addComponent<ScrollRow>();
    scroll->content = static_cast<RectTransform*>(row->transform());
    scroll->startX = kRowStart;
    // The scroll value of the newest level puts it fourth from the left, with the three
    // before it in view; at the far end the last entry sits where the first starts.
    scroll->span = kLevels * kSpacing;
    scroll->lead = 3 * kSpacing;
    // 59 * 170 - 2 * 520 = 8990. With the row moved left by that much from -520, entry 60 stands
    // at 10030 - 9510 = 520, mirroring entry 1 at -520.
    scroll->travel = (kLevels - 1) * kSpacing - 2 * -kRowStart;
    bar->onValueChanged().addPersistent(scroll, "Scrollto");
    page->_scrollbar = bar;

    UiKit::backKey(page->gameObject(),
                   UiKit::button(w, "Back", t, {{0, 0}, {120, 60}, {180, 70}}, manager, "ShowMenuPage"));
    return page;
}

} // namespace mk::content
