/*
 * Keeps a coin label in step with the stored balance: the start writes that balance at once, while
 * a tween can count the label up to a number passed in. Both paths skip a null label.
 */
#include "game/session/UpdateMyCoins.h"

#include "game/session/StoreManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Text.h"

namespace mk {

Ref<UpdateMyCoins> UpdateMyCoins::Obj;

MK_STATIC_RESET {
    UpdateMyCoins::Obj = nullptr;
}

MK_METHODS(UpdateMyCoins, MK_METHOD(UpdateMyCoins, UpdateCoins), MK_METHOD(UpdateMyCoins, OnUpdateProcess))

void UpdateMyCoins::onCreate() {
    Obj = this;
}
void UpdateMyCoins::onStart() {
    UpdateCoins();
}

void UpdateMyCoins::UpdateCoins() {
    if (Text* t = CoinsTxt.get()) t->setText(Figure::grouped(StoreManager::GET_COINS()));
}

// The tween finds its callback by the string "OnUpdateProcess", so a rename must change that too.
// It ends on `value` 1.5 s after the call and never reads the store.
void UpdateMyCoins::UpdateCoinsWithTween(int value) {
    Tween::valueTo(gameObject(), {{"from", 0.0f},
                                  {"to", static_cast<float>(value)},
                                  {"time", 1.0f},
                                  {"delay", 0.5f},
                                  {"easetype", Ease::linear},
                                  {"onupdate", "OnUpdateProcess"},
                                  {"onupdatetarget", gameObject()},
                                  {"islocal", true}});
}

void UpdateMyCoins::OnUpdateProcess(int value) {
    if (Text* t = CoinsTxt.get()) t->setText(Figure::grouped(value));
}

} // namespace mk
