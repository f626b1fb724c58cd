/*
 * Gives physics tests a fresh program, short builders for objects with colliders and bodies, and a
 * text journal of contacts. A test builds its objects, attaches a log with listen, advances time
 * with steps and then compares journal entries through count. The logs write into the fixture's
 * one journal, so entries of different objects stand in the order they were heard. Ray queries
 * through struck need no log.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestProgram.h"

namespace mk::test {

/// Writes every contact it hears as "<own object>.<enter|exit|hit>.<other object>".
class ContactLog : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(Collider&)> whenEntered;
    // Overwritten by each hit, so after several collisions only the latest can be examined.
    Collision lastHit;

    void onTriggerEnter(Collider& other) override {
        note("enter", other);
        // The entry is written before the handler runs, so it stays in the journal even if the
        // handler destroys this object.
        if (whenEntered) whenEntered(other);
    }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        lastHit = c;
        note("hit", *c.collider);
    }

private:
    void note(const char* what, const Collider& other) {
        // Without a journal the contact is dropped silently; lastHit and whenEntered still work.
        if (journal) journal->push_back(gameObject()->name() + "." + what + "." + other.gameObject()->name());
    }
};

struct PhysicsTest : ::testing::Test {
    // Declared before program, so it is destroyed after it: the logs living in that world point
    // here.
    std::vector<std::string> journal;
    TestProgram program;

    World& world() { return program.world(); }
    PhysicsWorld& physics() { return PhysicsWorld::current(); }

    GameObject* object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        GameObject* go = world().create(name, parent);
        // Set after parenting and in world space, so a child given {0, 0, 10} lands there wherever
        // its parent is.
        go->transform()->setPosition(position);
        return go;
    }
    GameObject* box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1},
                    Transform* parent = nullptr) {
        GameObject* go = object(name, position, parent);
        // The size is in local units; the object's and its parents' scales multiply it.
        go->addComponent<BoxCollider>()->setSize(size);
        return go;
    }
    GameObject* ball(const std::string& name, Vec3 position, float radius = 0.5f) {
        GameObject* go = object(name, position);
        go->addComponent<SphereCollider>()->setRadius(radius);
        return go;
    }
    Rigidbody* body(GameObject* go, float mass = 1) {
        auto* rb = go->addComponent<Rigidbody>();
        rb->setMass(mass);
        return rb;
    }
    ContactLog* listen(GameObject* go) {
        auto* log = go->addComponent<ContactLog>();
        log->journal = &journal;
        return log;
    }
    /// Runs whole physics steps, one a frame.
    void steps(int n) {
        // A frame exactly one fixed delta long yields one physics step.
        for (int i = 0; i < n; ++i) program->frame(Clock::kFixedDeltaTime);
    }
    int count(const std::string& entry) const {
        // Whole entries must match, so "zone.enter.ball" does not count "zone.enter.ball-shell".
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    /// The name of the object a default-mask ray from `origin` along `dir` strikes, or "".
    std::string struck(Vec3 origin, Vec3 dir, LayerMask mask = layers::kDefaultRaycastMask) {
        RaycastHit hit;
        if (!Physics::raycast(origin, dir, hit, PhysicsWorld::kInfinity, mask)) return "";
        return hit.collider->gameObject()->name();
    }
};

} // namespace mk::test
