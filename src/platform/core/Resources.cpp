/*
 * Turns registered builder functions into template objects, built on first load and shared by
 * later ones. A lookup tries the instance's own entries first, then the process-wide defaults,
 * whose builder is copied into the instance so that each instance remembers its own template.
 */
#include "platform/core/Resources.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mk {

namespace {
// A function-local static, so registrations made while other source files' statics are initialised
// find the map constructed.
std::map<std::string, Resources::Builder, std::less<>>& defaults() {
    static std::map<std::string, Resources::Builder, std::less<>> d;
    return d;
}
} // namespace

void Resources::registerDefault(std::string path, Builder builder) {
    defaults()[std::move(path)] = std::move(builder);
}

void Resources::registerPrefab(std::string path, Builder builder) {
    // Replacing the entry also forgets its template, so the next load uses the new builder.
    entries_[std::move(path)] = Entry{std::move(builder), {}};
}

Resources::Entry* Resources::find(std::string_view path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) return &it->second;
    auto d = defaults().find(path);
    if (d == defaults().end()) return nullptr;
    return &entries_.emplace(std::string(path), Entry{d->second, {}}).first->second;
}

bool Resources::has(std::string_view path) const {
    return entries_.count(path) > 0 || defaults().count(path) > 0;
}

GameObject* Resources::load(std::string_view path) {
    Entry* e = find(path);
    if (!e) {
        Log::error("No resource at " + std::string(path));
        return nullptr;
    }
    // The handle reads as null before the first build and after the template was destroyed; both
    // cases build it.
    if (GameObject* built = e->built.get()) return built;
    // The root is named after the last path segment: "Allobjects/Bottle" gives "Bottle", and a
    // path without a slash is used whole.
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    GameObject* root = world_.createTemplate(name);
    try {
        World::ConstructionScope scope(world_);
        e->builder(*root);
    } catch (const std::exception& ex) {
        Log::error("Resource " + std::string(path) + " failed to build: " + ex.what());
    }
    e->built = root;
    return root;
}

} // namespace mk
