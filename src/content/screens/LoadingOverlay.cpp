#include "content/screens/LoadingOverlay.h"

#include "content/screens/LoadingShuttle.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/pages/LoadingPage.h"

namespace mk::content {

LoadingPage* LoadingOverlay::build(World& w, const std::string& name, Transform* parent) {
    constexpr Color kBar{0.95f, 0.75f, 0.2f, 1};
    const Sprite white = UiKit::namedSprite("White");
    auto* page = UiKit::closedPage<LoadingPage>(w, name.c_str(), parent, white);
    // opaque, so the scene that builds behind it never shows half made
    page->getComponent<Image>()->setColor({0.07f, 0.08f, 0.11f, 1});
    UiKit::backKey(page->gameObject()); // nothing to go back to while a scene loads
    Transform* t = page->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 80}, {600, 80}}, "MARKSMAN", 56);
    Image* track =
        UiKit::image(w, "Track", t, {{0.5f, 0.5f}, {0, -40}, {648, 32}}, white, {0.25f, 0.25f, 0.3f, 1});
    auto* shuttle = track->gameObject()->addComponent<LoadingShuttle>();
    shuttle->page = page;
    shuttle->shuttle = UiKit::image(w, "Shuttle", track->transform(), {{0.5f, 0.5f}, {}, {120, 24}}, white,
                                    kBar.withAlpha(0.8f));
    Image* bar = UiKit::image(w, "ProgressBar", t, {{0.5f, 0.5f}, {0, -40}, {640, 24}}, white, kBar);
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    bar->setFillAmount(0); // empty until a load runs: the first scene shows the shuttle while it waits
    page->_ProgressBarSlider = bar;
    page->_Loadingnumbertext = UiKit::text(w, "Percent", t, {{0.5f, 0.5f}, {0, -90}, {400, 40}}, "", 28);
    page->LevelSkippedText = UiKit::widget(w, "LevelSkipped", t, {{0.5f, 0.5f}, {0, -140}, {400, 40}});
    UiKit::text(w, "Label", page->LevelSkippedText->transform(), {{0.5f, 0.5f}, {}, {400, 40}},
                "LEVEL SKIPPED", 24);
    page->LevelSkippedText->setActive(false);
    return page;
}

} // namespace mk::content
