/*
 * Audits a laid-out interface by comparing screen rectangles, and returns readable lines instead
 * of failing by itself. One pass over the graphics checks window edges and label fit, and a second
 * over the buttons checks overlaps; both skip what is not shown. A separate check samples window
 * points against opaque images. All of them read the current screen size and layout, so the result
 * holds only for the moment of the call.
 */
#include "gamesupport/LayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/ScrollRow.h"

namespace mk::test {
namespace {

constexpr float kSlack = 0.5f; // pixels of rounding a layout may have

std::string describe(Rect r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
    return buf;
}

// The walk starts at t itself, so a listed transform counts as being under itself.
bool under(const Transform* t, const std::vector<const Transform*>& parents) {
    for (; t; t = t->parent())
        for (const Transform* p : parents)
            if (t == p) return true;
    return false;
}

// More than rounding in common: touching edges are fine.
bool overlap(Rect a, Rect b) {
    // A gap gives a negative value. With a spanning 0 to 100, b starting at 99.6 shares 0.4 and
    // passes, while b starting at 99 shares 1 and overlaps if the vertical extents do too.
    const float across = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float up = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return across > kSlack && up > kSlack;
}

bool shown(const Graphic& g) {
    if (!g.isActiveAndEnabled() || !g.rectTransform() || g.drawColor().a <= 0) return false;
    const auto* text = dynamic_cast<const Text*>(&g);
    // An empty label draws nothing, so it can neither overflow its box nor run past the window.
    return !text || !text->text().empty();
}

} // namespace

LayoutAudit::LayoutAudit()
    : body_(FontMetrics::filesOf(TextFace::Body)), display_(FontMetrics::filesOf(TextFace::Display)) {}

std::string LayoutAudit::pathOf(const GameObject* go) {
    std::string path = go->name();
    // Names are put in front while climbing, so the path reads from the root down, including
    // parents above the audited root.
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

std::vector<std::string> LayoutAudit::problems(GameObject* root) const {
    std::vector<std::string> out;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    std::vector<ScrollRow*> rows;
    root->getComponentsInChildren(rows);
    std::vector<const Transform*> scrolled;
    for (ScrollRow* row : rows)
        if (RectTransform* content = row->content.get()) scrolled.push_back(content);

    std::vector<Graphic*> graphics;
    root->getComponentsInChildren(graphics);
    for (const Graphic* g : graphics) {
        if (!shown(*g)) continue;
        const Rect r = g->rectTransform()->screenRect();
        const bool inside =
            r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= w + kSlack && r.yMax() <= h + kSlack;
        // Being scrolled excuses only this window check; the label fit below and the button
        // overlaps still apply to a row's entries.
        if (!inside && !under(g->transform(), scrolled))
            out.push_back(pathOf(g->gameObject()) + " " + describe(r) + " runs past the window");
        if (const auto* text = dynamic_cast<const Text*>(g)) {
            const FontMetrics& face = text->face() == TextFace::Display ? display_ : body_;
            const Vec2 box = text->rectTransform()->size();
            // The box width is passed as the wrapping width, so a long text shows up as extra
            // height: in a 200x40 box, a text needing 48 in height exceeds 40.5 and is reported.
            const Vec2 need = face.measure(text->text(), static_cast<float>(text->fontSize()), box.x);
            if (need.x > box.x + kSlack || need.y > box.y + kSlack) {
                char buf[128];
                std::snprintf(buf, sizeof buf, " needs %.0fx%.0f in its %.0fx%.0f box", need.x, need.y, box.x,
                              box.y);
                out.push_back(pathOf(g->gameObject()) + " \"" + text->text() + "\"" + buf);
            }
        }
    }

    std::vector<Button*> buttons;
    root->getComponentsInChildren(buttons);
    std::vector<std::pair<const GameObject*, Rect>> pressable;
    for (const Button* b : buttons) {
        // The graphic must sit on the button's own object, since its rectangle stands for the
        // pressable area; one that takes no raycasts is left out.
        const auto* g = b->gameObject()->getComponent<Graphic>();
        if (!b->isActiveAndEnabled() || !b->interactable() || !g || !g->raycastTarget() || !shown(*g))
            continue;
        const Rect r = g->rectTransform()->screenRect();
        // Each button is compared only with those accepted before it, so a pair is reported once
        // and no button meets itself.
        for (const auto& [other, rect] : pressable)
            if (overlap(r, rect))
                out.push_back(pathOf(b->gameObject()) + " " + describe(r) + " overlaps " + pathOf(other) +
                              " " + describe(rect));
        pressable.emplace_back(b->gameObject(), r);
    }
    return out;
}

std::vector<std::string> LayoutAudit::uncovered(GameObject* mask) {
    std::vector<Image*> images;
    mask->getComponentsInChildren(images);
    std::vector<Rect> black;
    // Only full opacity counts: an image at alpha 0.99 leaves its area uncovered.
    for (const Image* i : images)
        if (i->isActiveAndEnabled() && i->drawColor().a >= 1)
            black.push_back(i->rectTransform()->screenRect());
    std::vector<std::string> out;
    const int w = Screen::width(), h = Screen::height();
    for (int y = 0; y <= h; y += 20)
        for (int x = 0; x <= w; x += 20) {
            // Points on the far edge are pulled half a pixel inside: at a width of 1280, x = 1280
            // is tested at 1279.5 but still reported as 1280.
            const Vec2 p{std::min(static_cast<float>(x), w - kSlack),
                         std::min(static_cast<float>(y), h - kSlack)};
            bool covered = false;
            // One image containing the point is enough, so several images may cover the window
            // between them.
            for (const Rect& r : black) covered = covered || r.contains(p);
            if (!covered) out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
        }
    return out;
}

} // namespace mk::test
