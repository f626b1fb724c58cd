/*
 * Keeps each enabled graphic on the event system's list, which pointer hit tests draw on, and
 * takes it off when it is disabled or destroyed. Position and canvas questions go to the object's
 * RectTransform, so without one they give null or false.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/math/LayerMask.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(Graphic)

Graphic::~Graphic() {
    unlist();
}

Color Graphic::drawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return componentCast<RectTransform>(transform());
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

bool Graphic::hitTest(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect r = rt->screenRect();
    // A rect scaled away to nothing covers no point, not even its own corner.
    return r.width > 0 && r.height > 0 && r.contains(screenPoint);
}

void Graphic::onCreate() {
    if (gameObject()->layer() == layers::kDefault) gameObject()->setLayer(layers::kUI);
}

void Graphic::onEnable() {
    EventSystem::current().graphics_.add(this, slot_);
}

void Graphic::onDisable() {
    unlist();
}

// Reached from both onDisable and the destructor; an unlisted slot returns at once. The program
// and its event system are looked up in forms that may give null, so a graphic that outlives
// either skips the removal.
void Graphic::unlist() {
    if (!slot_.listed()) return;
    if (Program* p = Program::currentOrNull())
        if (EventSystem* es = p->findSystem<EventSystem>()) es->graphics_.remove(slot_);
}

} // namespace mk
