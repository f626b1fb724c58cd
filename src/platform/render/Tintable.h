#pragma once
#include "platform/math/Color.h"

namespace mk {

/// Something with a colour that can be tinted and faded (interface graphics, renderers).
class Tintable {
public:
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;

protected:
    ~Tintable() = default;
};

} // namespace mk
