#include "platform/ui/Figure.h"

namespace mk {

std::string Figure::grouped(long long value) {
    // the digits of the magnitude, worked out unsigned so the most negative value has one too
    unsigned long long rest =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string out;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) out.push_back(',');
        out.push_back(static_cast<char>('0' + rest % 10));
        rest /= 10;
        ++digits;
    } while (rest > 0);
    if (value < 0) out.push_back('-');
    return {out.rbegin(), out.rend()};
}

} // namespace mk
