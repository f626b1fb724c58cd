/*
 * Simulates an ad network with one slot per format. load puts a slot in Loading, tick settles it
 * through resolve as Loaded or None, show moves it to Showing, and the card's close callback
 * returns it to None. The fill recorder and the played-back answers are shared by all networks of
 * the process, so each answer carries its network's code.
 */
#include "platform/services/SandboxAdNetwork.h"

#include <algorithm>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/StaticReset.h"
#include "platform/services/SandboxAdScreen.h"

namespace mk {
namespace {

std::function<void(const SandboxAdNetwork::FillAnswer&)> fillRecorder;
bool fillsPlayedBack = false;
std::vector<SandboxAdNetwork::FillAnswer> fillsToGive; // a replay's, in the order recorded

MK_STATIC_RESET {
    fillRecorder = nullptr;
    fillsPlayedBack = false;
    fillsToGive.clear();
}

} // namespace

void SandboxAdNetwork::setFillRecorder(std::function<void(const FillAnswer&)> recorder) {
    fillRecorder = std::move(recorder);
}

void SandboxAdNetwork::playBackFills() {
    fillsPlayedBack = true;
}

void SandboxAdNetwork::answerFill(const FillAnswer& answer) {
    fillsToGive.push_back(answer);
}

// The code is added to the scaled seed so that networks with the same policy draw differently:
// seed 1 with codes 2 and 3 starts the generators at 2654435763 and 2654435764.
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
    s.due = Time::unscaledTime() + latency(random_);
    // The draw lies from 0 up to but not including 1, so a fill rate of 0 never fills and 1 always
    // does; a draw of 0.3 fails at a rate of 0.25. It is made now but told only when due.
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
                                         // A close counts only for the load that was shown.
                                         if (shown.generation != generation) return;
                                         shown.state = State::None;
                                         // The slot is emptied before the callbacks run, so one
                                         // that loads the next ad at once finds the slot free and
                                         // its new events are not wiped. The reward is told before
                                         // the close.
                                         const Events events = std::move(shown.events);
                                         shown.events = {};
                                         if (earned && events.rewarded) events.rewarded();
                                         if (events.closed) events.closed();
                                     });
    // The card is taken by another ad; the slot stays Loaded and can be shown later.
    if (!opened) return false;
    s.state = State::Showing;
    if (s.events.opened) s.events.opened();
    return true;
}

void SandboxAdNetwork::dispose(Format format) {
    Slot& s = slot(format);
    if (s.state == State::Showing) return; // its close still has to be told
    // A pending load is dropped silently: tick passes over the slot and neither loaded nor failed
    // is called.
    s.state = State::None;
    s.events = {};
    ++s.generation;
}

void SandboxAdNetwork::tick() {
    const double now = Time::unscaledTime();
    for (std::size_t f = 0; f < slots_.size(); ++f) {
        Slot& s = slots_[f];
        const auto format = static_cast<Format>(f);
        if (s.state != State::Loading) continue;
        if (!fillsPlayedBack) {
            if (now >= s.due) resolve(format, s, s.fills);
            continue;
        }
        // Takes the oldest answer for this network and format. One that comes before its load
        // waits in the list, and a load without an answer stays Loading.
        const auto given = std::find_if(fillsToGive.begin(), fillsToGive.end(), [&](const FillAnswer& a) {
            return a.network == code_ && a.format == format;
        });
        if (given == fillsToGive.end()) continue;
        const bool filled = given->filled;
        fillsToGive.erase(given);
        resolve(format, s, filled);
    }
}

void SandboxAdNetwork::resolve(Format format, Slot& s, bool filled) {
    if (fillRecorder) fillRecorder({code_, format, filled});
    if (filled) {
        s.state = State::Loaded;
        // The state is set first and the callback copied, because the callback may show, load or
        // dispose this same slot, which can replace s.events while it runs.
        const auto loaded = s.events.loaded;
        if (loaded) loaded();
    } else {
        s.state = State::None;
        const auto failed = s.events.failed;
        if (failed) failed("No fill (error " + std::to_string(policy_.error) + ")");
    }
}

} // namespace mk
