#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AdManager;
class GameObject;
class Text;

/// Shows one follow button at a time, turning through the networks the player has not
/// followed yet ("ScocialBtnType" keeps the turn).
class SocialBtnsController : public Behaviour {
    MK_COMPONENT(SocialBtnsController, Behaviour)
public:
    Ref<GameObject> FacebookBtn;
    Ref<GameObject> YoutubeBtn;
    Ref<GameObject> TwitterBtn;
    Ref<GameObject> InstagramBtn;
    Ref<Text> FBCoinsTxt;
    Ref<Text> YoutubeCoinsTxt;
    Ref<Text> TwitterCoinsTxt;
    Ref<Text> InstagramCoinsTxt;
    int FBRewardCoins = 0;
    int YoutubeRewardCoins = 0;
    int TwitterRewardCoins = 0;
    int InstagramRewardCoins = 0;
    static Ref<SocialBtnsController> instance;
    /// 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram.
    int BtnType = 0;
    int currentBtn = 0;
    bool IsFoundPossibility = false;

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    void Open();
    void Close();
    void hideAllBtns();
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

private:
    void followed(void (AdManager::*follow)(int), int coins);
};

} // namespace mk
