/*
 * Checks how the date settings are derived: the order of day and month from a sample short date,
 * the locale's order from the environment, and the full settings from stored profile values. The
 * fixture fixes the locale to C, so a value that is missing or out of range has a known
 * month-first fallback. Tests write entries with Store and then call Read, which reads the profile
 * afresh, so one test can change an entry and read again.
 */
#include "model/dates/DateSettings.h"

#include "platform/mfc/WinApp.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortDateOrder, IsDayFirstOnlyWhenThe31ComesBeforeThe8)
{
    EXPECT_EQ(DateOrderOfShortDate(L"31.08.2000"), kDateOrderDayMonthYear);
    EXPECT_EQ(DateOrderOfShortDate(L"31/8/00"), kDateOrderDayMonthYear);
    EXPECT_EQ(DateOrderOfShortDate(L"08/31/00"), kDateOrderMonthDayYear);
    EXPECT_EQ(DateOrderOfShortDate(L"8/31/2000"), kDateOrderMonthDayYear);
    EXPECT_EQ(DateOrderOfShortDate(L"2000-08-31"), kDateOrderMonthDayYear);  // year first reads month first
    // The 8 stands before the 31 here, so the text counts as month first even though the year
    // leads.
    EXPECT_EQ(DateOrderOfShortDate(L"2000\x5e74" L"8\x6708" L"31\x65e5"), kDateOrderMonthDayYear);
    EXPECT_EQ(DateOrderOfShortDate(L"31 ao\xfbt 2000"), kDateOrderMonthDayYear);  // no month number at all
    EXPECT_EQ(DateOrderOfShortDate(L""), kDateOrderMonthDayYear);
}

TEST(LocaleDateOrder, OfTheCLocaleIsMonthFirst)
{
    {
        const ScopedEnvironment c({{"LC_ALL", "C"}});
        EXPECT_EQ(GetLocaleDateOrder(), kDateOrderMonthDayYear);  // "08/31/00"
    }
    {
        // A locale the system does not have leaves the C locale's date.
        const ScopedEnvironment missing({{"LC_ALL", "xx_NOWHERE.UTF-8"}});
        EXPECT_EQ(GetLocaleDateOrder(), kDateOrderMonthDayYear);
    }
}

// The folder and the locale are declared before the application, so both are in place when it is
// constructed and are released only after it is gone.
class DateSettingsReading : public testing::Test {
protected:
    DateSettingsReading() { m_app.SetRegistryKey(L"Vantor"); }

    void Store(const wchar_t* entry, int value) { m_app.WriteProfileInt(L"Options", entry, value); }
    CDateSettings Read(const wchar_t* language = L"English") { return ReadDateSettings(m_app, language); }

    FileTestFolder m_folder;
    ScopedEnvironment m_locale{{"LC_ALL", "C"}};  // month first
    CWinApp m_app{L"DateSettingsTest"};
};

TEST_F(DateSettingsReading, WithoutStoredValuesFollowTheLocale)
{
    const CDateSettings settings = Read();
    EXPECT_EQ(settings.dateOrder, kDateOrderMonthDayYear);
    EXPECT_FALSE(settings.sundayWeekNumbers);  // the simple count goes with a month-first locale
    EXPECT_FALSE(settings.ordinalSuffix);
}

TEST_F(DateSettingsReading, TakeTheStoredValues)
{
    Store(L"DateFormat", kDateOrderYearMonthDay);
    Store(L"WeekNumbering", 1);
    Store(L"MonthDayTh", 1);
    // A language name with a region after "English" still gets the suffix.
    const CDateSettings settings = Read(L"English (UK)");
    EXPECT_EQ(settings.dateOrder, kDateOrderYearMonthDay);
    EXPECT_TRUE(settings.sundayWeekNumbers);
    EXPECT_TRUE(settings.ordinalSuffix);

    // The stored order wins over the locale, which would give month first.
    Store(L"DateFormat", kDateOrderDayMonthYear);
    EXPECT_EQ(Read().dateOrder, kDateOrderDayMonthYear);
}

TEST_F(DateSettingsReading, GiveTheOrdinalSuffixToEnglishOnly)
{
    Store(L"MonthDayTh", 1);
    EXPECT_TRUE(Read(L"English").ordinalSuffix);
    EXPECT_FALSE(Read(L"Hebrew").ordinalSuffix);
    // The comparison with the language name is case-sensitive.
    EXPECT_FALSE(Read(L"english").ordinalSuffix);
    // Only a stored 1 turns the suffix on; other numbers do not count as true.
    Store(L"MonthDayTh", 2);
    EXPECT_FALSE(Read(L"English").ordinalSuffix);
}

TEST_F(DateSettingsReading, ReadValuesOutsideTheirRangesAsTheDefaults)
{
    // 3 and -1 lie just outside the known orders on either side, so both fall back to the locale's
    // month-first order instead of being clamped to the nearest one.
    Store(L"DateFormat", 3);
    EXPECT_EQ(Read().dateOrder, kDateOrderMonthDayYear);
    Store(L"DateFormat", -1);
    EXPECT_EQ(Read().dateOrder, kDateOrderMonthDayYear);
    Store(L"WeekNumbering", 2);  // any value but 1 is the simple count
    EXPECT_FALSE(Read().sundayWeekNumbers);
}

}  // namespace
