#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class RectTransform;

/// Slides a row of widgets sideways as its scroll bar moves: a value v brings the point
/// v x span of the row to `lead` from the row's start, within the row's ends (0 shows the
/// start, 1 the end). Put it on the row's scroll bar's object and send the bar's value to Scrollto.
class ScrollRow : public Behaviour {
    MK_COMPONENT(ScrollRow, Behaviour)
public:
    Ref<RectTransform> content;
    /// Anchored x of the content at value 0.
    float startX = 0;
    /// Length of the row the values run over.
    float span = 0;
    /// How far behind the start the point of the value is kept, so what comes before it shows too.
    float lead = 0;
    /// The furthest the content moves, when its end is in view.
    float travel = 0;

    void Scrollto(float value);
};

} // namespace mk
