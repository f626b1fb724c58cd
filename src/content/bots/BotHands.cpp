/*
 * Sends bot touches to the input driver as touch 0 and bot commands to menu and weapon code, with
 * one mute flag gating both. The listener hears commands even while muted, but never touches.
 * Calling perform directly bypasses listener and mute.
 */
#include "content/bots/BotHands.h"

#include "game/session/UIcontrol.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/StaticReset.h"
#include "platform/input/InputDriver.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/UIManager.h"

namespace mk::content {

namespace {
bool muted = false;
BotHands::Listener listener;
} // namespace

// Clearing the listener also releases whatever it captured.
MK_STATIC_RESET {
    muted = false;
    listener = nullptr;
}

void BotHands::touchBegin(Vec2 at) {
    if (!muted) InputDriver::touchBegin(0, at, TouchSource::Synthetic);
}
void BotHands::touchMove(Vec2 at) {
    if (!muted) InputDriver::touchMove(0, at, TouchSource::Synthetic);
}
void BotHands::touchEnd(Vec2 at) {
    if (!muted) InputDriver::touchEnd(0, at, TouchSource::Synthetic);
}

void BotHands::run(Command command, int argument) {
    if (listener) listener(command, argument);
    if (!muted) perform(command, argument);
}

bool BotHands::perform(Command command, int argument) {
    switch (command) {
    case Command::SelectLevel:
        // what the test level menu does: any level, locked or not, through the loading page
        UIcontrol::Levelselected = argument;
        // Without a UIManager these values stay set, no page opens, and the result is still true.
        LevelselectionPage::CurrentLevel = argument;
        LoadingPage::Levelname = UIcontrol::levelSceneName(argument);
        if (UIManager* menu = UIManager::Obj.get()) menu->ShowLoadingPage();
        return true;
    case Command::PutRifleDown:
        if (playercontroller* rig = playercontroller::Obj.get()) rig->Resetgunfunc();
        return true;
    }
    // Reached only by values outside the enum, such as 3 cast to Command.
    return false;
}

// Muting mid-touch also drops the pending touchEnd, so switch while no finger is down.
void BotHands::setMuted(bool on) {
    muted = on;
}
void BotHands::setListener(Listener l) {
    listener = std::move(l);
}

} // namespace mk::content
