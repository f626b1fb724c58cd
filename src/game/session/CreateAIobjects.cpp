/*
 * Turns a spawner's settings into one target in the level. onCreate calls Generatenow, which maps
 * the kind to a resource path, instantiates that resource under the spawner and then passes the
 * hit limit, size, offset and linked movers to the copy's AIBasescript. A copy without that
 * component is returned as it was instantiated, with none of these settings applied.
 */
#include "game/session/CreateAIobjects.h"

#include <string>

#include "game/targets/AIBasescript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"

namespace mk {

MK_METHODS(CreateAIobjects, MK_METHOD(CreateAIobjects, Generatenow))

const char* CreateAIobjects::typeName(Objecttype t) {
    static const char* const names[] = {"Humantarget",      "Bottle", "Plate",     "TargetBoardwithlegs",
                                        "TargetBoard",      "Papaya", "Pineapple", "Pumpkin",
                                        "Watermelon",       "Baloon", "pot",       "HumanBody",
                                        "BottleRotateRound"};
    int i = static_cast<int>(t);
    // The names must follow the enum's order, and the 13 must match their count. A value outside 0
    // to 12 falls back to "Bottle".
    return i >= 0 && i < 13 ? names[i] : "Bottle";
}

std::string CreateAIobjects::resourcePath(Objecttype t) {
    return std::string("Allobjects/") + typeName(t);
}

void CreateAIobjects::onCreate() {
    Generatenow();
}

GameObject* CreateAIobjects::Generatenow() {
    GameObject* tpl = Program::current().resources().load(resourcePath(Currentobjecttype));
    if (!tpl) return nullptr; // logged by the loader; the level has one target fewer
    GameObject* copy = gameObject()->world().instantiate(*tpl, transform()->position(),
                                                         transform()->rotation(), transform());
    AIBasescript* target = copy->getComponent<AIBasescript>();
    if (!target) return copy;
    if (target->Restrictpenetration) target->Maximumshots = Maxnoofhits;
    if (Addtodisableobjlist) target->Disableobjets.push_back(Addtodisableobjlist);
    copy->transform()->setLocalScale({Objectscalevalue, Objectscalevalue, Objectscalevalue});
    // The copy was placed at the spawner's position, so the offset is counted from the spawner
    // along its own axes.
    copy->transform()->setLocalPosition(copy->transform()->localPosition() + Positionoffset);
    // Appends to the lists, so entries the resource brings along are kept.
    for (auto& a : Anyanimators) target->Allanimators.push_back(a);
    for (auto& b : Anymonobehaviours) target->Allbehaviourscripts.push_back(b);
    return copy;
}

} // namespace mk
