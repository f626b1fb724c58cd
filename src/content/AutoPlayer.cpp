#include "content/AutoPlayer.h"

#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"

namespace mk::content {

namespace {
Vec2 centre() {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}
Bullethitscript* partOf(AIBasescript& t) {
    return t.gameObject()->getComponentInChildren<Bullethitscript>();
}
} // namespace

AIBasescript* AutoPlayer::nextTarget() const {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) return nullptr;
    for (auto& t : ui->AllAIproperties)
        if (AIBasescript* a = t.get(); a && a->Maximumshots > 0 && partOf(*a)) return a;
    return nullptr;
}

bool AutoPlayer::readyToRaise() const {
    genericShooter* gun = genericShooter::myScript.get();
    if (!gun || !playercontroller::Obj || UIcontrol::Levelfinished || UIcontrol::isGamePaused) return false;
    if (!playercontroller::IsIntrofinished || playercontroller::Showinghitcamera ||
        playercontroller::Showshotgunview)
        return false;
    if (gun->reloading() || gun->currentammo <= 0) return false;
    if (Tutorialscript* tut = Tutorialscript::Obj.get(); tut && tut->count == 0) return false;
    return true;
}

void AutoPlayer::letGo() {
    if (state_ == State::Raising || state_ == State::Aiming) InputDriver::touchEnd(0, finger_);
    state_ = State::Resting;
    timer_ = 0;
}

void AutoPlayer::tick(float dt) {
    switch (state_) {
    case State::Waiting:
        if (!readyToRaise()) return;
        target_ = nextTarget();
        if (!target_) return;
        finger_ = centre();
        InputDriver::touchBegin(0, finger_);
        timer_ = 0;
        state_ = State::Raising;
        return;
    case State::Raising:
        timer_ += dt;
        if (genericShooter::Readytoshootnow) {
            steady_ = 0;
            state_ = State::Aiming;
        } else if (timer_ > 3.0f) { // something held the rifle down: start over
            InputDriver::touchEnd(0, finger_);
            state_ = State::Resting;
            timer_ = 0;
        }
        return;
    case State::Aiming: {
        AIBasescript* t = target_.get();
        Camera* eye = playercontroller::Obj ? playercontroller::Obj->Maincam.get() : nullptr;
        Bullethitscript* part = t ? partOf(*t) : nullptr;
        if (!part || !eye) {
            InputDriver::touchEnd(0, finger_);
            state_ = State::Resting;
            timer_ = 0;
            return;
        }
        const Vec3 p = eye->worldToScreenPoint(part->transform()->position());
        const Vec2 off = Vec2{p.x, p.y} - centre();
        steady_ = off.length() < 2.0f ? steady_ + 1 : 0;
        if (steady_ >= 10) {
            InputDriver::touchEnd(0, finger_);
            ++shots_;
            state_ = State::Resting;
            timer_ = 0;
            return;
        }
        finger_ = finger_ + off * 0.5f;
        InputDriver::touchMove(0, finger_);
        return;
    }
    case State::Resting:
        timer_ += dt;
        if (timer_ > 0.5f) state_ = State::Waiting;
        return;
    }
}

} // namespace mk::content
