/*
 * Collects the problems of one document and turns byte offsets into line numbers. The constructor
 * indexes the line starts, add and errorAtOffset store entries and count errors, and describe
 * formats them. In StopAtFirst mode the first error is also logged, and error then tells the
 * reader to stop.
 */
#include "ads/core/ConfigProblems.h"

#include <algorithm>
#include <pugixml.hpp>

#include "platform/core/Log.h"

namespace mk {

// The text is only scanned, not kept, so it need not outlive this call. For "a\nb" the starts are
// 0 and 2.
ConfigProblems::ConfigProblems(Mode mode, std::string document, std::string_view text)
    : mode_(mode), document_(std::move(document)) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') lineStarts_.push_back(static_cast<long>(i + 1));
}

int ConfigProblems::lineOf(long offset) const {
    if (offset < 0) return 0;
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<int>(it - lineStarts_.begin());
}

void ConfigProblems::add(bool isError, const pugi::xml_node& at, std::string_view attribute,
                         std::string text) {
    std::string element = at ? at.name() : "";
    if (!attribute.empty()) element += (element.empty() ? "" : " ") + std::string(attribute);
    const int line = at ? lineOf(static_cast<long>(at.offset_debug())) : 0;
    problems_.push_back({isError, line, std::move(element), std::move(text)});
    if (isError) ++errors_;
    // the game only ever sees the first error: it is the one that stopped the reading
    if (mode_ == Mode::StopAtFirst && isError && errors_ == 1) Log::warn(describe(problems_.back()));
}

bool ConfigProblems::error(const pugi::xml_node& at, std::string_view attribute, std::string text) {
    add(true, at, attribute, std::move(text));
    return !stopped();
}

void ConfigProblems::errorAtOffset(long offset, std::string text) {
    // There is no node here to name, and the line is at least 1 even for an unknown offset.
    problems_.push_back({true, std::max(1, lineOf(offset)), "", std::move(text)});
    ++errors_;
    if (mode_ == Mode::StopAtFirst && errors_ == 1) Log::warn(describe(problems_.back()));
}

// Warnings never stop the reading and are not logged, whatever the mode.
void ConfigProblems::warning(const pugi::xml_node& at, std::string_view attribute, std::string text) {
    add(false, at, attribute, std::move(text));
}

std::string ConfigProblems::describe(const Problem& p) const {
    std::string out = document_ + ":" + std::to_string(p.line) + ": ";
    out += p.error ? "error: " : "warning: ";
    if (!p.element.empty()) out += "<" + p.element + ">: ";
    return out + p.text;
}

} // namespace mk
