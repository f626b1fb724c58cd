#pragma once
#include <functional>

namespace mk {

/// Registry of functions that put the statics of behaviour code back to their
/// program-start values. Every program start runs them all, so each test begins as a
/// fresh run. Register from the .cpp that defines the class, so the registration is
/// linked whenever the class is.
class StaticReset {
public:
    using Fn = void (*)();
    explicit StaticReset(Fn fn);
    static void resetAll();
};

} // namespace mk

#define MK_STATIC_RESET_CAT2(a, b) a##b
#define MK_STATIC_RESET_CAT(a, b) MK_STATIC_RESET_CAT2(a, b)
// names from a counter, not the line: two files compiled as one may use it on the same line
#define MK_STATIC_RESET_NAMED(n)                                                                             \
    static void MK_STATIC_RESET_CAT(mkStaticResetFn, n)();                                                   \
    static const ::mk::StaticReset MK_STATIC_RESET_CAT(mkStaticResetReg,                                     \
                                                       n)(&MK_STATIC_RESET_CAT(mkStaticResetFn, n));         \
    static void MK_STATIC_RESET_CAT(mkStaticResetFn, n)()
/// MK_STATIC_RESET { Foo::count = 0; }  — runs at every program start.
#define MK_STATIC_RESET MK_STATIC_RESET_NAMED(__COUNTER__)
