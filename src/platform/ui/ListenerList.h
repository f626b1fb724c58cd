#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace mk {

/// Who a widget calls when something happens to it (a click, a new value). Two kinds:
/// persistent calls of a method by name on a target component, which are part of the
/// scene and copied with the widget (the target follows into a copied tree), and runtime
/// functions added by code, which are not copied.
class ListenerList {
public:
    using Fn = std::function<void(const Value&)>;

    ListenerList() = default;
    /// Copies the persistent calls only.
    ListenerList(const ListenerList& other);
    ListenerList& operator=(const ListenerList& other);

    /// Calls `method` on `target` by name. A given argument is passed every time; with none,
    /// the event's own value (a slider's value, a pointer's position) is passed.
    void addPersistent(Component* target, std::string method, Value argument = {});
    void removePersistent(const Component* target, std::string_view method);
    std::size_t persistentCount() const { return persistent_.size(); }

    /// Adds a function; the id removes it again.
    int addListener(Fn fn);
    int addListener(std::function<void()> fn);
    void removeListener(int id);
    /// Removes the runtime functions; persistent calls stay.
    void removeAllListeners() { runtime_.clear(); }
    std::size_t listenerCount() const { return runtime_.size(); }
    bool empty() const { return persistent_.empty() && runtime_.empty(); }

    /// Calls everything, persistent calls first. A missing target or method, or a call
    /// that throws, is logged with `owner`'s name and skipped.
    void invoke(const Value& value, const Component* owner) const;

private:
    struct Persistent {
        Ref<Component> target;
        std::string method;
        Value argument;
    };
    struct Runtime {
        int id;
        Fn fn;
    };
    std::vector<Persistent> persistent_;
    // Shared so a function that adds or removes listeners while it runs stays alive.
    std::vector<std::shared_ptr<Runtime>> runtime_;
    int nextId_ = 1;
};

} // namespace mk
