/*
 * Keeps the list of open overlays and derives everything else from it. The first open holds the
 * clock and notes the silence, the last close undoes both, and the topmost entry decides who gets
 * the back key and below which sorting order presses are dropped. That floor is handed to the
 * EventSystem on every open, effective close and frame.
 */
#include "platform/services/OverlayService.h"

#include <algorithm>
#include <climits>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/ui/EventSystem.h"

namespace mk {

namespace {
const char* layerName(OverlayService::Layer layer) {
    switch (layer) {
    case OverlayService::Layer::Popup:
        return "popup";
    case OverlayService::Layer::WebView:
        return "web view";
    case OverlayService::Layer::Video:
        return "video";
    case OverlayService::Layer::AdCard:
        return "ad card";
    }
    return "?";
}
} // namespace

int OverlayService::sortingOrder(Layer layer) {
    // Pages stay well below; the toasts sit between the popups and the rest.
    switch (layer) {
    case Layer::Popup:
        return 800;
    case Layer::WebView:
        return 950;
    case Layer::Video:
        return 980;
    case Layer::AdCard:
        return 1000;
    }
    return 1000;
}

OverlayService::OverlayService(Program& program) {
    program.system<EventSystem>(); // the block is kept on the pointer routing
    program.system<AudioSystem>();
}

OverlayService& OverlayService::current() {
    return Program::current().system<OverlayService>();
}

OverlayService::Id OverlayService::open(Layer layer, std::string name) {
    // Only the first overlay notes the silence, and before setSilenced below: a second one would
    // note the silence the first had made, and the game would stay mute after the last close.
    if (open_.empty()) {
        Program::current().clock().setHeld(true);
        heldSilence_ = AudioSystem::current().silenced();
    }
    const Id id = nextId_++;
    Log::info("Overlay open: " + name + " (" + layerName(layer) + ")");
    open_.push_back({id, layer, std::move(name), {}});
    AudioSystem::current().setSilenced(true);
    applyBlock();
    return id;
}

void OverlayService::close(Id id) {
    const auto it = std::find_if(open_.begin(), open_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == open_.end()) return;
    Log::info("Overlay closed: " + it->name);
    open_.erase(it);
    if (open_.empty()) {
        Program::current().clock().setHeld(false);
        AudioSystem::current().setSilenced(heldSilence_);
        // Set before applyBlock, because floor() measures the hold after closing from it.
        closedAt_ = Time::unscaledTime();
    }
    applyBlock();
}

void OverlayService::setBack(Id id, std::function<void()> onBack) {
    for (Entry& e : open_)
        if (e.id == id) e.onBack = std::move(onBack);
}

bool OverlayService::back() {
    const Entry* t = topEntry();
    if (!t) return false;
    // With no answer set, a popup returns false and the key goes on to the game, while the other
    // layers swallow it.
    if (!t->onBack) return t->layer != Layer::Popup; // an ad or a video is not skipped by the key
    Log::info("Back key: " + t->name);
    // the answer may close the overlay, which drops the entry
    const std::function<void()> answer = t->onBack;
    answer();
    return true;
}

bool OverlayService::isOpen(Id id) const {
    return std::any_of(open_.begin(), open_.end(), [id](const Entry& e) { return e.id == id; });
}

const OverlayService::Entry* OverlayService::topEntry() const {
    // Layer first; within a layer the later opened is on top.
    const Entry* best = nullptr;
    // `>=` lets the later of two equal layers win. With a popup, an ad card and a second popup
    // opened in that order, the ad card is on top, and once it closes the second popup is.
    for (const Entry& e : open_)
        if (!best || e.layer >= best->layer) best = &e;
    return best;
}

OverlayService::Id OverlayService::top() const {
    const Entry* t = topEntry();
    return t ? t->id : 0;
}

int OverlayService::floor() const {
    if (const Entry* t = topEntry()) return sortingOrder(t->layer);
    // After a last close at 10.0 s the floor is INT_MAX, which blocks every lower order until 10.5
    // s; then INT_MIN blocks none.
    return Time::unscaledTime() - closedAt_ < kHoldAfterClose ? INT_MAX : INT_MIN;
}

bool OverlayService::blocks(int order) const {
    return order < floor();
}

void OverlayService::applyBlock() const {
    EventSystem::current().setPressFloor(floor());
}

// Repeated each frame because the hold after the last close runs out by time alone, with no open
// or close to lift it.
void OverlayService::beginFrame() {
    applyBlock();
}

} // namespace mk
