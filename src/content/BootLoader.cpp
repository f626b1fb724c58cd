/*
 * Resets the stored session flag, then loads the scene the player meets first.
 */
#include "content/BootLoader.h"

#include "game/session/UIcontrol.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "ui/pages/MenuPage.h"

namespace mk::content {

MK_METHODS(BootLoader)

void BootLoader::onCreate() {
    // With "false" stored, the next Play counts as the first; a value left from an earlier run is
    // overwritten.
    Prefs::setString(MenuPage::isnewsessionStart, "false");
}

void BootLoader::onStart() {
    SceneManager& scenes = Program::current().scenes();
    scenes.load(scenes.hasScene("UI") ? std::string("UI")
                                      : UIcontrol::levelSceneName(UIcontrol::Levelselected));
}

} // namespace mk::content
