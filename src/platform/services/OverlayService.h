#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace mk {

class Program;

/// Every full-screen overlay (the ad card, a house video, the splash movie, the web view, the
/// engagement popups) opens and closes through here, and nothing else stills the game for one.
/// - Time and silence by reference count: the first to open finds the time scale and the
///   silence, the game stands still and is silent while any is open, and the last to close
///   puts back what the first found (or what the game set meanwhile: a scene that starts
///   while a card is up is what the game gets back).
/// - The input block: a press under the topmost overlay reaches nothing, and for
///   kHoldAfterClose seconds after the last one closed neither does any press, so the rest
///   of the tap that closed it and a second tap of a double tap stay with the overlay.
/// - The stacking order: each layer has a canvas sorting order; draw the overlay's canvas at it.
/// - The back key: the topmost overlay has it first (`back`).
/// Main thread only.
class OverlayService : public EngineSystem {
public:
    /// Bottom first. Toasts are drawn above every page and popup, below the ads.
    enum class Layer { Popup, WebView, Video, AdCard };
    using Id = std::uint64_t;

    /// Unscaled seconds after the last close in which presses are still held back.
    static constexpr float kHoldAfterClose = 0.5f;
    /// The canvas sorting order of the toasts.
    static constexpr int kToastSortingOrder = 900;
    /// The canvas sorting order an overlay of `layer` is drawn at (above every page).
    static int sortingOrder(Layer layer);

    explicit OverlayService(Program& program);
    /// The service of the running program (made on first use).
    static OverlayService& current();

    /// Opens an overlay; `name` is for the log. Never 0.
    Id open(Layer layer, std::string name);
    /// Closes what `open` gave; an id already closed (or 0) is ignored, so a caller may close twice.
    void close(Id id);

    /// What the back key does while `id` is the topmost overlay: a popup given none lets the
    /// key go past it (to the exit question); every other layer keeps the key from the game.
    void setBack(Id id, std::function<void()> onBack);
    /// The back key went down: the topmost overlay's answer runs. Whether an overlay took the key.
    bool back();

    bool anyOpen() const { return !open_.empty(); }
    std::size_t openCount() const { return open_.size(); }
    bool isOpen(Id id) const;
    /// The topmost open overlay's id, or 0.
    Id top() const;
    /// Whether presses are held back from what is drawn below `sortingOrder` now.
    bool blocks(int sortingOrder) const;

    int order() const override { return -150; } // after input, before the pointer routing
    void beginFrame() override;

private:
    struct Entry {
        Id id;
        Layer layer;
        std::string name;
        std::function<void()> onBack;
    };
    const Entry* topEntry() const;
    // Presses on what is drawn below this go nowhere.
    int floor() const;
    void applyBlock() const;

    std::vector<Entry> open_; // in opening order
    Id nextId_ = 1;
    bool heldSilence_ = false;
    double closedAt_ = -1e9;
};

} // namespace mk
