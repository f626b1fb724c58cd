#pragma once
#include <array>
#include <optional>
#include <string>

namespace mk {

/// Saved progress: the preference keys, the coin arithmetic and the gun-unlock queries.
/// Holds no state; every query goes to the preference store.
class StoreManager {
public:
    static const std::string KEY_COINS;
    static const std::string LEVELS_UNLOCK;
    static const std::string LevelStarsData;
    static const std::array<std::string, 20> GunUnlock;
    static const std::string ISPLAYING_SOUND;
    static const std::string ISPLAYING_Music;
    /// Coin price of gun k at index k - 1.
    static const std::array<int, 20> GunCost;
    /// The campaign's last level.
    static constexpr int kLastLevel = 60;

    /// Creates the coin balance with 0 when absent.
    static void init();
    static int GET_COINS();
    static void SET_COINS(int coins);
    /// Adds to the balance; a sum past the 32-bit range stops at its limit instead of wrapping.
    static void ADDCOINS(int coins);
    /// Deducts `coins` when the balance covers it (an equal balance suffices); false and no change otherwise.
    static bool CHECK_AND_DEDUCTCOINS(int coins);
    /// 0-based index of the default gun: the last unlocked one, at most 14. Writes absent gun keys.
    static int Gethighestgununlocked();
    /// True when gun 4 has been unlocked.
    static bool Getfreeunlockstatus();
    /// The highest level open to play, 1 to kLastLevel whatever "LEVELSUNLOCK" holds (the last
    /// level's completion stores one past it).
    static int unlockedLevel();

    /// Sound effects are on only when the switch holds exactly "true".
    static bool isSoundOn();
    static bool isMusicOn();
    /// A switch key's value: true for "true", false for "false", none for anything else.
    static std::optional<bool> switchValue(const std::string& key);
    /// Swaps "true" and "false"; any other value is left as it is (and false is returned).
    static bool flipSwitch(const std::string& key);
    /// Appends "0" per missing level until the stars string covers `levelCount` levels.
    static void padStars(int levelCount);
    /// Raw star value stored for 1-based `level` (0 when the string is shorter).
    static int storedStars(int level);
    /// Writes the star count of a completion of `level`, padding with "0" up to it first.
    static void writeStars(int level, int stars);
    /// The reader rule: star `which` (1..3) counts as earned for a stored value.
    static bool starEarned(int storedValue, int which) { return storedValue > which - 1; }
};

} // namespace mk
