#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

namespace {

class KindNamesTest : public VocabularyTest {
protected:
    // The kind phrases with their generic and school wordings; the thread shows a school.
    KindNamesTest()
    {
        LoadLanguage(kKinds);
        TestThreadContext::SetOrientation(Orientation(L"school"));
    }
};

TEST_F(KindNamesTest, KindsNameThePhrasesOfTheirTable)
{
    const struct {
        int kind;
        int name;
        int plural;
        int all;
        const wchar_t* key;
    } rows[] = {
        {0, 2577, 2504, 2621, L"T"},
        {7, 3877, 2858, 2858, L"sets"},
        {14, 5318, 3765, 3868, L"dayslessons"},  // the days' plural and wording for all
        {15, 3834, 3834, 3834, L"objectslessons"},
        {20, 5206, 0, 0, L""},
        {25, 5944, 5945, 0, L"HO"},
        {43, 6537, 6537, 0, L""},
        {8, 0, 0, 0, L""},  // no kind of its own
        {-1, 0, 0, 0, L""},
        {45, 0, 0, 0, L""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GetKindNamePhrase(row.kind), CDataStringID(row.name)) << row.kind;
        EXPECT_EQ(GetKindPluralPhrase(row.kind), CDataStringID(row.plural)) << row.kind;
        EXPECT_EQ(GetKindAllPhrase(row.kind), CDataStringID(row.all)) << row.kind;
        EXPECT_EQ(GetKindLetter(row.kind), CString(row.key)) << row.kind;
    }
    EXPECT_TRUE(GetKindNamePhrase(8).IsEmpty());
}

TEST_F(KindNamesTest, NamesFollowTheOrientationAndTheInstitutionsVocabulary)
{
    EXPECT_EQ(GetKindName(2), CString(L"Room"));
    EXPECT_EQ(GetKindPluralName(0), CString(L"Teachers"));
    EXPECT_EQ(GetKindAllName(0), CString(L"All Teachers"));
    TestThreadContext::SetOrientation(Orientation(L"generic"));
    EXPECT_EQ(GetKindName(2), CString(L"Location"));

    CLangPhrases institution;
    institution.FindOrAdd(2581).SetText(L"Hall");
    TestThreadContext::SetInstitution(&institution);
    EXPECT_EQ(GetKindName(2), CString(L"Hall"));
    EXPECT_EQ(GetKindName(8), CString());
}

TEST_F(KindNamesTest, KindIconsAreThePhraseIconsWithTheInstitutionsFirst)
{
    EXPECT_EQ(GetKindImage(0, 1), CGrfxImage(m_graphics.Strip(kIndividuals), 2, 1));
    // The periods list shows the periods' icon.
    EXPECT_EQ(GetKindImage(14, 2), m_graphics.Image(kTime, 9));
    CLangPhrases institution;
    institution.FindOrAdd(2581).GetDefaultVariant().SetImagesFromText(L"Icons\\Time.png:3");
    TestThreadContext::SetInstitution(&institution);
    EXPECT_EQ(GetKindImage(2, 2), m_graphics.Image(kTime, 3));
    for (const int kind : {43, 44, 8, 99})
        EXPECT_EQ(GetKindImage(kind, 2), CGrfxImage()) << kind;
}

TEST_F(KindNamesTest, NamePhrasesMapBackToTheirKinds)
{
    const struct {
        UINT phrase;
        int kind;
    } cases[] = {{2577, 0}, {2576, 5}, {5318, 14}, {3834, 15}, {6538, 44}, {5295, -1}, {5206, -1}, {3890, -1},
                 {2504, -1}, {0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetKindFromPhrase(c.phrase), c.kind) << c.phrase;
}

TEST_F(KindNamesTest, PluralNamesAreRecognisedTrimmedAndWithoutCase)
{
    const struct {
        const wchar_t* text;
        int kind;
    } cases[] = {
        {L"  rooms ", 2}, {L"TEACHERS", 0}, {L"Days", 11},  // never the periods list
        {L"Time Scales", 15}, {L"Blocked Cells", 32}, {L"Locations", -1},  // the generic word, shown for a school
        {L"Room", -1}, {L"", -1}, {L"   ", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetKindFromPluralName(c.text), c.kind) << c.text;

    CLangPhrases institution;
    institution.FindOrAdd(2502).SetText(L"Halls");
    TestThreadContext::SetInstitution(&institution);
    EXPECT_EQ(GetKindFromPluralName(L"halls"), 2);
    // The English plurals are the English vocabulary's, which the fixtures are not.
    EXPECT_EQ(GetKindFromEnglishPluralName(L"halls"), -1);
}

TEST_F(KindNamesTest, TheOrderOfTheFirstSixKindsComesFromTheirPhrases)
{
    const struct {
        int value;
        int order;
    } cases[] = {{0, 3}, {1, 1}, {2, 4}, {3, 5}, {4, 2}, {5, 0}, {6, 6}, {7, 7}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetKindOrder(c.value), c.order) << c.value;
    CLangPhrases institution;
    institution.FindOrAdd(230).SetText(L"8");
    TestThreadContext::SetInstitution(&institution);
    EXPECT_EQ(GetKindOrder(0), 8);
}

TEST(KindSwitchPhraseTest, FeaturesAndKindNamesHaveTheirSwitchPhrases)
{
    const struct {
        UINT phrase;
        UINT switchPhrase;
    } cases[] = {{3433, 6206}, {6282, 6348}, {6527, 3865}, {2577, 3854}, {2576, 3859}, {3441, 3858},
                 {3842, 0}, {5206, 0}, {4000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetKindSwitchPhrase(c.phrase), c.switchPhrase) << c.phrase;
}

TEST_F(KindNamesTest, CaptionsCarryTheCountAfterTheName)
{
    const struct {
        int count;
        int kind;
        bool brief;
        const wchar_t* suffix;
        const wchar_t* unit;
        const wchar_t* caption;
    } cases[] = {
        {1, 0, true, L"", L"", L"Teacher"},
        {1, 0, false, L"", L"", L"Teacher (1)"},
        {0, 0, true, L"", L"", L"Teachers"},
        {0, 0, false, L"", L"", L"Teachers (0)"},
        {12, 0, true, L"", L"", L"Teachers (12)"},
        {12, 0, false, L":", L" h", L"Teachers: (12 h)"},
        {-3, 2, true, L"", L"", L"Rooms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatKindCount(c.count, c.kind, c.brief, c.suffix, c.unit), CString(c.caption)) << c.caption;

    EXPECT_EQ(FormatKindPluralCount(1, 0, true), CString(L"Teachers (1)"));
    EXPECT_EQ(FormatKindPluralCount(0, 0, true), CString(L"Teachers"));
}

TEST(FormatCountTest, AnOldCountAtTheEndOfTheNameIsReplaced)
{
    const struct {
        const wchar_t* name;
        int count;
        const wchar_t* caption;
    } cases[] = {
        {L"Rooms (12)", 5, L"Rooms (5)"},
        {L"Rooms(12)", 5, L"Rooms (5)"},
        {L"Rooms (12 h)", 5, L"Rooms (5)"},
        {L"Rooms (east)", 5, L"Rooms (east) (5)"},  // not a count
        {L"(3) Rooms", 5, L" (5)"},               // everything from the old count is cut
        {L"Rooms (", 5, L"Rooms ( (5)"},
        {L"", 5, L" (5)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNameCount(c.count, c.name, false, L"", L""), CString(c.caption)) << c.name;

    EXPECT_EQ(FormatNameCount(1, L"Room (4)", true, L"s", L""), CString(L"Rooms"));
    EXPECT_EQ(FormatPluralCount(1, L"Rooms", true), CString(L"Rooms (1)"));
    EXPECT_EQ(FormatPluralCount(-1, L"Rooms", true), CString(L"Rooms"));
    EXPECT_EQ(FormatPluralCount(-1, L"Rooms", false), CString(L"Rooms (-1)"));
}

}  // namespace
