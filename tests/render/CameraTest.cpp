/*
 * Checks the camera's mapping between world, viewport and screen, and the static list of enabled
 * cameras. The projection tests mostly run over a table of setups and go out and back, so an error
 * in either direction shows; others compare with angles and edges worked out by hand. Screen
 * points are in pixels and viewport points run from 0 to 1 across the camera's own rectangle, both
 * with depth in front of the camera as z. The list tests follow what enabling, depth changes,
 * copying and destruction do to its order.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// One camera pose and projection together with the window it is seen in; the viewport is given in
// fractions of that window.
struct CameraSetup {
    std::string label;
    Vec3 position;
    Vec3 euler;
    float fov;
    Rect viewport;
    bool orthographic;
    int screenW, screenH;
};

struct Cameras : ::testing::Test {
    test::TestProgram program;
    World& world() { return program.world(); }
    Camera* make(const std::string& name, Vec3 position = {}, Vec3 euler = {}) {
        GameObject* go = world().create(name);
        go->transform()->setPosition(position);
        go->transform()->setEulerAngles(euler);
        return go->addComponent<Camera>();
    }
    Camera* make(const CameraSetup& s) {
        // The screen size is static and stays set for later cameras, so each setup states its own.
        Screen::setSize(s.screenW, s.screenH);
        Camera* c = make(s.label, s.position, s.euler);
        c->setFieldOfView(s.fov);
        c->setViewport(s.viewport);
        c->setOrthographic(s.orthographic);
        // Set for every setup, though it matters to the orthographic one, whose view is then 8
        // units high.
        c->setOrthographicSize(4);
        return c;
    }
};

const std::vector<CameraSetup> kSetups = {
    {"plain", {}, {}, 60, {0, 0, 1, 1}, false, 1280, 720},
    {"moved and turned", {3, -2, 7}, {20, 135, 10}, 60, {0, 0, 1, 1}, false, 1280, 720},
    {"narrow scope", {0, 1, -4}, {-5, 30, 0}, 15, {0, 0, 1, 1}, false, 1280, 720},
    {"right half", {1, 1, 1}, {0, -40, 0}, 75, {0.5f, 0, 0.5f, 1}, false, 1280, 720},
    {"inset", {0, 5, 0}, {60, 0, 0}, 40, {0.1f, 0.6f, 0.3f, 0.3f}, false, 800, 600},
    {"orthographic", {2, 3, -10}, {10, 15, 0}, 60, {0, 0, 1, 1}, true, 1280, 720},
};

void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(Cameras, PointsOnAPixelRayProjectBackToThatPixel) {
    for (const CameraSetup& s : kSetups) {
        Camera* cam = make(s);
        Rect px = cam->pixelRect();
        // The centre, two points close to opposite corners and one in between, all taken from the
        // pixel rectangle so that they stay inside a shifted viewport.
        for (Vec2 p : {px.center(), Vec2{px.x + 1, px.y + 2}, Vec2{px.xMax() - 3, px.yMax() - 1},
                       Vec2{px.x + px.width * 0.2f, px.y + px.height * 0.9f}}) {
            Ray ray = cam->screenPointToRay(p);
            EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5f) << s.label;
            // A ray starts on the near plane, not at the camera's position.
            EXPECT_NEAR(cam->worldToScreenPoint(ray.origin).z, cam->nearClip(), 1e-3f) << s.label;
            // These are distances along the ray, not depths; away from the centre the two differ,
            // so only x and y are compared.
            for (float d : {1.0f, 7.5f, 40.0f}) {
                Vec3 back = cam->worldToScreenPoint(ray.point(d));
                EXPECT_NEAR(back.x, p.x, 0.02f) << s.label << " at " << d;
                EXPECT_NEAR(back.y, p.y, 0.02f) << s.label << " at " << d;
            }
        }
        cam->gameObject()->setActive(false);
    }
}

TEST_F(Cameras, ScreenToWorldAndBackIsTheSamePoint) {
    for (const CameraSetup& s : kSetups) {
        Camera* cam = make(s);
        Rect px = cam->pixelRect();
        // The third value is the depth ahead of the camera, without which a pixel would stand for
        // a whole line of points.
        Vec3 screen{px.x + px.width * 0.3f, px.y + px.height * 0.7f, 12.0f};
        expectNear(cam->worldToScreenPoint(cam->screenToWorldPoint(screen)), screen, 0.02f, s.label);
        Vec3 vp{0.8f, 0.1f, 3.0f};
        expectNear(cam->worldToViewportPoint(cam->viewportToWorldPoint(vp)), vp, 1e-4f, s.label);
    }
}

TEST_F(Cameras, PointStraightAheadLandsInTheViewportCentre) {
    for (const CameraSetup& s : kSetups) {
        Camera* cam = make(s);
        Transform* t = cam->transform();
        Vec3 screen = cam->worldToScreenPoint(t->position() + t->forward() * 10.0f);
        // The centre of the camera's rectangle, not of the window: for the inset it is (80 + 120,
        // 360 + 90) = (200, 450).
        Vec2 centre = cam->pixelRect().center();
        expectNear(screen, {centre.x, centre.y, 10.0f}, 1e-2f, s.label);
        Ray ray = cam->viewportPointToRay({0.5f, 0.5f});
        expectNear(ray.direction, t->forward(), 1e-5f, s.label);
    }
}

TEST_F(Cameras, FieldOfViewSetsTheScaleOfTheImage) {
    Camera* cam = make("cam");
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // 45° up is the top edge of a 90° view
    cam->setFieldOfView(90);
    EXPECT_NEAR(cam->worldToScreenPoint({0, 10, 10}).y, h, 1e-2f);
    EXPECT_NEAR(cam->worldToScreenPoint({0, -10, 10}).y, 0, 1e-2f);
    // and the right edge lies aspect times as far out
    EXPECT_NEAR(cam->worldToScreenPoint({10 * w / h, 0, 10}).x, w, 1e-2f);

    const Vec3 p{1.0f, 0.5f, 10.0f};
    cam->setFieldOfView(60);
    // Measured from the middle of the image, because zooming scales distances from there.
    const float wide = cam->worldToScreenPoint(p).x - w * 0.5f;
    cam->setFieldOfView(20);
    const float narrow = cam->worldToScreenPoint(p).x - w * 0.5f;
    // The field of view is the full vertical angle, so half angles count: tan 30 / tan 10 is about
    // 3.27, and the narrower view shows the point that much farther out.
    const float expected = std::tan(30 * math::kDeg2Rad) / std::tan(10 * math::kDeg2Rad);
    EXPECT_NEAR(narrow / wide, expected, 1e-3f);
}

TEST_F(Cameras, ViewportOffsetMovesAndReshapesTheImage) {
    Camera* cam = make("cam");
    cam->setFieldOfView(90);
    cam->setViewport({0.5f, 0.25f, 0.5f, 0.5f});
    const float w = 1280, h = 720;
    EXPECT_EQ(cam->pixelRect(), Rect(640, 180, 640, 360));
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 360.0f);
    Vec3 centre = cam->worldToScreenPoint({0, 0, 5});
    // The rectangle starts at 640 and is 640 wide, so its middle is 960, or 0.75 of 1280.
    EXPECT_NEAR(centre.x, 0.75f * w, 1e-2f);
    EXPECT_NEAR(centre.y, 0.5f * h, 1e-2f);
    // the corner of the view goes to the corner of the rect, not of the window
    Vec3 corner = cam->worldToScreenPoint({5 * cam->aspect(), 5, 5});
    EXPECT_NEAR(corner.x, w, 1e-2f);
    EXPECT_NEAR(corner.y, 0.75f * h, 1e-2f);
    // Viewport coordinates belong to the camera's own rectangle, so the corner reads 1, 1 although
    // the rectangle ends at 0.75 of the window's height.
    Vec3 vp = cam->worldToViewportPoint({5 * cam->aspect(), 5, 5});
    EXPECT_NEAR(vp.x, 1, 1e-5f);
    EXPECT_NEAR(vp.y, 1, 1e-5f);
}

TEST_F(Cameras, OrthographicRaysAreParallelAndSizeIsHalfTheHeight) {
    Camera* cam = make("cam", {0, 0, -10});
    cam->setOrthographic(true);
    cam->setOrthographicSize(3);
    Ray a = cam->viewportPointToRay({0.1f, 0.2f}), b = cam->viewportPointToRay({0.9f, 0.7f});
    expectNear(a.direction, Vec3::forward(), 1e-6f, "a");
    expectNear(b.direction, Vec3::forward(), 1e-6f, "b");
    // Size 3 puts the top edge at y = 3 whatever the depth; the points here are 60 and 15 units
    // away.
    EXPECT_NEAR(cam->worldToViewportPoint({0, 3, 50}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(cam->worldToViewportPoint({-3 * cam->aspect(), 0, 5}).x, 0.0f, 1e-5f);
}

TEST_F(Cameras, MatricesGiveTheSameProjectionAndMapTheClipPlanes) {
    for (const CameraSetup& s : kSetups) {
        Camera* cam = make(s);
        // Set to the depths of the last two points below, so that those lie exactly on the clip
        // planes.
        cam->setNearClip(0.5f);
        cam->setFarClip(200);
        const Mat4 vpm = cam->viewProjectionMatrix();
        const Transform* t = cam->transform();
        for (Vec3 local : {Vec3{1, 2, 9}, Vec3{-3, 0.5f, 30}, Vec3{0, 0, 0.5f}, Vec3{0, 0, 200}}) {
            Vec3 world = t->position() + t->rotation() * local;
            Vec4 clip = vpm * Vec4{world.x, world.y, world.z, 1};
            Vec3 vp = cam->worldToViewportPoint(world);
            // Clip space runs from -1 to 1 and the viewport from 0 to 1, so 0.75 in one is 0.5 in
            // the other.
            EXPECT_NEAR(clip.x / clip.w, vp.x * 2 - 1, 1e-4f) << s.label;
            EXPECT_NEAR(clip.y / clip.w, vp.y * 2 - 1, 1e-4f) << s.label;
            // Comparing floats exactly works here because local.z is the untouched literal. Depth
            // maps to -1 on the near plane and 1 on the far one.
            if (local.z == 0.5f) {
                EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f) << s.label;
            }
            if (local.z == 200.0f) {
                EXPECT_NEAR(clip.z / clip.w, 1.0f, 1e-4f) << s.label;
            }
        }
    }
}

TEST_F(Cameras, PointBehindTheCameraHasNegativeDepth) {
    Camera* cam = make("cam", {0, 0, 0}, {0, 90, 0}); // looking down +X
    EXPECT_NEAR(cam->worldToScreenPoint({10, 0, 0}).z, 10, 1e-4f);
    // The sign is what tells a point behind the camera from one in front, so it must survive the
    // projection.
    EXPECT_NEAR(cam->worldToScreenPoint({-4, 0, 0}).z, -4, 1e-4f);
}

TEST_F(Cameras, AllCamerasAreTheEnabledOnesByDepth) {
    using List = std::vector<Camera*>;
    Camera* front = make("front");
    front->setDepth(2);
    Camera* back = make("back");
    back->setDepth(-1);
    Camera* mid = make("mid");
    Camera* mid2 = make("mid2"); // same depth as mid: keeps its turn
    EXPECT_EQ(Camera::allCameras(), (List{back, mid, mid2, front}));

    mid->setEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (List{back, mid2, front}));
    front->gameObject()->setActive(false);
    EXPECT_EQ(Camera::allCameras(), (List{back, mid2}));
    mid->setEnabled(true);
    front->gameObject()->setActive(true);
    // Among equal depths the order is that of enabling: mid was off for a while and now follows
    // mid2, though it was made first.
    EXPECT_EQ(Camera::allCameras(), (List{back, mid2, mid, front}));

    back->setDepth(5); // a listed camera moves when its depth changes
    EXPECT_EQ(Camera::allCameras(), (List{mid2, mid, front, back}));
    mid2->setEnabled(false);
    mid2->setDepth(10); // an unlisted one stays out
    EXPECT_EQ(Camera::allCameras(), (List{mid, front, back}));

    world().destroy(front->gameObject());
    // The frame lets the destruction take effect before the list is read again.
    program->frame(0.02f);
    EXPECT_EQ(Camera::allCameras(), (List{mid, back}));

    GameObject* copy = world().instantiate(*back->gameObject());
    auto* copied = copy->getComponent<Camera>();
    // The copy takes over depth 5 and lines up behind the camera it was copied from.
    EXPECT_EQ(Camera::allCameras(), (List{mid, back, copied}));
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* weapon = make("weapon");
    // The lowest depth puts this camera first in the list, but without the tag it must be passed
    // over.
    weapon->setDepth(-5);
    Camera* first = make("first");
    first->gameObject()->setTag("MainCamera");
    first->setDepth(1);
    Camera* second = make("second");
    second->gameObject()->setTag("MainCamera");
    second->setDepth(3);
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The tag is changed after the camera was listed, so main() must go by the current tag.
    second->gameObject()->setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, ANewProgramStartsWithNoCameras) {
    make("cam");
    ASSERT_EQ(Camera::allCameras().size(), 1u);
    // The list is static and outlives a single world, so a restart has to empty it or it would
    // keep pointers to dead cameras.
    program.restart();
    EXPECT_TRUE(Camera::allCameras().empty());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, ClipAndAngleSettersKeepTheProjectionFinite) {
    Camera* cam = make("cam");
    cam->setFieldOfView(0);
    cam->setNearClip(-1);
    // Far is set last and below zero, yet must end up beyond near; equal planes would make the
    // projection divide by zero.
    cam->setFarClip(-5);
    EXPECT_GT(cam->fieldOfView(), 0);
    EXPECT_GT(cam->nearClip(), 0);
    EXPECT_GT(cam->farClip(), cam->nearClip());
    // A zero angle has a tangent of 0, and dividing by it would give infinity here.
    Vec3 p = cam->worldToViewportPoint({0.001f, 0.001f, 1});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

} // namespace
