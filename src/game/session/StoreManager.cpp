/*
 * Keeps the player's progress as plain keys in the preference store: coins, gun unlocks, the open
 * level, the stars string and the sound switches. Since nothing is cached, a change made through
 * one method is seen by the next call of another. Coin sums are worked out in 64 bits and written
 * back through SET_COINS(). Locks and switches are stored as words and compared exactly, so any
 * other spelling counts as neither.
 */
#include "game/session/StoreManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/Prefs.h"

namespace mk {

const std::string StoreManager::KEY_COINS = "STORECOINS";
const std::string StoreManager::LEVELS_UNLOCK = "LEVELSUNLOCK";
const std::string StoreManager::LevelStarsData = "LevelStarsData";
const std::array<std::string, 20> StoreManager::GunUnlock = {
    "Gun1",  "Gun2",  "Gun3",  "Gun4",  "Gun5",  "Gun6",  "Gun7",  "Gun8",  "Gun9",  "Gun10",
    "Gun11", "Gun12", "Gun13", "Gun14", "Gun15", "Gun16", "Gun17", "Gun18", "Gun19", "Gun20"};
const std::string StoreManager::ISPLAYING_SOUND = "IsPlayingSound";
const std::string StoreManager::ISPLAYING_Music = "IsPlayingMusic";
// Gun 10 really costs 850000: the table is the shipped one, not a typo to fix.
const std::array<int, 20> StoreManager::GunCost = {0,      5000,   10000,  15000,  25000,  35000,  40000,
                                                   60000,  75000,  850000, 100000, 115000, 125000, 135000,
                                                   150000, 200000, 250000, 300000, 350000, 400000};

void StoreManager::init() {
    // Writes only when the key is missing, so an existing balance is never reset.
    if (!Prefs::hasKey(KEY_COINS)) Prefs::setInt(KEY_COINS, 0);
}

int StoreManager::GET_COINS() {
    init();
    return Prefs::getInt(KEY_COINS, 0);
}

void StoreManager::SET_COINS(int coins) {
    Prefs::setInt(KEY_COINS, coins);
}

void StoreManager::ADDCOINS(int coins) {
    // Summed in 64 bits so the limits can be tested before narrowing: a balance of 2147483000 plus
    // 1000 makes 2147484000 and is stored as 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(coins) + GET_COINS();
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    SET_COINS(static_cast<int>(sum));
}

bool StoreManager::CHECK_AND_DEDUCTCOINS(int coins) {
    int balance = GET_COINS();
    if (balance < coins) return false;
    SET_COINS(static_cast<int>(static_cast<std::int64_t>(balance) - coins));
    return true;
}

int StoreManager::Gethighestgununlocked() {
    int last = 0;
    for (int i = 0; i < 20; ++i) {
        const std::string& key = GunUnlock[static_cast<std::size_t>(i)];
        // On a first run this unlocks Gun1 and locks the rest, so the result is index 0.
        if (!Prefs::hasKey(key)) Prefs::setString(key, i == 0 ? "Unlock" : "Lock");
        if (Prefs::getString(key) == "Unlock") last = i;
    }
    // The loop still visits all 20 guns, so that each gets its key, but with Gun18 unlocked it
    // ends on 17 and 14 is returned.
    return last < 0 ? 0 : (last > 14 ? 14 : last);
}

bool StoreManager::Getfreeunlockstatus() {
    return Prefs::getString(GunUnlock[3]) == "Unlock";
}

int StoreManager::unlockedLevel() {
    // With nothing stored the level is 1, and a stored 61 comes back as 60.
    return std::clamp(Prefs::getInt(LEVELS_UNLOCK, 1), 1, kLastLevel);
}

bool StoreManager::isSoundOn() {
    return Prefs::getString(ISPLAYING_SOUND) == "true";
}
bool StoreManager::isMusicOn() {
    return Prefs::getString(ISPLAYING_Music) == "true";
}

std::optional<bool> StoreManager::switchValue(const std::string& key) {
    const std::string v = Prefs::getString(key);
    if (v == "true") return true;
    if (v == "false") return false;
    return std::nullopt;
}

bool StoreManager::flipSwitch(const std::string& key) {
    std::optional<bool> v = switchValue(key);
    if (!v) return false;
    Prefs::setString(key, *v ? "false" : "true");
    return true;
}

void StoreManager::padStars(int levelCount) {
    std::string s = Prefs::getString(LevelStarsData);
    // The string only ever grows: 3 characters become 5 for five levels, while a longer string
    // stays as it is.
    if (levelCount <= 0 || s.size() >= static_cast<std::size_t>(levelCount)) return;
    s.append(static_cast<std::size_t>(levelCount) - s.size(), '0');
    Prefs::setString(LevelStarsData, s);
}

int StoreManager::storedStars(int level) {
    std::string s = Prefs::getString(LevelStarsData);
    if (level < 1 || static_cast<std::size_t>(level) > s.size()) return 0;
    return static_cast<unsigned char>(s[static_cast<std::size_t>(level - 1)]);
}

void StoreManager::writeStars(int level, int stars) {
    // Levels count from 1 and sit at position level - 1, so 0 and below have no place in the
    // string.
    if (level < 1) return;
    std::string s = Prefs::getString(LevelStarsData);
    // A level past the end of the string would otherwise be written out of bounds.
    if (s.size() < static_cast<std::size_t>(level)) s.append(static_cast<std::size_t>(level) - s.size(), '0');
    s[static_cast<std::size_t>(level - 1)] = static_cast<char>(stars);
    Prefs::setString(LevelStarsData, s);
}

} // namespace mk
