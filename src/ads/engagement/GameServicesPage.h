#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/GameServices.h"

namespace mk {

class Text;

/// The game services' screens drawn in the game: the unlocked achievements with their dates,
/// or the best score of each leaderboard. Lives under the first scene's canvas.
class GameServicesPage : public Behaviour {
    MK_COMPONENT(GameServicesPage, Behaviour)
public:
    Ref<Text> Title;
    Ref<Text> Entries;
    static Ref<GameServicesPage> instance;

    void onCreate() override;
    void onDestroy() override;
    void Open(GameServices::Screen screen);
    void Close();

    /// The lines the page shows for `screen`, one entry a line.
    static std::string listing(GameServices::Screen screen);
};

} // namespace mk
