/*
 * Draws the visible side of the targets out of scaled meshes, painted materials and a few looping
 * animations. Most builders make an unscaled child called Look, hang parts from it and return it,
 * so a caller can hide the whole model through one pointer; the limb builders instead add straight
 * to the figure they are given. Everything goes through part and paint, and proportions derive
 * from the size passed in where a builder takes one. Parts get no collider from part itself; only
 * the stand's top adds one.
 */
#include "content/look/TargetModels.h"

#include <map>

#include "content/look/ModelShapes.h"
#include "content/look/TargetParts.h"
#include "content/look/TextureBank.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace mk::content {

// Controllers are kept by name alone. The first call for a name fixes its speed, and a later call
// with another duration gets the first one back, so use a new name for a new speed.
std::shared_ptr<const AnimatorController> TargetModels::spinner(const std::string& name, float seconds) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> made;
    auto& c = made[name];
    if (!c) {
        auto spin = std::make_shared<AnimatorController>(name);
        AnimClip clip("Spin", seconds, true);
        // For 4 seconds the keys fall at 0, 2 and 4 with 0, 180 and 360 degrees. The last facing
        // equals the first, so the loop joins smoothly, and the middle key settles which way it
        // turns.
        clip.eulerAngles("",
                         {{0, Vec3{0, 0, 0}}, {seconds * 0.5f, Vec3{0, 180, 0}}, {seconds, Vec3{0, 360, 0}}});
        spin->addState("Spin", clip);
        c = spin;
    }
    return c;
}

GameObject* TargetModels::part(GameObject& parent, const std::string& name, Vec3 local, Vec3 size,
                               const MeshPtr& mesh, std::shared_ptr<Material> material) {
    GameObject* go = TargetParts::child(parent, name, local);
    // The scale is on the part's own object and would stretch anything hung below it. That is why
    // the builders here attach parts to unscaled holders instead of to each other.
    go->transform()->setLocalScale(size);
    auto* r = go->addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->setMaterial(std::move(material));
    return go;
}

// Without a texture the material is named Paint and carries an empty Texture, leaving the plain
// colour. With one, the colour is also passed to the bank, and tiles sets the repeat equally on
// both axes.
std::shared_ptr<Material> TargetModels::paint(Color color, const char* texture, float tiles) {
    auto m = Material::make(texture ? texture : "Paint", color,
                            texture ? TextureBank::get(texture, color) : Texture{});
    m->textureScale = {tiles, tiles};
    return m;
}

GameObject* TargetModels::bottle(GameObject& parent, float height, float width, Color glass) {
    GameObject* look = TargetParts::child(parent, "Look", {});
    // Generated shapes stand on their base, so the glass needs no offset. The label is 2 percent
    // wider than the glass, 0.2652 against 0.26, to lie outside it instead of within its surface.
    part(*look, "Glass", {}, {width, height, width}, ModelShapes::bottle(), paint(glass));
    // a paper label round the belly and a cork in the neck
    part(*look, "Label", {0, height * 0.32f, 0}, {width * 1.02f, height * 0.13f, width * 1.02f},
         Mesh::cylinder(), paint({0.95f, 0.9f, 0.75f, 1}, "Stripes", 1));
    part(*look, "Cork", {0, height * 0.99f, 0}, {width * 0.3f, height * 0.04f, width * 0.3f},
         Mesh::cylinder(), paint({0.6f, 0.45f, 0.3f, 1}, "WoodLight"));
    return look;
}

GameObject* TargetModels::fruit(GameObject& parent, Fruit kind, Vec3 size) {
    GameObject* look = TargetParts::child(parent, "Look", {});
    // Spheres are centred on their own origin and must be raised by half the height to stand on
    // the ground. The pumpkin mesh already stands on its base and is placed without this offset.
    const Vec3 centre{0, size.y * 0.5f, 0};
    const auto stem = paint({0.35f, 0.25f, 0.1f, 1});
    switch (kind) {
    case Fruit::Watermelon:
        part(*look, "Rind", centre, size, Mesh::sphere(), paint(Color::white(), "Melon"));
        break;
    case Fruit::Pumpkin:
        part(*look, "Body", {}, size, ModelShapes::pumpkin(), paint({1, 0.55f, 0.1f, 1}, "Stripes", 1));
        part(*look, "Stem", {0, size.y * 0.98f, 0}, {0.06f, 0.08f, 0.06f}, Mesh::cylinder(),
             paint({0.3f, 0.45f, 0.15f, 1}));
        // Returns early because the pumpkin has its own thicker green stem; the pineapple does the
        // same for its crown. Only watermelon and papaya reach the shared stem at the end.
        return look;
    case Fruit::Papaya:
        part(*look, "Skin", centre, size, Mesh::sphere(), paint({1, 0.62f, 0.12f, 1}, "Sand", 0.5f));
        break;
    case Fruit::Pineapple: {
        part(*look, "Skin", centre, size, Mesh::sphere(), paint({0.9f, 0.7f, 0.25f, 1}, "Brick", 0.6f));
        const auto leaf = paint({0.25f, 0.6f, 0.2f, 1}, "Foliage");
        for (int i = 0; i < 3; ++i) {
            GameObject* l = part(*look, "Leaf" + std::to_string(i), {0, size.y * 0.92f, 0},
                                 {0.12f, 0.3f, 0.06f}, ModelShapes::cone(), leaf);
            // The three leaves lean -20, 0 and 20 degrees and are turned 0, 60 and 120, so they
            // fan out from one point near the top of the fruit.
            l->transform()->setLocalEulerAngles(
                {static_cast<float>(i - 1) * 20.0f, static_cast<float>(i) * 60.0f, 0});
        }
        return look;
    }
    }
    part(*look, "Stem", {0, size.y, 0}, {0.03f, 0.05f, 0.03f}, Mesh::cylinder(), stem);
    return look;
}

GameObject* TargetModels::pot(GameObject& parent, Vec3 size) {
    GameObject* look = TargetParts::child(parent, "Look", {});
    part(*look, "Clay", {}, size, ModelShapes::pot(), paint({0.78f, 0.4f, 0.22f, 1}, "Sand", 0.5f));
    // a painted band round the shoulder
    part(*look, "Band", {0, size.y * 0.55f, 0}, {size.x * 0.97f, size.y * 0.05f, size.z * 0.97f},
         Mesh::cylinder(), paint({0.25f, 0.15f, 0.1f, 1}));
    return look;
}

GameObject* TargetModels::boardFace(GameObject& parent, Vec3 local, Vec3 size) {
    GameObject* look = TargetParts::child(parent, "Look", local);
    // The backing fills z 0 to 0.048 for a board 0.08 deep, and the rings reach forward to about
    // -0.018, so they stand clear of the wood. At 92 percent of the size they leave a wooden
    // border of 4 percent on each side.
    part(*look, "Backing", {0, 0, size.z * 0.3f}, {size.x, size.y, size.z * 0.6f}, Mesh::box(),
         paint(Color::white(), "Wood"));
    // the rings face the player, on the side toward -z
    part(*look, "Rings", {0, 0, -size.z * 0.02f}, {size.x * 0.92f, size.y * 0.92f, size.z * 0.4f},
         Mesh::box(), paint(Color::white(), "TargetRings"));
    return look;
}

void TargetModels::dummyLimbs(GameObject& board, Color paper) {
    const auto m = paint(paper, "WoodLight");
    part(board, "Neck", {0, 1.45f, 0}, {0.12f, 0.12f, 0.04f}, Mesh::box(), m);
    // The sign of side mirrors both position and tilt, so one set of numbers makes a matching
    // pair. The legs run from 0.055 to 0.605, just meeting the chest part's lower edge at 0.6.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arm = part(board, side < 0 ? "ArmLeft" : "ArmRight", {side * 0.36f, 1.05f, 0},
                               {0.14f, 0.7f, 0.04f}, Mesh::box(), m);
        arm->transform()->setLocalEulerAngles({0, 0, side * 12});
        part(board, side < 0 ? "LegLeft" : "LegRight", {side * 0.13f, 0.33f, 0}, {0.18f, 0.55f, 0.04f},
             Mesh::box(), m);
    }
}

void TargetModels::humanoidLimbs(GameObject& body, Color cloth, Color skin) {
    const auto shirt = paint(cloth, "Concrete", 0.5f);
    // Trousers are a darker shade of the shirt that keeps a little more blue: cloth of 0.3, 0.35,
    // 0.5 gives 0.15, 0.175, 0.3.
    const auto trousers = paint({cloth.r * 0.5f, cloth.g * 0.5f, cloth.b * 0.6f, 1}, "Concrete", 0.5f);
    const auto hands = paint(skin);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arm = part(body, side < 0 ? "ArmLeft" : "ArmRight", {side * 0.3f, 1.05f, 0},
                               {0.13f, 0.33f, 0.13f}, Mesh::capsule(), shirt);
        arm->transform()->setLocalEulerAngles({0, 0, side * 10});
        // Hands are placed apart from the arms at 0.35, further out than the arm's centre at 0.3,
        // because the tilt swings the lower end of the arm outward. Change the tilt and the hands
        // need moving too.
        part(body, side < 0 ? "HandLeft" : "HandRight", {side * 0.35f, 0.7f, 0}, {0.1f, 0.1f, 0.1f},
             Mesh::sphere(), hands);
        part(body, side < 0 ? "LegLeft" : "LegRight", {side * 0.11f, 0.25f, 0}, {0.16f, 0.25f, 0.16f},
             Mesh::capsule(), trousers);
    }
    part(body, "Belt", {0, 0.5f, 0}, {0.46f, 0.04f, 0.3f}, Mesh::cylinder(), paint({0.15f, 0.1f, 0.05f, 1}));
}

GameObject* TargetModels::plate(GameObject& parent, Vec3 local, float diameter) {
    GameObject* look = TargetParts::child(parent, "Look", local);
    // Scale applies along the dish's own axes before it is turned, so the 0.05 on y becomes its
    // depth toward the player and the diameter spans its width and height.
    GameObject* dish = part(*look, "Dish", {0, 0, 0.01f}, {diameter, 0.05f, diameter}, ModelShapes::plate(),
                            paint({0.95f, 0.95f, 0.92f, 1}));
    // the dish's face (its +y) turned toward the player
    dish->transform()->setLocalEulerAngles({-90, 0, 0});
    part(*look, "Rim", {0, 0, 0.012f}, {diameter * 0.75f, diameter * 0.75f, 0.002f}, Mesh::cylinder(),
         paint({0.2f, 0.35f, 0.7f, 1}))
        ->transform()
        ->setLocalEulerAngles({90, 0, 0});
    return look;
}

GameObject* TargetModels::drone(GameObject& parent) {
    GameObject* look = TargetParts::child(parent, "Look", {});
    const auto shell = paint({0.22f, 0.24f, 0.28f, 1}, "Concrete", 0.5f);
    const auto accent = paint({0.95f, 0.45f, 0.1f, 1}, "Hazard");
    part(*look, "Hull", {}, {0.36f, 0.12f, 0.36f}, Mesh::box(), shell);
    part(*look, "Dome", {0, 0.07f, 0}, {0.22f, 0.1f, 0.22f}, Mesh::sphere(), accent);
    part(*look, "Camera", {0, -0.09f, -0.1f}, {0.08f, 0.08f, 0.08f}, Mesh::sphere(),
         paint({0.05f, 0.05f, 0.05f, 1}));
    const auto blade = paint({0.1f, 0.1f, 0.1f, 0.85f});
    int i = 0;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            GameObject* arm = part(*look, "Arm" + std::to_string(i), {x * 0.2f, 0.02f, z * 0.2f},
                                   {0.06f, 0.04f, 0.36f}, Mesh::box(), shell);
            // The product of the signs turns each arm along its own diagonal: 45 degrees where x
            // and z agree, -45 where they differ. An arm's centre is about 0.283 from the middle
            // and its half length 0.18, so it ends near 0.463, close to the motor at 0.467.
            arm->transform()->setLocalEulerAngles({0, x * z * 45, 0});
            GameObject* hub =
                TargetParts::child(*look, "Rotor" + std::to_string(i), {x * 0.33f, 0.08f, z * 0.33f});
            // Both blades hang from the hub, which carries the animator, so they spin as a cross
            // while the motor, attached to the model itself, stays still.
            part(*hub, "Blade", {}, {0.36f, 0.01f, 0.05f}, Mesh::box(), blade);
            part(*hub, "BladeCross", {}, {0.05f, 0.01f, 0.36f}, Mesh::box(), blade);
            part(*look, "Motor" + std::to_string(i), {x * 0.33f, 0.05f, z * 0.33f}, {0.06f, 0.03f, 0.06f},
                 Mesh::cylinder(), accent);
            // All rotors ask for the same name and so share one controller, each with its own
            // Animator.
            hub->addComponent<Animator>()->setController(spinner("Rotor", 0.3f));
            ++i;
        }
    return look;
}

GameObject* TargetModels::stand(GameObject& parent, Vec3 foot, float height) {
    GameObject* s = TargetParts::child(parent, "Stand", foot);
    const auto wood = paint(Color::white(), "Wood");
    // the top stops the pieces of what breaks on it, and stray shots show wood chips
    GameObject* top = part(*s, "Top", {0, height - 0.03f, 0}, {0.5f, 0.06f, 0.5f}, Mesh::box(), wood);
    top->setTag("Wood");
    top->addComponent<BoxCollider>();
    // Leg and foot are drawn only; of the whole stand, just the top gets a collider here.
    part(*s, "Leg", {0, (height - 0.06f) * 0.5f, 0}, {0.1f, height - 0.06f, 0.1f}, Mesh::box(), wood);
    part(*s, "Foot", {0, 0.02f, 0}, {0.4f, 0.04f, 0.4f}, Mesh::box(), wood);
    return s;
}

} // namespace mk::content
