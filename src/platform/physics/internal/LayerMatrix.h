#pragma once
// Internal to the physics library.
#include <array>
#include <bit>
#include <cstdint>

namespace mk::physics {

/// Which pairs of layers meet. Everything meets everything at program start.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

    bool collides(int a, int b) const { return valid(a) && valid(b) && ((rows_[index(a)] >> b) & 1u); }
    void setIgnore(int a, int b, bool ignore) {
        if (!valid(a) || !valid(b)) return;
        if (ignore) {
            rows_[index(a)] &= ~(1u << b);
            rows_[index(b)] &= ~(1u << a);
        } else {
            rows_[index(a)] |= 1u << b;
            rows_[index(b)] |= 1u << a;
        }
    }
    /// True when some layer of `a` meets some layer of `b` (sets as bit masks).
    bool anyMeet(std::uint32_t a, std::uint32_t b) const {
        while (a) {
            int layer = std::countr_zero(a);
            if (rows_[static_cast<std::size_t>(layer)] & b) return true;
            a &= a - 1;
        }
        return false;
    }
    static bool valid(int layer) { return layer >= 0 && layer < 32; }

private:
    static std::size_t index(int layer) { return static_cast<std::size_t>(layer); }
    std::array<std::uint32_t, 32> rows_;
};

} // namespace mk::physics
