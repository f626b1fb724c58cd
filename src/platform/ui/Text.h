#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace mk {

/// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Which of the game's two faces a text is set in: Display for titles, buttons and numbers,
/// Body for sentences.
enum class TextFace { Body, Display };

/// A line (or lines) of text in its rect; the front end lays out and draws the glyphs.
class Text : public Graphic {
    MK_COMPONENT(Text, Graphic)
public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    /// Canvas units; at least 1.
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    TextFace face() const { return face_; }
    void setFace(TextFace f) { face_ = f; }
    /// A rim drawn round every glyph, so light text reads over a light scene; clear (the
    /// default) draws none. Its alpha is multiplied by the text's.
    Color outline() const { return outline_; }
    void setOutline(Color c) { outline_ = c; }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    TextFace face_ = TextFace::Body;
    Color outline_{0, 0, 0, 0};
};

/// Sets the referred label's text; nothing when it is gone.
inline void setText(const Ref<Text>& label, std::string s) {
    if (Text* t = label.get()) t->setText(std::move(s));
}

} // namespace mk
