#pragma once
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace mk {
class Button;
class Component;
class Text;
} // namespace mk

namespace mk::content {

/// Placement in units of a 1280 x 720 reference screen: anchor (0..1), offset from it, size.
/// With `anchorMax` the rect spans from `anchor` to it over the parent, and `size` is added
/// to that span (0 fills it exactly).
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 at{};
    Vec2 size{100, 40};
    std::optional<Vec2> anchorMax{};
};

/// The whole parent, whatever the window's shape: backdrops, dimming, full-screen groups.
inline const Place kWhole{{0, 0}, {}, {0, 0}, Vec2{1, 1}};

/// The small builders every interface scene is made of.
class UiKit {
public:
    /// The gold of stars, coins and progress on the menu's pages.
    static constexpr Color kGold{0.98f, 0.8f, 0.2f, 1};
    /// A root canvas laid out for a 1280 x 720 reference that it keeps whole in every window:
    /// the window's extra width or height goes to the edges, where anchored controls follow.
    static GameObject* canvas(World& w, const std::string& name);
    /// A widget object on the interface layer, placed on its parent.
    static GameObject* widget(World& w, const std::string& name, Transform* parent, Place p = {});
    static Image* image(World& w, const std::string& name, Transform* parent, Place p, Sprite s,
                        Color c = Color::white(), bool touchable = false);
    static Text* text(World& w, const std::string& name, Transform* parent, Place p, const std::string& s,
                      int size = 28);
    /// What a button named `name` says on screen: clear words, never the code name
    /// ("Upgradeweapon" reads "Upgrade", "DoubleCoins" "Double coins", "SoundBtn" "Sound").
    static std::string label(const std::string& name);
    /// A touchable button calling `method` on `target` by name: a drawn plate of any size,
    /// labelled label(name) in dark display type.
    static GameObject* button(World& w, const std::string& name, Transform* parent, Place p,
                              Component* target, const char* method, Value argument = {});
    /// Makes a plate a button that pushes in when held, its words going down with it; no listeners.
    static Button* pressable(GameObject* plate);
    /// The button's look without the button: a plate saying `words` in its dark capitals.
    static Image* plate(World& w, const std::string& name, Transform* parent, Place p,
                        const std::string& words);
    /// A button that is its icon alone, no words (pause, sound, music).
    static GameObject* iconButton(World& w, const std::string& name, Transform* parent, Place p, Sprite icon,
                                  Component* target, const char* method);
    /// A popup's plate: the drawn panel, nine-sliced to any size, tinted `c`; takes touches.
    static Image* panel(World& w, const std::string& name, Transform* parent, Place p,
                        Color c = Color::white());
    /// The button's own label, or null.
    static Text* labelOf(GameObject* button);
    /// A full-screen page of kind P behind a dimmed backdrop, closed.
    template <class P> static P* closedPage(World& w, const char* name, Transform* parent, Sprite back) {
        Image* bg = image(w, name, parent, kWhole, back, {0, 0, 0, 0.7f}, true);
        bg->gameObject()->setActive(false);
        return bg->gameObject()->addComponent<P>();
    }
    /// While `page` is on screen the back key presses `button` (Back, Resume); with none the
    /// key does nothing there. The page shown last has the key.
    static void backKey(GameObject* page, GameObject* button = nullptr);
    /// A sprite of the running program's registry by name, made (white) on first use.
    static Sprite namedSprite(const std::string& name);
    enum class Shape { Disc, Star, Triangle };
    /// A shape in `color` on a clear square, made on first use under `name`.
    static Sprite shapeSprite(const std::string& name, Shape shape, Color color);
};

} // namespace mk::content
