#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Ray.h"

namespace mk {

/// A view into the world, drawn by the front end in ascending depth. Looks down its
/// transform's +Z with +Y up (left-handed). Screen points are pixels from the bottom-left
/// corner of the window; viewport points are 0..1 across this camera's own viewport rect.
class Camera : public Behaviour {
    MK_COMPONENT(Camera, Behaviour)
public:
    enum class ClearFlags : std::uint8_t { Skybox, SolidColor, DepthOnly, Nothing };

    /// Vertical field of view in degrees, kept within 0.01..179.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    /// Clip plane distances in world units; far is kept beyond near.
    float nearClip() const { return nearClip_; }
    void setNearClip(float distance);
    float farClip() const { return farClip_; }
    void setFarClip(float distance);
    /// Draw order: lower depth draws first, so a higher one draws over it.
    float depth() const { return depth_; }
    void setDepth(float depth);
    /// Layers this camera draws.
    LayerMask cullingMask() const { return cullingMask_; }
    void setCullingMask(LayerMask mask) { cullingMask_ = mask; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    /// Fill colour for ClearFlags::SolidColor (and behind the sky when there is none).
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c) { backgroundColor_ = c; }
    /// Part of the window drawn into, normalised 0..1 from the bottom-left.
    Rect viewport() const { return viewport_; }
    void setViewport(Rect normalized) { viewport_ = normalized; }
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    /// Half the view height in world units when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);

    /// The viewport in window pixels, from the current Screen size.
    Rect pixelRect() const;
    /// Width over height of the pixel rect.
    float aspect() const;

    /// View to clip space (OpenGL clip z in -1..1).
    Mat4 projectionMatrix() const;
    /// World to view space: the inverse of the camera's pose, scale ignored.
    Mat4 viewMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    /// Pixels from the window's bottom-left; z is the distance in front of the camera (negative behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// 0..1 across the viewport; z as for screen points.
    Vec3 worldToViewportPoint(Vec3 world) const;
    /// The world point at pixel (x, y) and z units in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewportPoint) const;
    /// The ray through a pixel, starting on the near plane.
    Ray screenPointToRay(Vec2 pixels) const;
    /// The ray through a viewport point (0..1), starting on the near plane.
    Ray viewportPointToRay(Vec2 viewportPoint) const;

    /// Every camera that is enabled on an active object, by ascending depth (ties: first enabled first).
    static const std::vector<Camera*>& allCameras();
    /// The first of allCameras() tagged "MainCamera", or null.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;

private:
    // View-space point for a viewport point at view depth z.
    Vec3 viewportToView(Vec2 vp, float z) const;
    Vec3 viewToWorld(Vec3 view) const;
    void unlist();
    void list();

    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    float depth_ = 0.0f;
    LayerMask cullingMask_ = LayerMask::everything();
    ClearFlags clearFlags_ = ClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.24f, 0.31f, 1.0f};
    Rect viewport_{0, 0, 1, 1};
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
};

} // namespace mk
