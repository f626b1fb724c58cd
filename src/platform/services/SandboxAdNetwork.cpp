/*
 * Simulates an ad network with one slot per format that goes from None through Loading and Loaded
 * to Showing and back. load draws the outcome and its due time at once, tick delivers the result
 * when that time comes, and show hands the ad to the shared SandboxAdScreen, whose close callback
 * frees the slot. Callbacks may call back into this class, so the slot is brought up to date
 * before they run.
 */
#include "platform/services/SandboxAdNetwork.h"

#include "platform/core/Clock.h"
#include "platform/services/SandboxAdScreen.h"

namespace mk {

// Mixing in the code gives networks with the same seed different sequences; seed 1 and code 2
// start the generator from 2654435763. The product wraps in unsigned arithmetic.
SandboxAdNetwork::SandboxAdNetwork(int code, AdPolicy policy)
    : code_(code), name_("Sandbox Network " + std::to_string(code)), policy_(policy),
      random_(policy.seed * 2654435761u + static_cast<unsigned>(code)) {}

SandboxAdNetwork::~SandboxAdNetwork() {
    // an ad of ours still on the card answers no one once its network is gone
    if (SandboxAdScreen* screen = SandboxAdScreen::instance.get()) screen->forget(this);
}

void SandboxAdNetwork::load(Format format, Events events) {
    Slot& s = slot(format);
    if (s.state == State::Showing) return; // the ad on screen finishes first
    std::uniform_real_distribution<float> latency(policy_.latencyMin, policy_.latencyMax);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Unscaled time keeps loads running while an ad card holds the time scale at 0. At time 10
    // with latency 0.5 to 2, the result is due between 10.5 and 12.
    s.due = Time::unscaledTime() + latency(random_);
    // The draw lies in [0, 1), so a fill of 0 never fills and 1 does each time.
    s.fills = chance(random_) < policy_.fill;
    s.state = State::Loading;
    s.events = std::move(events);
    ++s.generation;
}

bool SandboxAdNetwork::isLoaded(Format format) const {
    return slot(format).state == State::Loaded;
}

bool SandboxAdNetwork::show(Format format) {
    Slot& s = slot(format);
    SandboxAdScreen* screen = SandboxAdScreen::instance.get();
    if (s.state != State::Loaded || !screen) return false;
    const bool rewarded = format == Format::Rewarded;
    const unsigned generation = s.generation;
    const bool opened = screen->open(this, name_, rewarded, policy_.closeAfter, policy_.videoSeconds,
                                     [this, format, generation](bool earned) {
                                         Slot& shown = slot(format);
                                         // A close that belongs to an earlier load of this slot is
                                         // ignored.
                                         if (shown.generation != generation) return;
                                         shown.state = State::None;
                                         // The events are moved out and the slot freed first, so a
                                         // handler may load the next ad of this format straight
                                         // away.
                                         const Events events = std::move(shown.events);
                                         shown.events = {};
                                         if (earned && events.rewarded) events.rewarded();
                                         if (events.closed) events.closed();
                                     });
    if (!opened) return false;
    s.state = State::Showing;
    if (s.events.opened) s.events.opened();
    return true;
}

void SandboxAdNetwork::dispose(Format format) {
    Slot& s = slot(format);
    if (s.state == State::Showing) return; // its close still has to be told
    s.state = State::None;
    s.events = {};
    ++s.generation;
}

void SandboxAdNetwork::tick() {
    const double now = Time::unscaledTime();
    for (Slot& s : slots_) {
        if (s.state != State::Loading || now < s.due) continue;
        if (s.fills) {
            s.state = State::Loaded;
            // Called through a copy, because the handler may call load or dispose, which would
            // replace the function while it runs.
            const auto loaded = s.events.loaded;
            if (loaded) loaded();
        } else {
            s.state = State::None;
            const auto failed = s.events.failed;
            if (failed) failed("No fill (error " + std::to_string(policy_.error) + ")");
        }
    }
}

} // namespace mk
