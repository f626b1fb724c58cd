#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace mk {

class AIBasescript;
class AudioSource;
class GameObject;
class Image;
class Page;
class Slider;
class Text;

/// The in-level controller: the running level's shared state (its statics), the HUD,
/// the on-screen buttons, the level's sounds, the registered targets and the outcome.
class UIcontrol : public Behaviour {
    MK_COMPONENT(UIcontrol, Behaviour)
public:
    // ---- level state shared with the rest of the game (program lifetime) ----
    static bool Enableshoot;
    static bool Enablezoom;
    static bool CheckCrouch;
    static bool CheckJump;
    static Ref<UIcontrol> Obj;
    static int Levelselected;
    static int targetScore;
    static int Score;
    static int LevelStarCount;
    static bool Levelfinished;
    static bool isGamePaused;
    static bool Showrain;
    static bool Showsnow;
    static bool Showfreeunlockgun;
    static bool Showupgrade;
    static int Scorefortheshot;
    static int ContinueLevelCount;

    // ---- scene references and settings ----
    Ref<Image> Crosshair;
    Ref<GameObject> Allcontrols;
    Ref<GameObject> Pauseset;
    Ref<GameObject> Resumepageset;
    Ref<GameObject> Loadingset;
    Ref<GameObject> preLcPage;
    std::vector<Ref<GameObject>> PreLcStars;
    Ref<Image> TargetBar;
    std::vector<Ref<Image>> StarImages;
    Sprite FillStar;
    Ref<Image> Healthvalue;
    Ref<Text> Targettext;
    Ref<Text> AmmoCount;
    Ref<Image> Resumefillimg;
    Ref<Page> _levelcompletepage;
    Ref<Page> _levelfailpage;
    Ref<Page> _addbulletpage;
    bool Isresumepageopened = false;
    Ref<AudioSource> Ambiencesource;
    Ref<AudioSource> Othersoundsource;
    std::vector<AudioClip> Othersoundclips;
    std::vector<AudioClip> Bgsoundclips;
    Ref<GameObject> Chopperalertmessageobj;
    Ref<GameObject> Headshotobj;
    Ref<Slider> _slidervalue;
    std::vector<Ref<AIBasescript>> AllAIproperties;
    Ref<Text> Scorefortheshottext;
    Ref<GameObject> LevelCompleteEffect;
    Ref<Image> Comboshot;
    std::vector<Sprite> Allcomboimgs;
    std::vector<AudioClip> Allscoreclips;
    Ref<GameObject> StarEffect;
    Ref<Image> MusicBtn;
    Ref<Image> SoundBtn;
    Sprite MusicOn, MusicOff, SoundOn, SoundOff;
    Ref<GameObject> MainPlayer;
    Ref<GameObject> Shotmissedobj;
    float timervalue = 5;
    bool IsTouch = false;
    Ref<Text> Loadingtext;
    std::vector<std::string> RandomLoadingtexts;
    bool Ishitboard = false;
    Ref<GameObject> Cancelshootingbutton;

    // ---- engine ----
    void onCreate() override;
    void onStart() override;
    void onFixedStep() override;

    // ---- score ----
    void Showscore();
    void Showscorenow();
    void updateScore(int n);
    // ---- ammo ----
    void CheckAmmoCount(int currentammo, int ammo);
    // ---- buttons ----
    void Shootnow();
    void Stopshootnow();
    void CheckZoomstatus();
    void CheckCrouchStatus();
    void CheckJumpfunc();
    void DisableJumpe();
    void CheckTouchStart();
    void CheckTouchEnd();
    void Cancelshooting();
    void Showpauseset();
    void Hidepauseset();
    void OnSoundClick();
    void OnMusicClick();
    void CheckSlidervalue();
    void Settarget() {}
    void CheckCash() {}
    void Showmoregamesfunc() {}
    void Watchvideobuttonclicked() {}
    void WatchvideGetReward() {}
    // ---- sound ----
    void CheckSound();
    void CheckMusic();
    void PlayBgSounds(int Index, bool isloop);
    void Playothersoundsource(int indexvalue);
    void Playscorevoice(int score, bool board);
    // ---- targets ----
    void DisEngageallAgents();
    void EnableEngageallAgents();
    // ---- outcome ----
    void TargetCompleted();
    void ShowLevelComplete();
    void ShowLevelFail();
    void ShowAddBulletPage();
    void PlayStarSound();
    void ShowResuemPage();
    void HideResumepage();
    void Resumegame();
    void ShowPreLcPage();
    // ---- outcome page buttons ----
    void LC_Next(bool isSkippLevel);
    void LC_Retry();
    void LC_Upgrade();
    void WatchVideoToGetCoins();
    void LF_Retry();
    void LF_Home();
    void LF_Upgrade();
    void SkipLevel();

    /// The scene a level is played in: "THEME3" when divisible by 3, else "THEME1" odd, "THEME2" even.
    static std::string levelSceneName(int level);
    static constexpr int kLevelCoinsBase = 1000;
    static constexpr int kLevelCoinsPerLevel = 50;
    static constexpr int kVideoCoins = 1000;
    /// What completing `level` pays.
    static constexpr int levelCoins(int level) { return level * kLevelCoinsPerLevel + kLevelCoinsBase; }
    /// How often a held-back bullet offer looks again whether the last shot has landed.
    static constexpr float kOfferRecheck = 0.1f;

    /// The voice for a shot score: the numbered one for a board-like hit of 1..20, else one
    /// of the last three at random. Out of range indices give a null clip.
    AudioClip chooseScoreVoice(int score, bool board) const;

private:
    void forEachAgent(void (AIBasescript::*call)());
    std::vector<Ref<AIBasescript>> agentsScratch_;
    bool walkingAgents_ = false;
    Routine scoreVoice(int score, bool board);
    void loadingCaption();
    void goToScene(const std::string& scene, bool isSkippLevel);
    void loadWithOverlay(const std::string& scene);
    void report(int pageType, bool withRewards);
    static void flipWeatherLeaving(const std::string& scene);
    void showStars(int count);
    void outcomeCheck();
    bool failShown_ = false;
    void finishLevel();
    /// A bullet still flying or hits not yet counted: the level may still be won or lost.
    bool shotInFlight() const;
    /// The next level, never past the last one.
    static void advanceLevel();
    /// Runs `next` after the outcome popups: once the rating popup offered over the complete
    /// page is done (a second press while one waits is not taken), then the gun-unlock offer.
    void afterOutcomePopups(std::function<void()> next);
    bool ratingPending_ = false;
    std::function<void()> afterRating_;
};

} // namespace mk
