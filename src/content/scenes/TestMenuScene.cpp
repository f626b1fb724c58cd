/*
 * Lays out a level grid, a row of guns and a loading cover under one canvas. Its buttons all call
 * one Dummylevelselection by method name and pass it their number, and the three page objects are
 * handed to that component last, once they exist.
 */
#include "content/scenes/TestMenuScene.h"

#include <string>

#include "content/scenes/ThemeScene.h"
#include "content/screens/UiKit.h"
#include "game/session/Dummylevelselection.h"
#include "platform/core/GameObject.h"

namespace mk::content {

void TestMenuScene::build(World& w) {
    World::ConstructionScope scope(w);
    const Sprite white = UiKit::namedSprite("White");
    GameObject* canvas = UiKit::canvas(w, "Canvas");
    Transform* root = canvas->transform();
    UiKit::image(w, "Backdrop", root, kWhole, white, {0.12f, 0.14f, 0.18f, 1});
    auto* menu = w.create("Dummylevelselection")->addComponent<Dummylevelselection>();

    GameObject* levels = UiKit::widget(w, "Lvlselection", root, kWhole);
    UiKit::text(w, "Title", levels->transform(), {{0.5f, 1}, {0, -50}, {800, 60}}, "TEST LEVEL", 44);
    // ten to a row, six rows: every level of the campaign
    for (int n = 1; n <= ThemeScene::kLevelCount; ++n) {
        // Counting from n - 1 keeps tens on their own row: 10 gives row 0, column 9 at x = 495,
        // while 11 gives row 1, column 0 at x = -495, y = 110.
        const int row = (n - 1) / 10, col = (n - 1) % 10;
        UiKit::button(w, std::to_string(n), levels->transform(),
                      {{0.5f, 0.5f},
                       {-495.0f + 110.0f * static_cast<float>(col), 200.0f - 90.0f * static_cast<float>(row)},
                       {96, 72}},
                      menu, "selectlevel", Value(n));
    }

    GameObject* guns = UiKit::widget(w, "Gunselection", root, kWhole);
    UiKit::text(w, "Title", guns->transform(), {{0.5f, 1}, {0, -50}, {800, 60}}, "CHOOSE A GUN", 44);
    // The row stays centred for any count: one gun sits at x = 0, two would sit at -110 and 110.
    // Labels start at 1 but the value passed starts at 0.
    for (int g = 0; g < kGunChoices; ++g)
        UiKit::button(
            w, "Gun " + std::to_string(g + 1), guns->transform(),
            {{0.5f, 0.5f},
             {-220.0f * static_cast<float>(kGunChoices - 1) * 0.5f + 220.0f * static_cast<float>(g), 0},
             {200, 90}},
            menu, "Gunselected", Value(g));

    // Created after both pages, so it is drawn over them.
    GameObject* loading =
        UiKit::image(w, "Loading", root, kWhole, white, {0.05f, 0.05f, 0.07f, 1}, true)->gameObject();
    UiKit::text(w, "Label", loading->transform(), {{0.5f, 0.5f}, {}, {600, 80}}, "LOADING...", 48);

    menu->Lvlselection = levels;
    menu->Gunselection = guns;
    menu->loadingset = loading;
}

} // namespace mk::content
