/*
 * Writes the selected level's number into the text on the same object once, at start; a later
 * change of Levelselected is not followed.
 */
#include "content/screens/LevelNumberLabel.h"

#include <string>

#include "game/session/UIcontrol.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace mk::content {

MK_METHODS(LevelNumberLabel)

void LevelNumberLabel::onStart() {
    if (Text* t = getComponent<Text>()) t->setText("LEVEL " + std::to_string(UIcontrol::Levelselected));
}

} // namespace mk::content
