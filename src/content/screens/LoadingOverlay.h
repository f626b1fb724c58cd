#pragma once
#include <string>

namespace mk {
class LoadingPage;
class Transform;
class World;
} // namespace mk

namespace mk::content {

/// The loading page with its progress bar and label, closed; the menu scene and the first
/// scene each carry one.
class LoadingOverlay {
public:
    static LoadingPage* build(World& w, const std::string& name, Transform* parent);
};

} // namespace mk::content
