#include "platform/physics/internal/Simulation.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/PoseWatch.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/Convert.h"
#include "platform/physics/internal/JointRecord.h"
#include "platform/physics/internal/ObjectTag.h"
#include "platform/physics/internal/RayQuery.h"

namespace mk::physics {

// Pairs are judged again every step, so layer changes and layer-pair ignores take effect at
// once; a pair that may not meet loses its cached contacts.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const Simulation& scene)
        : btCollisionDispatcher(config), scene_(scene) {
        setNearCallback(&nearCallback);
    }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto& self = static_cast<FilteringDispatcher&>(d);
        const ObjectTag* a = tagOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        const ObjectTag* b = tagOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        // a trigger contact nobody on either side takes is not worth a test either (a pair
        // that comes to be heard is tested afresh, as if it had just met)
        if (!a || !b || !self.scene_.allowPair(*a, *b, true) ||
            ((a->trigger || b->trigger) && !a->heard() && !b->heard())) {
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                d.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        // A trigger and a static or kinematic collider that have not moved since a step
        // tested them still touch as Bullet found then: keep its contact points and skip
        // the test (nothing but our own code moves either of them).
        const std::uint64_t now = self.scene_.stepNumber();
        if (pair.m_algorithm && a->heldStill() && b->heldStill() && a->moved < now && b->moved < now) return;
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }
    const Simulation& scene_;
};

namespace {

// Pairs that can never matter (two static colliders, two parts of one body) never form.
// Nor does a trigger contact nobody takes (a target's triggers against its own pieces): the
// trigger is noted, and put back in the broadphase when someone may have come to hear it.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const Simulation& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || !scene_.allowPair(*a, *b, false)) return false;
        if ((a->trigger || b->trigger) && !a->heard() && !b->heard()) {
            leftOut(*a);
            leftOut(*b);
            return false;
        }
        return true;
    }

private:
    static void leftOut(const ObjectTag& t) {
        if (t.trigger && t.collider) t.collider->pairsLeftOut = true;
    }
    const Simulation& scene_;
};

// The parts of a body may sit on different layers; Bullet asks before meeting each part.
bool partsMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    // A shape that carries no record is not filtered.
    if (!ra || !rb) return true;
    return ra->scene.layers().collides(ra->layer, rb->layer);
}

// The solver's working lists grow with the contacts of the busiest step; room for a level's
// bursts is taken with the world instead of in the step a bottle breaks.
class ReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    ReservedSolver() {
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
        m_tmpSolverNonContactConstraintPool.reserve(kJoints);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(2 * kContacts);
        m_orderNonContactConstraintPool.reserve(kJoints);
        m_tmpConstraintSizesPool.reserve(kJoints);
    }

private:
    static constexpr int kBodies = 256;
    static constexpr int kContacts = 512;
    static constexpr int kJoints = 32;
};

// Static colliders (triggers among them, kept awake) and kinematic bodies move only when we
// move them, and we give them their new bounds then: the step's own pass over the bounds
// need only see the bodies the simulation moves.
class OwnBoundsWorld : public btDiscreteDynamicsWorld {
public:
    OwnBoundsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                   btCollisionConfiguration* c, Simulation& scene)
        : btDiscreteDynamicsWorld(d, b, s, c), scene_(scene) {}
    // only the kinematic bodies moved of late can have a velocity to work out
    void saveKinematicState(btScalar dt) override { scene_.saveKinematicStates(dt); }
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (o->isActive() && !o->isStaticOrKinematicObject()) updateSingleAabb(o);
        }
    }

private:
    Simulation& scene_;
};

class Waker : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The upcast gives null for plain collision objects. Static and kinematic bodies have no
        // sleep to be woken from here.
        if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject()) rb->activate();
        return true;
    }
};

// Removes and destroys an item without shifting the rest: the last one moves into the gap and
// takes over its slot. Removing slot 1 of 4 puts the item from slot 3 there. The order of the
// vector is not kept.
template <class P> void swapRemove(std::vector<std::unique_ptr<P>>& v, P* item) {
    std::size_t i = item->slot;
    if (i + 1 != v.size()) {
        std::swap(v[i], v.back());
        v[i]->slot = i;
    }
    v.pop_back();
}

} // namespace

Simulation::Simulation()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      pairFilter_(std::make_unique<PairFilter>(*this)) {
    makeWorld(btVector3(0, -9.81f, 0));
    gCompoundChildShapePairCallback = &partsMeet;
    colliders_.reserve(256);
    bodies_.reserve(128);
    moving_.reserve(128);
    kinematicMoved_.reserve(128);
    dirtyColliders_.reserve(256);
    dirtyBodies_.reserve(128);
}

void Simulation::makeWorld(const btVector3& gravity) {
    dynamics_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<ReservedSolver>();
    dynamics_ = std::make_unique<OwnBoundsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                 config_.get(), *this);
    dynamics_->setGravity(gravity);
    // static objects only get new bounds when they move, which we tell Bullet ourselves
    dynamics_->setForceUpdateAllAabbs(false);
    growPairCache();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
}

// Bullet's world keeps a history even empty (its tree's shape and balancing turn, the order of
// its pair lists, its proxy numbers), and a level that meets it plays otherwise than one that
// meets a fresh world. With nothing left in it, a fresh one costs little.
bool Simulation::restartIfEmpty() {
    if (!colliders_.empty() || !bodies_.empty() || !joints_.empty()) return false;
    makeWorld(dynamics_->getGravity());
    return true;
}

// The pair cache grows its lists and hash table when a burst of pieces first overlaps
// things; a crowd of objects in one spot, there only while the world is made, takes that
// room now. It never shrinks.
void Simulation::growPairCache() {
    constexpr int kCrowd = 64; // 2016 pairs
    btSphereShape ball(1);
    std::vector<std::unique_ptr<btCollisionObject>> crowd;
    crowd.reserve(kCrowd);
    for (int i = 0; i < kCrowd; ++i) {
        crowd.push_back(std::make_unique<btCollisionObject>());
        crowd.back()->setCollisionShape(&ball);
        dynamics_->addCollisionObject(crowd.back().get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    }
    for (auto& o : crowd) dynamics_->removeCollisionObject(o.get());
}

Simulation::~Simulation() {
    joints_.clear(); // their constraints leave the world before the bodies they hold
    for (auto& b : bodies_)
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->inWorld) dynamics_->removeCollisionObject(c->object.get());
    bodies_.clear();
    colliders_.clear();
    if (gCompoundChildShapePairCallback == &partsMeet) gCompoundChildShapePairCallback = nullptr;
}

btCollisionDispatcher& Simulation::dispatcher() {
    return *dispatcher_;
}

// ---------------------------------------------------------------- records

ColliderRecord* Simulation::createCollider(Collider& c) {
    return adoptCollider(makeCollider(c));
}

// Makes a record that is not in colliders_ yet. It has no valid slot until adoptCollider takes it.
std::unique_ptr<ColliderRecord> Simulation::makeCollider(Collider& c) {
    return std::make_unique<ColliderRecord>(*this, c);
}

ColliderRecord* Simulation::adoptCollider(std::unique_ptr<ColliderRecord> rec) {
    ColliderRecord* raw = rec.get();
    raw->tf->follow();
    raw->slot = colliders_.size();
    colliders_.push_back(std::move(rec));
    return raw;
}

void Simulation::enableCollider(ColliderRecord& r) {
    r.live = true;
    markDirty(r);
}

// Takes effect at once, unlike enabling, which waits for the next flush. The record may stay in
// the dirty list; flush passes over it because it is no longer live.
void Simulation::disableCollider(ColliderRecord& r) {
    unplace(r);
    r.live = false;
}

void Simulation::destroyCollider(ColliderRecord* r) {
    if (r->live) disableCollider(*r);
    if (r->dirty) std::erase(dirtyColliders_, r);
    r->tf->unfollow();
    swapRemove(colliders_, r);
}

void Simulation::colliderChanged(ColliderRecord& r) {
    if (r.live) markDirty(r);
}

BodyRecord* Simulation::createBody(Rigidbody& rb) {
    return adoptBody(makeBody(rb));
}

std::unique_ptr<BodyRecord> Simulation::makeBody(Rigidbody& rb) {
    return std::make_unique<BodyRecord>(*this, rb);
}

BodyRecord* Simulation::adoptBody(std::unique_ptr<BodyRecord> rec) {
    // made ahead of need: take what the component says now, as a record made now would
    rec->takeInitialState();
    BodyRecord* raw = rec.get();
    raw->tf->follow();
    raw->slot = bodies_.size();
    bodies_.push_back(std::move(rec));
    // room taken as bodies come, not in the step where still ones start to move
    if (moving_.capacity() < bodies_.capacity()) {
        moving_.reserve(bodies_.capacity());
        kinematicMoved_.reserve(bodies_.capacity());
    }
    markDirty(*raw);
    // colliders already below it were static or rode on a body further up
    markSubtree(*raw->rb->transform());
    return raw;
}

void Simulation::destroyBody(BodyRecord* b) {
    std::vector<ColliderRecord*> riders = b->solids;
    riders.insert(riders.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderRecord* c : riders) {
        unplace(*c);
        markDirty(*c);
    }
    for (std::size_t i = joints_.size(); i-- > 0;)
        if (joints_[i]->holds(*b)) destroyJoint(joints_[i].get());
    if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
    b->inWorld = false;
    if (b->dirty) std::erase(dirtyBodies_, b);
    b->tf->unfollow();
    if (b->kinematicSaves) std::erase(kinematicMoved_, b);
    swapRemove(bodies_, b);
    movingStale_ = true;
}

JointRecord* Simulation::createJoint(Joint& j) {
    auto rec = std::make_unique<JointRecord>(*this, j);
    JointRecord* raw = rec.get();
    raw->slot = joints_.size();
    joints_.push_back(std::move(rec));
    jointsStale_ = true;
    return raw;
}

void Simulation::destroyJoint(JointRecord* j) {
    j->release();
    swapRemove(joints_, j);
}

void Simulation::refreshJoints() {
    jointsStale_ = false;
    for (auto& j : joints_) {
        if (j->constraint) {
            j->refresh();
            continue;
        }
        const Rigidbody* own = j->joint->getComponent<Rigidbody>();
        const Rigidbody* other = j->joint->connectedBody.get();
        if (own && other && own != other && own->record_ && other->record_)
            j->bind(*own->record_, *other->record_);
    }
}

void Simulation::bodyChanged(BodyRecord& b) {
    markDirty(b);
}

void Simulation::markDirty(ColliderRecord& r) {
    // The flag keeps a record from entering the list twice, however many changes come before the
    // flush.
    if (r.dirty) return;
    r.dirty = true;
    dirtyColliders_.push_back(&r);
}

void Simulation::markDirty(BodyRecord& b) {
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies_.push_back(&b);
}

// Colliders without a record, or not live, are passed over; enabling marks them anyway.
void Simulation::markSubtree(Transform& root) {
    subtreeScratch_.clear();
    root.gameObject()->getComponentsInChildren<Collider>(subtreeScratch_);
    for (Collider* c : subtreeScratch_)
        if (c->record_ && c->record_->live) markDirty(*c->record_);
}

BodyRecord* Simulation::resolveBody(const ColliderRecord& r) const {
    // Starts at the collider's own object, so the nearest Rigidbody wins. The search ends there
    // even if that component has no record, and the collider is then treated as static.
    for (Transform* t = r.tf; t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->getComponent<Rigidbody>()) return rb->record_;
    return nullptr;
}

// ---------------------------------------------------------------- placement

void Simulation::unplace(ColliderRecord& r) {
    // Makes it harmless to unplace a record twice, as place does for one that was never placed.
    if (!r.placed) return;
    if (r.inWorld) {
        dynamics_->removeCollisionObject(r.object.get());
        r.inWorld = false;
    }
    if (BodyRecord* b = r.body) {
        b->detach(r);
        // The body's shape still has to be rebuilt without this part.
        markDirty(*b);
    }
    r.body = nullptr;
    r.placed = false;
}

void Simulation::place(ColliderRecord& r) {
    unplace(r);
    r.layer = r.go->layer();
    r.trigger = r.collider->isTrigger();
    r.refreshShape();
    r.body = resolveBody(r);
    r.chain.remember(*r.tf, r.body ? r.body->tf : nullptr);
    if (r.body) {
        r.body->attach(r);
        markDirty(*r.body);
    }
    if (r.trigger || !r.body) {
        btCollisionObject& o = r.standalone();
        r.tag.moved = steps_;
        const btTransform pose = r.worldPose();
        o.setWorldTransform(pose);
        r.position = toVec(pose.getOrigin());
        r.rotation = r.tf->rotation();
        dynamics_->addCollisionObject(&o);
        r.inWorld = true;
        if (!r.body) ++standaloneAdded_;
    }
    r.placed = true;
}

void Simulation::flush() {
    if (dirtyColliders_.empty() && dirtyBodies_.empty() && !jointsStale_) return;
    // colliders first: they decide which bodies must be rebuilt
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        ColliderRecord* r = dirtyColliders_[i];
        r->dirty = false;
        if (r->live) {
            place(*r);
            r->tf->touch(); // read its pose in the sync after, as every pose is once
        }
    }
    dirtyColliders_.clear();
    // A stage put in at once is a tree grown one leaf at a time in the order it was built;
    // rebuilt top-down it is shallower for every ray cast after. Only a load places this many.
    if (standaloneAdded_ >= kRebuildTreeAfter) broadphase_->optimize();
    standaloneAdded_ = 0;
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        BodyRecord* b = dirtyBodies_[i];
        b->dirty = false;
        b->rebuild();
        b->tf->touch();
        movingStale_ = true;
        jointsStale_ = true; // in or out of the world, released or held, its centre moved
    }
    dirtyBodies_.clear();
    if (jointsStale_) refreshJoints();
}

// ---------------------------------------------------------------- following transforms

void Simulation::syncTransforms() {
    flush();
    if (heardAt_ != Component::hearingChanges()) readmitUnheard();
    ++syncs_;
    // Most of a level stands still: only what changed, or hangs below what changed, is read.
    const bool told = watch_ && watch_->drain([this](Transform& t) { syncBelow(t); });
    if (!told) {
        for (auto& b : bodies_) syncBody(*b);
        for (auto& c : colliders_)
            if (c->placed && !c->body) syncStatic(*c);
    }
    flush();
}

void Simulation::syncBelow(Transform& t) {
    if (t.followedHere()) {
        GameObject& go = *t.gameObject();
        if (const Rigidbody* rb = go.getComponent<Rigidbody>(); rb && rb->record_) syncOnce(*rb->record_);
        go.forEachComponent<Collider>([this](Collider& c) {
            ColliderRecord* r = c.record_;
            if (!r || !r->placed) return;
            if (r->body)
                syncOnce(*r->body);
            else if (r->syncedIn != syncs_) {
                r->syncedIn = syncs_;
                syncStatic(*r);
            }
        });
    }
    for (Transform* c : t.children())
        if (c->followedAtOrBelow()) syncBelow(*c);
}

void Simulation::syncOnce(BodyRecord& b) {
    if (b.syncedIn == syncs_) return;
    b.syncedIn = syncs_;
    syncBody(b);
}

// Someone may have come to hear a trigger whose pairs the broadphase kept out: it meets
// its neighbours afresh (as it did when it came in), and the filter judges them again.
void Simulation::readmitUnheard() {
    heardAt_ = Component::hearingChanges();
    for (auto& c : colliders_)
        if (c->pairsLeftOut) readmit(*c);
}

void Simulation::readmit(ColliderRecord& r) {
    r.pairsLeftOut = false;
    if (r.inWorld) dynamics_->refreshBroadphaseProxy(r.object.get());
}

void Simulation::syncStatic(ColliderRecord& r) {
    if (r.dirty) return;
    if (r.go->layer() != r.layer) {
        r.layer = r.go->layer();
        r.tag.layers = 1u << r.layer;
        resetPairsOf(*r.object);
    }
    // most of a stage stands still: nothing up its parents changed, nothing to read again
    if (r.chain.asSeen(*r.tf, nullptr)) return;
    if (!r.chain.intact(*r.tf, nullptr) || r.tf->lossyScale() != r.scale) {
        markDirty(r);
        return;
    }
    Vec3 p = r.tf->transformPoint(r.collider->center());
    Quat q = r.tf->rotation();
    r.chain.see(*r.tf);
    if (p == r.position && q == r.rotation) return;
    r.position = p;
    r.rotation = q;
    r.tag.moved = steps_;
    // bodies resting on it where it was, and those it now runs into, must notice
    if (!r.trigger) wakeBodiesTouching(*r.object);
    r.object->setWorldTransform(toBt(p, q));
    dynamics_->updateSingleAabb(r.object.get());
    if (!r.trigger) wakeBodiesTouching(*r.object);
}

void Simulation::syncLayer(ColliderRecord& r, BodyRecord& b) {
    if (r.go->layer() != r.layer) {
        r.layer = r.go->layer();
        if (r.trigger) {
            r.tag.layers = 1u << r.layer;
            resetPairsOf(*r.object);
        } else {
            b.tag.layers = 0;
            for (ColliderRecord* s : b.solids) b.tag.layers |= 1u << s->layer;
            resetPairsOf(*b.body);
        }
    }
}

// False when the collider must be placed again (and its body rebuilt).
bool Simulation::syncAttached(ColliderRecord& r, BodyRecord& b) {
    if (r.dirty) return false;
    syncLayer(r, b);
    if (!r.chain.intact(*r.tf, b.tf) || r.tf->lossyScale() != r.scale) {
        markDirty(r);
        return false;
    }
    return true;
}

void Simulation::syncBody(BodyRecord& b) {
    if (b.dirty) return;
    if (b.go->activeInHierarchy() != b.inWorld) {
        markDirty(b);
        return;
    }
    if (!b.inWorld) return;
    // a body left still (asleep, or kinematic and not moved) has nothing new but its layers
    if (b.poseAsSeen()) {
        for (ColliderRecord* c : b.solids)
            if (!c->dirty) syncLayer(*c, b);
        for (ColliderRecord* c : b.triggers)
            if (!c->dirty) syncLayer(*c, b);
        return;
    }
    bool intact = true;
    for (ColliderRecord* c : b.solids) intact = syncAttached(*c, b) && intact;
    for (ColliderRecord* c : b.triggers) intact = syncAttached(*c, b) && intact;
    if (intact) {
        b.sync();
        b.seePose();
    }
}

void Simulation::step(float dt) {
    syncTransforms();
    if (movingStale_) listMoving();
    for (BodyRecord* b : moving_) {
        b->linearBefore = b->body->getLinearVelocity();
        b->angularBefore = b->body->getAngularVelocity();
    }
    dynamics_->stepSimulation(dt, 0, dt);
    ++steps_;
    writeBack();
}

void Simulation::noteKinematicMove(BodyRecord& b) {
    // this step finds its velocity, the one after finds it still
    if (b.kinematicSaves == 0) kinematicMoved_.push_back(&b);
    b.kinematicSaves = 2;
}

// What the step does for every kinematic body, for those that may have moved: one left
// still has a velocity of nothing, as it had once this found it still.
void Simulation::saveKinematicStates(btScalar dt) {
    std::size_t kept = 0;
    for (BodyRecord* b : kinematicMoved_) {
        if (b->inWorld && b->kinematic() && b->body->getActivationState() != ISLAND_SLEEPING)
            b->body->saveKinematicState(dt);
        if (--b->kinematicSaves > 0) kinematicMoved_[kept++] = b;
    }
    kinematicMoved_.resize(kept);
}

// Kinematic bodies and those out of the world are left out of every step's own loops: a
// level's still targets cost nothing there.
void Simulation::listMoving() {
    movingStale_ = false;
    moving_.clear();
    for (auto& b : bodies_)
        if (b->inWorld && !b->kinematic()) moving_.push_back(b.get());
}

// A body under another body's transform goes where the simulation put it only once that one
// has moved it along: parents first.
void Simulation::writeBack() {
    int deepest = 0;
    for (BodyRecord* b : moving_)
        if (b->inWorld && !b->kinematic()) {
            if (b->depth == 0)
                b->writeBack();
            else
                deepest = std::max(deepest, b->depth);
        }
    for (int d = 1; d <= deepest; ++d)
        for (BodyRecord* b : moving_)
            if (b->depth == d && b->inWorld && !b->kinematic()) b->writeBack();
}

// ---------------------------------------------------------------- queries and settings

bool Simulation::raycast(Vec3 origin, Vec3 unitDir, float length, LayerMask mask, RaycastHit& hit) {
    // Sees the world as last placed. Nothing is flushed here, so changes still waiting in the
    // dirty lists do not count yet.
    return castClosest(*dynamics_, origin, unitDir, length, mask, hit);
}

void Simulation::raycastAll(Vec3 origin, Vec3 unitDir, float length, LayerMask mask,
                            std::vector<RaycastHit>& out) {
    castAll(*dynamics_, origin, unitDir, length, mask, out);
}

Vec3 Simulation::gravity() const {
    return toVec(dynamics_->getGravity());
}

void Simulation::setGravity(Vec3 g) {
    // bodies out of the world take it when they come back
    dynamics_->setGravity(toBt(g));
}

void Simulation::setIgnore(int a, int b, bool ignore) {
    layers_.setIgnore(a, b, ignore);
    // cached contacts of pairs that may no longer meet would linger otherwise
    btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    // This drops the contacts of every pair, including those still allowed; the pairs themselves
    // stay and are judged again in the next step.
    for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], dispatcher_.get());
}

// Both filters rest on these rules, and the order of a and b does not matter.
bool Simulation::allowPair(const ObjectTag& a, const ObjectTag& b, bool checkLayers) const {
    if (a.empty || b.empty) return false;
    // This holds for triggers too: a static trigger does not report a static collider.
    if (!a.body && !b.body) return false;
    if (a.body && a.body == b.body) return false;
    // solids that nothing simulates neither push nor report each other
    if (!a.trigger && !b.trigger && !a.dynamicSolid() && !b.dynamicSolid()) return false;
    // The bits may join several layers, so one meeting pair of layers is enough here. For compound
    // bodies partsMeet then decides part by part.
    return !checkLayers || layers_.anyMeet(a.layers, b.layers);
}

void Simulation::resetPairsOf(btCollisionObject& o) {
    // An object outside the world has no proxy and no pairs to clear.
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

// Works on bounding boxes at the object's present pose, so bodies that are merely near may wake
// too. A moving object needs one call before and one after its move.
void Simulation::wakeBodiesTouching(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    Waker waker;
    broadphase_->aabbTest(lo, hi, waker);
}

} // namespace mk::physics
