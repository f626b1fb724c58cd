#pragma once

namespace mk {

class RawImage;
class RectTransform;
class VideoPlayer;

/// Shows a player's picture in a raw image fitted inside `area`, keeping the video's shape
/// (the rest of the area is left to what is behind). The image must fill `area` by its
/// anchors; its offsets are set here.
class VideoFit {
public:
    /// False until the player has a picture.
    static bool apply(RawImage& picture, const RectTransform& area, const VideoPlayer& player);
    /// The same inside the picture's parent, for a picture on screen; false otherwise.
    static bool inParent(RawImage* picture, const VideoPlayer* player);
};

} // namespace mk
