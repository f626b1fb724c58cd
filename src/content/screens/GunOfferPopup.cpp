/*
 * Builds the gun offer as a dimmed, window-wide image that carries the Watchvideoupgradescript,
 * with two panel layouts beneath it. The build method first gives the script one picture for each
 * gun of the catalog, then calls layout twice. Each call appends its widgets to the script's
 * lists, so position in those lists is what ties a widget to its layout.
 */
#include "content/screens/GunOfferPopup.h"

#include <string>

#include "content/guns/GunCatalog.h"
#include "content/guns/GunPicture.h"
#include "content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/pages/Watchvideoupgradescript.h"

namespace mk::content {

namespace {
// tints of the panel: the new gun on its blue, the gun to try on a warmer plate
constexpr Color kLayoutColors[] = {{1, 1, 1, 1}, {1, 0.72f, 0.66f, 1}};

// n must be 0 or 1, since it indexes the two panel tints directly. Calls have to come in that
// order for entry n of the lists to belong to layout n.
void layout(World& w, Transform* popup, int n, Watchvideoupgradescript& offer) {
    Image* box = UiKit::panel(w, "Layout" + std::to_string(n + 1), popup, {{0.5f, 0.5f}, {}, {820, 520}},
                              kLayoutColors[n]);
    Transform* t = box->transform();
    UiKit::text(w, "Title", t, {{0.5f, 0.5f}, {0, 210}, {760, 60}}, n == 0 ? "NEW GUN!" : "TRY THIS GUN", 44);
    // The first layout shows the picture high with the rows under it, the second the other way round.
    const float pictureY = n == 0 ? 90 : -40;
    // The two heights change together to keep clear of the title at 210 and the buttons at -190.
    // With n = 0 the picture spans 42 to 138 and the rows -60 to -20.
    const float rowsY = n == 0 ? -40 : 120;
    offer.Allgunimagesinpopup.emplace_back(
        UiKit::image(w, "Gun", t, {{0.5f, 0.5f}, {0, pictureY}, {400, 96}}, GunPicture::of(0)));
    // The remainder keeps the row inside Gunnames. The rate, range and magazine tables are read
    // with the same row, so they must be at least as long.
    const int row = n % static_cast<int>(Watchvideoupgradescript::Gunnames.size());
    const auto rowText = [&](const char* name, float x, const std::string& s) {
        return UiKit::text(w, name, t, {{0.5f, 0.5f}, {x, rowsY}, {200, 40}}, s, 24);
    };
    offer.GunNames.emplace_back(rowText("Name", -270, Watchvideoupgradescript::Gunnames[row]));
    offer.GunFireRate.emplace_back(
        rowText("FireRate", -90, "RATE " + std::to_string(Watchvideoupgradescript::GunFireRateVal[row])));
    offer.GunRange.emplace_back(
        rowText("Range", 90, "RANGE " + std::to_string(Watchvideoupgradescript::GunRangeVal[row])));
    offer.GunMagazine.emplace_back(
        rowText("Magazine", 270, "MAG " + std::to_string(Watchvideoupgradescript::GunmagazineVal[row])));
    // Each layout adds two buttons, Watch and then Close: layout n owns entries 2n and 2n + 1, so
    // the second layout has 2 and 3.
    offer.Allclaimsbuttons.emplace_back(UiKit::button(w, "Watch", t, {{0.5f, 0.5f}, {-150, -190}, {260, 80}},
                                                      &offer, "WatchvideoUpgradebuttonfunction"));
    offer.Allclaimsbuttons.emplace_back(
        UiKit::button(w, "Close", t, {{0.5f, 0.5f}, {150, -190}, {200, 80}}, &offer, "Closebuttonfunction"));
    offer.Rewardpopuptypes.emplace_back(box->gameObject());
}
} // namespace

Watchvideoupgradescript* GunOfferPopup::build(World& w, Transform* canvas) {
    const Sprite white = UiKit::namedSprite("White");
    Image* dim = UiKit::image(w, "Watchvideoupgradepopup", canvas, kWhole, white, {0, 0, 0, 0.7f}, true);
    auto* offer = dim->gameObject()->addComponent<Watchvideoupgradescript>();
    offer->Currentpopuptype = Watchvideopopuptype::Levelcompeltebased;
    // Pushed in catalog order, so a gun's catalog index is also its index here.
    for (int i = 0; i < GunCatalog::kCount; ++i) offer->Allweaponsimgs.push_back(GunPicture::of(i));
    for (int n = 0; n < 2; ++n) layout(w, dim->transform(), n, *offer);
    return offer;
}

} // namespace mk::content
