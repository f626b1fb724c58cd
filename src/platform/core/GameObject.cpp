/*
 * Owns an object's components and passes messages by method name to them, to its parents or to its
 * whole subtree. The three send functions share deliver, which counts the components that
 * answered, so a missing receiver is reported only when that total is zero. Changes to the active
 * flag and newly attached components are passed on to the World.
 */
#include "platform/core/GameObject.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mk {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : world_(&world), name_(std::move(name)), transform_(transform.get()) {
    // The transform does not go through attach(), so its owner and created flag are set here. It
    // takes index 0, which the destructor relies on to free it last.
    transform->gameObject_ = this;
    transform->created_ = true;
    // Room for the usual few components and the tweens play starts on top of them, so
    // starting one does not grow the list.
    components_.reserve(8);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // The transform goes last so components can still reach it while they are freed.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::setActive(bool active) {
    // Setting the same value again returns early, so the World hears only of real changes.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->onActiveChanged(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->gameObject_ = this;
    if (ref.hearsTriggers()) ++Component::hearingChanges_;
    components_.push_back(std::move(c));
    // Told last, when the component already has its owner and is in the list, so code run from
    // here can find it.
    world_->onComponentAttached(*this, ref);
}

int GameObject::deliver(std::string_view method, const Value& arg) {
    int answered = 0;
    // Indexing with a fresh size() each round stays valid if a called method adds a component and
    // the vector grows; the new one then gets the message too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const MethodEntry* e = c->methods().find(method);
        if (!e) continue;
        // Counted before the call, so a method that throws still counts as a receiver, and the
        // remaining components are still called.
        ++answered;
        try {
            e->fn(*c, arg);
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in ") + c->className() + "." + std::string(method) + ": " +
                       ex.what());
        }
    }
    return answered;
}

namespace {
void reportNoReceiver(std::string_view method, const GameObject& go) {
    Log::error("Message " + std::string(method) + " has no receiver on " + go.name());
}
} // namespace

void GameObject::sendMessage(std::string_view method, const Value& arg, bool requireReceiver) {
    if (deliver(method, arg) == 0 && requireReceiver) reportNoReceiver(method, *this);
}

void GameObject::sendMessageUpwards(std::string_view method, const Value& arg, bool requireReceiver) {
    int answered = 0;
    // The parent is read after the delivery, so a method that moves its object changes which
    // parents come next.
    for (Transform* t = transform_; t; t = t->parent()) answered += t->gameObject()->deliver(method, arg);
    if (answered == 0 && requireReceiver) reportNoReceiver(method, *this);
}

void GameObject::broadcastMessage(std::string_view method, const Value& arg, bool requireReceiver) {
    std::vector<GameObject*> subtree{this};
    // Lists the subtree level by level before anything is delivered, so methods that rearrange
    // children do not disturb the walk.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_->children()) subtree.push_back(c->gameObject());
    int answered = 0;
    for (GameObject* g : subtree) answered += g->deliver(method, arg);
    if (answered == 0 && requireReceiver) reportNoReceiver(method, *this);
}

void GameObject::keepAcrossLoads() {
    Transform* r = transform_->root();
    if (r != transform_) Log::warn("Only root objects are kept across loads; keeping the root of " + name_);
    // Starts at the root even when called on a child, so the child's parents and siblings are kept
    // as well.
    std::vector<Transform*> stack{r};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->sceneId_ = kPersistentScene;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

} // namespace mk
