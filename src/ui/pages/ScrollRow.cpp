/*
 * Turns a scroll bar value into the content's anchored x and leaves its y alone.
 */
#include "ui/pages/ScrollRow.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(ScrollRow, MK_METHOD(ScrollRow, Scrollto))

void ScrollRow::Scrollto(float value) {
    RectTransform* row = content.get();
    if (!row) return;
    Vec2 at = row->anchoredPosition();
    // With span 1000, lead 200 and travel 600, value 0.5 gives startX - 300 and value 1 stops at
    // startX - 600.
    at.x = startX - std::clamp(std::clamp(value, 0.0f, 1.0f) * span - lead, 0.0f, std::max(travel, 0.0f));
    row->setAnchoredPosition(at);
}

} // namespace mk
