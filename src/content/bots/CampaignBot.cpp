#include "content/bots/CampaignBot.h"

#include <filesystem>

#include "ads/core/AdManager.h"
#include "ads/engagement/CoinsClaimPopHandler.h"
#include "ads/engagement/RatePopHandler.h"
#include "ads/engagement/SharePopHandler.h"
#include "ads/engagement/WelcomePageHandler.h"
#include "ads/promo/MenuAdPageHandler.h"
#include "content/bots/BotHands.h"
#include "content/look/AssetPaths.h"
#include "content/scenes/ThemeScene.h"
#include "game/session/LevelTarget.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/genericShooter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/Page.h"
#include "ui/pages/SettingPage.h"
#include "ui/pages/UIManager.h"
#include "ui/pages/UpgradePage.h"
#include "ui/pages/Watchvideoupgradescript.h"

namespace mk::content {

namespace {

constexpr float kLoadLimit = 15.0f;  // game seconds a level's scene may take to appear
constexpr float kLeaveLimit = 15.0f; // and an outcome page to let the bot go
constexpr float kNoDataAfter = 1.0f; // the level's stage has set itself up by then

bool isOpen(const Page* page) {
    return page && page->isOpen();
}
bool isOpen(const Ref<Page>& page) {
    return isOpen(page.get());
}
GameObject* pageObject(const Ref<Page>& page) {
    Page* p = page.get();
    return p ? p->gameObject() : nullptr;
}
const std::string& activeScene() {
    return Program::current().scenes().activeName();
}

} // namespace

CampaignBot::CampaignBot(Plan plan)
    : plan_(std::move(plan)), queue_(plan_.levels.begin(), plan_.levels.end()) {
    // the level files are looked for once: the bot asks on every frame it waits on a page
    for (int n = 1; n <= ThemeScene::kLevelCount; ++n)
        withFile_[static_cast<std::size_t>(n)] = hasLevelFile(n);
}

bool CampaignBot::hasLevelFile(int level) {
    std::error_code ec;
    return std::filesystem::is_regular_file(AssetPaths::levelFile(level), ec);
}

int CampaignBot::nextWanted() {
    if (!plan_.levels.empty()) return queue_.empty() ? 0 : queue_.front();
    if (static_cast<int>(reports_.size()) >= plan_.menuLevels) return 0;
    int n = reports_.empty() ? StoreManager::unlockedLevel() : reports_.back().level + 1;
    n = n < 1 ? 1 : n;
    while (n <= ThemeScene::kLevelCount && !withFile_[static_cast<std::size_t>(n)])
        ++n; // levels without content yet are passed over
    return n <= ThemeScene::kLevelCount ? n : 0;
}

bool CampaignBot::closeAd() {
    SandboxAdScreen* ad = SandboxAdScreen::instance.get();
    if (!ad || !ad->showing()) return false;
    // a player waits for the reward of a rewarded video, and closes an interstitial at once
    if (ad->canClose() && (!ad->rewarded() || ad->rewardReached()) && !finger_.busy())
        finger_.tap(ad->CloseButton.get());
    return true;
}

bool CampaignBot::closeMenuAd() {
    MenuAdPageHandler* page = MenuAdPageHandler::instance.get();
    if (!page || !page->gameObject()->activeInHierarchy()) return false;
    // a player not taken by the ad closes it once the close button has grown in
    GameObject* close = page->CloseBtn.get();
    if (close && close->transform()->localScale().x >= 1.0f && !finger_.busy()) finger_.tap(close);
    return true;
}

bool CampaignBot::takeVideo(GameObject* page, const char* button) {
    const AdManager* ads = AdManager::instance.get();
    if (!plan_.takeVideos || videoTaken_ || !ads || !ads->rewardVideoReady() || finger_.busy()) return false;
    videoTaken_ = finger_.tap(ScreenFinger::findButton(page, button));
    if (videoTaken_) holdOff_ = 0.5f; // the card comes up in a frame: press nothing else under it
    return videoTaken_;
}

void CampaignBot::tick(float dt) {
    finger_.step();
    if (closeAd() || closeMenuAd()) return; // the game stands still under the card
    switch (state_) {
    case State::WaitMenu:
        onMenu();
        return;
    case State::Loading:
        watchLoading(dt);
        return;
    case State::Playing:
        play(dt);
        return;
    case State::Leaving:
        leave(dt);
        return;
    case State::Done:
        return;
    }
}

void CampaignBot::onMenu() {
    // the first launch's welcome page comes before the menu scene; the gun offer can stand
    // between an outcome page's Upgrade and the menu
    if (closeFavourPopup() || closeGunOffer()) return;
    UIManager* menu = UIManager::Obj.get();
    if (activeScene() != "UI" || !menu || finger_.busy()) return;
    if (LoadingPage* loading = menu->_loadingpage.get(); loading && loading->isOpen()) return;
    // the menu scene opens its page in its first frame: until then there is nothing to press
    const bool settled = isOpen(menu->_menupage.get()) || isOpen(menu->_levelselectionpage) ||
                         isOpen(menu->_upgradepage) || isOpen(menu->_settingpage.get());
    if (!settled) return;
    const int n = nextWanted();
    if (n == 0) {
        state_ = State::Done;
        return;
    }
    if (viaPages(n)) return;
    expect(n);
    selectDirectly(n);
}

bool CampaignBot::viaPages(int n) {
    // A player's road: the menu's Play, a level on level selection, the upgrade page's PLAY.
    // A level not reachable that way (locked, off the row's screen) is picked directly.
    const int unlocked = StoreManager::unlockedLevel();
    if (n > unlocked) return false;
    MenuPage* menu = UIManager::Obj ? UIManager::Obj->_menupage.get() : nullptr;
    if (menu && menu->isOpen()) {
        // the first Play of a launch goes straight to the newest level, later ones to level selection
        const bool straightIn = Prefs::getString(MenuPage::isnewsessionStart) == "false";
        if (straightIn && n != unlocked) return false;
        if (!finger_.tap(ScreenFinger::findButton(menu->gameObject(), "Play"))) return false;
        if (straightIn) expect(n);
        return true;
    }
    UpgradePage* upgrade = UpgradePage::instance.get();
    if (upgrade && upgrade->isOpen()) {
        const bool playable = upgrade->PlayText && upgrade->PlayText->text() == "PLAY";
        if (LevelselectionPage::CurrentLevel != n || !playable) return false;
        if (!finger_.tap(ScreenFinger::findButton(upgrade->gameObject(), "Action"))) return false;
        expect(n);
        return true;
    }
    LevelselectionPage* levels = LevelselectionPage::instance.get();
    if (levels && levels->isOpen() && static_cast<std::size_t>(n) <= levels->AllLevels.size()) {
        GameObject* entry = levels->AllLevels[static_cast<std::size_t>(n - 1)].get();
        auto* rect = entry ? dynamic_cast<RectTransform*>(entry->transform()) : nullptr;
        const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        return rect && screen.contains(rect->screenRect().center()) && finger_.tap(entry);
    }
    return false;
}

void CampaignBot::expect(int level) {
    if (!plan_.levels.empty() && !queue_.empty() && queue_.front() == level) queue_.pop_front();
    wanted_ = level;
    live_ = LevelReport{};
    live_.level = level;
    live_.scene = UIcontrol::levelSceneName(level);
    timer_ = 0;
    redirects_ = 0;
    state_ = State::Loading;
}

void CampaignBot::selectDirectly(int level) {
    BotHands::run(BotHands::Command::SelectLevel, level);
}

bool CampaignBot::closeGunOffer() {
    // the gun offer the ad manager opens on the way out: a player without a video closes it
    Watchvideoupgradescript* offer = Watchvideoupgradescript::Obj.get();
    if (!offer || !offer->isOpen()) return false;
    if (!finger_.busy()) finger_.tap(ScreenFinger::findButton(offer->gameObject(), "Close"));
    return true;
}

bool CampaignBot::closeFavourPopup() {
    // a player on their way: "Accept" to the first launch's terms, "Later" to the rating, the close
    // button (once it shows) to the others
    const auto up = [](Behaviour* popup) { return popup && popup->gameObject()->activeInHierarchy(); };
    const std::pair<Behaviour*, const char*> popups[] = {{WelcomePageHandler::instance.get(), "Accept"},
                                                         {RatePopHandler::instance.get(), "Later"},
                                                         {SharePopHandler::instance.get(), "Close"},
                                                         {CoinsClaimPopHandler::instance.get(), "Close"}};
    for (const auto& [popup, button] : popups) {
        if (!up(popup)) continue;
        GameObject* way = ScreenFinger::findButton(popup->gameObject(), button);
        const bool shown = way && way->transform()->localScale().x >= 1.0f;
        if (shown && !finger_.busy()) finger_.tap(way);
        return true;
    }
    return false;
}

void CampaignBot::watchLoading(float dt) {
    timer_ += dt;
    if (closeGunOffer()) return;
    if (activeScene() == live_.scene && UIcontrol::Obj && UIcontrol::Levelselected == wanted_) {
        inLevel_ = true;
        timer_ = 0;
        coinsBefore_ = StoreManager::GET_COINS();
        seen_.clear();
        if (plan_.autoplay) bot_.emplace();
        state_ = State::Playing;
        return;
    }
    UIManager* menu = UIManager::Obj.get();
    const bool backOnMenu = activeScene() == "UI" && menu && !finger_.busy() && timer_ > 1.0f &&
                            !(menu->_loadingpage && menu->_loadingpage->isOpen());
    if (backOnMenu && Program::current().scenes().hasScene(live_.scene) && redirects_++ < 2) {
        // the flow took us to the menu instead (every tenth level, a gun offer): pick the level there
        selectDirectly(wanted_);
        timer_ = 0;
        return;
    }
    if (backOnMenu || timer_ > kLoadLimit) {
        reports_.push_back(live_); // outcome stays "did not load"
        Log::warn("Level " + std::to_string(wanted_) + " did not load");
        state_ = State::WaitMenu;
    }
}

void CampaignBot::track() {
    if (UIcontrol* ui = UIcontrol::Obj.get())
        for (const auto& t : ui->AllAIproperties)
            if (t) seen_.insert(t->objectId().key());
}

void CampaignBot::play(float dt) {
    timer_ += dt;
    live_.seconds = timer_;
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui) { // the scene went away under the level
        finish(LevelReport::Outcome::Failed);
        state_ = State::WaitMenu;
        return;
    }
    track();
    if (isOpen(ui->_levelcompletepage)) return finish(LevelReport::Outcome::Complete);
    if (isOpen(ui->_levelfailpage)) return finish(LevelReport::Outcome::Failed);
    if (timer_ > kNoDataAfter && !LevelTarget::instance) return finish(LevelReport::Outcome::NoData);
    if (timer_ > plan_.secondsPerLevel) return finish(LevelReport::Outcome::TimedOut);
    if (bot_) {
        if (isOpen(ui->_addbulletpage)) {
            // with no video to watch, decline, as a player without one would
            const AdManager* ads = AdManager::instance.get();
            GameObject* page = pageObject(ui->_addbulletpage);
            if (plan_.takeVideos && ads && ads->rewardVideoReady())
                finger_.tap(ScreenFinger::findButton(page, "WatchVideo"));
            else
                finger_.tap(ScreenFinger::findButton(page, "Nothanks"));
        } else {

            bot_->tick(dt);
        }
    }
}

void CampaignBot::finish(LevelReport::Outcome outcome) {
    live_.outcome = outcome;
    live_.score = UIcontrol::Score;
    live_.targetScore = UIcontrol::targetScore;
    live_.stars = UIcontrol::LevelStarCount;
    live_.coinsEarned = StoreManager::GET_COINS() - coinsBefore_;
    if (LevelTarget* stage = LevelTarget::instance.get()) live_.bulletBudget = stage->NumberOfBullets;
    if (bot_) {
        bot_->letGo();
        live_.bulletsUsed = bot_->shotsFired();
    } else if (genericShooter* gun = genericShooter::myScript.get()) {
        live_.bulletsUsed = std::max(0, live_.bulletBudget - gun->currentammo);
    }
    live_.targetsRegistered = static_cast<int>(seen_.size());
    // a target leaves the list when its hits are used up; one still in it counts once struck
    int untouched = 0;
    if (UIcontrol* ui = UIcontrol::Obj.get())
        for (const auto& t : ui->AllAIproperties)
            if (t && t->timesHit() == 0 && seen_.count(t->objectId().key())) ++untouched;
    live_.targetsHit = live_.targetsRegistered - untouched;
    reports_.push_back(live_);
    bot_.reset();
    inLevel_ = false;
    timer_ = 0;
    leaveStep_ = 0;
    videoTaken_ = false;
    state_ = State::Leaving;
}

void CampaignBot::leave(float dt) {
    timer_ += dt;
    if (finger_.busy()) return;
    // with nowhere to go the popup stays, as it does for a player who stops there
    if (nextWanted() != 0 && closeFavourPopup()) return;
    if (holdOff_ > 0) {
        holdOff_ -= dt;
        return;
    }
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || timer_ > kLeaveLimit) {
        if (ui) Log::warn("The bot could not leave level " + std::to_string(live_.level));
        state_ = ui ? State::Done : State::WaitMenu;
        return;
    }
    const int next = nextWanted();
    switch (reports_.back().outcome) {
    case LevelReport::Outcome::Complete: {
        if (timer_ < 2.5f && (plan_.takeVideos || next != 0))
            return; // the page's buttons settle (the upgrade button shows after 2 s)
        GameObject* page = pageObject(ui->_levelcompletepage);
        if (takeVideo(page, "DoubleCoins")) return;
        if (next == 0) {
            state_ = State::Done;
            return;
        }
        if (next == live_.level + 1) {
            if (finger_.tap(ScreenFinger::findButton(page, "Next"))) expect(next);
        } else if (finger_.tap(ScreenFinger::findButton(page, "Upgradeweapon"))) {
            state_ = State::WaitMenu;
        }
        return;
    }
    case LevelReport::Outcome::Failed:
        if (timer_ < 0.5f && (plan_.takeVideos || next != 0)) return;
        if (takeVideo(pageObject(ui->_levelfailpage), "Coins")) return;
        if (next == 0) {
            state_ = State::Done;
            return;
        }
        if (finger_.tap(ScreenFinger::findButton(pageObject(ui->_levelfailpage), "Home")))
            state_ = State::WaitMenu;
        return;
    default: // no outcome page: out through the pause page, as a player who gives up
        if (next == 0) {
            state_ = State::Done;
            return;
        }
        if (leaveStep_ == 0) {
            if (finger_.tap(ScreenFinger::findButton(ui->gameObject()->world().find("Pause"), "Pause")))
                leaveStep_ = 1;
        } else if (finger_.tap(ScreenFinger::findButton(ui->Pauseset.get(), "Home"))) {
            state_ = State::WaitMenu;
        }
        return;
    }
}

} // namespace mk::content
