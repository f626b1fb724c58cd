#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class World;

/// Prefab builders registered by path ("Allobjects/Bottle"). A load builds the template
/// once and hands it out; copy it with World::instantiate.
class Resources {
public:
    /// The builder fills the given template root (never active) with children and components.
    using Builder = std::function<void(GameObject& root)>;

    explicit Resources(World& world) : world_(world) {}
    void registerPrefab(std::string path, Builder builder);
    bool has(std::string_view path) const;
    /// The template at this path, or null (logged) when nothing is registered there.
    GameObject* load(std::string_view path);

    /// Process-wide builders that every program gets (content registers here at start-up).
    static void registerDefault(std::string path, Builder builder);

private:
    struct Entry {
        Builder builder;
        Ref<GameObject> built;
    };
    Entry* find(std::string_view path);
    World& world_;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace mk
