/*
 * Builds canvases and laid-out rects for the UI tests, and lists the Counter methods that
 * listeners can name as strings, such as "Got" or "Ping".
 */
#include "ui/UiProbe.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace mk::test {

MK_METHODS(Counter, MK_METHOD(Counter, Ping), MK_METHOD(Counter, Take), MK_METHOD(Counter, Got),
           MK_METHOD(Counter, At))

GameObject* makeCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject* go = world.create(name, std::make_unique<RectTransform>());
    go->addComponent<Canvas>()->setSortingOrder(sortingOrder);
    return go;
}

GameObject* makeRect(World& world, const std::string& name, Transform* parent, const Layout& l) {
    GameObject* go = world.create(name, std::make_unique<RectTransform>(), parent);
    RectTransform* rt = rectOf(go);
    rt->setAnchors(l.anchorMin, l.anchorMax);
    rt->setPivot(l.pivot);
    rt->setSizeDelta(l.size);
    rt->setAnchoredPosition(l.position);
    return go;
}

// Gives null when the object has a plain Transform. makeRect uses the result unchecked because it
// has just created the object with a RectTransform.
RectTransform* rectOf(GameObject* go) {
    return dynamic_cast<RectTransform*>(go->transform());
}

} // namespace mk::test
