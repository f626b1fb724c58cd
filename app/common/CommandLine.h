#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mk {

/// Walks a program's arguments one option at a time and words the errors the same way for
/// every program: the option that is wrong and the form it wants.
class CommandLine {
public:
    CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}
    /// The next option, or nothing at the end.
    std::optional<std::string_view> next();
    /// The value after the current option; nothing (and an error naming `form`) if missing.
    std::optional<std::string_view> value(std::string_view form);
    /// A value that may not be empty (a file or folder name).
    std::optional<std::string_view> text(std::string_view form);
    /// The value as a whole number in [lo, hi]; nothing (and an error naming `form`) otherwise.
    std::optional<int> number(std::string_view form, int lo, int hi);
    /// Records an error about the current option.
    void fail(std::string_view form);
    void failUnknown();
    bool failed() const { return !error_.empty(); }
    /// True when every option was read; otherwise the error goes to `error`.
    bool succeeded(std::string& error) const;
    const std::string& error() const { return error_; }
    static bool toInt(std::string_view s, int& out);
    /// A value that is an http:// or https:// address with something after the scheme.
    std::optional<std::string_view> webAddress(std::string_view form);
    /// A sandbox ad policy (the "ads" setting's form); a malformed one is an error naming the fault.
    std::optional<std::string_view> adPolicy();

private:
    int argc_;
    char** argv_;
    int at_ = 0;
    std::string_view option_;
    std::string error_;
};

} // namespace mk
