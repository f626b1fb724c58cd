#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mk::content {

/// Fills a bar to the number its rating label shows (of `most`), whoever wrote the number.
class RatingBar : public Behaviour {
    MK_COMPONENT(RatingBar, Behaviour)
public:
    Ref<Text> value;
    Ref<Image> fill;
    float most = 100;

    void onUpdate() override;
};

} // namespace mk::content
