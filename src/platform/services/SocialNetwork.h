#pragma once
#include <functional>
#include <string>
#include <vector>

namespace mk {

/// The social network: its start, log-in with read permissions, and link sharing. Completions
/// run on the main thread. Main thread only.
class SocialNetwork {
public:
    struct LogIn {
        bool cancelled = false;
        std::string error;
        std::string userId;
        std::vector<std::string> granted;
    };
    virtual ~SocialNetwork() = default;
    virtual bool isInitialized() const = 0;
    virtual void initialize(std::function<void()> initialized, std::function<void(bool shown)> hideGame) = 0;
    virtual void activateApp() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void logIn(const std::vector<std::string>& permissions,
                       std::function<void(const LogIn&)> done) = 0;
    virtual void logOut() = 0;
    /// Shares `link`; `done` gets "" on success, else the error.
    virtual void shareLink(const std::string& link, std::function<void(const std::string& error)> done) = 0;
};

} // namespace mk
