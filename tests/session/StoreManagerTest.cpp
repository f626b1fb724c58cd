/*
 * Checks the coin balance, gun unlocks, level stars and sound switches that StoreManager keeps in
 * Prefs. Every test gets its own TestProgram and thus starts from empty preferences. Several reads
 * also write defaults, so a key must be examined before the first call that reads it.
 */
#include "game/session/StoreManager.h"

#include <climits>
#include <gtest/gtest.h>

#include "platform/core/Prefs.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

struct Store : ::testing::Test {
    test::TestProgram program;
};

TEST_F(Store, FreshInstallReadsZeroCoinsAndStoresIt) {
    EXPECT_FALSE(Prefs::hasKey("STORECOINS"));
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_TRUE(Prefs::hasKey("STORECOINS"));
    // The fallback of -1 tells a stored zero from a missing key.
    EXPECT_EQ(Prefs::getInt("STORECOINS", -1), 0);
}

TEST_F(Store, DeductAtThePriceBoundary) {
    struct Case {
        int balance, price;
        bool ok;
        int after;
    };
    // The price test is inclusive: 5000 against 5000 succeeds and leaves 0, while 4999 is refused
    // and stays untouched. A price of 0 succeeds even with no coins.
    const Case cases[] = {
        {4999, 5000, false, 4999}, {5000, 5000, true, 0}, {5001, 5000, true, 1}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        StoreManager::SET_COINS(c.balance);
        EXPECT_EQ(StoreManager::CHECK_AND_DEDUCTCOINS(c.price), c.ok) << c.balance;
        EXPECT_EQ(StoreManager::GET_COINS(), c.after) << c.balance;
    }
}

TEST_F(Store, AddCoinsAddsAndSaturatesInsteadOfWrapping) {
    StoreManager::SET_COINS(250);
    StoreManager::ADDCOINS(1000);
    EXPECT_EQ(StoreManager::GET_COINS(), 1250);
    // Adding 1000 would pass INT_MAX by 990. Signed overflow is undefined in C++, so the sum has
    // to be clamped, and the case below checks the lower end.
    StoreManager::SET_COINS(INT_MAX - 10);
    StoreManager::ADDCOINS(1000);
    EXPECT_EQ(StoreManager::GET_COINS(), INT_MAX);
    StoreManager::SET_COINS(INT_MIN + 5);
    StoreManager::ADDCOINS(-100);
    EXPECT_EQ(StoreManager::GET_COINS(), INT_MIN);
}

TEST_F(Store, CoinsSurviveARestart) {
    StoreManager::ADDCOINS(1350);
    // The restart drops the running program, so the balance can only come back from storage.
    program.restart();
    EXPECT_EQ(StoreManager::GET_COINS(), 1350);
}

TEST_F(Store, DefaultGunIsTheLastUnlockedClampedTo14) {
    // The first call also fills in the missing keys: Gun1 as unlocked, Gun2 to Gun20 as locked.
    // The result counts from zero, so Gun6 gives 5, and Gun20 would give 19 but is held at 14.
    EXPECT_EQ(StoreManager::Gethighestgununlocked(), 0);
    EXPECT_EQ(Prefs::getString("Gun1"), "Unlock");
    for (int k = 2; k <= 20; ++k) EXPECT_EQ(Prefs::getString("Gun" + std::to_string(k)), "Lock");
    Prefs::setString("Gun6", "Unlock");
    EXPECT_EQ(StoreManager::Gethighestgununlocked(), 5);
    Prefs::setString("Gun20", "Unlock");
    EXPECT_EQ(StoreManager::Gethighestgununlocked(), 14);
}

TEST_F(Store, FreeUnlockStatusFollowsGun4) {
    EXPECT_FALSE(StoreManager::Getfreeunlockstatus());
    Prefs::setString("Gun4", "Unlock");
    EXPECT_TRUE(StoreManager::Getfreeunlockstatus());
}

TEST_F(Store, GunPricesKeepTheShippedTable) {
    EXPECT_EQ(StoreManager::GunCost[0], 0);
    EXPECT_EQ(StoreManager::GunCost[1], 5000);
    // Prices do not rise steadily: index 9 costs more than index 19. Code must not assume a sorted
    // table.
    EXPECT_EQ(StoreManager::GunCost[9], 850000);
    EXPECT_EQ(StoreManager::GunCost[19], 400000);
}

TEST_F(Store, StarsStringPaddingAndReading) {
    // Stars are raw byte values, not digits, with level n at index n - 1. Padding, however,
    // appends the character '0'.
    Prefs::setString("LevelStarsData", std::string{'\x01', '\x02', '\x03'});
    StoreManager::padStars(5);
    EXPECT_EQ(Prefs::getString("LevelStarsData"), (std::string{'\x01', '\x02', '\x03', '0', '0'}));
    StoreManager::padStars(2); // a longer string is left alone
    EXPECT_EQ(Prefs::getString("LevelStarsData").size(), 5u);
    // The digit "0" is value 48: three stars under the reader rule.
    int v = StoreManager::storedStars(4);
    EXPECT_EQ(v, 48);
    for (int star = 1; star <= 3; ++star) EXPECT_TRUE(StoreManager::starEarned(v, star));
    // A star counts as earned when the stored value is at least its number.
    EXPECT_TRUE(StoreManager::starEarned(1, 1));
    EXPECT_FALSE(StoreManager::starEarned(1, 2));
    EXPECT_TRUE(StoreManager::starEarned(2, 2));
    EXPECT_FALSE(StoreManager::starEarned(2, 3));
    EXPECT_FALSE(StoreManager::starEarned(0, 1));
}

TEST_F(Store, WritingStarsPastTheEndPadsFirst) {
    Prefs::setString("LevelStarsData", "0");
    // The string has one character, so two '0's are added before level 4 is written at index 3.
    StoreManager::writeStars(4, 2);
    EXPECT_EQ(Prefs::getString("LevelStarsData"), (std::string{'0', '0', '0', '\x02'}));
    StoreManager::writeStars(1, 1); // the latest completion wins, even with fewer stars
    EXPECT_EQ(StoreManager::storedStars(1), 1);
}

TEST_F(Store, SwitchesAreOnOnlyForExactlyTrue) {
    for (const char* v : {"false", "TRUE", "1", ""}) {
        Prefs::setString("IsPlayingSound", v);
        EXPECT_FALSE(StoreManager::isSoundOn()) << v;
    }
    Prefs::setString("IsPlayingSound", "true");
    EXPECT_TRUE(StoreManager::isSoundOn());
    EXPECT_FALSE(StoreManager::isMusicOn());
}

} // namespace
