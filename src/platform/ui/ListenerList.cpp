/*
 * Stores the calls a widget makes when something happens to it and runs them in the order they
 * were added, calls by name before functions. Both kinds receive the event's value, though a call
 * by name prefers its own stored argument. The lists may be edited by the very calls being made,
 * so invoke rechecks its index against the current size at each step.
 */
#include "platform/ui/ListenerList.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mk {

namespace {
std::string describe(const Component* owner) {
    if (!owner) return "listener";
    std::string s = owner->className();
    if (owner->gameObject()) s += " on '" + owner->gameObject()->name() + "'";
    return s;
}
} // namespace

ListenerList::ListenerList(const ListenerList& other) : persistent_(other.persistent_) {}

ListenerList& ListenerList::operator=(const ListenerList& other) {
    if (this != &other) {
        persistent_ = other.persistent_;
        // Functions already added here go too, but nextId_ carries on, so an id handed out earlier
        // cannot come to mean a newer function.
        runtime_.clear();
    }
    return *this;
}

void ListenerList::addPersistent(Component* target, std::string method, Value argument) {
    persistent_.push_back(Persistent{Ref<Component>(target), std::move(method), std::move(argument)});
}

void ListenerList::removePersistent(const Component* target, std::string_view method) {
    std::erase_if(persistent_,
                  [&](const Persistent& p) { return p.target.get() == target && p.method == method; });
}

int ListenerList::addListener(Fn fn) {
    const int id = nextId_++;
    runtime_.push_back(std::make_shared<Runtime>(Runtime{id, std::move(fn)}));
    return id;
}

int ListenerList::addListener(std::function<void()> fn) {
    return addListener(Fn([f = std::move(fn)](const Value&) { f(); }));
}

void ListenerList::removeListener(int id) {
    std::erase_if(runtime_, [id](const std::shared_ptr<Runtime>& r) { return r->id == id; });
}

void ListenerList::invoke(const Value& value, const Component* owner) const {
    // Counts taken up front: what a call adds waits for the next event.
    const std::size_t persistentCount = persistent_.size();
    // The first bound leaves out calls added meanwhile; the second stops the loop if a call
    // shortens the list.
    for (std::size_t i = 0; i < persistentCount && i < persistent_.size(); ++i) {
        const Persistent& p = persistent_[i];
        Component* target = p.target.get();
        if (!target) {
            Log::warn(describe(owner) + ": the target of '" + p.method + "' is gone");
            continue;
        }
        // The method reads its argument before it runs, so a call that edits this list is safe.
        const Value& arg = p.argument.isNone() ? value : p.argument;
        try {
            if (!target->callByName(p.method, arg))
                Log::error(describe(owner) + ": no method '" + p.method + "' on " + describe(target));
        } catch (const std::exception& e) {
            // The call may have changed the vector before it threw, leaving p dangling, so the
            // name is read again by index. After an edit this may be another entry's name, or "?"
            // when the index is past the end.
            const std::string name = i < persistent_.size() ? persistent_[i].method : std::string("?");
            Log::error(describe(owner) + ": '" + name + "' threw: " + e.what());
        }
    }
    const std::size_t runtimeCount = runtime_.size();
    for (std::size_t i = 0; i < runtimeCount && i < runtime_.size(); ++i) {
        // This copy of the pointer keeps the function alive even if it removes itself while
        // running.
        const std::shared_ptr<Runtime> keep = runtime_[i];
        try {
            if (keep->fn) keep->fn(value);
        } catch (const std::exception& e) {
            Log::error(describe(owner) + ": a listener threw: " + e.what());
        }
    }
}

} // namespace mk
