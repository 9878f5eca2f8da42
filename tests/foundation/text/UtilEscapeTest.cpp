/*
 * Checks two conversions by table: percent escapes for URLs, built from the UTF-8 bytes of a
 * character, and the resolving of backslash escapes in JSON text, where an escape that cannot be
 * read stays as it is.
 */
#include "foundation/text/UtilEscape.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const wchar_t* text;
    bool escapeSlash;
    bool escapeEquals;
    const wchar_t* expected;
};

TEST(UtilEscapeTest, UrlEscape)
{
    // The two flags affect the slash and the equals sign alone; an ampersand is escaped under
    // either setting, so it cannot start another parameter. One character can give several groups:
    // U+20AC is E2 82 AC in UTF-8 and becomes %E2%82%AC.
    const UrlCase cases[] = {
        {L"a b/c=d+\u00E9", true, true, L"a%20b%2Fc%3Dd%2B%C3%A9"},
        {L"a b/c=d+\u00E9", false, false, L"a%20b/c=d%2B%C3%A9"},
        {L"a/b=c", true, false, L"a%2Fb=c"},
        {L"a/b=c", false, true, L"a/b%3Dc"},
        {L"x&admin=1", false, false, L"x%26admin=1"},
        {L"x&admin=1", true, true, L"x%26admin%3D1"},
        {L"AZaz09-._~", true, true, L"AZaz09-._~"},
        {L"?#[]@!$'()*,;:%", true, true, L"%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%25"},
        {L"line\nfeed\ttab", true, true, L"line%0Afeed%09tab"},
        {L"\U0001F600", true, true, L"%F0%9F%98%80"},
        {L"\u20AC", true, true, L"%E2%82%AC"},
        {L"", true, true, L""},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(UrlEscape(c.text, c.escapeSlash, c.escapeEquals), CString(c.expected))
            << testing::PrintToString(CString(c.text)) << " slash " << c.escapeSlash << " equals " << c.escapeEquals;
    }
}

TEST(UtilEscapeTest, UnescapeJsonText)
{
    // An escaped backslash is used up as a pair, so the n after it stays a letter and no line
    // break. A lone surrogate half becomes U+FFFD, and the escape after it is still read.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"caf\\u00e9", L"caf\u00E9"},
        {L"\\u00C9t\\u00E9", L"\u00C9t\u00E9"},
        {L"say \\\"hi\\\"", L"say \"hi\""},
        {L"a\\nb\\tc\\rd", L"a\nb\tc\rd"},
        {L"\\b\\f", L"\b\f"},
        {L"C:\\\\Data", L"C:\\Data"},
        {L"https:\\/\\/x", L"https://x"},
        {L"\\\\n", L"\\n"},
        {L"\\ud83d\\ude00!", L"\U0001F600!"},
        {L"\\uD83D\\uDE00", L"\U0001F600"},
        {L"\\ud83d!", L"\uFFFD!"},
        {L"\\ude00", L"\uFFFD"},
        {L"\\ud83d\\u0041", L"\uFFFDA"},
        {L"\\u12", L"\\u12"},
        {L"\\u12G4", L"\\u12G4"},
        {L"\\q", L"\\q"},
        {L"end\\", L"end\\"},
        {L"plain", L"plain"},
        {L"", L""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(UnescapeJsonText(text), CString(expected)) << testing::PrintToString(CString(text));
}

}  // namespace
