#pragma once
#include "platform/core/Ref.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;
class Image;

/// The add-bullets page: a reward video refills the gun, else a 5 s countdown fails the level.
class AddBullets : public Page {
    MK_COMPONENT(AddBullets, Page)
public:
    Ref<Image> FillImage;
    Ref<GameObject> Nothanks;
    /// Seconds left; restarted at 5 only when it runs out, so a second opening continues.
    float timervalue = 5;

    void Open() override;
    /// Closes the page and fails the level (also the decline button).
    void Close() override;
    void WatchVideoAddBullets();
    void onUpdate() override;
};

} // namespace mk
