/*
 * Runs a level from its start to its outcome and on to the next scene. Points gathered in
 * Scorefortheshot are folded into Score by Showscorenow(), which redraws the bar and stars and
 * lets outcomeCheck() decide between playing on, winning and failing. TargetCompleted() and
 * ShowLevelFail() close the level through finishLevel() and lead to the result pages, whose LC_
 * and LF_ handlers pick the next scene. Most state is static and shared with other components, so
 * onCreate() must clear the per-level part before play starts.
 */
#include "game/session/UIcontrol.h"

#include <algorithm>
#include <string>

#include "ads/core/AdManager.h"
#include "game/session/Levelshandler.h"
#include "game/session/StoreManager.h"
#include "game/session/UpdateMyCoins.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/GirlCharacterControl.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/Virtualjoystick.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/Page.h"
#include "ui/pages/UIManager.h"

namespace mk {

bool UIcontrol::Enableshoot;
bool UIcontrol::Enablezoom;
bool UIcontrol::CheckCrouch;
bool UIcontrol::CheckJump;
Ref<UIcontrol> UIcontrol::Obj;
int UIcontrol::Levelselected;
int UIcontrol::targetScore;
int UIcontrol::Score;
int UIcontrol::LevelStarCount;
bool UIcontrol::Levelfinished;
bool UIcontrol::isGamePaused;
bool UIcontrol::Showrain;
bool UIcontrol::Showsnow;
bool UIcontrol::Showfreeunlockgun;
bool UIcontrol::Showupgrade;
int UIcontrol::Scorefortheshot;
int UIcontrol::ContinueLevelCount;

// The definitions above leave these at zero, so the starting values that are not zero (level 1, a
// target of 100, rain and snow on) come from this block.
MK_STATIC_RESET {
    UIcontrol::Enableshoot = false;
    UIcontrol::Enablezoom = false;
    UIcontrol::CheckCrouch = false;
    UIcontrol::CheckJump = false;
    UIcontrol::Obj = nullptr;
    UIcontrol::Levelselected = 1;
    UIcontrol::targetScore = 100;
    UIcontrol::Score = 0;
    UIcontrol::LevelStarCount = 0;
    UIcontrol::Levelfinished = false;
    UIcontrol::isGamePaused = false;
    UIcontrol::Showrain = true;
    UIcontrol::Showsnow = true;
    UIcontrol::Showfreeunlockgun = false;
    UIcontrol::Showupgrade = false;
    UIcontrol::Scorefortheshot = 0;
    UIcontrol::ContinueLevelCount = 0;
}

// The methods this class calls by name through invoke(), such as "Showscorenow" and
// "ShowLevelFail", are listed here. Renaming one means changing both the table and the string.
MK_METHODS(UIcontrol, MK_METHOD(UIcontrol, Showscorenow), MK_METHOD(UIcontrol, ShowAddBulletPage),
           MK_METHOD(UIcontrol, ShowLevelComplete), MK_METHOD(UIcontrol, ShowLevelFail),
           MK_METHOD(UIcontrol, PlayStarSound), MK_METHOD(UIcontrol, Shootnow),
           MK_METHOD(UIcontrol, Stopshootnow), MK_METHOD(UIcontrol, CheckZoomstatus),
           MK_METHOD(UIcontrol, CheckCrouchStatus), MK_METHOD(UIcontrol, CheckJumpfunc),
           MK_METHOD(UIcontrol, DisableJumpe), MK_METHOD(UIcontrol, CheckTouchStart),
           MK_METHOD(UIcontrol, CheckTouchEnd), MK_METHOD(UIcontrol, Cancelshooting),
           MK_METHOD(UIcontrol, Showpauseset), MK_METHOD(UIcontrol, Hidepauseset),
           MK_METHOD(UIcontrol, OnSoundClick), MK_METHOD(UIcontrol, OnMusicClick),
           MK_METHOD(UIcontrol, CheckSlidervalue), MK_METHOD(UIcontrol, Settarget),
           MK_METHOD(UIcontrol, CheckCash), MK_METHOD(UIcontrol, Showmoregamesfunc),
           MK_METHOD(UIcontrol, Watchvideobuttonclicked), MK_METHOD(UIcontrol, WatchvideGetReward),
           MK_METHOD(UIcontrol, TargetCompleted), MK_METHOD(UIcontrol, ShowResuemPage),
           MK_METHOD(UIcontrol, HideResumepage), MK_METHOD(UIcontrol, Resumegame),
           MK_METHOD(UIcontrol, ShowPreLcPage), MK_METHOD(UIcontrol, LC_Next), MK_METHOD(UIcontrol, LC_Retry),
           MK_METHOD(UIcontrol, LC_Upgrade), MK_METHOD(UIcontrol, WatchVideoToGetCoins),
           MK_METHOD(UIcontrol, LF_Retry), MK_METHOD(UIcontrol, LF_Home), MK_METHOD(UIcontrol, LF_Upgrade),
           MK_METHOD(UIcontrol, SkipLevel))

// ---------------------------------------------------------------- engine

void UIcontrol::onCreate() {
    // Only what belongs to a single level is cleared here. Levelselected, ContinueLevelCount and
    // the weather flags are left alone, because they carry over from one level scene to the next.
    Obj = this;
    targetScore = 0;
    Score = 0;
    LevelStarCount = 0;
    CheckCrouch = false;
    Enablezoom = false;
    Enableshoot = false;
    Levelfinished = false;
    isGamePaused = false;
    setActive(LevelCompleteEffect, false);
    if (AdManager* ad = AdManager::instance.get()) setActive(ad->Loading, false);
}

void UIcontrol::onStart() {
    // The search by name runs only when no MainPlayer has been assigned already.
    if (!MainPlayer)
        if (GameObject* mp = gameObject()->world().find("MainPlayer")) MainPlayer = mp;
    CheckSound();
    CheckMusic();
    PlayBgSounds(0, true);
    setActive(Chopperalertmessageobj, false);
    setActive(Allcontrols, false);
    // Adds nothing to the score; the call is there to write the first text, "0/50" for a target of
    // 50.
    updateScore(0);
    Scorefortheshot = 0;
    setActive(Cancelshootingbutton, false);
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(AdManager::PageType::InGame, LevelselectionPage::CurrentLevel, 0);
}

// ---------------------------------------------------------------- score

void UIcontrol::updateScore(int n) {
    Score += n;
    setText(Targettext, std::to_string(Score) + "/" + std::to_string(targetScore));
}

void UIcontrol::Showscore() {
    // Every hit re-arms the call, so hits less than 0.25 s apart count as one shot.
    cancelInvoke("Showscorenow");
    invoke("Showscorenow", 0.25f);
}

void UIcontrol::showStars(int count) {
    // the stars earned are the level's result, however many images the scene has for them
    LevelStarCount = count;
    // With three stars earned and only two images in the scene this is 2, and the second image is
    // treated as the newest.
    const std::size_t shown = std::min(static_cast<std::size_t>(count), StarImages.size());
    if (shown == 0) return;
    Image* newest = StarImages[shown - 1].get();
    if (GameObject* fx = StarEffect.get()) {
        // Switching off before on gives a fresh activation even when the effect is still on from
        // an earlier star.
        fx->setActive(false);
        fx->setActive(true);
        if (newest) {
            Vec3 at = newest->transform()->position();
            Vec3 p = fx->transform()->position();
            // Only x and y follow the star; the effect keeps its own z and so its depth.
            fx->transform()->setPosition({at.x, at.y, p.z});
        }
    }
    // Fills all the images up to the newest, since one good shot can jump from no star straight to
    // two or three.
    for (std::size_t i = 0; i < shown; ++i)
        if (Image* img = StarImages[i].get()) img->setSprite(FillStar);
    if (newest)
        Tween::scaleFrom(newest->gameObject(), {{"x", 2.0f},
                                                {"y", 2.0f},
                                                {"time", 0.5f},
                                                {"islocal", true},
                                                {"easetype", Ease::easeInOutCubic}});
}

// Closes one shot. The gathered points and the board flag are copied and cleared first, so the
// next shot starts from zero, and the copies then drive the text, the voice, the bar and the
// stars.
void UIcontrol::Showscorenow() {
    const int s = Scorefortheshot;
    const bool b = Ishitboard;
    Scorefortheshot = 0;
    Ishitboard = false;
    setText(Scorefortheshottext, std::to_string(s));
    // While Headshotobj is still on from an earlier shot, the voice is skipped along with it.
    if (s >= 1 && Headshotobj && !Headshotobj->activeSelf()) {
        Headshotobj->setActive(true);
        if (StoreManager::isSoundOn()) Playscorevoice(s, b);
    }
    updateScore(s);
    if (s > 12)
        if (GirlCharacterControl* girl = GirlCharacterControl::instance.get(); girl && !girl->isMove)
            girl->PlayAnim("clap");
    // Single precision on purpose: the thresholds are compared on the float fill.
    const float f = targetScore != 0 ? static_cast<float>(Score) / static_cast<float>(targetScore)
                                     : (Score >= targetScore ? 1.0f : 0.0f);
    if (Image* bar = TargetBar.get()) bar->setFillAmount(f);
    // For a target of 100, a Score of 30 gives one star, 60 gives two and 100 gives three; below
    // 30 the stars are not touched.
    if (f >= 1.0f)
        showStars(3);
    else if (f >= 0.6f)
        showStars(2);
    else if (f >= 0.3f)
        showStars(1);
    // Comes last because it judges by the Score and the LevelStarCount that have just been brought
    // up to date.
    outcomeCheck();
}

AudioClip UIcontrol::chooseScoreVoice(int score, bool board) const {
    std::size_t index;
    // A board shot of up to 20 points has a clip of its own at score - 1, so 7 points play clip 6.
    // Other shots draw a random clip from index 20 on, and an index past the end of the list gives
    // an empty clip.
    if (board && score <= 20) {
        int s = score < 1 ? 1 : (score > 20 ? 20 : score);
        index = static_cast<std::size_t>(s - 1);
    } else {
        index = static_cast<std::size_t>(Random::look().range(20, 23));
    }
    return index < Allscoreclips.size() ? Allscoreclips[index] : AudioClip{};
}

void UIcontrol::Playscorevoice(int score, bool board) {
    if (StoreManager::isSoundOn()) startRoutine(scoreVoice(score, board));
}

Routine UIcontrol::scoreVoice(int score, bool board) {
    co_await waitSeconds(0.5f);
    // Asked again because the player may have switched the sound off during the half second of
    // waiting.
    if (!StoreManager::isSoundOn()) co_return;
    AudioClip clip = chooseScoreVoice(score, board);
    if (AudioSource* src = Othersoundsource.get()) {
        src->stop();
        src->setClip(clip);
        src->play();
    }
}

// ---------------------------------------------------------------- ammo

void UIcontrol::CheckAmmoCount(int currentammo, int ammo) {
    const int n = currentammo + ammo;
    setText(AmmoCount, std::to_string(n));
    // Nothing is decided while either count still has rounds. At zero, a score that meets the
    // target wins at once; otherwise the offer of more bullets is scheduled.
    if (n > 0) return;
    if (Score >= targetScore) {
        TargetCompleted();
    } else {
        invoke("ShowAddBulletPage", 1.0f);
        // The flag goes up at once, a second before the offer is due. The time scale is not
        // changed here.
        isGamePaused = true;
    }
}

// ---------------------------------------------------------------- buttons

void UIcontrol::Shootnow() {
    Enableshoot = true;
    Virtualjoystick::StoreFingerId1();
}

void UIcontrol::Stopshootnow() {
    Enableshoot = false;
    Virtualjoystick::Fingerid1 = -1;
}

void UIcontrol::CheckZoomstatus() {
    Enablezoom = !Enablezoom;
    if (Enablezoom) {
        if (Image* c = Crosshair.get()) c->setEnabled(false);
        Playothersoundsource(1);
    } else {
        Playothersoundsource(0);
        if (Image* c = Crosshair.get()) c->setEnabled(true);
    }
}

void UIcontrol::CheckCrouchStatus() {
    CheckCrouch = !CheckCrouch;
    // The crouch flag and the sound do not depend on the animator: without a player or its camera
    // animator only the trigger is left out.
    Animator* anim = nullptr;
    if (playercontroller* p = playercontroller::Obj.get()) anim = p->Playercamanim.get();
    if (CheckCrouch) {
        if (anim) anim->setTrigger("Crouchmode");
        Playothersoundsource(5);
    } else {
        if (anim) anim->setTrigger("Normalmode");
        Playothersoundsource(6);
    }
}

void UIcontrol::CheckJumpfunc() {
    if (CheckCrouch)
        CheckCrouchStatus(); // jumping from a crouch only stands up
    else
        CheckJump = true;
}

void UIcontrol::DisableJumpe() {
    CheckJump = false;
}
void UIcontrol::CheckTouchStart() {
    IsTouch = true;
}
void UIcontrol::CheckTouchEnd() {
    IsTouch = false;
}

void UIcontrol::Cancelshooting() {
    if (playercontroller* p = playercontroller::Obj.get()) p->Resetgunfunc();
}

void UIcontrol::Showpauseset() {
    // A time scale of 0 stays in force until someone sets it back. Hidepauseset(), goToScene() and
    // loadWithOverlay() each do so, and another way out of the pause would have to do the same.
    Time::setTimeScale(0);
    setActive(Pauseset, true);
}

void UIcontrol::Hidepauseset() {
    Time::setTimeScale(1);
    setActive(Pauseset, false);
}

namespace {
// "true" and "false" swap; any other value is left as it is.
void showSwitch(const Ref<Image>& button, const std::string& key, Sprite on, Sprite off) {
    Image* img = button.get();
    if (!img) return;
    // A key that holds neither word leaves the button with the sprite it has.
    if (std::optional<bool> v = StoreManager::switchValue(key)) img->setSprite(*v ? on : off);
}
} // namespace

void UIcontrol::OnSoundClick() {
    // The stored value changes first and CheckSound() then reads it back, so the button shows what
    // was really saved.
    StoreManager::flipSwitch(StoreManager::ISPLAYING_SOUND);
    CheckSound();
}

void UIcontrol::OnMusicClick() {
    StoreManager::flipSwitch(StoreManager::ISPLAYING_Music);
    CheckMusic();
}

void UIcontrol::CheckSound() {
    showSwitch(SoundBtn, StoreManager::ISPLAYING_SOUND, SoundOn, SoundOff);
}
void UIcontrol::CheckMusic() {
    showSwitch(MusicBtn, StoreManager::ISPLAYING_Music, MusicOn, MusicOff);
}

void UIcontrol::CheckSlidervalue() {
    float v = _slidervalue ? _slidervalue->value() : 0.0f;
    Log::info("Sensitivityvalue" + std::to_string(v));
}

// ---------------------------------------------------------------- sound

void UIcontrol::PlayBgSounds(int Index, bool isloop) {
    AudioSource* src = Ambiencesource.get();
    if (!src) return;
    if (!StoreManager::isMusicOn()) {
        // With music off the call silences the source instead of letting an earlier track run on.
        src->stop();
        return;
    }
    // Track 0, which onStart() loops during play, runs at a tenth of the volume of the win track
    // (1) and the fail track (2).
    src->setVolume(Index == 0 ? 0.1f : 1.0f);
    // An index outside the list keeps the clip already set, and that one is played.
    if (Index >= 0 && static_cast<std::size_t>(Index) < Bgsoundclips.size())
        src->setClip(Bgsoundclips[static_cast<std::size_t>(Index)]);
    src->play();
    src->setLoop(isloop);
}

void UIcontrol::Playothersoundsource(int indexvalue) {
    if (!StoreManager::isSoundOn()) return;
    AudioSource* src = Othersoundsource.get();
    // Here an index outside the list plays nothing at all, unlike in PlayBgSounds().
    if (!src || indexvalue < 0 || static_cast<std::size_t>(indexvalue) >= Othersoundclips.size()) return;
    src->setClip(Othersoundclips[static_cast<std::size_t>(indexvalue)]);
    src->play();
}

// ---------------------------------------------------------------- targets

void UIcontrol::DisEngageallAgents() {
    forEachAgent(&AIBasescript::Disableallcomponents);
}

void UIcontrol::EnableEngageallAgents() {
    forEachAgent(&AIBasescript::Enableallcomponents);
}

void UIcontrol::forEachAgent(void (AIBasescript::*call)()) {
    // A frozen target may leave the list, so walk a copy; the copy's room is kept between
    // shots (a call from inside a call makes its own).
    std::vector<Ref<AIBasescript>> nested;
    // A nested call must not refill agentsScratch_ while the outer loop is walking it, as assign()
    // would invalidate the outer loop's iterators. It therefore fills its local vector.
    std::vector<Ref<AIBasescript>>& targets = walkingAgents_ ? nested : agentsScratch_;
    const bool outer = !walkingAgents_;
    walkingAgents_ = true;
    targets.assign(AllAIproperties.begin(), AllAIproperties.end());
    for (auto& t : targets)
        if (AIBasescript* a = t.get()) (a->*call)();
    // Only the outermost call lowers the flag. If a nested one did, a further call from the outer
    // loop would take the shared vector while it is still being walked.
    if (outer) walkingAgents_ = false;
}

// ---------------------------------------------------------------- outcome

void UIcontrol::outcomeCheck() {
    // The tests go from strongest to weakest: reaching the target wins even with targets left, a
    // remaining target keeps the level open, and only when none is left can the level fail.
    if (Score >= targetScore) {
        TargetCompleted();
        return;
    }
    for (const auto& t : AllAIproperties)
        if (t) return; // targets left: play goes on
    if (LevelStarCount == 3) {
        TargetCompleted();
        return;
    }
    Log::info("Level Failed");
    // Marks the level as over two seconds before the fail page opens, so that in between neither
    // TargetCompleted() nor ShowAddBulletPage() can act.
    finishLevel();
    invoke("ShowLevelFail", 2.0f);
}

void UIcontrol::finishLevel() {
    Levelfinished = true;
    // an offer of bullets still open has nothing left to offer: the outcome is decided
    if (Page* offer = _addbulletpage.get()) offer->gameObject()->setActive(false);
}

void UIcontrol::TargetCompleted() {
    // The last shot can arrive here both from CheckAmmoCount() and from outcomeCheck(). This test
    // lets only the first through, so the coins are paid once.
    if (Levelfinished) return;
    // A scene with no Levelshandler passes this test; only a handler that looked and found no
    // stage holds the win back.
    if (const Levelshandler* stages = Levelshandler::current.get(); stages && !stages->stageFound()) {
        // a level without its stage would pay and unlock for nothing
        Log::error("Level " + std::to_string(Levelselected) + " has no stage data: it is not completed");
        return;
    }
    finishLevel();
    setActive(LevelCompleteEffect, true);
    GirlCharacterControl* girl = GirlCharacterControl::instance.get();
    if (girl) {
        girl->isMove = false;
        girl->PlayAnim("victory" + std::to_string(Random::range(0, 6)));
    }
    StoreManager::ADDCOINS(levelCoins(Levelselected));
    if (UpdateMyCoins* coins = UpdateMyCoins::Obj.get()) coins->UpdateCoins();
    if (playercontroller* p = playercontroller::Obj.get()) setActive(p->Paperblasteffect, true);
    // Both conditions must hold for the short wait: level 1 without a GirlCharacterControl shows
    // the page after 1 second, while level 1 with one, and the other levels, wait 3.
    invoke("ShowLevelComplete", !girl && Levelselected == 1 ? 1.0f : 3.0f);
}

void UIcontrol::ShowLevelComplete() {
    // Also puts the time scale back to 1, so the page does not open in stopped time.
    Hidepauseset();
    setActive(preLcPage, false);
    setActive(Allcontrols, false);
    if (Page* page = _levelcompletepage.get()) page->Open();
    PlayBgSounds(1, false);
    invoke("PlayStarSound", 0.6f);
    // The rating popup, when due, comes over the complete page rather than over the level
    // just won; the page's buttons wait for it, so it never follows the player into the next level.
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    // Raised before the call, because a callback that ran at once, inside it, would lower the flag
    // first. Raised afterwards, it would stay up and the page's buttons would wait for good.
    ratingPending_ = true;
    // The answer can come after this controller is gone, so the callback holds a Ref and asks it
    // again instead of keeping `this`.
    Ref<UIcontrol> self = this;
    ad->ShowRatePopWithCallback(Levelselected, [self] {
        UIcontrol* me = self.get();
        if (!me) return;
        me->ratingPending_ = false;
        // The waiting press is moved out and the member emptied before it runs, because it may
        // load a scene and take this object with it.
        std::function<void()> next = std::move(me->afterRating_);
        me->afterRating_ = nullptr;
        if (next) next();
    });
}

void UIcontrol::PlayStarSound() {
    Playothersoundsource(7);
}

void UIcontrol::ShowLevelFail() {
    // several roads lead here (no targets left, the offer declined or run out, the hostage);
    // a level fails once, for one life
    if (failShown_) return;
    failShown_ = true;
    // The resume countdown comes here without passing outcomeCheck(), so the level has to be
    // marked finished on this road too.
    finishLevel();
    Hidepauseset();
    DisEngageallAgents();
    setActive(Allcontrols, false);
    if (Page* page = _levelfailpage.get()) page->Open();
    PlayBgSounds(2, false);
}

void UIcontrol::ShowAddBulletPage() {
    // the last shot may have finished the level (won or lost) before the offer's second was up
    if (Levelfinished) return;
    // A far bullet lands after the second: opened under it, the offer would vanish again when
    // the bullet takes the last target. It waits until the shot has been counted.
    if (shotInFlight()) {
        // Re-arms itself until no shot is under way, and each try starts again from the
        // Levelfinished test. A last bullet that decides the level therefore also ends the
        // waiting.
        invoke("ShowAddBulletPage", kOfferRecheck);
        return;
    }
    if (Score < targetScore)
        if (Page* page = _addbulletpage.get()) page->Open();
}

// Covers both halves of a shot: the bullet still active on its way, and the 0.25 seconds after a
// hit in which its points wait for Showscorenow().
bool UIcontrol::shotInFlight() const {
    if (isInvoking("Showscorenow")) return true;
    const raycastfire* resolver = raycastfire::_instance.get();
    const BulletDummy* bullet = resolver ? resolver->_bulletdummref.get() : nullptr;
    return bullet && bullet->gameObject()->activeInHierarchy();
}

void UIcontrol::advanceLevel() {
    // after the last level there is none to load: "next" and the upgrade page go back to it
    Levelselected = std::min(Levelselected + 1, StoreManager::kLastLevel);
    // The ad reports and SkipLevel() read this copy, so it has to move together with
    // Levelselected.
    LevelselectionPage::CurrentLevel = Levelselected;
}

// Disables the agents and gives the player five seconds to decide. onFixedStep() counts them down
// and ends in ShowLevelFail(), unless Resumegame() or HideResumepage() lowers Isresumepageopened
// first.
void UIcontrol::ShowResuemPage() {
    DisEngageallAgents();
    timervalue = 5;
    setActive(Resumepageset, true);
    Isresumepageopened = true;
    Playothersoundsource(4);
}

void UIcontrol::HideResumepage() {
    setActive(Resumepageset, false);
    Isresumepageopened = false;
}

void UIcontrol::Resumegame() {
    HideResumepage();
    EnableEngageallAgents();
    if (playercontroller* p = playercontroller::Obj.get()) {
        p->IsDead = false;
        p->hitpoints = 50;
        // The bar is measured against 100, so the 50 points given back fill half of it.
        if (Image* h = Healthvalue.get()) h->setFillAmount(static_cast<float>(p->hitpoints) / 100.0f);
    }
}

void UIcontrol::onFixedStep() {
    if (!Isresumepageopened) return;
    timervalue -= Time::deltaTime();
    // Runs from 1 down to 0 as the five seconds pass; with 2.5 seconds left the ring is half full.
    if (Image* ring = Resumefillimg.get()) ring->setFillAmount(timervalue / 5.0f);
    if (timervalue <= 0) {
        timervalue = 5;
        // Hiding the page lowers Isresumepageopened, which keeps the next step from starting
        // another countdown.
        HideResumepage();
        ShowLevelFail();
    }
}

// ---------------------------------------------------------------- outcome buttons

std::string UIcontrol::levelSceneName(int level) {
    // Multiples of 3 are taken out first, so level 6 is THEME3 although it is even. Of the rest,
    // odd levels such as 7 get THEME1 and even ones such as 8 get THEME2.
    if (level % 3 == 0) return "THEME3";
    return level % 2 != 0 ? "THEME1" : "THEME2";
}

void UIcontrol::ShowPreLcPage() {
    GameObject* page = preLcPage.get();
    // A page already on screen is left alone, so a second call does not make the stars land again.
    if (!page || page->activeInHierarchy()) return;
    page->setActive(true);
    // Ends at the smaller of the stars earned and the star objects the scene provides.
    for (int i = 0; i < LevelStarCount && static_cast<std::size_t>(i) < PreLcStars.size(); ++i) {
        GameObject* star = PreLcStars[static_cast<std::size_t>(i)].get();
        if (!star) continue;
        star->setActive(true);
        // the stars land one by one, half a second apart
        Tween::scaleFrom(star, {{"x", 5.0f},
                                {"y", 5.0f},
                                {"time", 0.2f},
                                {"delay", 0.5f * static_cast<float>(i)},
                                {"islocal", true},
                                {"easetype", Ease::easeInOutExpo}});
    }
}

void UIcontrol::loadingCaption() {
    if (Text* t = Loadingtext.get(); t && !RandomLoadingtexts.empty())
        t->setText(RandomLoadingtexts[static_cast<std::size_t>(
            Random::look().range(0, static_cast<int>(RandomLoadingtexts.size())))]);
}

void UIcontrol::report(int pageType, bool withRewards) {
    // Without an ad manager nothing is sent. When `withRewards` is false a 0 stands in for the
    // stored total.
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(static_cast<AdManager::PageType>(pageType), LevelselectionPage::CurrentLevel,
                       withRewards ? Prefs::getInt("TotalRewards", 0) : 0);
}

void UIcontrol::goToScene(const std::string& scene, bool isSkippLevel) {
    Time::setTimeScale(1); // a level left from the pause page must not take its pause along
    // Gotolevel() is handed only the skip flag; the scene's name travels in this static, so it has
    // to be set before the call.
    LoadingPage::Levelname = scene;
    LoadingPage* loading = Loadingset ? Loadingset->getComponent<LoadingPage>() : nullptr;
    if (loading) {
        loading->Gotolevel(isSkippLevel);
        return;
    }
    // a scene without a loading page still moves on
    SceneManager& scenes = Program::current().scenes();
    if (scenes.hasScene(scene)) {
        scenes.load(scene);
        return;
    }
    Log::error("The scene \"" + scene + "\" could not be loaded: back to level selection");
    UIManager::isFromIngame = true;
    // When even "UI" is not there, nothing is loaded and the player stays in the current scene.
    if (scenes.hasScene("UI")) scenes.load("UI");
}

// Turns the loading overlay on itself and loads asynchronously, without the check for a missing
// scene that goToScene() makes. Its callers pass only the active scene or "UI".
void UIcontrol::loadWithOverlay(const std::string& scene) {
    Time::setTimeScale(1);
    setActive(Loadingset, true);
    Program::current().scenes().loadAsync(scene);
}

// Each departure from a THEME1 scene toggles rain and each one from a THEME2 scene toggles snow,
// so the weather alternates between visits. Leaving THEME3 changes neither flag.
void UIcontrol::flipWeatherLeaving(const std::string& scene) {
    if (scene.find("THEME1") != std::string::npos) Showrain = !Showrain;
    if (scene.find("THEME2") != std::string::npos) Showsnow = !Showsnow;
}

namespace {
// Runs `next` after the ad manager's gun-unlock offer for the level, or at once without one.
void afterUpgradeOffer(int level, std::function<void()> next) {
    if (AdManager* ad = AdManager::instance.get())
        ad->CheckUpgradeUnlockPopup(level, std::move(next));
    else
        next();
}
} // namespace

// Puts what follows a press on the complete page in order: the rating popup if one is pending,
// then the gun-unlock offer, then `next`. While the rating is pending the press is parked in
// afterRating_, and the callback set up in ShowLevelComplete() runs it. There is room for one
// press only, so a second is dropped.
void UIcontrol::afterOutcomePopups(std::function<void()> next) {
    // Levelselected is read when the offer runs, not when the button is pressed. It still names
    // the level just won, since advanceLevel() is called only from within `next`.
    auto offer = [next = std::move(next)]() mutable { afterUpgradeOffer(Levelselected, std::move(next)); };
    if (!ratingPending_) {
        offer();
        return;
    }
    if (afterRating_) {
        Log::info("A press while the rating popup is still to come is not taken");
        return;
    }
    afterRating_ = std::move(offer);
}

void UIcontrol::LC_Next(bool isSkippLevel) {
    Ref<UIcontrol> self = this;
    afterOutcomePopups([self, isSkippLevel] {
        UIcontrol* me = self.get();
        if (!me) return;
        const std::string leaving = Program::current().scenes().activeName();
        me->loadingCaption();
        ContinueLevelCount += 1;
        std::string scene = "UI";
        // Gun 4 still locked after level 12 sends the player to "UI" with the upgrade and free-gun
        // flags raised. This path leaves the weather as it is.
        if (Levelselected == 12 && !StoreManager::Getfreeunlockstatus()) {
            Showupgrade = true;
            Showfreeunlockgun = true;
            advanceLevel();
        } else {
            // Has to come before levelSceneName(), which needs the new level: after level 4 it is
            // asked about 5 and answers THEME1.
            advanceLevel();
            Log::info("ContinueLevelCount:===" + std::to_string(ContinueLevelCount));
            // When the count reaches 10 the player goes to "UI" instead of the next level, and
            // counting starts over. The same happens on every press once the last level is open.
            if (ContinueLevelCount > 9 || StoreManager::unlockedLevel() >= StoreManager::kLastLevel)
                ContinueLevelCount = 0;
            else
                scene = levelSceneName(Levelselected);
            flipWeatherLeaving(leaving);
        }
        // SkipLevel() passes true, so a skipped level is not reported as completed.
        if (!isSkippLevel) me->report(static_cast<int>(AdManager::PageType::LC), true);
        // last: without a loading page the scene changes at once and takes this controller along
        me->goToScene(scene, isSkippLevel);
    });
}

void UIcontrol::LC_Upgrade() {
    Ref<UIcontrol> self = this;
    afterOutcomePopups([self] {
        UIcontrol* me = self.get();
        if (!me) return;
        const std::string leaving = Program::current().scenes().activeName();
        me->loadingCaption();
        Showupgrade = true;
        // Worked out before advanceLevel() turns 12 into 13, and used again below so that the
        // weather stays unflipped just as in LC_Next().
        const bool freeGun = Levelselected == 12 && !StoreManager::Getfreeunlockstatus();
        if (freeGun) Showfreeunlockgun = true;
        advanceLevel();
        if (!freeGun) flipWeatherLeaving(leaving);
        me->report(static_cast<int>(AdManager::PageType::LC), true);
        me->goToScene("UI", false);
    });
}

void UIcontrol::LC_Retry() {
    Ref<UIcontrol> self = this;
    afterOutcomePopups([self] {
        UIcontrol* me = self.get();
        if (!me) return;
        me->loadingCaption();
        // Levelselected is not advanced, so the reloaded scene brings up the same level again.
        me->loadWithOverlay(Program::current().scenes().activeName());
        me->report(static_cast<int>(AdManager::PageType::LC), true);
    });
}

// The fail page's buttons do not go through afterOutcomePopups(), because a rating is only ever
// pending after ShowLevelComplete().
void UIcontrol::LF_Retry() {
    loadingCaption();
    loadWithOverlay(Program::current().scenes().activeName());
    report(static_cast<int>(AdManager::PageType::LF), true);
}

void UIcontrol::LF_Home() {
    loadingCaption();
    loadWithOverlay("UI");
    report(static_cast<int>(AdManager::PageType::LF), true);
}

void UIcontrol::LF_Upgrade() {
    Ref<UIcontrol> self = this;
    // Only the gun-unlock offer comes first here. The level was lost, so it is not advanced and
    // the weather is not flipped.
    afterUpgradeOffer(Levelselected, [self] {
        UIcontrol* me = self.get();
        if (!me) return;
        me->loadingCaption();
        Showupgrade = true;
        me->report(static_cast<int>(AdManager::PageType::LF), false);
        me->goToScene("UI", false);
    });
}

void UIcontrol::SkipLevel() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return; // no video, no skip
    Ref<UIcontrol> self = this;
    ad->ShowRewardVideoWithCallback([self](bool rewarded) {
        UIcontrol* me = self.get();
        if (!rewarded || !me) return;
        // Opens the next level only if the skipped one was the furthest open: with 7 stored,
        // skipping 7 writes 8, while skipping 5 leaves the 7. It has to happen before LC_Next(),
        // which may move CurrentLevel on.
        if (LevelselectionPage::CurrentLevel >= Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1))
            Prefs::setInt(StoreManager::LEVELS_UNLOCK, LevelselectionPage::CurrentLevel + 1);
        me->LC_Next(true);
    });
}

void UIcontrol::WatchVideoToGetCoins() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    Ref<UIcontrol> self = this;
    ad->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (!rewarded) return;
        // paid even when the level went away while the video played: the player watched it
        StoreManager::ADDCOINS(kVideoCoins);
        UIcontrol* me = self.get();
        if (!me) return;
        // The coins are stored by now, so only the animation is lost when the controller is gone.
        // The cast also gives null for a missing page or one of another type.
        if (auto* page = dynamic_cast<LevelCompletePage*>(me->_levelcompletepage.get()))
            page->ShowCoinAnimEffect();
    });
}

} // namespace mk
