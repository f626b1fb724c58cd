#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/GameServices.h"

namespace mk {

/// Reports progress to the game services (an achievement per milestone level, the best score
/// on one leaderboard), signs the player in and shows their screens. On a kept object of the
/// first scene.
class PlayServicesHandler : public Behaviour {
    MK_COMPONENT(PlayServicesHandler, Behaviour)
public:
    bool mAuthenticating = false;
    static Ref<PlayServicesHandler> instance;
    /// Position k is the level that unlocks achievement k.
    std::vector<int> UnlockAchievementsInLvls;
    /// Filled at start from the setting "achievement-ids", achievements 1 to 10.
    std::array<std::string, 10> AchievementIds;
    bool IsCheckedSignIn = false;
    /// The best-score board, from the setting "leaderboard-id".
    std::string LeaderboardId;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int LvlNo);
    void SubmitScoreToLB(int score);

    /// The level that unlocks achievement `id`, or 0 for an id that is not one of ours.
    int levelOf(const std::string& id) const;

private:
    void showScreen(GameServices::Screen screen, const char* signedOutLine);
};

} // namespace mk
