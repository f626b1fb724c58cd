#include "content/screens/RatingBar.h"

#include <charconv>

namespace mk::content {

MK_METHODS(RatingBar)

void RatingBar::onUpdate() {
    const Text* t = value.get();
    Image* bar = fill.get();
    if (!t || !bar || !(most > 0)) return;
    const std::string& s = t->text();
    int n = 0;
    // a label that is not a number leaves the bar empty
    if (std::from_chars(s.data(), s.data() + s.size(), n).ec != std::errc{}) n = 0;
    bar->setFillAmount(static_cast<float>(n) / most);
}

} // namespace mk::content
