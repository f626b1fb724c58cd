/*
 * Holds a tween's key/value pairs in vectors borrowed from a shared, mutex-guarded stock.
 * Constructors take a list, while the destructor and move assignment offer theirs back, so a list
 * circulates between short-lived argument objects. When the stock is empty, an ordinary empty
 * vector stands in.
 */
#include "platform/tween/TweenArgs.h"

#include <mutex>

#include "platform/tween/TweenKey.h"

namespace mk {

namespace {

constexpr std::size_t kPairRoom = 12; // more pairs than any call site passes
constexpr std::size_t kStockSize = 32;

// Pair lists kept for reuse. Never freed: arguments held in statics may end after any
// other static would have.
class PairStock {
public:
    PairStock() {
        // Room for every list is reserved here and give() stops at the same count, so its
        // push_back never reallocates while the lock is held.
        free_.reserve(kStockSize);
        for (std::size_t i = 0; i < kStockSize; ++i) free_.emplace_back().reserve(kPairRoom);
    }
    std::vector<TweenArg> take() {
        std::lock_guard lock(mutex_);
        if (free_.empty()) return {};
        std::vector<TweenArg> v = std::move(free_.back());
        free_.pop_back();
        return v;
    }
    void give(std::vector<TweenArg>& v) {
        // Turns away lists without full room, such as the empty one left behind by a move.
        if (v.capacity() < kPairRoom) return;
        // Clearing before locking destroys the pairs outside the lock and keeps stocked lists
        // empty.
        v.clear();
        std::lock_guard lock(mutex_);
        if (free_.size() < kStockSize) free_.push_back(std::move(v));
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<TweenArg>> free_;
};

PairStock& stock() {
    // Built on first call, so arguments made during another file's static initialisation already
    // find it.
    static PairStock* s = new PairStock;
    return *s;
}

// Made at load rather than by the first tween of a level.
[[maybe_unused]] const bool stockMade = (stock(), true);

} // namespace

TweenArgs::TweenArgs() : args_(stock().take()) {}

TweenArgs::TweenArgs(std::initializer_list<TweenArg> args) : args_(stock().take()) {
    args_.assign(args.begin(), args.end());
}

TweenArgs::TweenArgs(const TweenArgs& other) : args_(stock().take()) {
    args_.assign(other.args_.begin(), other.args_.end());
}

TweenArgs& TweenArgs::operator=(const TweenArgs& other) {
    if (this != &other) args_.assign(other.args_.begin(), other.args_.end());
    return *this;
}

TweenArgs& TweenArgs::operator=(TweenArgs&& other) noexcept {
    if (this != &other) {
        stock().give(args_);
        args_ = std::move(other.args_);
    }
    return *this;
}

TweenArgs::~TweenArgs() {
    stock().give(args_);
}

TweenArgs& TweenArgs::set(std::string_view key, TweenValue value) {
    for (TweenArg& a : args_)
        if (tweenKeyEquals(a.key.text(), key)) {
            a.value = std::move(value);
            return *this;
        }
    args_.emplace_back(key, std::move(value));
    return *this;
}

const TweenValue* TweenArgs::find(std::string_view key) const {
    // Searching from the back lets the later duplicate win: {"x", 1}, {"x", 2} finds 2.
    for (auto it = args_.rbegin(); it != args_.rend(); ++it)
        if (tweenKeyEquals(it->key.text(), key)) return &it->value;
    return nullptr;
}

} // namespace mk
