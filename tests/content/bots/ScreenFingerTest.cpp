#include "content/bots/ScreenFinger.h"

#include <gtest/gtest.h>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

GameObject* buttonAt(World& w, const char* name, Transform* parent, int& clicks) {
    GameObject* go = w.create(name, std::make_unique<RectTransform>(), parent);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->setSizeDelta({120, 80});
    go->addComponent<Image>();
    go->addComponent<Button>()->onClick().addListener([&clicks] { ++clicks; });
    return go;
}

} // namespace

// An ad card's close button sits over the level's sound button. A bot that asks "is the
// card still up?" each frame and taps its close while it is must not tap once more in the
// frame its first release is still on its way: that tap lands on the sound button beneath
// and switches the player's sound off for every launch after.
TEST(ScreenFinger, WaitsForTheGameToAnswerItsReleaseBeforeTheNextTap) {
    test::TestProgram program;
    World& w = program.world();
    GameObject* level = w.create("Level", std::make_unique<RectTransform>());
    level->addComponent<Canvas>()->setSortingOrder(0);
    GameObject* card = w.create("Card", std::make_unique<RectTransform>());
    card->addComponent<Canvas>()->setSortingOrder(10);
    int soundClicks = 0, closeClicks = 0;
    buttonAt(w, "SoundBtn", level->transform(), soundClicks);
    GameObject* close = buttonAt(w, "AdClose", card->transform(), closeClicks);
    close->getComponent<Button>()->onClick().addListener([card] { card->setActive(false); });
    content::ScreenFinger finger;
    for (int frame = 0; frame < 20; ++frame) {
        finger.step();
        if (card->activeSelf() && !finger.busy()) finger.tap(close);
        program->frame(1.0f / 60.0f);
    }
    EXPECT_EQ(closeClicks, 1);
    EXPECT_EQ(soundClicks, 0) << "a second tap went through to the level under the card";
    EXPECT_FALSE(finger.busy());
}
