#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class GameObject;

/// The more-games panel: one tile of the maker's other games at a time, the next one at each
/// opening, across launches ("LastShownMGIndex"). Tile k shows more-games entry k and passes k
/// to MGBtnClick. Lives under the first scene's canvas; the ad manager opens and closes it.
class MoreGamesHandler : public Behaviour {
    MK_COMPONENT(MoreGamesHandler, Behaviour)
public:
    /// Each tile's object carries an Image that receives its entry's picture.
    std::vector<Ref<GameObject>> MGList;
    static Ref<MoreGamesHandler> instance;
    bool IsCreatedMGList = false;

    void onCreate() override;
    void onDestroy() override;
    /// Once, when the more-games pictures have been fetched.
    void CreateMGList(int count);
    void Open();
    void Close();
    void SetMGList();
    void MGBtnClick(int index);

private:
    int MgListCount = 0;
};

} // namespace mk
