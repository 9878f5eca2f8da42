#include "foundation/text/UtilVersion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr ULONGLONG Version(ULONGLONG a, ULONGLONG b, ULONGLONG c, ULONGLONG d)
{
    return (a << 48) | (b << 32) | (c << 16) | d;
}

TEST(UtilVersionTest, ParseVersionNumber)
{
    const std::pair<const wchar_t*, ULONGLONG> cases[] = {
        {L"24.71.0.1", Version(24, 71, 0, 1)},
        {L"24.71", Version(24, 71, 0, 0)},
        {L"", 0},
        {L"7", Version(7, 0, 0, 0)},
        {L" 7.+2.x.3beta", Version(7, 2, 0, 3)},
        {L"1.-1.0.0", Version(1, 0xFFFF, 0, 0)},
        {L"65537.65535.0.0", Version(1, 0xFFFF, 0, 0)},
        {L"0.0.0.4294967297", Version(0, 0, 0, 1)},
        {L"1.2.3.4.5", Version(1, 2, 3, 4)},
        {L"1..3", Version(1, 0, 3, 0)},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseVersionNumber(text), expected) << testing::PrintToString(std::wstring(text));
}

TEST(UtilVersionTest, PackedVersionsCompareAsNumbers)
{
    EXPECT_GT(ParseVersionNumber(L"24.71.0.10"), ParseVersionNumber(L"24.71.0.9"));
    EXPECT_GT(ParseVersionNumber(L"25"), ParseVersionNumber(L"24.65535.65535.65535"));
    EXPECT_GT(ParseVersionNumber(L"24.71.1"), ParseVersionNumber(L"24.71.0.1"));
    EXPECT_EQ(ParseVersionNumber(L"24.71"), ParseVersionNumber(L"24.71.0.0"));
}

}  // namespace
