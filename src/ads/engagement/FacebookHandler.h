#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/SocialNetwork.h"

namespace mk {

/// The game's side of the social network: its start, log-in and link sharing.
class FacebookHandler : public Behaviour {
    MK_COMPONENT(FacebookHandler, Behaviour)
public:
    std::vector<std::string> perms{"public_profile", "email"};
    static Ref<FacebookHandler> instance;

    void onCreate() override;
    void onDestroy() override;

    void FBLogIn();
    void FBLogOut();
    void FBShare();

    void InitCallback();
    void OnHideUnity(bool isGameShown);
    void AuthCallback(const SocialNetwork::LogIn& result);
    void ShareCallback(const std::string& error);

private:
    std::uint64_t lifecycle_ = 0;
};

} // namespace mk
