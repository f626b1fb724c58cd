/*
 * Adds one to a caller's long through a virtual call; the long is held by reference and must
 * outlive the object.
 */
#include "yardstick/PlainTicker.h"

namespace mk::bench {

namespace {
class PlainTicker final : public PlainBase {
public:
    explicit PlainTicker(long& sink) : sink_(sink) {}
    void update() override { sink_ += value_; }

private:
    long& sink_;
    long value_ = 1;
};
} // namespace

std::unique_ptr<PlainBase> makePlainTicker(long& sink) {
    return std::make_unique<PlainTicker>(sink);
}

} // namespace mk::bench
