/*
 * Turns one trigger pull into instant ray shots and passes on what they meet: a bullet flight and
 * hit camera for targets, pooled marks for scenery, the missed notice for scenery, hostage or
 * empty air. fire repeats firebullet, which refills the shared hit record that place and
 * requestHitCamera then read, so marks can only follow a successful ray. While Showhitcamerastats
 * is off, the short view and a bullet straight ahead are started before the ray is cast.
 */
#include "game/weapons/raycastfire.h"

#include <string_view>

#include "game/session/UIcontrol.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace mk {

Ref<raycastfire> raycastfire::_instance;
bool raycastfire::Showhitcamerastats = false;

MK_STATIC_RESET {
    raycastfire::_instance = nullptr;
    raycastfire::Showhitcamerastats = false;
}

MK_METHODS(raycastfire, MK_METHOD(raycastfire, fire), MK_METHOD(raycastfire, firebullet))

void raycastfire::onCreate() {
    _instance = this;
    Showhitcamerastats = false;
}

void raycastfire::onStart() {
    _UIcontrolref = UIcontrol::Obj;
    if (BulletDummy* bullet = _bulletdummref.get()) bullet->gameObject()->setActive(false);
    // Replaces the member's default mask, so the ray can meet each layer but the ignore-raycast
    // one.
    _layermaskval = LayerMask::everything().without(layers::kIgnoreRaycast);
    // Copied once, so a later change of the rig's value does not reach this field.
    if (playercontroller* rig = playercontroller::Obj.get()) Damagevalue = rig->Assignweapondamagevalue;
    roomForMarks();
}

void raycastfire::fire() {
    // A count of 0 or less fires nothing; with several shots, hit keeps only the last one's
    // record.
    for (int i = 0; i < projectilecount; ++i) firebullet();
}

void raycastfire::launchBullet(Vec3 at) {
    if (BulletDummy* bullet = _bulletdummref.get()) bullet->launchAt(at);
}

void raycastfire::requestHitCamera(bool show) {
    if (playercontroller* rig = playercontroller::Obj.get()) rig->Showhitcamera(hit, show);
}

void raycastfire::showMissed() {
    if (UIcontrol* ui = _UIcontrolref.get())
        if (GameObject* missed = ui->Shotmissedobj.get()) missed->setActive(true);
}

void raycastfire::place(int pool, bool stickToStruck) {
    Poolmanager* pools = Poolmanager::Obj.get();
    GameObject* go = pools ? pools->GetPoolobject(pool) : nullptr;
    if (!go) return;
    Transform* t = go->transform();
    // A reused hole may still hang on the surface it marked before, so it is freed before being
    // posed at the new hit.
    t->detach();
    go->setActive(true);
    // Turns the object's up axis onto the normal: on level ground, normal (0, 1, 0), it stays
    // unrotated.
    t->setPositionAndRotation(hit.point, Quat::fromToRotation(Vec3::up(), hit.normal));
    if (stickToStruck)
        if (Transform* struck = hit.transform.get()) t->setParent(struck, true);
}

namespace {
// What each scenery surface gets: a hole from one pool, then an effect from another (-1: none).
struct SurfaceMarks {
    std::string_view tag;
    int hole;
    int effect;
};
constexpr SurfaceMarks kSurfaces[] = {
    {"Untagged", Poolmanager::kHole, -1},
    {"Hitmark", Poolmanager::kHole, -1},
    {"Dirt", Poolmanager::kHole, Poolmanager::kDirtEffect},
    {"Metal", Poolmanager::kHole, Poolmanager::kMetalEffect},
    {"Stone", Poolmanager::kHole, Poolmanager::kStoneEffect},
    {"Wood", Poolmanager::kHole, Poolmanager::kWoodEffect},
    {"Smoke", Poolmanager::kSmokeHole, Poolmanager::kWoodEffect},
};
} // namespace

// Holes stay on the surface struck as its children; a stretch of ground shot again and
// again never holds more than the pools hand out.
void raycastfire::roomForMarks() {
    const std::size_t room = Poolmanager::marksRoom();
    for (Collider* c : gameObject()->world().findComponents<Collider>())
        for (const SurfaceMarks& s : kSurfaces)
            if (c->gameObject()->tag() == s.tag) {
                // Makes room before play for the holes that place will parent here; one matching
                // tag is enough per collider.
                c->transform()->reserveChildren(room);
                break;
            }
}

// True means the tag is listed, even when a pool had nothing to give. For "Dirt" a hole is
// parented to the surface, then the dirt effect is placed unparented.
bool raycastfire::markSurface(const GameObject& struck) {
    for (const SurfaceMarks& s : kSurfaces) {
        if (struck.tag() != s.tag) continue;
        place(s.hole, true);
        if (s.effect >= 0) place(s.effect, false);
        return true;
    }
    return false;
}

void raycastfire::firebullet() {
    UIcontrol::Enablezoom = false;
    const Transform* aim = Targetobj.get();
    if (!aim) {
        Log::warn("raycastfire: no Targetobj, shooting along the camera");
        aim = transform();
    }
    const Vec3 origin = aim->position();
    const Vec3 direction = aim->forward();

    if (!Showhitcamerastats) {
        // with the previous record: this only starts the short no-hit-camera view
        requestHitCamera(false);
        // such a gun's bullet always flies straight ahead, whatever the ray meets
        launchBullet(transform()->position() + transform()->forward() * kStraightAheadDistance);
    }

    // Cleared first so that a miss does not leave the previous shot's target in the record.
    hit = RaycastHit{};
    if (!Physics::raycast(origin, direction, hit, kShotDistance, _layermaskval)) {
        showMissed();
        return;
    }
    const Transform* struckTransform = hit.transform.get();
    if (!struckTransform) return;
    const GameObject& struck = *struckTransform->gameObject();
    // Layers are tested before tags, so a target whose tag is also a surface one gets no hole.
    if (struck.layer() == kTargetLayer || struck.layer() == kTargetLayerAlt) {
        requestHitCamera(Showhitcamerastats);
        launchBullet(hit.point);
        return;
    }
    if (struck.compareTag("girl")) {
        Log::info("hit the girl");
        requestHitCamera(Showhitcamerastats);
        launchBullet(hit.point);
        showMissed();
        return;
    }
    // A struck object with an unlisted tag gets neither marks nor the missed notice.
    if (markSurface(struck)) showMissed();
}

} // namespace mk
