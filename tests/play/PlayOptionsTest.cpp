/*
 * Checks how a command line turns into PlayOptions, and that a bad one gives no options but a
 * reason. The tests go through one helper, which builds an argv the way a program receives it and
 * passes the error text back through a reference. Accepted lines are compared field by field,
 * refused ones only for an empty result and a non-empty error.
 */
#include "PlayOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mk {
namespace {

// Takes args by value because it adds a program name in front and hands out writable pointers into
// the strings. The insert comes before the pointers are collected, since it can move the strings
// and leave earlier pointers dangling.
std::optional<PlayOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "marksman-play");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return PlayOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(PlayOptions, ReadsEveryOption) {
    std::string error;
    const auto o =
        parse({"--screenshot", "out/shot.png", "--frames", "12", "--autoplay", "--size", "800x450", "--scene",
               "demo", "--level", "5", "--data", "/tmp/d", "--gun", "assault", "--zoom"},
              error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->screenshot);
    EXPECT_EQ(*o->screenshot, "out/shot.png");
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 450);
    EXPECT_EQ(o->scenes, PlayOptions::Scenes::Demo);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->level, 5);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->gun, 5) << "the first assault rifle";
    EXPECT_TRUE(o->zoom);

    // With only the program name on the line, the fields checked below hold their defaults.
    const auto plain = parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->screenshot);
    EXPECT_EQ(plain->scenes, PlayOptions::Scenes::Auto);
    EXPECT_EQ(plain->width, 1280);
    EXPECT_EQ(plain->height, 720);
    EXPECT_EQ(plain->level, 0);
    EXPECT_FALSE(plain->autoplay);
    EXPECT_EQ(plain->gun, 0) << "the gun the page chose";
}

TEST(PlayOptions, GunsByNumberAndByKind) {
    // A kind stands for a gun number: sniper gives 1 and assault gives 5. Here 20 is accepted,
    // while the refusals below include 21.
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"13", 13}, {"20", 20}, {"sniper", 1}, {"assault", 5}};
    for (auto [value, gun] : cases) {
        std::string error;
        const auto o = parse({"--gun", value}, error);
        ASSERT_TRUE(o) << value << ": " << error;
        EXPECT_EQ(o->gun, gun) << value;
    }
}

TEST(PlayOptions, PagesOfTheMenuAndOfALevel) {
    for (const char* page : {"levels", "upgrade", "upgrade-next", "settings", "more-games", "pause", "fail",
                             "bullets", "hostage", "rating"}) {
        std::string error;
        const auto o = parse({"--page", page}, error);
        ASSERT_TRUE(o) << page << ": " << error;
        EXPECT_EQ(o->page, page);
    }
}

TEST(PlayOptions, RefusesBadArgumentsWithAReason) {
    // Covers numbers out of range, digits with text after them such as 7x, unknown words and
    // flags, and options that end the line without their value.
    const std::vector<std::vector<std::string>> bad = {
        {"--level", "0"},     {"--level", "61"}, {"--frames", "0"},   {"--frames", "7x"}, {"--frames"},
        {"--size", "800"},    {"--size", "8x8"}, {"--scene", "menu"}, {"--fullscreen"},   {"--screenshot"},
        {"--gun", "bazooka"}, {"--gun"},         {"--gun", "0"},      {"--gun", "21"},    {"--gun", "5x"},
        {"--page", "shop"},   {"--page"},
    };
    for (const auto& args : bad) {
        std::string error;
        // Names the arguments in a failure; the size check keeps a lone flag from reading args[1].
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_FALSE(parse(args, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace mk
