#include "platform/services/AppLifecycle.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {

namespace {
const char* eventName(AppLifecycle::Event e) {
    switch (e) {
    case AppLifecycle::Event::FocusLost:
        return "focus lost";
    case AppLifecycle::Event::FocusGained:
        return "focus gained";
    case AppLifecycle::Event::Minimised:
        return "minimised";
    case AppLifecycle::Event::Restored:
        return "restored";
    case AppLifecycle::Event::QuitRequested:
        return "quit requested";
    }
    return "?";
}
} // namespace

AppLifecycle::AppLifecycle(Program& program) : program_(program) {}

AppLifecycle& AppLifecycle::current() {
    return Program::current().system<AppLifecycle>();
}

void AppLifecycle::post(Event e) {
    if (observer_) observer_(e);
    queue_.push_back(e);
}

AppLifecycle::ListenerId AppLifecycle::listen(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AppLifecycle::stopListening(ListenerId id) {
    // Emptied, not erased: the list may be walked right now.
    for (auto& [lid, fn] : listeners_)
        if (lid == id) fn = nullptr;
}

void AppLifecycle::beginFrame() {
    handing_.swap(queue_);
    for (const Event e : handing_) deliver(e);
    handing_.clear();
    std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

void AppLifecycle::deliver(Event e) {
    Log::info(std::string("Program ") + eventName(e));
    switch (e) {
    case Event::FocusLost:
        focused_ = false;
        break;
    case Event::FocusGained:
        focused_ = true;
        break;
    case Event::Minimised:
        minimised_ = true;
        break;
    case Event::Restored:
        minimised_ = false;
        break;
    case Event::QuitRequested:
        quitHeld_ = false;
        break;
    }
    // By index: a listener may add another, which hears the next event.
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Listener fn = listeners_[i].second) fn(e);
    if (e == Event::QuitRequested && !quitHeld_) program_.requestQuit();
}

void AppLifecycle::finish() {
    Log::info("The game quits at the player's word");
    // What a phone does when its task goes to the back and finishes: what the player has is on
    // disk, and the program ends after this frame.
    if (!program_.prefs().saveNow()) Log::error("Quitting with preferences that could not be saved");
    program_.requestQuit();
}

} // namespace mk
