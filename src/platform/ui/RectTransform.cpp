/*
 * Places rectangles from anchors, pivot and size delta, and writes the result into the plain
 * transform's local position. Layout runs either as a pass from the root canvases down, which
 * stores its results in each rect, or at once for one subtree after a setter. Getters use the
 * stored results while laidOut() holds and otherwise work them out by walking up the parents. The
 * local position last written is remembered, so a move made through the plain transform is noticed
 * and taken over as a new anchored position.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace mk {

MK_METHODS(RectTransform)

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}
Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
} // namespace

// ---------------------------------------------------------------- structure

RectTransform* RectTransform::layoutParent() const {
    if (laidOut()) return laidDrives_ ? nullptr : const_cast<RectTransform*>(laidParent_);
    if (drivingCanvas()) return nullptr;
    return componentCast<RectTransform>(parent());
}

// The canvas that sizes this rect to the screen, which only the outermost one does: with any
// canvas further up, this returns null and the rect is laid out like an ordinary child.
Canvas* RectTransform::drivingCanvas() const {
    if (laidOut()) return laidDrives_ ? laidCanvas_ : nullptr;
    Canvas* own = gameObject() ? gameObject()->getComponent<Canvas>() : nullptr;
    if (!own) return nullptr;
    for (Transform* t = parent(); t; t = t->parent())
        if (t->gameObject()->getComponent<Canvas>()) return nullptr;
    return own;
}

Canvas* RectTransform::rootCanvas() const {
    if (laidOut()) return laidCanvas_;
    Canvas* found = nullptr;
    // Runs to the top without stopping at the first canvas, so the outermost one wins.
    for (const Transform* t = this; t; t = t->parent())
        if (Canvas* c = t->gameObject()->getComponent<Canvas>()) found = c;
    return found;
}

Canvas* RectTransform::visibleCanvas() const {
    if (laidOut()) return laidCanvasesOn_ ? laidCanvas_ : nullptr;
    Canvas* root = nullptr;
    for (const Transform* t = this; t; t = t->parent())
        if (Canvas* c = t->gameObject()->getComponent<Canvas>()) {
            // One disabled or inactive canvas on the way up hides everything below it, even when
            // the root canvas is on.
            if (!c->isActiveAndEnabled()) return nullptr;
            root = c;
        }
    return root && root->rectTransform() ? root : nullptr;
}

// ---------------------------------------------------------------- reading

Vec2 RectTransform::anchoredPosition() const {
    if (laidOut()) {
        if (laidDrives_) return {};
        const Vec2 local = xy(localPosition());
        return local == writtenLocal_ ? anchored_ : local - writtenReference_;
    }
    if (drivingCanvas()) return {};
    RectTransform* p = layoutParent();
    const Vec2 local = xy(localPosition());
    if (!p) return local;
    // Someone moved or re-parented the plain transform since the layout last wrote it:
    // that move is the new anchored position.
    if (p->objectId() != writtenParent_)
        return local == writtenLocal_ ? anchored_ : local - anchorReference(*p);
    // With reference 100 and anchored 20 the layout wrote 120; if something then set 150, the
    // anchored position reads 50. The old reference is used because the parent may have been
    // resized since that write.
    if (local != writtenLocal_) return local - writtenReference_;
    return anchored_;
}

Vec2 RectTransform::sizeDelta() const {
    return drivingCanvas() ? size() : sizeDelta_;
}

Vec2 RectTransform::size() const {
    if (laidOut()) return laidSize_;
    if (Canvas* c = drivingCanvas()) return screenSize() / c->scaleFactor();
    RectTransform* p = layoutParent();
    if (!p) return sizeDelta_;
    // In a parent 400 wide, anchors 0 to 1 with delta -40 give 360, while anchors that coincide
    // give the delta itself.
    return mul(p->size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    return rectOf(size(), pivot_);
}

Rect RectTransform::rectOf(Vec2 size, Vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference(const RectTransform& parent) const {
    return anchorReference(parent.rect());
}

Vec2 RectTransform::anchorReference(Rect r) const {
    // The pivot picks a point between the anchors: anchors 0 and 0.5 with pivot 0.5 give 0.25,
    // which in a parent rect from -200 to 200 is -100.
    const Vec2 at = anchorMin_ + mul(anchorMax_ - anchorMin_, pivot_);
    return Vec2{r.x, r.y} + mul(Vec2{r.width, r.height}, at);
}

RectTransform::Frame RectTransform::frame() const {
    if (laidOut()) return laidFrame();
    if (Canvas* c = drivingCanvas()) {
        const float k = c->scaleFactor();
        return {mul(pivot_, screenSize()), {k, k}};
    }
    RectTransform* p = layoutParent();
    if (!p) return {xy(position()), xy(lossyScale())};
    const Frame pf = p->frame();
    const Vec2 at = anchorReference(*p) + anchoredPosition();
    // The origin is the pivot's place in pixels and the scale is pixels per local unit. A parent
    // at 500 with scale 2 puts a point at 30 on 560. Local rotation takes no part here.
    return {pf.origin + mul(pf.scale, at), mul(pf.scale, xy(localScale()))};
}

Rect RectTransform::screenRect() const {
    const Frame f = frame();
    const Rect r = rect();
    const float x0 = f.origin.x + f.scale.x * r.x, x1 = f.origin.x + f.scale.x * r.xMax();
    const float y0 = f.origin.y + f.scale.y * r.y, y1 = f.origin.y + f.scale.y * r.yMax();
    // A negative scale swaps the edges: origin 100, scale -1 and a rect from -20 to 30 give 120
    // and 70, so the result starts at 70 and is 50 wide.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

RectTransform::Frame RectTransform::laidFrame() const {
    if (laidDrives_) return {mul(pivot_, screenSize()), {laidScale_, laidScale_}};
    // Climbs by the parents stored in the pass, ending at the rect its canvas drives, which has
    // none.
    const Frame pf = laidParent_->laidFrame();
    const Vec2 at = writtenReference_ + anchoredPosition();
    return {pf.origin + mul(pf.scale, at), mul(pf.scale, xy(localScale()))};
}

Rect RectTransform::canvasRect() const {
    const Canvas* c = rootCanvas();
    const float k = c ? c->scaleFactor() : 1.0f;
    const Rect s = screenRect();
    return {s.x / k, s.y / k, s.width / k, s.height / k};
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - mul(sizeDelta(), pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + mul(sizeDelta(), Vec2::one() - pivot_);
}

// ---------------------------------------------------------------- writing

void RectTransform::applyOwn() {
    if (Canvas* c = drivingCanvas()) {
        const float k = c->scaleFactor();
        const Vec2 at = mul(pivot_, screenSize());
        setLocalPosition({at.x, at.y, localPosition().z});
        setLocalScale({k, k, k});
        // Kept equal to the full size so the stored delta agrees with what sizeDelta() reports for
        // a driven rect.
        sizeDelta_ = size();
        return;
    }
    RectTransform* p = layoutParent();
    if (!p) {
        anchored_ = xy(localPosition());
        writtenLocal_ = anchored_;
        // With the parent id cleared, a later layout parent counts as new. If the local position
        // is unchanged by then, it is kept as the anchored position.
        writtenParent_ = {};
        return;
    }
    // Must come before the written values are replaced, since anchoredPosition() compares against
    // them to detect an outside move.
    anchored_ = anchoredPosition();
    writtenReference_ = anchorReference(*p);
    writtenLocal_ = writtenReference_ + anchored_;
    writtenParent_ = p->objectId();
    setLocalPosition({writtenLocal_.x, writtenLocal_.y, localPosition().z});
}

// Goes down through rect transforms only: a child with a plain transform ends the descent, and
// rects beneath it are left as they are.
void RectTransform::applyLayout() {
    layoutChanged(); // what the last pass cached may be stale now
    applyOwn();
    for (Transform* c : children())
        if (auto* r = componentCast<RectTransform>(c)) r->applyLayout();
}

// ---------------------------------------------------------------- the frame's pass

bool RectTransform::laidOut() const {
    // Stored results count only if nothing has changed since, the latest pass reached this rect,
    // and the screen still has the size that pass used.
    return !pending_ && laidPass_ == pass_ && passWidth_ == Screen::width() &&
           passHeight_ == Screen::height();
}

void RectTransform::layoutRoots(const std::vector<Canvas*>& canvases) {
    if (!pending_ && passWidth_ == Screen::width() && passHeight_ == Screen::height()) return;
    pending_ = false;
    // Raised before any rect is laid out, so the rects reached carry the new number and those
    // skipped keep an old one, which sends their getters back to walking the parents.
    ++pass_;
    passWidth_ = Screen::width();
    passHeight_ = Screen::height();
    for (Canvas* c : canvases)
        if (RectTransform* rt = c->rectTransform(); rt && c->isRootCanvas())
            rt->layoutFrom(nullptr, c, c->isActiveAndEnabled());
}

// Does what applyOwn does, with the parent's rectangle and the canvas handed down rather
// than looked up, and leaves inactive subtrees alone: they are laid out when they come back.
void RectTransform::layoutFrom(const RectTransform* parent, Canvas* root, bool canvasesOn) {
    const Canvas* own = parent ? gameObject()->getComponent<Canvas>() : root;
    laidDrives_ = parent == nullptr;
    laidParent_ = parent;
    laidCanvas_ = root;
    laidCanvasesOn_ = canvasesOn && (!own || own->isActiveAndEnabled());
    if (laidDrives_) {
        laidScale_ = root->scaleFactor();
        const Vec2 at = mul(pivot_, screenSize());
        setLocalPosition({at.x, at.y, localPosition().z});
        setLocalScale({laidScale_, laidScale_, laidScale_});
        laidSize_ = screenSize() / laidScale_;
        sizeDelta_ = laidSize_;
    } else {
        const Vec2 reference = anchorReference(rectOf(parent->laidSize_, parent->pivot_));
        const Vec2 local = xy(localPosition());
        // The same choice as in anchoredPosition(): under a new parent a moved rect is measured
        // from the new reference, under the old parent from the one last written.
        if (parent->objectId() != writtenParent_)
            anchored_ = local == writtenLocal_ ? anchored_ : local - reference;
        else if (local != writtenLocal_)
            anchored_ = local - writtenReference_;
        writtenReference_ = reference;
        writtenLocal_ = reference + anchored_;
        writtenParent_ = parent->objectId();
        setLocalPosition({writtenLocal_.x, writtenLocal_.y, localPosition().z});
        laidSize_ = mul(parent->laidSize_, anchorMax_ - anchorMin_) + sizeDelta_;
    }
    // Stamped after the stored fields are set, and before the children, which take their size and
    // reference from laidSize_.
    laidPass_ = pass_;
    for (Transform* c : children())
        if (auto* r = componentCast<RectTransform>(c); r && r->gameObject()->activeInHierarchy())
            r->layoutFrom(this, root, laidCanvasesOn_);
}

bool RectTransform::inLaidOutTree() const {
    // The pass reaches a rect from an enabled root canvas through rect transforms only.
    const Canvas* top = nullptr;
    bool rectsAll = true, reached = false;
    for (const Transform* t = this; t; t = t->parent()) {
        rectsAll = rectsAll && componentCast<RectTransform>(t) != nullptr;
        if (const Canvas* c = t->gameObject()->getComponent<Canvas>()) {
            top = c;
            // Overwritten at each canvas, so the outermost one decides. A plain transform anywhere
            // between it and this rect makes the answer false, even if a nested canvas lies
            // closer.
            reached = rectsAll;
        }
    }
    return top && reached && top->isActiveAndEnabled();
}

void RectTransform::onHierarchyChanged(bool activated) {
    layoutChanged();
    // The pass skipped this subtree while it was inactive; lay it out now, so it comes back
    // where a pass over every frame would have kept it.
    if (activated && inLaidOutTree()) applyLayout();
}

void RectTransform::setAnchorMin(Vec2 a) {
    setAnchors(a, anchorMax_);
}

void RectTransform::setAnchorMax(Vec2 a) {
    setAnchors(anchorMin_, a);
}

// Records a new anchored position without moving a rect that has a layout parent; the
// applyLayout() that follows does that. Marking the current local position as written stops that
// layout from taking it for an outside move and overwriting the new value.
void RectTransform::placeAnchored(Vec2 a) {
    if (drivingCanvas()) return;
    RectTransform* p = layoutParent();
    if (!p) {
        setLocalPosition({a.x, a.y, localPosition().z});
        return;
    }
    anchored_ = a;
    writtenLocal_ = xy(localPosition());
    writtenParent_ = p->objectId();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, so the offset from them is kept and the rect moves with
    // them. In a parent rect from -200 to 200, going from both anchors at 0 to both at 0.5 takes
    // anchored 10 from local -190 to 10.
    const Vec2 a = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    placeAnchored(a);
    applyLayout();
}

void RectTransform::setPivot(Vec2 p) {
    const Vec2 a = anchoredPosition();
    pivot_ = p;
    placeAnchored(a);
    applyLayout();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    placeAnchored(p);
    applyLayout();
}

void RectTransform::setSizeDelta(Vec2 s) {
    placeAnchored(anchoredPosition());
    // The pivot point stays put and the edges move around it: with pivot 0.5, half of the change
    // goes to each side.
    sizeDelta_ = s;
    applyLayout();
}

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 shift = v - offsetMin();
    // Moves the lower-left edges and holds the opposite ones. With pivot 0.5, anchored 0 and delta
    // 100 the offsets are -50 and 50; setting -30 shifts by 20, giving anchored 10 and delta 80,
    // so the far offset is still 50.
    const Vec2 a = anchoredPosition() + mul(shift, Vec2::one() - pivot_);
    sizeDelta_ = sizeDelta_ - shift;
    placeAnchored(a);
    applyLayout();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 shift = v - offsetMax();
    // From the same start, setting 70 gives anchored 10 and delta 120, and the lower offset stays
    // -50.
    const Vec2 a = anchoredPosition() + mul(shift, pivot_);
    sizeDelta_ = sizeDelta_ + shift;
    placeAnchored(a);
    applyLayout();
}

void RectTransform::copyPoseFrom(const Transform& other) {
    Transform::copyPoseFrom(other);
    const auto* o = componentCast<RectTransform>(&other);
    // A plain transform as the source gives only the base pose; anchors, pivot and size delta here
    // stay as they were.
    if (!o) return;
    anchorMin_ = o->anchorMin_;
    anchorMax_ = o->anchorMax_;
    pivot_ = o->pivot_;
    anchored_ = o->anchored_;
    sizeDelta_ = o->sizeDelta_;
    writtenLocal_ = o->writtenLocal_;
    writtenReference_ = o->writtenReference_;
    // Kept as the original's parent on purpose: under a new parent an untouched copy keeps
    // its anchored position, and one moved after copying takes its new place.
    writtenParent_ = o->writtenParent_;
}

} // namespace mk
