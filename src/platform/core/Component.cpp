/*
 * Forwards a component's transform, name, tag and messages to the object that owns it, so those
 * calls need an attached component. Memory comes from SlabPool, and methods called by name are
 * found through the class's method table.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SlabPool.h"

namespace mk {

const MethodTable& Component::classMethods() {
    static const MethodTable table("Component", nullptr, {});
    return table;
}

// Only the kind is carried over; the owner and the created and destroy flags start at their
// defaults.
Component::Component(const Component& other) : Object(other), kind_(other.kind_) {}

Component::~Component() = default;

void* Component::operator new(std::size_t bytes) {
    return SlabPool::take(bytes);
}

// The virtual destructor makes `bytes` the concrete class's size, matching what operator new
// passed to take.
void Component::operator delete(void* block, std::size_t bytes) noexcept {
    SlabPool::give(block, bytes);
}

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::compareTag(std::string_view t) const {
    return gameObject_->compareTag(t);
}

void Component::sendMessage(std::string_view method, const Value& arg, bool requireReceiver) const {
    gameObject_->sendMessage(method, arg, requireReceiver);
}

void Component::sendMessageUpwards(std::string_view method, const Value& arg, bool requireReceiver) const {
    gameObject_->sendMessageUpwards(method, arg, requireReceiver);
}

// Unlike GameObject::deliver, this lets an exception from the method reach the caller.
bool Component::callByName(std::string_view method, const Value& arg) {
    const MethodEntry* e = methods().find(method);
    if (!e) return false;
    e->fn(*this, arg);
    return true;
}

} // namespace mk
