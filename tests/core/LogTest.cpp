#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <string>

using namespace mk;

namespace {

// Text from a level file, a document or a web answer lands in log lines; none may act on the
// terminal or pass for a line of its own.
TEST(Log, ControlCharactersAndBrokenUtf8AreEscaped) {
    struct Case {
        std::string in;
        std::string escaped; // Log::escape
        std::string kept;    // the line as the log keeps it
        std::string echo;    // what stderr shows after "[error] tag\x0a: "
    } cases[] = {
        {"plain text, ok: 100%", "plain text, ok: 100%", "plain text, ok: 100%", "plain text, ok: 100%"},
        {"\x1b[31mX\nFAKE LOG LINE", "\\x1b[31mX\\x0aFAKE LOG LINE", "\\x1b[31mX\nFAKE LOG LINE",
         "\\x1b[31mX\n    | FAKE LOG LINE"},
        {"a\n[error] forged", "a\\x0a[error] forged", "a\n[error] forged", "a\n    | [error] forged"},
        {"cr\rover", "cr\\x0dover", "cr\\x0dover", "cr\\x0dover"},
        {std::string("nul\0in", 6), "nul\\x00in", "nul\\x00in", "nul\\x00in"},
        {"bell\a del\x7f", "bell\\x07 del\\x7f", "bell\\x07 del\\x7f", "bell\\x07 del\\x7f"},
        {"tab\tkept", "tab\tkept", "tab\tkept", "tab\tkept"},
        {"\xc3\xbc\xe2\x82\xac\xf0\x9f\x8e\xaf", "\xc3\xbc\xe2\x82\xac\xf0\x9f\x8e\xaf",
         "\xc3\xbc\xe2\x82\xac\xf0\x9f\x8e\xaf", "\xc3\xbc\xe2\x82\xac\xf0\x9f\x8e\xaf"},
        {"c1 csi \xc2\x9b"
         "31m",
         "c1 csi \\xc2\\x9b31m", "c1 csi \\xc2\\x9b31m", "c1 csi \\xc2\\x9b31m"},
        {"raw csi \x9b"
         "31m",
         "raw csi \\x9b31m", "raw csi \\x9b31m", "raw csi \\x9b31m"},
        {"cut \xe2\x82", "cut \\xe2\\x82", "cut \\xe2\\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf", "overlong \\xc0\\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80", "surrogate \\xed\\xa0\\x80",
         "surrogate \\xed\\xa0\\x80"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::escape(c.in), c.escaped) << c.in;
        Log::clear();
        testing::internal::CaptureStderr();
        Log::write(LogLevel::Error, "tag\n", c.in);
        const std::string echoed = testing::internal::GetCapturedStderr();
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].text, c.kept);
        EXPECT_EQ(Log::lines()[0].tag, "tag\\x0a");
        EXPECT_EQ(echoed, "[error] tag\\x0a: " + c.echo + "\n");
    }
    Log::clear();
}

} // namespace
