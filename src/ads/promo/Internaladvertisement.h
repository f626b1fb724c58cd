#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class Image;

/// A more-games tile on a page: each time it is enabled it shows the picture of its entry
/// (`Advertisementgames`, the first entry when there are fewer), and a tap opens that game's
/// store link. While more games are off, the lists are empty or the picture has not arrived,
/// the tile (`Gameimage`'s object) is hidden; it looks again the next time it is enabled.
class Internaladvertisement : public Behaviour {
    MK_COMPONENT(Internaladvertisement, Behaviour)
public:
    enum class Games { Game1 = 0, Game2 = 1, Game3 = 2, Game4 = 3, Game5 = 4 };

    /// The tile: its picture, and a Button on its object.
    Ref<Image> Gameimage;
    Games Advertisementgames = Games::Game1;
    int Gameindexvalue = 0;

    void onEnable() override;
    void Advertisementgamesbuttonclicked();

private:
    void setUp();
    void hide();
    std::array<std::string, 5> Gamenavigationlinks;
};

} // namespace mk
