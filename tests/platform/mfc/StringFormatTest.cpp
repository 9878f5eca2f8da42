/*
 * Checks CString formatting against tables of format, arguments and expected text. Fmt formats
 * into a fresh string and keeps the format beside the result, and ExpectAll compares the results
 * and names the format of a failing case. The arguments arrive with their C++ types, so the tables
 * can also cover arguments that do not match their conversion, are missing or are left over. The
 * last tests format a string from itself and write narrow strings in UTF-8.
 */
#include "platform/mfc/values/String.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Formatted {
    const wchar_t* format;
    CString text;
};

// Takes arguments by reference with their types intact, which lets a case pass a CString, an enum
// or an integer of the wrong width straight to Format.
template <class... Args>
Formatted Fmt(const wchar_t* format, const Args&... args)
{
    CString text;
    text.Format(format, args...);
    return {format, text};
}

struct FormatCase {
    Formatted formatted;
    const wchar_t* expected;
};

// A failed comparison does not stop the loop, so one run reports all the bad cases of a table.
void ExpectAll(std::initializer_list<FormatCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(c.formatted.text, CString(c.expected)) << "format " << c.formatted.format;
}

// A 64-bit value whose high half must never leak into a 32-bit conversion.
constexpr ULONGLONG kGarbageHigh = 0xDEADBEEF00000005ULL;

enum Weekday { Sunday = 0, Tuesday = 2 };

}  // namespace

TEST(StringFormat, TextsTheProgramUses)
{
    // Precision on an integer sets the least number of digits: "%.6x" turns 0xABCD into 00abcd,
    // and "%.2d" leaves 123 whole. Rounding -0.04 to one place gives zero but keeps the sign.
    ExpectAll({
        {Fmt(L"%d", 42), L"42"},
        {Fmt(L"%d", -7), L"-7"},
        {Fmt(L"0x%.6x", 0xABCDu), L"0x00abcd"},
        {Fmt(L"#%.8X", DWORD{0xFF00AA}), L"#00FF00AA"},
        {Fmt(L"%.1f", 12.345), L"12.3"},
        {Fmt(L"%.1f", -0.04), L"-0.0"},
        {Fmt(L"%.2d", 5), L"05"},
        {Fmt(L"%.2d", 123), L"123"},
        {Fmt(L"%s (%d%%)", L"Rooms", 75), L"Rooms (75%)"},
        {Fmt(L"%s:%d", CString(L"host"), 8080), L"host:8080"},
        {Fmt(L"%ld\n%s\n%u", LONG{4}, L"T1", 9u), L"4\nT1\n9"},
        {Fmt(L"%.0lf", 3.7), L"4"},
        {Fmt(L"%.1lf", 3.76), L"3.8"},
        {Fmt(L"%s %c.", L"Dana", L'K'), L"Dana K."},
    });
}

TEST(StringFormat, SizePrefixesReadTheirOwnWidth)
{
    // The conversion decides how many bits are read and the argument's type how it is widened. For
    // "%hd", 70000 keeps its low 16 bits, 70000 - 65536 = 4464, and 65535 becomes -1. For "%llu",
    // the int -1 is sign-extended to 64 bits first. Cases with a second conversion show that the
    // next argument is still found.
    ExpectAll({
        // Windows longs are 32 bits: "%l" never reads the high half of a wider argument.
        {Fmt(L"%lu", DWORD{4000000000u}), L"4000000000"},
        {Fmt(L"%lu|%s", DWORD{1}, L"next"), L"1|next"},
        {Fmt(L"%lu", kGarbageHigh), L"5"},
        {Fmt(L"%ld", LONG{-5}), L"-5"},
        {Fmt(L"%ld", LONGLONG{0xFFFFFFFF}), L"-1"},
        {Fmt(L"%lx %d", kGarbageHigh, 3), L"5 3"},
        // "%I" is pointer-sized; a 32-bit argument is extended by its own signedness.
        {Fmt(L"%Id", DWORD{0xFFFFFFFF}), L"4294967295"},
        {Fmt(L"%Id", LONG{-1}), L"-1"},
        {Fmt(L"%Id|%Iu|%lu", LONG{-2}, DWORD{7}, DWORD{8}), L"-2|7|8"},
        {Fmt(L"%Id", INT_PTR{1} << 40), L"1099511627776"},
        {Fmt(L"%Iu", SIZE_T(-1)), L"18446744073709551615"},
        {Fmt(L"%Ix", UINT_PTR{0xABCDEF012}), L"abcdef012"},
        {Fmt(L"%I32d", kGarbageHigh), L"5"},
        {Fmt(L"%I64d", LONGLONG{-1234567890123}), L"-1234567890123"},
        {Fmt(L"%I64u", std::numeric_limits<ULONGLONG>::max()), L"18446744073709551615"},
        {Fmt(L"%I64x", ULONGLONG{0x123456789AB}), L"123456789ab"},
        {Fmt(L"%lld", LONGLONG{-9000000000}), L"-9000000000"},
        {Fmt(L"%llu", -1), L"18446744073709551615"},
        {Fmt(L"%d", kGarbageHigh), L"5"},
        {Fmt(L"%u", -1), L"4294967295"},
        {Fmt(L"%x", -1), L"ffffffff"},
        {Fmt(L"%hd", 70000), L"4464"},
        {Fmt(L"%hd", 65535), L"-1"},
        {Fmt(L"%hu", 65535), L"65535"},
        {Fmt(L"%hhd", 255), L"-1"},
    });
}

TEST(StringFormat, FlagsWidthAndPrecision)
{
    // A precision switches off zero padding for integers, so "%08.3d" pads 007 with spaces. A
    // negative "*" width means left alignment, and a negative "*" precision counts as none, so 0
    // still prints, whereas precision 0 prints nothing for it. "%g" changes to an exponent below
    // 1e-4 or from 1e6 on, which is why 0.0001 and 100000 stay plain.
    ExpectAll({
        {Fmt(L"%5d", 42), L"   42"},
        {Fmt(L"%-5d|", 42), L"42   |"},
        {Fmt(L"%05d", -42), L"-0042"},
        {Fmt(L"%-05d|", 42), L"42   |"},
        {Fmt(L"%08.3d", 7), L"     007"},
        {Fmt(L"%+d %+d", 5, -5), L"+5 -5"},
        {Fmt(L"% d", 5), L" 5"},
        {Fmt(L"%*d", 5, 42), L"   42"},
        {Fmt(L"%*d|", -5, 42), L"42   |"},
        {Fmt(L"%.*f", 2, 3.14159), L"3.14"},
        {Fmt(L"%.*d", -1, 0), L"0"},
        {Fmt(L"%.0d", 0), L""},
        {Fmt(L"%.d", 0), L""},
        {Fmt(L"%X", 255), L"FF"},
        {Fmt(L"%o", 8), L"10"},
        {Fmt(L"%#o", 8), L"010"},
        {Fmt(L"%#x", 255), L"0xff"},
        {Fmt(L"%#X", 255), L"0XFF"},
        {Fmt(L"%#x", 0), L"0"},
        {Fmt(L"%08.3f", -3.14159), L"-003.142"},
        {Fmt(L"%+.2f", 1.0), L"+1.00"},
        {Fmt(L"%f", 1.5), L"1.500000"},
        {Fmt(L"%e", 12345.678), L"1.234568e+04"},
        {Fmt(L"%.2E", 0.000123), L"1.23E-04"},
        {Fmt(L"%g", 0.0001), L"0.0001"},
        {Fmt(L"%g", 0.00001), L"1e-05"},
        {Fmt(L"%G", 0.00001), L"1E-05"},
        {Fmt(L"%g", 100000.0), L"100000"},
        {Fmt(L"%g", 1000000.0), L"1e+06"},
        {Fmt(L"%.0g", 26.0), L"3e+01"},
        {Fmt(L"%.0g", 25.0), L"2e+01"},  // an exact tie rounds to even
        {Fmt(L"%f", 1e20), L"100000000000000000000.000000"},
        {Fmt(L"%5.1f|", std::numeric_limits<double>::infinity()), L"  inf|"},
        {Fmt(L"%p", reinterpret_cast<void*>(0x1234)), L"0000000000001234"},
        {Fmt(L"%%"), L"%"},
    });
}

TEST(StringFormat, TextsAndCharactersOfBothWidths)
{
    // A typed null pointer, so that it reaches Format as a text and not as a nullptr_t.
    const wchar_t* noText = nullptr;
    // "%s" and "%S" both follow the argument's own character width, and narrow text is decoded as
    // UTF-8: the bytes C3 A9 become U+00E9. An argument that is no text at all, such as 5, prints
    // as a null text does.
    ExpectAll({
        {Fmt(L"%s", "caf\xC3\xA9"), L"caf\u00E9"},
        {Fmt(L"%S", "caf\xC3\xA9"), L"caf\u00E9"},
        {Fmt(L"%s", CStringA("\xD7\x90")), L"\u05D0"},
        {Fmt(L"%s", noText), L"(null)"},
        {Fmt(L"%s", 5), L"(null)"},
        {Fmt(L"%.3s", L"abcdef"), L"abc"},
        {Fmt(L"%-6s|", L"ab"), L"ab    |"},
        {Fmt(L"%6s", L"ab"), L"    ab"},
        {Fmt(L"%s", L"\U0001F600"), L"\U0001F600"},
        {Fmt(L"%c", wchar_t{0x05D0}), L"\u05D0"},
        {Fmt(L"%C", 'y'), L"y"},
        {Fmt(L"%hc", 'z'), L"z"},
        {Fmt(L"%3c|", L'x'), L"  x|"},
    });
}

TEST(StringFormat, ArgumentsOfOtherKindsConvert)
{
    // Values convert as in a C++ cast: 7.9 is cut to 7 and not rounded, and the char -3 keeps its
    // sign on any platform because the case casts it explicitly.
    ExpectAll({
        {Fmt(L"%.1f", 3), L"3.0"},
        {Fmt(L"%d", 7.9), L"7"},
        {Fmt(L"%d", Tuesday), L"2"},
        {Fmt(L"%d", true), L"1"},
        {Fmt(L"%u", BYTE{200}), L"200"},
        {Fmt(L"%d", static_cast<char>(-3)), L"-3"},
    });
}

TEST(StringFormat, BadConversionsAreCopiedUnchanged)
{
    // A conversion that is unknown or lacks an argument stays in the text as written. An unknown
    // one uses up no argument: in "%q %d" the 5 goes to "%d". In "%*d" the 5 serves as the width,
    // which leaves no value to print. Surplus arguments are ignored.
    ExpectAll({
        {Fmt(L"100%"), L"100%"},
        {Fmt(L"%d"), L"%d"},
        {Fmt(L"%d and %d", 1), L"1 and %d"},
        {Fmt(L"%n", 1), L"%n"},
        {Fmt(L"%q %d", 5), L"%q 5"},
        {Fmt(L"%\u0164", 5), L"%\u0164"},  // not "%d" though its low byte is a 'd'
        {Fmt(L"%l"), L"%l"},
        {Fmt(L"%*d", 5), L"%*d"},
        {Fmt(L"%99999d", 1), L"%99999d"},
        {Fmt(L"%5%"), L"%5%"},
        {Fmt(L"%d", 1, 2), L"1"},
    });
    CString text(L"kept");
    // A null format empties the string instead of keeping the old text.
    text.Format(nullptr);
    EXPECT_EQ(text, L"");
}

TEST(StringFormat, ArgumentsMayBeTheStringItself)
{
    CString text(L"ab");
    // The target is also the argument, so its old text must stay readable until the result is
    // complete.
    text.Format(L"%s%s", text, text);
    EXPECT_EQ(text, L"abab");

    CString line(L"x=");
    line.AppendFormat(L"%d", 3);
    EXPECT_EQ(line, L"x=3");
    line.AppendFormat(L"|%s", line);
    EXPECT_EQ(line, L"x=3|x=3");
}

TEST(StringFormat, NarrowStringsFormatInUtf8)
{
    // Each case builds its string in a lambda called on the spot. Wide arguments are encoded on
    // the way in: the single character 0xE9 given to "%C" becomes the two bytes C3 A9.
    const struct {
        CStringA text;
        const char* expected;
    } cases[] = {
        {[] { CStringA s; s.Format("%s:%d", "host", 21); return s; }(), "host:21"},
        {[] { CStringA s; s.Format("%s", L"\u00E9"); return s; }(), "\xC3\xA9"},
        {[] { CStringA s; s.Format("%S", CString(L"\u05D0")); return s; }(), "\xD7\x90"},
        {[] { CStringA s; s.Format("%c%C", 'a', wchar_t{0xE9}); return s; }(), "a\xC3\xA9"},
        {[] { CStringA s; s.Format("%lu %Id", DWORD{3}, LONG{-3}); return s; }(), "3 -3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}
