#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace mk {

/// What went wrong while reading one configuration document, with the line and element
/// of each problem. The game stops at the first error; the linter collects them all.
class ConfigProblems {
public:
    enum class Mode { StopAtFirst, ReportAll };
    struct Problem {
        bool error;
        int line;
        std::string element;
        std::string text;
    };

    /// `document` is the name used in messages; `text` the bytes the document was parsed from.
    ConfigProblems(Mode mode, std::string document, std::string_view text);

    /// Records an error at `at`; false when reading must stop now.
    bool error(const pugi::xml_node& at, std::string_view attribute, std::string text);
    /// An error at a byte offset (the document did not parse).
    void errorAtOffset(long offset, std::string text);
    void warning(const pugi::xml_node& at, std::string_view attribute, std::string text);
    /// Whether reading must stop (an error was seen and the mode stops at the first).
    bool stopped() const { return mode_ == Mode::StopAtFirst && errors_ > 0; }
    int errors() const { return errors_; }
    const std::vector<Problem>& problems() const { return problems_; }
    /// "file:line: <Element attr>: text", the form both the log and the linter print.
    std::string describe(const Problem& p) const;

private:
    int lineOf(long offset) const;
    void add(bool isError, const pugi::xml_node& at, std::string_view attribute, std::string text);

    Mode mode_;
    std::string document_;
    std::vector<long> lineStarts_;
    std::vector<Problem> problems_;
    int errors_ = 0;
};

} // namespace mk
