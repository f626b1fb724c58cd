#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/pages/Page.h"

namespace mk {

/// The level scene's registry of its pages, through which other components open them.
class InGameUIManager : public Behaviour {
    MK_COMPONENT(InGameUIManager, Behaviour)
public:
    Ref<Page> _levelcompletepage;
    Ref<Page> _levelfailpage;
    Ref<Page> _loadingpage;
    Ref<Page> _pausepage;

    static Ref<InGameUIManager> Obj;

    void onStart() override;
    void ShowLevelCompletePage();
    void ShowLevelFailPage();
    void ShowLoadingPage();
    void ShowPausepage();
};

} // namespace mk
