#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;
class Light;
struct Material;
class MeshRenderer;

/// The weather look of a level scene: rain on THEME1 and snow on THEME2 alternate from one
/// visit of the theme to the next; it swaps materials, ground, sky, effects and the light.
class Themematerialhandler : public Behaviour {
    MK_COMPONENT(Themematerialhandler, Behaviour)
public:
    using MaterialPtr = std::shared_ptr<Material>;

    std::vector<Ref<MeshRenderer>> Allmeshobjs;
    std::vector<MaterialPtr> Normalmaterials;
    std::vector<MaterialPtr> Snowmaterials;
    Ref<Light> Directionlight;
    Ref<MeshRenderer> Groundobj;
    MaterialPtr Nomalgroundmaterial;
    Ref<GameObject> Noramleffect;
    MaterialPtr Normalskyboxmat;
    float Normalintensityvalue = 1;
    MaterialPtr Snowmaterial;
    Ref<GameObject> Snoweffect;
    MaterialPtr Skyboxsnowmaterial;
    float SnowIntensityvalue = 1;
    static bool Changethemenow;

    void onCreate() override;
    void onStart() override;

private:
    void applyLook(bool alternate);
};

} // namespace mk
