#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Texture.h"

namespace mk {

/// A full-screen blood image blended over the camera's picture; the blood fades by itself.
/// Anything may raise `BloodAmount`; the window draws `_material` over the frame.
class BleedBehavior : public Behaviour {
    MK_COMPONENT(BleedBehavior, Behaviour)
public:
    /// What the blend pass is given each frame, by the names its shader knows.
    struct BlendMaterial {
        Texture _BlendTex;
        Texture _BumpMap;
        float _BlendAmount = 0;
        float _EdgeSharpness = 1;
        float _Distortion = 0.2f;
    };

    static float BloodAmount;
    /// Level shown while the game is not running (a preview).
    float TestingBloodAmount = 0.5f;
    static float minBloodAmount;
    float EdgeSharpness = 1;
    float minAlpha = 0;
    float maxAlpha = 1;
    float distortion = 0.2f;
    bool autoFadeOut = true;
    /// Linear fade per second.
    float autoFadeOutAbsReduc = 0.05f;
    /// Fraction lost per second.
    float autoFadeOutRelReduc = 0.5f;
    float updateSpeed = 20;
    Texture Image;
    Texture Normals;
    /// The blend pass's name; the window knows one, "BleedBlend".
    const char* Shader = "BleedBlend";

    /// The live ones, for the window to draw over the picture of their camera.
    static const std::vector<BleedBehavior*>& all();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    /// The image effect: eases the shown level toward the blood and fills the material.
    /// `playing` false previews `TestingBloodAmount`.
    void OnRenderImage(float dt, bool playing = true);
    void onLateUpdate() override;

    const BlendMaterial& material() const { return _material; }

private:
    float prevBloodAmount = 0;
    BlendMaterial _material;
    ActiveList<BleedBehavior>::Slot slot_;
};

} // namespace mk
