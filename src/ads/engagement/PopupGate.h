#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

/// The framework's popups open over pages, never while a level is played or a scene loads:
/// one asked for at such a time waits here and opens once a page is up (the level's outcome
/// page, a page of the menu). Lives on the first scene's canvas and outlives scene loads;
/// with no gate in the game a popup opens at once.
class PopupGate : public Behaviour {
    MK_COMPONENT(PopupGate, Behaviour)
public:
    using Show = std::function<void()>;
    static Ref<PopupGate> instance;

    /// Whether a page is up that a popup may open over now.
    static bool pageShowing();
    /// Runs `show` now when a page is up, else when one is. With `dropped`, the wait belongs to
    /// the scene of the moment: when another scene loads first, `dropped` runs instead of `show`.
    static void open(Show show, Show dropped = {});

    /// The popups waiting for a page.
    std::size_t waiting() const { return waiting_.size(); }

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

private:
    struct Waiting {
        Show show;
        Show dropped;
    };
    void sceneLoaded();

    std::vector<Waiting> waiting_;
};

} // namespace mk
