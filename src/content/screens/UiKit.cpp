/*
 * Builds interface objects in layers: widget makes the placed object, image and text put a picture
 * or words on one, and plate, panel and the buttons are composed from those. A plate's words sit
 * in a child called "Label", the name labelOf searches for. namedSprite and shapeSprite look in
 * the current TextureRegistry first and make a sprite only when its name is missing.
 */
#include "content/screens/UiKit.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "content/look/TextureBank.h"
#include "platform/core/GameObject.h"
#include "platform/math/LayerMask.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/BackKeyButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {
// how much lower the pressed plate's face is drawn than the raised one's
constexpr float kPlateDrop = 3;
} // namespace

GameObject* UiKit::canvas(World& w, const std::string& name) {
    GameObject* go = widget(w, name, nullptr, {{0.5f, 0.5f}, {}, {1280, 720}});
    go->addComponent<Canvas>()->setScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    return go;
}

// With no anchorMax both anchors are one point and p.size is the widget's real size. The object is
// created with a RectTransform, which is what makes the cast below valid.
GameObject* UiKit::widget(World& w, const std::string& name, Transform* parent, Place p) {
    GameObject* go = w.create(name, std::make_unique<RectTransform>(), parent);
    go->setLayer(layers::kUI);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setAnchors(p.anchor, p.anchorMax.value_or(p.anchor));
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
    // big type is titles and numbers; a dark rim keeps white words readable over snow and sky
    t->setFace(size >= 32 ? TextFace::Display : TextFace::Body);
    t->setOutline({0.05f, 0.05f, 0.1f, 0.75f});
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setRaycastTarget(false);
    return t;
}

Image* UiKit::plate(World& w, const std::string& name, Transform* parent, Place p, const std::string& words) {
    Image* img = image(w, name, parent, p, TextureBank::sprite("Button"), {1, 0.78f, 0.22f, 1}, true);
    img->setType(Image::Type::Sliced);
    img->setSliceBorder(32);
    // in capitals everywhere, so "PLAY" on one page is "PLAY" on the next
    std::string caption = words;
    // toupper takes only unsigned char values and EOF, so a negative char has to be converted
    // first.
    for (char& ch : caption) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // the plate stands on its shadow: the words sit on the plate, a little above the middle
    Text* t = text(w, "Label", img->transform(), {{0.5f, 0.5f}, {0, 2}, {p.size.x - 16, p.size.y - 8}},
                   caption, 24);
    t->setFace(TextFace::Display);
    t->setColor({0.2f, 0.12f, 0.03f, 1}); // dark brown on amber: about 9:1
    t->setOutline({0, 0, 0, 0});
    return img;
}

// The object name does double duty: label(name) turns it into the caption, so renaming a button
// changes what it says. The method is bound by name too, so the compiler doesn't catch a misspelt
// one.
GameObject* UiKit::button(World& w, const std::string& name, Transform* parent, Place p, Component* target,
                          const char* method, Value argument) {
    GameObject* go = plate(w, name, parent, p, label(name))->gameObject();
    pressable(go)->onClick().addPersistent(target, method, argument);
    return go;
}

Button* UiKit::pressable(GameObject* plate) {
    auto* button = plate->addComponent<Button>();
    button->setPressedSprite(TextureBank::sprite("ButtonPressed"));
    button->setPressedDrop(kPlateDrop);
    return button;
}

// Doesn't go through pressable, whose pressed sprite is a plate and would take the icon's place
// while held.
GameObject* UiKit::iconButton(World& w, const std::string& name, Transform* parent, Place p, Sprite icon,
                              Component* target, const char* method) {
    Image* img = image(w, name, parent, p, icon, Color::white(), true);
    img->setPreserveAspect(true);
    img->gameObject()->addComponent<Button>()->onClick().addPersistent(target, method);
    return img->gameObject();
}

Image* UiKit::panel(World& w, const std::string& name, Transform* parent, Place p, Color c) {
    Image* img = image(w, name, parent, p, TextureBank::sprite("Panel", {0.12f, 0.2f, 0.32f, 1}), c, true);
    img->setType(Image::Type::Sliced);
    img->setSliceBorder(32);
    return img;
}

// Null comes back for a null button, for one with no child called "Label", as iconButton makes
// them, and for a child without a Text.
Text* UiKit::labelOf(GameObject* button) {
    Transform* t = button ? button->transform()->find("Label") : nullptr;
    return t ? t->gameObject()->getComponent<Text>() : nullptr;
}

std::string UiKit::label(const std::string& name) {
    // names whose words alone would still read like code
    static const std::pair<const char*, const char*> kClear[] = {
        {"Upgradeweapon", "Upgrade"}, {"Cancelshooting", "Cancel"},  {"DoubleCoins", "Double coins"},
        {"Nothanks", "No thanks"},    {"WatchVideo", "Watch video"}, {"Coins", "Free coins"},
        {"Skiplevel", "Skip level"},  {"Ratenow", "Rate now"},       {"Moregames", "More games"}};
    // The suffix goes first, so "CoinsBtn" is matched in the table as "Coins" and reads "Free
    // coins". A name that is just "Btn" is kept, or the caption would be empty.
    std::string n = name.size() > 3 && name.ends_with("Btn") ? name.substr(0, name.size() - 3) : name;
    for (const auto& [code, words] : kClear)
        if (n == code) return words;
    // "MoreGames" reads "More games": a capital inside the name starts a new lower-case word
    std::string out;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const char c = n[i];
        const bool upper = c >= 'A' && c <= 'Z';
        // Only a capital right after a lower-case letter splits: "CoinVideo" gives "Coin video",
        // while the capitals in "HUDPage" stay joined.
        const bool prevLower = i > 0 && n[i - 1] >= 'a' && n[i - 1] <= 'z';
        if (upper && prevLower) {
            out += ' ';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c == '_' ? ' ' : c;
        }
    }
    return out;
}

// The component goes on the page even when button is null; that is how a popup holds the key
// without acting on it.
void UiKit::backKey(GameObject* page, GameObject* button) {
    page->addComponent<BackKeyButton>()->button = button ? button->getComponent<Button>() : nullptr;
}

Sprite UiKit::namedSprite(const std::string& name) {
    TextureRegistry& tex = TextureRegistry::current();
    if (Sprite s = tex.findSprite(name); !s.isNull()) return s;
    return tex.addSprite(name, tex.addSolid(name + "-texture", 4, 4, Color::white()));
}

namespace {
// Inside a five-pointed star of outer radius 0.5 about the centre, point up.
bool inStar(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r < 1e-4f) return true;
    const float a = std::atan2(x, y); // 0 at the top
    const float sector = 2 * std::numbers::pi_v<float> / 5;
    // Folds the angle onto the nearest of five points, 72 degrees apart. At 90 degrees the
    // remainder is 18, t is 0.5 and the edge 0.35, halfway between 0.5 at a point and 0.2 at a
    // notch, so (0.3, 0) is inside and (0.4, 0) outside.
    const float t = std::abs(std::remainder(a, sector)) / (sector / 2); // 0 at a point, 1 between
    const float edge = 0.5f * (1 - t) + 0.2f * t;
    return r <= edge;
}
bool inShape(UiKit::Shape shape, float x, float y) {
    switch (shape) {
    case UiKit::Shape::Disc:
        return x * x + y * y <= 0.25f;
    case UiKit::Shape::Star:
        return inStar(x, y);
    case UiKit::Shape::Triangle: // point down
        // The allowed half-width grows from 0 at y = -0.5 through 0.25 at y = 0 to 0.5 at the top
        // edge.
        return y <= 0.5f && y >= -0.5f && std::abs(x) <= (y + 0.5f) * 0.5f;
    }
    return false;
}
} // namespace

// The name alone is the key: once made, the sprite comes back as it is, whatever shape or colour
// is passed, so each look needs its own name.
Sprite UiKit::shapeSprite(const std::string& name, Shape shape, Color color) {
    TextureRegistry& tex = TextureRegistry::current();
    if (Sprite s = tex.findSprite(name); !s.isNull()) return s;
    constexpr int kSize = 64;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    // Rounds to the nearest step: 0.8 becomes 204. Components must lie in 0..1, as a larger value
    // wraps in the byte.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // rows run bottom to top on screen, so y grows upwards here
            const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            // Adding the half samples a pixel's middle: 0..63 maps to about -0.492..0.492, even on
            // both sides of the centre.
            const float v = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            if (!inShape(shape, u, v)) continue;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
            p[0] = channel(color.r);
            p[1] = channel(color.g);
            p[2] = channel(color.b);
            p[3] = channel(color.a);
        }
    return tex.addSprite(name, tex.add(name + "-texture", kSize, kSize, std::move(px)));
}

} // namespace mk::content
