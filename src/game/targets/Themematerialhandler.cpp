/*
 * Chooses between a normal and an alternate look for a scene and applies it. onCreate works out
 * the choice from the active scene name and the UIcontrol weather flags and stores it in the
 * static Changethemenow. onStart reads that, and applyLook sets materials, ground, effects, sky
 * and sunlight, skipping whatever is unset.
 */
#include "game/targets/Themematerialhandler.h"

#include <algorithm>

#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace mk {

bool Themematerialhandler::Changethemenow = false;

MK_STATIC_RESET {
    Themematerialhandler::Changethemenow = false;
}

MK_METHODS(Themematerialhandler)

void Themematerialhandler::onCreate() {
    // Without a program no theme name matches, so the look is normal.
    Program* program = Program::currentOrNull();
    const std::string scene = program ? program->scenes().activeName() : std::string();
    // Each theme answers to its own flag: a THEME2 scene with only Showrain set stays normal.
    Changethemenow = (scene.find("THEME1") != std::string::npos && UIcontrol::Showrain) ||
                     (scene.find("THEME2") != std::string::npos && UIcontrol::Showsnow);
    Log::info(std::string("Showrain ") + (UIcontrol::Showrain ? "True" : "False") + " Showsnow " +
              (UIcontrol::Showsnow ? "True" : "False"));
}

void Themematerialhandler::onStart() {
    applyLook(Changethemenow);
}

// The Snow members hold the alternate look for both themes, rain included.
void Themematerialhandler::applyLook(bool alternate) {
    const std::vector<MaterialPtr>& materials = alternate ? Snowmaterials : Normalmaterials;
    // one material per renderer is the rule; a short list leaves the rest as they are
    if (materials.size() < Allmeshobjs.size())
        Log::warn("Themematerialhandler on " + gameObject()->name() + ": " +
                  std::to_string(materials.size()) + " materials for " + std::to_string(Allmeshobjs.size()) +
                  " renderers");
    // Three materials for five renderers change the first three; surplus materials are ignored.
    const std::size_t n = std::min(materials.size(), Allmeshobjs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (MeshRenderer* r = Allmeshobjs[i].get(); r && materials[i]) r->setMaterial(materials[i]);
    const MaterialPtr& ground = alternate ? Snowmaterial : Nomalgroundmaterial;
    if (MeshRenderer* g = Groundobj.get(); g && ground) g->setMaterial(ground);
    if (GameObject* fx = Snoweffect.get()) fx->setActive(alternate);
    // This effect is only switched on here; the alternate look leaves its state alone.
    if (!alternate)
        if (GameObject* fx = Noramleffect.get()) fx->setActive(true);
    if (const MaterialPtr& sky = alternate ? Skyboxsnowmaterial : Normalskyboxmat)
        RenderSettings::setSkyMaterial(sky);
    if (Light* sun = Directionlight.get())
        sun->setIntensity(alternate ? SnowIntensityvalue : Normalintensityvalue);
}

} // namespace mk
