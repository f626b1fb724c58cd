#pragma once
#include "ui/pages/Page.h"

namespace mk {

/// The level scene's pause page: open, the game's time stands still.
class PausePage : public Page {
    MK_COMPONENT(PausePage, Page)
public:
    /// Opens the page and sets the time scale to 0.
    void Open() override;
    /// Closes the page and sets the time scale back to 1.
    void Close() override;
    /// Closes the page and opens the level fail page through the level's page registry.
    void Retry();
    /// Closes the page.
    void ContinueTheGame() { Close(); }
};

} // namespace mk
