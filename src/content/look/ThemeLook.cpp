#include "content/look/ThemeLook.h"

#include <array>
#include <cmath>
#include <string>

#include "content/look/ModelShapes.h"
#include "content/look/TextureBank.h"
#include "content/look/WeatherFog.h"
#include "game/targets/Themematerialhandler.h"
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
using MaterialPtr = std::shared_ptr<Material>;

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
    float sun;
};

// The scene's weather look: every renderer whose material changes with the weather, with its
// material in each look, and the sky, ground and light of both. The handler puts on the one
// the switches ask for when the scene starts.
class Looks {
public:
    Looks(World& w, const Palette& normal, const Palette& alternate, Vec3 sunAngles, Color ambient)
        : normal_(normal), alternate_(alternate) {
        handler_ = w.create("Themematerialhandler")->addComponent<Themematerialhandler>();
        RenderSettings::setSkyColor(normal.horizon);
        RenderSettings::setAmbientColor(ambient);
        RenderSettings::setFog(false);
        auto* sun = w.create("Sun")->addComponent<Light>();
        sun->setType(Light::Type::Directional);
        sun->setIntensity(normal.sun);
        sun->transform()->setLocalEulerAngles(sunAngles);
        handler_->Directionlight = sun;
        handler_->Normalintensityvalue = normal.sun;
        handler_->SnowIntensityvalue = alternate.sun;
        // the sky the cameras clear to, at the horizon's colour
        handler_->Normalskyboxmat = Material::make(normal.sky, normal.horizon);
        handler_->Skyboxsnowmaterial = Material::make(alternate.sky, alternate.horizon);
        auto dome = [](const char* texture) {
            auto m = surface(texture);
            m->unlit = true;
            return m;
        };
        // inside the main camera's far plane, round the player
        GameObject* sky =
            piece(w, "Sky", {0, -5, 0}, {280, 280, 280}, ModelShapes::skyDome(), dome(normal.sky));
        both(sky, dome(normal.sky), dome(alternate.sky));
        // a thin box rather than the plane so stray shots stop on it as dirt
        GameObject* ground = piece(w, "Ground", {0, -0.05f, 60}, {240, 0.1f, 240}, Mesh::box(),
                                   surface(normal.ground, Color::white(), {48, 48}), "Dirt");
        handler_->Groundobj = ground->getComponent<MeshRenderer>();
        handler_->Nomalgroundmaterial = surface(normal.ground, Color::white(), {48, 48});
        handler_->Snowmaterial = surface(alternate.ground, Color::white(), {48, 48});
    }
    /// Built in the normal look; `alternate` when the weather comes.
    void both(GameObject* go, MaterialPtr normal, MaterialPtr alternate) {
        handler_->Allmeshobjs.emplace_back(go->getComponent<MeshRenderer>());
        handler_->Normalmaterials.push_back(std::move(normal));
        handler_->Snowmaterials.push_back(std::move(alternate));
    }
    void weather(GameObject* effect) { handler_->Snoweffect = effect; }
    const Palette& normal() const { return normal_; }
    const Palette& alternate() const { return alternate_; }

private:
    Themematerialhandler* handler_ = nullptr;
    Palette normal_, alternate_;
};

// Falling rain or snow, hidden until the weather look shows it.
void weather(World& w, Looks& looks, bool rain) {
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
    auto* fog = holder->addComponent<WeatherFog>();
    fog->density = rain ? 0.01f : 0.008f;
    fog->color = looks.alternate().horizon;
    holder->setActive(false);
    looks.weather(holder);
}

// Crowns in the normal look's material, and the weather's.
struct Crowns {
    MaterialPtr normal, alternate;
};

void tree(World& w, Looks& looks, int i, Vec3 at, bool conifer, const Crowns& crown,
          const MaterialPtr& bark) {
    const float h = 4 + jitter(i, 1.2f);
    piece(w, "Trunk" + std::to_string(i), at + Vec3{0, h * 0.25f, 0}, {0.4f, h * 0.25f, 0.4f},
          Mesh::cylinder(), bark);
    if (conifer) {
        for (int k = 0; k < 3; ++k) {
            const float s = 3.2f - static_cast<float>(k) * 0.8f;
            looks.both(piece(w, "Crown" + std::to_string(i) + "_" + std::to_string(k),
                             at + Vec3{0, h * 0.3f + static_cast<float>(k) * 1.4f, 0}, {s, s * 0.9f, s},
                             ModelShapes::cone(), crown.normal),
                       crown.normal, crown.alternate);
        }
        return;
    }
    looks.both(piece(w, "Crown" + std::to_string(i), at + Vec3{0, h * 0.65f, 0}, {3.2f, 2.8f, 3.2f},
                     Mesh::sphere(), crown.normal),
               crown.normal, crown.alternate);
}

// Trees along both sides and behind the range, kept out of the shooting lane.
void woods(World& w, Looks& looks, bool conifer, const Crowns& crown) {
    auto bark = surface("Wood", {0.55f, 0.45f, 0.4f, 1});
    int i = 0;
    // from beside the player on, so a wide look during the intro meets trees, not open grass
    for (float z = -8; z < 95; z += 9)
        for (float side : {-1.0f, 1.0f}) {
            tree(w, looks, i, {side * (17 + jitter(i, 2.5f)), 0, z + jitter(i + 40, 2)}, conifer, crown,
                 bark);
            ++i;
        }
    for (float x = -30; x <= 30; x += 7) {
        tree(w, looks, i, {x + jitter(i, 2), 0, 86 + jitter(i + 9, 3)}, conifer, crown, bark);
        ++i;
    }
}

void meadow(World& w) {
    Looks looks(w, {"SkyMeadow", {0.78f, 0.88f, 0.98f, 1}, "Grass", 1.0f},
                {"SkyRain", {0.55f, 0.58f, 0.62f, 1}, "GrassWet", 0.55f}, {50, -30, 0},
                {0.45f, 0.47f, 0.5f, 1});
    auto fence = surface("Wood", Color::white(), {12, 1});
    auto post = surface("Wood");
    // the fences run from behind the player to the bank, so no end of them shows in the intro
    for (float x : {-12.0f, 12.0f}) {
        piece(w, x < 0 ? "FenceLeft" : "FenceRight", {x, 0.9f, 32.5f}, {0.2f, 1.8f, 85}, Mesh::box(), fence,
              "Wood");
        for (float z = -10; z <= 75; z += 7)
            piece(w, "Post", {x, 1.1f, z}, {0.3f, 2.2f, 0.3f}, Mesh::box(), post, "Wood");
    }
    // an earth bank behind the stage takes the shots that miss
    piece(w, "Backstop", {0, 2, 75}, {60, 4, 6}, Mesh::box(),
          surface("Rock", {0.75f, 0.65f, 0.5f, 1}, {10, 1}), "Dirt");
    auto hill = [](const char* grass) { return surface(grass, {0.8f, 0.85f, 0.8f, 1}, {6, 6}); };
    const MaterialPtr dry = hill(looks.normal().ground), wet = hill(looks.alternate().ground);
    for (int i = 0; i < 6; ++i)
        looks.both(piece(w, "Hill" + std::to_string(i),
                         {-100.0f + 40.0f * static_cast<float>(i), -8, 150 + jitter(i, 20)},
                         {70 + jitter(i + 3, 15), 30 + jitter(i + 5, 8), 50}, Mesh::sphere(), dry),
                   dry, wet);
    // and rolling ground beyond the trees on both sides, closing the range off to the horizon
    for (int i = 0; i < 5; ++i)
        for (float side : {-1.0f, 1.0f})
            looks.both(piece(w, "SideHill" + std::to_string(i),
                             {side * (60 + jitter(i + 11, 8)), -6, -20.0f + 35.0f * static_cast<float>(i)},
                             {60, 24 + jitter(i + 17, 6), 45}, Mesh::sphere(), dry),
                       dry, wet);
    const MaterialPtr leaves = surface("Foliage", Color::white(), {2, 2});
    woods(w, looks, false, {leaves, leaves});
    weather(w, looks, true);
}

void quarry(World& w) {
    Looks looks(w, {"SkyMountain", {0.85f, 0.9f, 0.95f, 1}, "Rock", 1.05f},
                {"SkySnow", {0.88f, 0.9f, 0.93f, 1}, "Snow", 0.7f}, {40, 35, 0}, {0.5f, 0.5f, 0.55f, 1});
    const MaterialPtr bare = surface("Rock", {0.8f, 0.76f, 0.7f, 1}, {4, 2});
    const MaterialPtr snowed = surface("Snow", {0.95f, 0.95f, 1, 1}, {4, 2});
    // stepped quarry walls on both sides and a cliff behind
    for (int i = 0; i < 8; ++i)
        for (float side : {-1.0f, 1.0f}) {
            const float h = 5 + jitter(i * 2 + (side > 0), 2.5f);
            looks.both(piece(w, "Cliff",
                             {side * (14 + jitter(i, 1.5f)), h * 0.5f, 8.0f + 10.0f * static_cast<float>(i)},
                             {4, h, 10.5f}, Mesh::box(), bare, "Stone"),
                       bare, snowed);
        }
    for (int i = 0; i < 7; ++i) {
        const float h = 12 + jitter(i, 4);
        looks.both(piece(w, "BackCliff",
                         {-30.0f + 10.0f * static_cast<float>(i), h * 0.5f, 78 + jitter(i + 2, 2)},
                         {10.5f, h, 6}, Mesh::box(), bare, "Stone"),
                   bare, snowed);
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
    woods(w, looks, true,
          {surface("Pine", Color::white(), {2, 2}), surface("Snow", {0.8f, 0.9f, 0.85f, 1}, {2, 2})});
    weather(w, looks, false);
}

void yard(World& w) {
    // no weather: the one look, whatever the handler is asked
    const Palette dusk{"SkyDusk", {0.98f, 0.6f, 0.35f, 1}, "Concrete", 0.85f};
    Looks looks(w, dusk, dusk, {15, -50, 0}, {0.5f, 0.42f, 0.48f, 1});
    RenderSettings::setFog(true);
    RenderSettings::setFogColor({0.7f, 0.5f, 0.45f, 1});
    RenderSettings::setFogDensity(0.006f);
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
    const Palette plain{"SkyMeadow", {0.78f, 0.88f, 0.98f, 1}, "Concrete", 1};
    Looks looks(w, plain, plain, {50, -30, 0}, {0.5f, 0.5f, 0.55f, 1});
    piece(w, "Backstop", {0, 4, 75}, {60, 8, 1}, Mesh::box(), surface("Hazard", Color::white(), {20, 3}),
          "Stone");
}

} // namespace

void ThemeLook::build(World& w, std::string_view scene) {
    if (scene == "THEME1")
        meadow(w);
    else if (scene == "THEME2")
        quarry(w);
    else if (scene == "THEME3")
        yard(w);
    else
        testRange(w);
}

} // namespace mk::content
