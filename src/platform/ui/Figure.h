#pragma once
#include <string>

namespace mk {

/// How a count of coins or a price reads on screen.
class Figure {
public:
    /// The number in decimal with a comma between each group of three digits ("15,000",
    /// "-1,250"); below a thousand it is the plain number.
    static std::string grouped(long long value);
};

} // namespace mk
