#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class RectTransform;

/// Slides a row of widgets sideways as its scroll bar moves: value 0 shows the row's start,
/// 1 its end. Put it on the row's scroll bar's object and send the bar's value to Scrollto.
class ScrollRow : public Behaviour {
    MK_COMPONENT(ScrollRow, Behaviour)
public:
    Ref<RectTransform> content;
    /// Anchored x of the content at value 0.
    float startX = 0;
    /// How far the content moves from value 0 to value 1.
    float travel = 0;

    void Scrollto(float value);
};

} // namespace mk
