#pragma once
#include <functional>
#include <string>

namespace mk {

/// Where a popup of the engagement part sits for the framework code that opens it (the
/// welcome page, the rating popup). The popup fills the seat with how it opens, closes and
/// tells it is up. An empty seat is honest about it: an open logs at info level that the
/// popup is absent and hands its caller on at once. Either way the caller's `closed` runs
/// exactly once per open.
class PopupSeat {
public:
    using Closed = std::function<void()>;
    struct Popup {
        /// Shows the popup; it calls `closed` when it closes.
        std::function<void(Closed closed)> open;
        /// Closes it from outside (its own Close, so `closed` runs).
        std::function<void()> close;
        std::function<bool()> active;
    };

    /// `what` names the popup in the log ("The rating popup").
    explicit PopupSeat(std::string what) : what_(std::move(what)) {}

    void fill(Popup popup) { popup_ = std::move(popup); }
    void clear() { popup_ = {}; }
    bool filled() const { return static_cast<bool>(popup_.open); }

    /// Opens the popup; `closed` runs once, when it closes (at once when the seat is empty).
    void open(Closed closed);
    /// Whether the popup is up (never with an empty seat).
    bool active() const { return popup_.active && popup_.active(); }
    /// Closes the popup when it is up.
    void close();

private:
    std::string what_;
    Popup popup_;
};

} // namespace mk
