/*
 * Creates interface elements in layers: widget makes a placed object on the UI layer, image and
 * text add one visible component to it, and button combines an image, a label and a click action.
 * namedSprite supplies sprites by name, making a plain one when the name is unknown.
 */
#include "content/UiKit.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/math/LayerMask.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mk::content {

GameObject* UiKit::widget(World& w, const std::string& name, Transform* parent, Place p) {
    GameObject* go = w.create(name, std::make_unique<RectTransform>(), parent);
    go->setLayer(layers::kUI);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // With both anchors on one point, the size is absolute and does not follow the parent's.
    rt->setAnchors(p.anchor, p.anchor);
    rt->setAnchoredPosition(p.at);
    rt->setSizeDelta(p.size);
    return go;
}

Image* UiKit::image(World& w, const std::string& name, Transform* parent, Place p, Sprite s, Color c,
                    bool touchable) {
    auto* img = widget(w, name, parent, p)->addComponent<Image>();
    img->setSprite(s);
    img->setColor(c);
    img->setRaycastTarget(touchable);
    return img;
}

Text* UiKit::text(World& w, const std::string& name, Transform* parent, Place p, const std::string& s,
                  int size) {
    auto* t = widget(w, name, parent, p)->addComponent<Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setRaycastTarget(false);
    return t;
}

// The image takes the touches and the label ignores them, so a press on the lettering still
// reaches the button.
GameObject* UiKit::button(World& w, const std::string& name, Transform* parent, Place p, Sprite s,
                          Component* target, const char* method, Value argument) {
    Image* img = image(w, name, parent, p, s, {0.95f, 0.75f, 0.2f, 1}, true);
    // the label drops the "Btn" the controller's field names carry
    const std::string label =
        name.size() > 3 && name.ends_with("Btn") ? name.substr(0, name.size() - 3) : name;
    text(w, "Label", img->transform(), {{0.5f, 0.5f}, {}, p.size}, label, 22);
    // The method is given as text, so the compiler does not notice when it is renamed in the
    // target's class.
    img->gameObject()->addComponent<Button>()->onClick().addPersistent(target, method, argument);
    return img->gameObject();
}

Sprite UiKit::namedSprite(const std::string& name) {
    TextureRegistry& tex = TextureRegistry::current();
    if (Sprite s = tex.findSprite(name); !s.isNull()) return s;
    return tex.addSprite(name, tex.addSolid(name + "-texture", 4, 4, Color::white()));
}

} // namespace mk::content
