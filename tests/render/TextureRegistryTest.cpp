#include "platform/render/TextureRegistry.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"

namespace mk {
namespace {

// A scene built again adds its made-up images and sprites again; what is the same by name and
// content is what the registry already holds, anything else is an image of its own.
TEST(TextureRegistry, AddingTheSameImageAgainGivesTheOneHeld) {
    test::TestProgram program;
    TextureRegistry& reg = TextureRegistry::current();
    const Texture white = reg.addSolid("panel", 4, 4, Color::white());
    const Sprite whole = reg.addSprite("panel", white);
    const std::size_t held = reg.textureCount();
    for (int load = 0; load < 3; ++load) {
        EXPECT_EQ(reg.addSolid("panel", 4, 4, Color::white()), white);
        EXPECT_EQ(reg.addSprite("panel", white), whole);
    }
    EXPECT_EQ(reg.textureCount(), held);

    struct Case {
        const char* what;
        const char* name;
        int size;
        Color colour;
    };
    for (const Case& c :
         {Case{"another colour", "panel", 4, Color::red()}, Case{"another size", "panel", 8, Color::white()},
          Case{"another name", "button", 4, Color::white()}}) {
        SCOPED_TRACE(c.what);
        const Texture t = reg.addSolid(c.name, c.size, c.size, c.colour);
        EXPECT_NE(t, white);
        EXPECT_EQ(reg.get(t)->width, c.size);
    }
    EXPECT_NE(reg.addSprite("panel", white, Rect(0, 0, 2, 2)), whole) << "another part of the image";
}

} // namespace
} // namespace mk
