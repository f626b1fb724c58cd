#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;
class Image;
class Text;

/// Which list of guns the level scene's gun offer walks.
enum class Watchvideopopuptype { None = 0, Sessionbased = 1, Levelcompeltebased = 2 };

/// The level scene's gun offer: after configured levels it shows one of a few locked guns
/// in one of its layouts, in rotation, and unlocks it for a reward video. Its claim buttons
/// appear 5 s after it opens.
class Watchvideoupgradescript : public Page {
    MK_COMPONENT(Watchvideoupgradescript, Page)
public:
    static Ref<Watchvideoupgradescript> Obj;
    /// Preference key of the layout shown next.
    static const std::string kPopupKey;
    /// Gun pictures by gun number.
    std::vector<Sprite> Allweaponsimgs;
    /// One gun image per layout.
    std::vector<Ref<Image>> Allgunimagesinpopup;
    std::vector<Ref<Text>> GunNames;
    std::vector<Ref<Text>> GunFireRate;
    std::vector<Ref<Text>> GunRange;
    std::vector<Ref<Text>> GunMagazine;
    Watchvideopopuptype Currentpopuptype = Watchvideopopuptype::None;
    int Sessioncount = 0;
    /// The layout used next; survives restarts.
    int Popuptype = 0;
    std::vector<Ref<GameObject>> Rewardpopuptypes;
    /// Hidden when the popup opens, shown 5 s later.
    std::vector<Ref<GameObject>> Allclaimsbuttons;
    int Upgradeindex = 0;
    bool Popupopened = false;
    float timervalue = 0;
    /// The gun offered, -1 when none.
    int _val = -1;
    std::vector<int> _iLCItems{10, 11, 14};
    std::vector<int> _iSessionBasedItems{2, 9};

    /// Publishes Obj, reads the stored layout, hides the layouts and the popup.
    void onCreate() override;
    /// Counts towards showing the claim buttons while no menu ad is up.
    void onLateUpdate() override;
    /// Offers the first locked gun of the type's list; false (and nothing shown) when there is none.
    bool Open(Watchvideopopuptype type);
    /// A popup opened by a page button offers the scene's own type.
    void Open() override { Open(Currentpopuptype); }
    void EnableWatchvideoupgradepopup();
    void EnableAllcalimsbuttons();
    /// Lets the outcome flow go on and closes the popup.
    void Closebuttonfunction();
    /// A reward video for the offered gun, which is then held in the next level.
    void WatchvideoUpgradebuttonfunction();

    /// The display rows of the level-complete offers, in their order.
    static const std::array<const char*, 3> Gunnames;
    static const std::array<int, 3> GunFireRateVal;
    static const std::array<int, 3> GunRangeVal;
    static const std::array<int, 3> GunmagazineVal;

private:
    static constexpr float kButtonsAfter = 5.0f;
};

} // namespace mk
