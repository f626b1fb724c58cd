#include "ads/core/PopupSeat.h"

#include <memory>

#include "platform/core/Log.h"

namespace mk {

void PopupSeat::open(Closed closed) {
    if (!filled()) {
        Log::info(what_ + " is not in this build; skipped");
        if (closed) closed();
        return;
    }
    // A popup that calls back twice (closed from outside, then by its button) releases once.
    auto once = std::make_shared<Closed>(std::move(closed));
    popup_.open([once] {
        Closed c = std::move(*once);
        *once = nullptr;
        if (c) c();
    });
}

void PopupSeat::close() {
    if (active() && popup_.close) popup_.close();
}

} // namespace mk
