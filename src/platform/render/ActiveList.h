#pragma once
#include <cstdint>
#include <vector>

namespace mk {

/// The live members of one kind (renderers, lights, effects), kept up to date as they are
/// enabled and disabled, so the front end walks a packed list instead of the whole scene.
/// Order is not kept: a removal moves the last member into the hole.
template <class T> class ActiveList {
public:
    /// A member's place in its list. A copy starts unlisted: a copied component is a new member.
    class Slot {
    public:
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
        bool listed() const { return index_ >= 0; }

    private:
        friend class ActiveList;
        std::int32_t index_ = -1;
    };

    // Room for a busy level's members from the start, so switching them on in play does
    // not grow the lists.
    ActiveList() {
        items_.reserve(256);
        slots_.reserve(256);
    }

    /// Lists `item`; `slot` must live as long as the item is listed (a member of it).
    void add(T* item, Slot& slot) {
        if (slot.listed()) return;
        slot.index_ = static_cast<std::int32_t>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void remove(Slot& slot) {
        if (!slot.listed()) return;
        const auto i = static_cast<std::size_t>(slot.index_);
        items_[i] = items_.back();
        slots_[i] = slots_.back();
        slots_[i]->index_ = slot.index_;
        items_.pop_back();
        slots_.pop_back();
        slot.index_ = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    /// Forgets every member without touching them (they belong to a program that is gone).
    void reset() {
        items_.clear();
        slots_.clear();
    }

private:
    std::vector<T*> items_;
    std::vector<Slot*> slots_;
};

} // namespace mk
