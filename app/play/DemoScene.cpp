/*
 * Builds a self-contained scene whose meshes, textures and sound are made in code, so it needs no
 * asset files. build() lays out the cameras, the light and the props first, then the particle
 * effect, then a canvas with a title bar, a dial and a button. prop() and widget() do the repeated
 * setup for 3D objects and interface rectangles and hand back what the caller goes on to
 * customise. The button's listener plays the generated blip through an AudioSource on the same
 * object.
 */
#include "DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "DemoSpinner.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mk {
namespace {

// Shared by the ground and the inset camera's culling mask; the two must agree for the inset to
// leave the ground out.
constexpr int kGroundLayer = 8;

// Returns the world's object so that callers can chain further components onto it; the name also
// names the material.
GameObject* prop(World& world, const std::string& name, Mesh::Primitive shape, Vec3 at, Vec3 scale, Color c) {
    GameObject* go = world.create(name);
    go->transform()->setPosition(at);
    go->transform()->setLocalScale(scale);
    auto* r = go->addComponent<MeshRenderer>();
    r->setMesh(Mesh::primitive(shape));
    r->setMaterial(Material::make(name, c));
    return go;
}

RectTransform* widget(World& world, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                      Vec2 size) {
    GameObject* go = world.create(name, std::make_unique<RectTransform>(), parent);
    // The cast holds because the object was created with a RectTransform just above.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setAnchors(anchor, anchor);
    // Anchor and pivot are the same point, so pos is the offset from that point of the parent to
    // the same point of the widget. With {0, 1} and {24, -24}, the top-left corner sits 24 units
    // in and 24 down from the parent's.
    rt->setPivot(anchor);
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(size);
    return rt;
}

// A short falling blip for the button, made here so the demo needs no files.
AudioClip blip() {
    constexpr int rate = 44100;
    // A sixth of a second is 7350 samples; the fade in the loop, 1 - t * 6, reaches zero at that
    // same length, so change both together to avoid a click at the end.
    std::vector<float> samples(rate / 6);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // The phase is quadratic in t, so the pitch heard is 880 - 3200 * t, falling from 880 Hz
        // to about 347 Hz.
        samples[i] = 0.4f * std::sin(2 * 3.14159265f * (880 - 1600 * t) * t) * (1 - t * 6);
    }
    return AudioClip::fromSamples("DemoBlip", std::move(samples), rate);
}

// A checker so texture coordinates show on the ground.
Texture checker() {
    constexpr int n = 64;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Squares are 8 pixels wide, giving 8 by 8 of them. Pixel (0, 0) has sum 0 and is
            // dark; pixel (8, 0) has sum 1 and is light.
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            const std::uint8_t v = dark ? 150 : 210;
            // Four bytes per pixel, row after row: pixel (1, 1) starts at (64 + 1) * 4 = 260.
            std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = v;
            p[1] = static_cast<std::uint8_t>(v + (dark ? 20 : 10));
            p[2] = v;
            p[3] = 255;
        }
    // The pixel buffer is moved into the registry, so px must not be used afterwards.
    return TextureRegistry::current().add("DemoChecker", n, n, std::move(px));
}

} // namespace

void DemoScene::build(World& world) {
    RenderSettings::setSkyColor({0.45f, 0.65f, 0.9f, 1});
    RenderSettings::setAmbientColor({0.35f, 0.35f, 0.4f, 1});

    GameObject* cam = world.create("Main Camera");
    // The audio listener sits on this camera, so panning and distance follow the main view rather
    // than the inset.
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 3, -9});
    cam->transform()->setEulerAngles({15, 0, 0});
    cam->addComponent<Camera>()->setFieldOfView(55);
    cam->addComponent<AudioListener>();

    // a second view drawn over the first: its own corner, clear colour and layers (no ground)
    GameObject* inset = world.create("Inset Camera");
    inset->transform()->setPosition({0, 9, 2});
    // Pitched by 90 degrees, the inset looks along the vertical axis from a height of 9.
    inset->transform()->setEulerAngles({90, 0, 0});
    auto* insetCam = inset->addComponent<Camera>();
    insetCam->setDepth(1);
    insetCam->setViewport({0.74f, 0.2f, 0.24f, 0.3f});
    insetCam->setClearFlags(Camera::ClearFlags::SolidColor);
    insetCam->setBackgroundColor({0.12f, 0.12f, 0.16f, 1});
    insetCam->setCullingMask(LayerMask::everything().without(kGroundLayer));

    GameObject* sun = world.create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->addComponent<Light>()->setColor({1, 0.96f, 0.9f, 1});

    GameObject* ground = prop(world, "Ground", Mesh::Primitive::Plane, {0, 0, 4}, {3, 1, 3}, Color::white());
    // The texture and scale are set on the ground's own material, held by reference so that the
    // edits reach the renderer.
    Material& groundLook = ground->getComponent<MeshRenderer>()->ownMaterial();
    groundLook.texture = checker();
    groundLook.textureScale = {4, 4};
    ground->setLayer(kGroundLayer);

    // Crate and Ball are placed at half their vertical scale, 0.75 for 1.5 and 0.6 for 1.2; move
    // the height when changing the size.
    prop(world, "Crate", Mesh::Primitive::Box, {-3, 0.75f, 3}, {1.5f, 1.5f, 1.5f}, {0.8f, 0.55f, 0.3f, 1})
        ->addComponent<DemoSpinner>();
    prop(world, "Ball", Mesh::Primitive::Sphere, {-0.8f, 0.6f, 1.5f}, {1.2f, 1.2f, 1.2f},
         {0.9f, 0.2f, 0.2f, 1});
    prop(world, "Post", Mesh::Primitive::Cylinder, {1.5f, 1, 4}, {0.6f, 1, 0.6f}, {0.3f, 0.7f, 0.35f, 1});
    // At -90 degrees per second this one turns against the crate and twice as fast as the
    // spinner's default of 45.
    prop(world, "Dummy", Mesh::Primitive::Capsule, {3.5f, 1, 2}, {0.8f, 1, 0.8f}, {0.95f, 0.85f, 0.2f, 1})
        ->addComponent<DemoSpinner>()
        ->degreesPerSecond = -90;
    // An alpha of 0.4 gives the scene a see-through object to draw.
    prop(world, "Glass", Mesh::Primitive::Box, {0.8f, 0.5f, 0}, {1, 1, 0.1f}, {0.4f, 0.8f, 1, 0.4f});

    GameObject* sparks = world.create("Sparks");
    // Shares the post's x and z, 1.5 and 4, so the sparks rise from above it.
    sparks->transform()->setPosition({1.5f, 2.1f, 4});
    {
        World::ConstructionScope scope(world);
        auto* fx = sparks->addComponent<ParticleEffect>();
        fx->setLooping(true);
        fx->setStartColor({1, 0.6f, 0.1f, 1});
        fx->setEmissionRate(40);
        fx->setStartSpeed(2);
        fx->setGravityModifier(0.3f);
        fx->setDeactivateWhenDone(false);
    }

    GameObject* canvasGo = world.create("Canvas", std::make_unique<RectTransform>());
    canvasGo->addComponent<Canvas>();
    Transform* root = canvasGo->transform();

    // One white sprite serves the bar, the dial and the button; being white, it leaves each
    // image's colour to setColor().
    Sprite panel = TextureRegistry::current().addSprite(
        "DemoPanel", TextureRegistry::current().addSolid("DemoPanel", 4, 4, Color::white()));
    RectTransform* bar = widget(world, "Bar", root, {0, 1}, {24, -24}, {320, 64});
    auto* barImage = bar->gameObject()->addComponent<Image>();
    barImage->setSprite(panel);
    barImage->setColor({0, 0, 0, 0.55f});
    // Centred in the bar, 300 by 56 inside 320 by 64 leaves margins of 10 at the sides and 4 above
    // and below.
    RectTransform* title = widget(world, "Title", bar, {0.5f, 0.5f}, {0, 0}, {300, 56});
    auto* text = title->gameObject()->addComponent<Text>();
    text->setText("Marksman");
    text->setFontSize(40);
    text->setAlignment(TextAnchor::MiddleCenter);

    RectTransform* dial = widget(world, "Timer", root, {1, 1}, {-24, -24}, {96, 96});
    auto* dialImage = dial->gameObject()->addComponent<Image>();
    dialImage->setSprite(panel);
    dialImage->setColor({1, 0.85f, 0.2f, 0.9f});
    // The filled type is what makes the amount below count; 0.7 shows a partly run-down dial.
    dialImage->setType(Image::Type::Filled);
    dialImage->setFillAmount(0.7f);

    RectTransform* play = widget(world, "Play", root, {0.5f, 0}, {0, 40}, {240, 72});
    auto* playImage = play->gameObject()->addComponent<Image>();
    playImage->setSprite(panel);
    playImage->setColor({0.15f, 0.55f, 0.25f, 1});
    auto* click = play->gameObject()->addComponent<AudioSource>();
    // The source is there for the button's one-shots, so it must not sound when the scene is
    // built.
    click->setPlayOnCreate(false);
    const AudioClip sound = blip();
    play->gameObject()->addComponent<Button>()->onClick().addListener(
        [source = Ref<AudioSource>(click), sound] {
            Log::info("Demo: Play pressed");
            if (AudioSource* s = source.get()) s->playOneShot(sound);
        });
    RectTransform* label = widget(world, "Label", play, {0.5f, 0.5f}, {0, 0}, {240, 72});
    auto* labelText = label->gameObject()->addComponent<Text>();
    labelText->setText("PLAY");
    labelText->setFontSize(32);
    labelText->setAlignment(TextAnchor::MiddleCenter);
    // The label covers the whole button, so it is taken out of hit testing to leave presses to the
    // button beneath.
    labelText->setRaycastTarget(false);
}

} // namespace mk
