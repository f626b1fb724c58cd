#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Text;

/// A coin counter label: shows the balance at once or counting up.
class UpdateMyCoins : public Behaviour {
    MK_COMPONENT(UpdateMyCoins, Behaviour)
public:
    Ref<Text> CoinsTxt;
    /// The counter created last.
    static Ref<UpdateMyCoins> Obj;

    void onCreate() override;
    void onStart() override;
    void UpdateCoins();
    /// Counts the label up from 0 to `value` (1 s, after 0.5 s).
    void UpdateCoinsWithTween(int value);
    void OnUpdateProcess(int value);
};

} // namespace mk
