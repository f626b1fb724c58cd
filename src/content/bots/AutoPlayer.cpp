#include "content/bots/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/bots/BotHands.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/Dropobjectcontroller.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace mk::content {

namespace {

// The bullet's speed (units per second): how far ahead a moving target must be led.
constexpr float kBulletSpeed = 25;
// The layer of targets a bullet flies through, and of their pieces.
constexpr int kPassThroughLayer = 11;
// How far off its path the bullet still meets a target it flies past.
constexpr float kBulletReach = 0.55f;
// Seconds from the bot's decision to the shot's ray.
constexpr float kFireLag = 0.04f;
// Units per second above which a target counts as moving.
constexpr float kMovingSpeed = 0.2f;
// Half the width of a part (units) below which it is thin: a bottle's neck.
constexpr float kThinPart = 0.08f;
// Screen pixels from the aim point that count as close for a target that keeps moving.
constexpr float kNearAim = 6;
// How far (units) the hostage's parts must stay from the line of a shot.
constexpr float kHostageClearance = 1.2f;
// Seconds of aiming before the bot settles for close rather than steady.
constexpr float kPatience = 2;
// Longest the bot follows one target before it tries another.
constexpr float kAimLimit = 6;

Vec2 centre() {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

Bullethitscript* bestPart(AIBasescript& t) {
    std::vector<Bullethitscript*> parts;
    t.gameObject()->getComponentsInChildren(parts);
    Bullethitscript* best = nullptr;
    for (Bullethitscript* p : parts)
        if (p->CurrentAIbasescript.get() == &t && (!best || p->Scoretoassign > best->Scoretoassign)) best = p;
    return best;
}

Bullethitscript* largestPart(AIBasescript& t) {
    std::vector<Bullethitscript*> parts;
    t.gameObject()->getComponentsInChildren(parts);
    Bullethitscript* best = nullptr;
    float area = 0;
    for (Bullethitscript* p : parts) {
        const Collider* c = p->getComponent<Collider>();
        const Vec3 e = c ? c->bounds().extents() : Vec3{};
        if (p->CurrentAIbasescript.get() == &t && e.x * e.y > area) {
            best = p;
            area = e.x * e.y;
        }
    }
    return best;
}

bool thin(const Bullethitscript* p) {
    const Collider* c = p ? p->getComponent<Collider>() : nullptr;
    const Vec3 e = c ? c->bounds().extents() : Vec3{};
    return std::min(e.x, e.y) < kThinPart;
}

bool registered(const AIBasescript& t) {
    const UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return false;
    for (const auto& r : ui->AllAIproperties)
        if (r.get() == &t) return true;
    return false;
}

bool isHostage(const RaycastHit& hit) {
    for (const Transform* t = hit.transform.get(); t; t = t->parent())
        if (t->gameObject()->compareTag("girl")) return true;
    const Collider* c = hit.collider.get();
    return c && c->gameObject()->compareTag("girl");
}

Camera* eye() {
    return playercontroller::Obj ? playercontroller::Obj->Maincam.get() : nullptr;
}

} // namespace

namespace {

// A target whose burst lets a held block fall on what lies beneath: one bullet for several.
bool holdsDrop(const AIBasescript& t) {
    const Dropobjectcontroller* drop = t.getComponentInParent<Dropobjectcontroller>();
    if (!drop) return false;
    for (const auto& r : drop->Allrigidbodies)
        if (const Rigidbody* body = r.get(); body && body->isKinematic()) return true;
    return false;
}

} // namespace

AIBasescript* AutoPlayer::nextTarget() const {
    UIcontrol* ui = UIcontrol::Obj.get();
    Camera* cam = eye();
    if (!ui || !cam) return nullptr;
    struct Live {
        AIBasescript* target;
        int value; // of its best part
        bool registered;
    };
    std::vector<Live> live;
    // the registered targets alone can still make up the score: shoot those, dearest first;
    // otherwise the others first, so the level never runs out of registered targets early
    int registeredWorth = 0;
    for (AIBasescript* t : cam->gameObject()->world().findComponents<AIBasescript>()) {
        if (t->Maximumshots <= 0) continue;
        const Bullethitscript* part = bestPart(*t);
        if (!part) continue;
        live.push_back({t, part->Scoretoassign, registered(*t)});
        // what shooting it is still worth: its best part for each hit it has left
        if (live.back().registered) registeredWorth += part->Scoretoassign * std::max(1, t->Maximumshots);
    }
    const bool registeredSuffice = UIcontrol::Score + registeredWorth >= UIcontrol::targetScore;
    AIBasescript* best = nullptr;
    int bestRank = -1;
    for (const Live& l : live) {
        // one the last aim gave up on waits its turn while there is anything else
        if (l.target == passed_.get() && live.size() > 1) continue;
        const int rank =
            (l.registered == registeredSuffice ? 1000 : 0) + l.value + (holdsDrop(*l.target) ? 100 : 0);
        if (rank > bestRank) {
            best = l.target;
            bestRank = rank;
        }
    }
    return best;
}

bool AutoPlayer::readyToRaise() const {
    genericShooter* gun = genericShooter::myScript.get();
    if (!gun || !playercontroller::Obj || UIcontrol::Levelfinished || UIcontrol::isGamePaused) return false;
    if (!playercontroller::IsIntrofinished || playercontroller::Showinghitcamera ||
        playercontroller::Showshotgunview)
        return false;
    if (gun->reloading() || gun->currentammo <= 0) return false;
    if (Tutorialscript* tut = Tutorialscript::Obj.get(); tut && tut->count == 0) return false;
    return true;
}

bool AutoPlayer::aimPoint(float dt, Vec3& at, bool& inReach) {
    Bullethitscript* part = part_.get();
    Camera* cam = eye();
    if (!part || !cam) return false;
    const Vec3 now = part->transform()->position();
    if (tracked_ && dt > 0) velocity_ = velocity_ * 0.7f + (now - lastPart_) * (0.3f / dt);
    lastPart_ = now;
    tracked_ = true;
    const Collider* c = part->getComponent<Collider>();
    const Vec3 half = c ? c->bounds().extents() : Vec3{0.05f, 0.05f, 0.05f};
    const float reach = std::max(0.03f, std::min(half.x, half.y) * 0.7f);
    const Vec3 eyeAt = cam->transform()->position();
    const Vec3 ray = (now - eyeAt).normalized();
    // only motion across the line of sight takes the part away from the ray
    const Vec3 across = velocity_ - ray * Vec3::dot(velocity_, ray);
    // a registered target stands still from the moment the ray finds it (the hit camera
    // freezes every registered target), but the shot leaves a frame or two after the finger
    // lifts; anything else also keeps going while the bullet flies
    AIBasescript* t = target_.get();
    const bool stops = t && registered(*t);
    const float flight = stops ? kFireLag : (now - eyeAt).length() / kBulletSpeed + kFireLag;
    const Vec3 ahead = across * flight;
    const float len = ahead.length();
    if (stops) {
        inReach = len <= reach * 0.8f;
    } else {
        // the bullet sweeps a box about a unit wide, so it meets what passes close by; but a
        // balloon that ends its rise before the bullet arrives is gone
        const Transform* top = top_.get();
        // it slows to a stop at the top: about twice the distance left over the speed
        const float left = top && t ? top->position().y - t->transform()->position().y : 1e9f;
        const bool leaving = top && 2 * left < std::abs(velocity_.y) * flight * 1.3f + 0.02f;
        inReach = len <= kBulletReach && !leaving;
    }
    at = now + (len > reach ? ahead * (reach / len) : ahead);
    return true;
}

bool AutoPlayer::rayFindsTarget() const {
    Camera* cam = eye();
    if (!cam) return false;
    const raycastfire* resolver = cam->getComponent<raycastfire>();
    const Transform* aim = resolver && resolver->Targetobj ? resolver->Targetobj.get() : cam->transform();
    std::vector<RaycastHit>& hits = hits_;
    Physics::raycastAll(aim->position(), aim->forward(), hits, raycastfire::kShotDistance,
                        LayerMask::everything().without(layers::kIgnoreRaycast));
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // the bullet flies on through targets that let it pass and stops at anything else, so
    // the first stop must be the target, or come after it and not be the hostage
    bool found = false;
    for (const RaycastHit& hit : hits) {
        const Collider* c = hit.collider.get();
        const Bullethitscript* p = c ? c->getComponent<Bullethitscript>() : nullptr;
        const AIBasescript* owner = p ? p->CurrentAIbasescript.get() : nullptr;
        if (owner && owner == target_.get()) {
            if (owner->Restrictpenetration) return true;
            found = true;
            continue;
        }
        // pass-through targets and their pieces (their layer) do not stop the bullet
        if ((owner && !owner->Restrictpenetration) || (c && c->gameObject()->layer() == kPassThroughLayer))
            continue;
        return found && !isHostage(hit);
    }
    return found;
}

bool AutoPlayer::hostageClear(Vec3 at) const {
    Camera* cam = eye();
    if (!cam) return true;
    const Vec3 from = cam->transform()->position();
    const Vec3 line = at - from;
    const float length = line.length();
    if (length < 1e-3f) return true;
    const Vec3 dir = line * (1.0f / length);
    // the bullet is a box about a unit wide: keep the hostage well clear of its whole path
    for (GameObject* part : cam->gameObject()->world().findAllWithTag("girl")) {
        const Vec3 p = part->transform()->position() - from;
        const float along = Vec3::dot(p, dir);
        if (along < 0 || along > length + 1) continue;
        if ((p - dir * along).length() < kHostageClearance) return false;
    }
    return true;
}

void AutoPlayer::letGo() {
    if (state_ == State::Raising || state_ == State::Aiming) BotHands::touchEnd(finger_);
    state_ = State::Resting;
    timer_ = 0;
}

void AutoPlayer::release(bool fired) {
    if (fired) passed_ = nullptr;
    BotHands::touchEnd(finger_);
    if (fired) ++shots_;
    state_ = State::Resting;
    timer_ = 0;
}

void AutoPlayer::tick(float dt) {
    switch (state_) {
    case State::Waiting:
        if (!readyToRaise()) return;
        target_ = nextTarget();
        if (!target_) return;
        part_ = bestPart(*target_);
        // where rising balloons stop: looked up once an aim, not every frame
        if (GameObject* top = eye()->gameObject()->world().find("FinalPosi"); top)
            top_ = top->transform();
        else
            top_ = nullptr;
        tracked_ = false;
        velocity_ = {};
        onTarget_ = 0;
        nearAim_ = 0;
        slowest_ = 1e9f;
        finger_ = centre();
        BotHands::touchBegin(finger_);
        timer_ = 0;
        state_ = State::Raising;
        return;
    case State::Raising:
        timer_ += dt;
        {
            // start measuring how it moves
            Vec3 at{};
            bool inReach = false;
            const bool measured = tracked_;
            aimPoint(dt, at, inReach);
            if (measured && timer_ > 0.3f) slowest_ = std::min(slowest_, velocity_.length());
        }
        if (genericShooter::Readytoshootnow) {
            // a thin part of a target that kept moving all the while is a poor bet: take its
            // largest part instead
            if (AIBasescript* t = target_.get(); t && slowest_ > kMovingSpeed && thin(part_.get()))
                if (Bullethitscript* big = largestPart(*t)) part_ = big;
            steady_ = 0;
            timer_ = 0;
            state_ = State::Aiming;
        } else if (timer_ > 3.0f) { // something held the rifle down: start over
            release(false);
        }
        return;
    case State::Aiming: {
        timer_ += dt;
        Vec3 at{};
        bool inReach = false;
        Camera* cam = eye();
        AIBasescript* t = target_.get();
        if (!cam || !t || t->Maximumshots <= 0 || !aimPoint(dt, at, inReach) || timer_ > kAimLimit) {
            // gone, or never came within reach: put the rifle down without firing, if it lets us
            passed_ = target_;
            BotHands::run(BotHands::Command::PutRifleDown);
            release(false);
            return;
        }
        const Vec3 p = cam->worldToScreenPoint(at);
        const Vec2 off = Vec2{p.x, p.y} - centre();
        steady_ = off.length() < 2.0f ? steady_ + 1 : 0;
        nearAim_ = off.length() < kNearAim ? nearAim_ + 1 : 0;
        // settled on a standing target, or on the lead of a moving one; and nothing in the way
        // the ray must find it on two frames running: a part that only grazes the centre may
        // have moved off it when the shot leaves
        onTarget_ = inReach && rayFindsTarget() ? onTarget_ + 1 : 0;
        // a target that never quite settles (a flip-up board easing upright) is taken, after a
        // while, once the ray has found it three frames running close to the aim
        const bool settled = steady_ >= 10 || (nearAim_ >= 2 && !registered(*t)) ||
                             (timer_ > kPatience && onTarget_ >= 3 && nearAim_ >= 3);
        if (settled && onTarget_ >= 2 && hostageClear(at)) {
            release(true);
            return;
        }
        finger_ = finger_ + off * 0.5f;
        BotHands::touchMove(finger_);
        return;
    }
    case State::Resting:
        timer_ += dt;
        if (timer_ > 0.5f) state_ = State::Waiting;
        return;
    }
}

} // namespace mk::content
