#pragma once
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Value.h"

namespace mk {

class Component;

using MethodFn = void (*)(Component&, const Value&);

struct MethodEntry {
    std::string_view name;
    MethodFn fn;
};

/// The methods of one component class that can be reached by name, chained to the
/// table of its base class so inherited methods are found too.
class MethodTable {
public:
    MethodTable(const char* className, const MethodTable* base, std::initializer_list<MethodEntry> entries)
        : className_(className), base_(base), entries_(entries) {}
    /// The method by this name, searching this class first and then its bases; null if none.
    const MethodEntry* find(std::string_view name) const {
        for (const MethodTable* t = this; t; t = t->base_)
            for (const MethodEntry& e : t->entries_)
                if (e.name == name) return &e;
        return nullptr;
    }
    const char* className() const { return className_; }
    /// Whether this class is `t`'s class or derives from it (tables chain like the classes do).
    bool isA(const MethodTable& t) const {
        for (const MethodTable* p = this; p; p = p->base_)
            if (p == &t) return true;
        return false;
    }

private:
    const char* className_;
    const MethodTable* base_;
    std::vector<MethodEntry> entries_;
};

namespace detail {
template <class MP, MP M> struct MethodThunk;

template <class C, class R, R (C::*M)()> struct MethodThunk<R (C::*)(), M> {
    static void call(Component& c, const Value&) { (static_cast<C&>(c).*M)(); }
};
template <class C, class R, R (C::*M)() const> struct MethodThunk<R (C::*)() const, M> {
    static void call(Component& c, const Value&) { (static_cast<C&>(c).*M)(); }
};
template <class C, class R, class A, R (C::*M)(A)> struct MethodThunk<R (C::*)(A), M> {
    static void call(Component& c, const Value& v) {
        (static_cast<C&>(c).*M)(v.as<std::remove_cvref_t<A>>());
    }
};
} // namespace detail

template <auto M> constexpr MethodFn methodThunk() {
    return &detail::MethodThunk<decltype(M), M>::call;
}

} // namespace mk

/// In a component class body: declares its table of methods reachable by name.
#define MK_COMPONENT(Class, Base)                                                                            \
public:                                                                                                      \
    using BaseClass = Base;                                                                                  \
    using SelfClass = Class;                                                                                 \
    static const ::mk::MethodTable& classMethods();                                                          \
    const ::mk::MethodTable& methods() const override {                                                      \
        return classMethods();                                                                               \
    }                                                                                                        \
    const char* className() const override {                                                                 \
        return #Class;                                                                                       \
    }                                                                                                        \
                                                                                                             \
private:

/// In the class's .cpp: MK_METHODS(Foo, MK_METHOD(Foo, Bar), MK_METHOD(Foo, Baz)).
#define MK_METHODS(Class, ...)                                                                               \
    const ::mk::MethodTable& Class::classMethods() {                                                         \
        static const ::mk::MethodTable table(#Class, &Class::BaseClass::classMethods(), {__VA_ARGS__});      \
        return table;                                                                                        \
    }

#define MK_METHOD(Class, name)                                                                               \
    ::mk::MethodEntry {                                                                                      \
#name, ::mk::methodThunk < &Class::name>()                                                           \
    }
