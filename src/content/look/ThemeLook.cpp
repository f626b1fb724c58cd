#include "content/look/ThemeLook.h"

#include <array>
#include <cmath>
#include <string>

#include "content/look/ModelShapes.h"
#include "content/look/TextureBank.h"
#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"

namespace mk::content {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

// A textured surface; `tiles` repeats the texture across the object.
std::shared_ptr<Material> surface(const std::string& texture, Color tint = Color::white(),
                                  Vec2 tiles = {1, 1}) {
    auto m = Material::make(texture, tint, TextureBank::get(texture, tint));
    m->textureScale = tiles;
    return m;
}

GameObject* piece(World& w, const std::string& name, Vec3 at, Vec3 size, const MeshPtr& mesh,
                  std::shared_ptr<Material> material, const char* tag = nullptr, Vec3 turn = {}) {
    GameObject* go = w.create(name);
    if (tag) {
        go->setTag(tag);
        // only what stops a stray shot needs a collider: it shows the impact of its surface
        go->addComponent<BoxCollider>();
    }
    go->transform()->setPosition(at);
    go->transform()->setLocalEulerAngles(turn);
    go->transform()->setLocalScale(size);
    auto* r = go->addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->setMaterial(std::move(material));
    return go;
}

// A little spread that is the same on every build, so screenshots and tests repeat.
float jitter(int i, float amount) {
    const float s = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
    return (s - std::floor(s) - 0.5f) * 2 * amount;
}

struct Palette {
    const char* sky;
    Color horizon;
    const char* ground;
    Color ambient;
    float sun;
};

void skyAndLight(World& w, const Palette& p, Vec3 sunAngles) {
    RenderSettings::setSkyColor(p.horizon);
    RenderSettings::setAmbientColor(p.ambient);
    auto* sun = w.create("Sun")->addComponent<Light>();
    sun->setType(Light::Type::Directional);
    sun->setIntensity(p.sun);
    sun->transform()->setLocalEulerAngles(sunAngles);
    auto sky = surface(p.sky);
    sky->unlit = true;
    // inside the main camera's far plane, round the player
    piece(w, "Sky", {0, -5, 0}, {280, 280, 280}, ModelShapes::skyDome(), sky);
}

void ground(World& w, const Palette& p) {
    // a thin box rather than the plane so stray shots stop on it as dirt
    piece(w, "Ground", {0, -0.05f, 60}, {240, 0.1f, 240}, Mesh::box(),
          surface(p.ground, Color::white(), {48, 48}), "Dirt");
}

void weather(World& w, ThemeLook::Weather kind) {
    if (kind == ThemeLook::Weather::None) return;
    const bool rain = kind == ThemeLook::Weather::Rain;
    GameObject* holder = w.create(rain ? "Rain" : "Snow");
    // a row of emitters high over the range, spraying down, so it falls all over the stage
    int n = 0;
    for (float z : {6.0f, 18.0f, 32.0f})
        for (float x : {-10.0f, 0.0f, 10.0f}) {
            GameObject* e = w.create("Emitter" + std::to_string(n++), holder->transform());
            e->transform()->setPosition({x, rain ? 16.0f : 10.0f, z});
            e->transform()->setLocalEulerAngles({180, 0, 0});
            auto* fx = e->addComponent<ParticleEffect>();
            fx->setLooping(true);
            fx->setDeactivateWhenDone(false);
            fx->setMaxParticles(rain ? 220 : 160);
            fx->setSpreadAngle(rain ? 30 : 55);
            fx->setStartSpeed(rain ? 6 : 0.8f);
            fx->setGravityModifier(rain ? 1.2f : 0.02f);
            fx->setStartLifetime(rain ? 1.3f : 9);
            fx->setEmissionRate(rain ? 160 : 16);
            fx->setStartSize(rain ? 0.05f : 0.09f);
            fx->setFadeOut(false);
            fx->setStartColor(rain ? Color{0.75f, 0.8f, 0.9f, 0.55f} : Color{1, 1, 1, 0.95f});
        }
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(RenderSettings::skyColor());
    RenderSettings::setFogDensity(rain ? 0.01f : 0.008f);
}

void tree(World& w, int i, Vec3 at, bool conifer, const std::shared_ptr<Material>& crown,
          const std::shared_ptr<Material>& bark) {
    const float h = 4 + jitter(i, 1.2f);
    piece(w, "Trunk" + std::to_string(i), at + Vec3{0, h * 0.25f, 0}, {0.4f, h * 0.25f, 0.4f},
          Mesh::cylinder(), bark);
    if (conifer) {
        for (int k = 0; k < 3; ++k) {
            const float s = 3.2f - static_cast<float>(k) * 0.8f;
            piece(w, "Crown" + std::to_string(i) + "_" + std::to_string(k),
                  at + Vec3{0, h * 0.3f + static_cast<float>(k) * 1.4f, 0}, {s, s * 0.9f, s},
                  ModelShapes::cone(), crown);
        }
        return;
    }
    piece(w, "Crown" + std::to_string(i), at + Vec3{0, h * 0.65f, 0}, {3.2f, 2.8f, 3.2f}, Mesh::sphere(),
          crown);
}

// Trees along both sides and behind the range, kept out of the shooting lane.
void woods(World& w, bool conifer, const std::shared_ptr<Material>& crown) {
    auto bark = surface("Wood", {0.55f, 0.45f, 0.4f, 1});
    int i = 0;
    for (float z = 10; z < 95; z += 9)
        for (float side : {-1.0f, 1.0f}) {
            tree(w, i, {side * (17 + jitter(i, 2.5f)), 0, z + jitter(i + 40, 2)}, conifer, crown, bark);
            ++i;
        }
    for (float x = -30; x <= 30; x += 7) {
        tree(w, i, {x + jitter(i, 2), 0, 86 + jitter(i + 9, 3)}, conifer, crown, bark);
        ++i;
    }
}

void meadow(World& w, bool rain) {
    const Palette p{rain ? "SkyRain" : "SkyMeadow",
                    rain ? Color{0.55f, 0.58f, 0.62f, 1} : Color{0.78f, 0.88f, 0.98f, 1},
                    rain ? "GrassWet" : "Grass",
                    {0.45f, 0.47f, 0.5f, 1},
                    rain ? 0.55f : 1.0f};
    skyAndLight(w, p, {50, -30, 0});
    ground(w, p);
    auto fence = surface("Wood", Color::white(), {12, 1});
    auto post = surface("Wood");
    for (float x : {-12.0f, 12.0f}) {
        piece(w, x < 0 ? "FenceLeft" : "FenceRight", {x, 0.9f, 40}, {0.2f, 1.8f, 70}, Mesh::box(), fence,
              "Wood");
        for (float z = 5; z <= 75; z += 7)
            piece(w, "Post", {x, 1.1f, z}, {0.3f, 2.2f, 0.3f}, Mesh::box(), post, "Wood");
    }
    // an earth bank behind the stage takes the shots that miss
    piece(w, "Backstop", {0, 2, 75}, {60, 4, 6}, Mesh::box(),
          surface("Rock", {0.75f, 0.65f, 0.5f, 1}, {10, 1}), "Dirt");
    auto hill = surface(p.ground, {0.8f, 0.85f, 0.8f, 1}, {6, 6});
    for (int i = 0; i < 6; ++i)
        piece(w, "Hill" + std::to_string(i),
              {-100.0f + 40.0f * static_cast<float>(i), -8, 150 + jitter(i, 20)},
              {70 + jitter(i + 3, 15), 30 + jitter(i + 5, 8), 50}, Mesh::sphere(), hill);
    woods(w, false, surface("Foliage", Color::white(), {2, 2}));
    weather(w, rain ? ThemeLook::Weather::Rain : ThemeLook::Weather::None);
}

void quarry(World& w, bool snow) {
    const Palette p{snow ? "SkySnow" : "SkyMountain",
                    snow ? Color{0.88f, 0.9f, 0.93f, 1} : Color{0.85f, 0.9f, 0.95f, 1},
                    snow ? "Snow" : "Rock",
                    {0.5f, 0.5f, 0.55f, 1},
                    snow ? 0.7f : 1.05f};
    skyAndLight(w, p, {40, 35, 0});
    ground(w, p);
    auto rock = surface(snow ? "Snow" : "Rock",
                        snow ? Color{0.95f, 0.95f, 1, 1} : Color{0.8f, 0.76f, 0.7f, 1}, {4, 2});
    // stepped quarry walls on both sides and a cliff behind
    for (int i = 0; i < 8; ++i)
        for (float side : {-1.0f, 1.0f}) {
            const float h = 5 + jitter(i * 2 + (side > 0), 2.5f);
            piece(w, "Cliff", {side * (14 + jitter(i, 1.5f)), h * 0.5f, 8.0f + 10.0f * static_cast<float>(i)},
                  {4, h, 10.5f}, Mesh::box(), rock, "Stone");
        }
    for (int i = 0; i < 7; ++i) {
        const float h = 12 + jitter(i, 4);
        piece(w, "BackCliff", {-30.0f + 10.0f * static_cast<float>(i), h * 0.5f, 78 + jitter(i + 2, 2)},
              {10.5f, h, 6}, Mesh::box(), rock, "Stone");
    }
    auto peak = surface("Rock", {0.6f, 0.62f, 0.7f, 1}, {3, 3});
    auto cap = surface("Snow", Color::white(), {3, 3});
    for (int i = 0; i < 5; ++i) {
        const float h = 60 + jitter(i, 20);
        const Vec3 at{-120.0f + 60.0f * static_cast<float>(i) + jitter(i + 1, 10), 0, 180};
        piece(w, "Mountain" + std::to_string(i), at, {90, h, 70}, ModelShapes::cone(), peak);
        piece(w, "Cap" + std::to_string(i), at + Vec3{0, h * 0.62f, 0}, {34, h * 0.38f, 26.6f},
              ModelShapes::cone(), cap);
    }
    woods(w, true,
          surface(snow ? "Snow" : "Pine", snow ? Color{0.8f, 0.9f, 0.85f, 1} : Color::white(), {2, 2}));
    weather(w, snow ? ThemeLook::Weather::Snow : ThemeLook::Weather::None);
}

void yard(World& w) {
    const Palette p{"SkyDusk", {0.98f, 0.6f, 0.35f, 1}, "Concrete", {0.5f, 0.42f, 0.48f, 1}, 0.85f};
    skyAndLight(w, p, {15, -50, 0});
    RenderSettings::setFog(true);
    RenderSettings::setFogColor({0.7f, 0.5f, 0.45f, 1});
    RenderSettings::setFogDensity(0.006f);
    ground(w, p);
    auto brick = surface("Brick", Color::white(), {14, 1.5f});
    for (float x : {-13.0f, 13.0f})
        piece(w, x < 0 ? "WallLeft" : "WallRight", {x, 2.5f, 40}, {0.6f, 5, 72}, Mesh::box(), brick, "Stone");
    piece(w, "Backstop", {0, 4, 76}, {27, 8, 0.6f}, Mesh::box(), surface("Brick", Color::white(), {6, 2}),
          "Stone");
    // warehouses beyond the wall
    auto shed = surface("Concrete", {0.75f, 0.7f, 0.72f, 1}, {4, 2});
    for (int i = 0; i < 5; ++i)
        piece(w, "Warehouse" + std::to_string(i),
              {-44.0f + 22.0f * static_cast<float>(i), 7, 100 + jitter(i, 8)},
              {18, 14 + jitter(i + 4, 5), 14}, Mesh::box(), shed);
    // the crates and barrels along the walls are each level's own (its plan's props)
    auto hazard = surface("Hazard", Color::white(), {3, 1});
    piece(w, "Barrier", {0, 0.4f, 70}, {24, 0.8f, 0.3f}, Mesh::box(), hazard, "Metal");
}

void testRange(World& w) {
    const Palette p{"SkyMeadow", {0.78f, 0.88f, 0.98f, 1}, "Concrete", {0.5f, 0.5f, 0.55f, 1}, 1};
    skyAndLight(w, p, {50, -30, 0});
    ground(w, p);
    piece(w, "Backstop", {0, 4, 75}, {60, 8, 1}, Mesh::box(), surface("Hazard", Color::white(), {20, 3}),
          "Stone");
}

} // namespace

ThemeLook::Weather ThemeLook::weatherFor(std::string_view scene) {
    if (scene.find("THEME1") != std::string_view::npos && UIcontrol::Showrain) return Weather::Rain;
    if (scene.find("THEME2") != std::string_view::npos && UIcontrol::Showsnow) return Weather::Snow;
    return Weather::None;
}

void ThemeLook::build(World& w, std::string_view scene) {
    const Weather now = weatherFor(scene);
    if (scene == "THEME1")
        meadow(w, now == Weather::Rain);
    else if (scene == "THEME2")
        quarry(w, now == Weather::Snow);
    else if (scene == "THEME3")
        yard(w);
    else
        testRange(w);
}

} // namespace mk::content
