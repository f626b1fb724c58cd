/*
 * Numbers the known keys consecutively from zero and derives from them the size of an array
 * indexed by key.
 */
#pragma once
#include <cstddef>

namespace mk {

/// Keyboard keys the game and the desktop front end know about.
enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    // Has to stay last: its value equals the number of entries before it, None included.
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

} // namespace mk
