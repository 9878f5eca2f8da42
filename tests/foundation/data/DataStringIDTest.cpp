#include "foundation/data/DataStringID.h"
#include "foundation/text/DataPhraseServices.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A vocabulary of a few phrases, in the UI language and in English.
std::map<UINT, CString> g_uiPhrases;
std::map<UINT, CString> g_englishPhrases;

CString Lookup(const std::map<UINT, CString>& phrases, UINT id)
{
    const auto found = phrases.find(id);
    return found == phrases.end() ? CString() : found->second;
}

class Owner : public CDataStringOwner {
public:
    explicit Owner(const wchar_t* text) : m_text(text) {}
    CString GetText() const override { return m_text; }

    CString m_text;
};

class DataStringIDTest : public testing::Test {
protected:
    DataStringIDTest()
    {
        g_uiPhrases = {{2577, L"Teacher"}, {3615, L"Day"}, {3616, L"Period"}};
        g_englishPhrases = {{2577, L"Teacher (English)"}, {3615, L"Day (English)"}};
        SetDataPhraseServices({[](UINT id, int) { return Lookup(g_uiPhrases, id); },
                               [](UINT id, int) { return Lookup(g_englishPhrases, id); }});
    }
    ~DataStringIDTest() override { SetDataPhraseServices({}); }
};

TEST_F(DataStringIDTest, APhraseIdReadsThePhraseOfTheMomentUntilResolved)
{
    CDataStringID teacher(2577);
    EXPECT_EQ(teacher.GetText(), CString(L"Teacher"));
    EXPECT_EQ(teacher.GetTextDefaultLanguage(), CString(L"Teacher (English)"));
    g_uiPhrases[2577] = L"Coach";
    EXPECT_EQ(teacher.GetText(), CString(L"Coach"));

    EXPECT_EQ(CString(teacher.Resolve()), CString(L"Coach"));
    g_uiPhrases[2577] = L"Lehrer";
    EXPECT_EQ(teacher.GetText(), CString(L"Coach"));
    EXPECT_NE(teacher, CDataStringID(2577));

    // A phrase that was empty when resolved still follows the vocabulary.
    CDataStringID later(4000);
    EXPECT_EQ(CString(later.Resolve()), CString());
    g_uiPhrases[4000] = L"Arrived";
    EXPECT_EQ(later.GetText(), CString(L"Arrived"));
}

TEST_F(DataStringIDTest, PartsAreJoinedAsTheyReadEachInTurn)
{
    CDataStringID tip(3615, L"\r", 3616);
    EXPECT_EQ(tip.GetText(), CString(L"Day\rPeriod"));
    EXPECT_EQ(tip.GetTextDefaultLanguage(), CString(L"Day (English)\r"));
    EXPECT_EQ(tip.GetPartCount(), 3);
    EXPECT_FALSE(tip.IsEmpty());
    EXPECT_FALSE(tip.HasNoSource());

    // Parts may have parts, and up to eight are taken at once.
    const CDataStringID nested(CDataStringID(L"(", 3615, L")"), L" ", 3616);
    EXPECT_EQ(nested.GetText(), CString(L"(Day) Period"));
    const CDataStringID eight(L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8");
    EXPECT_EQ(eight.GetText(), CString(L"12345678"));

    // Resolving keeps the parts as the source.
    CDataStringID resolved(3615, L"!");
    EXPECT_EQ(CString(resolved.Resolve()), CString(L"Day!"));
    g_uiPhrases[3615] = L"Tag";
    EXPECT_EQ(resolved.GetText(), CString(L"Tag!"));
    EXPECT_EQ(resolved.GetPartCount(), 2);
}

TEST_F(DataStringIDTest, CopiesAreDeepAndSetTextMakesALiteral)
{
    CDataStringID original(3615, L" and ", 3616);
    CDataStringID copy(original);
    copy.SetText(L"plain");
    EXPECT_EQ(copy.GetPartCount(), 0);
    EXPECT_EQ(copy.GetText(), CString(L"plain"));
    EXPECT_EQ(original.GetText(), CString(L"Day and Period"));

    CDataStringID assigned;
    assigned = original;
    original = CDataStringID(2577);
    EXPECT_EQ(assigned.GetText(), CString(L"Day and Period"));
    EXPECT_EQ(original.GetPartCount(), 0);
    EXPECT_EQ(original.GetText(), CString(L"Teacher"));

    const CDataStringID& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.GetText(), CString(L"Day and Period"));
}

TEST_F(DataStringIDTest, ComparisonsAndEmptiness)
{
    Owner first(L"A");
    Owner second(L"B");
    const struct {
        CDataStringID a;
        CDataStringID b;
        bool equal;
    } cases[] = {
        {CDataStringID(&first), CDataStringID(&second), true},  // owners are not compared
        {CDataStringID(L"x"), CDataStringID(L"x"), true},
        {CDataStringID(L"x"), CDataStringID(L"X"), false},
        {CDataStringID(L"Day"), CDataStringID(3615), false},  // same text, other source
        {CDataStringID(3615), CDataStringID(3615), true},
        {CDataStringID(L"Da", L"y"), CDataStringID(L"Day"), true},  // with parts, the texts count
        {CDataStringID(L"Da", L"y"), CDataStringID(3615), true},
        {CDataStringID(L"Da", L"y"), CDataStringID(L"Da", L"Y"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << static_cast<const wchar_t*>(c.a.GetText()) << " ~ "
                                       << static_cast<const wchar_t*>(c.b.GetText());
        EXPECT_EQ(c.a != c.b, !c.equal);
    }

    EXPECT_TRUE(CDataStringID().IsEmpty());
    EXPECT_TRUE(CDataStringID(L"").IsEmpty());
    EXPECT_TRUE(CDataStringID(L"").HasNoSource());
    EXPECT_TRUE(CDataStringID(L"literal").HasNoSource());
    EXPECT_FALSE(CDataStringID(L"literal").IsEmpty());
    Owner silent(L"");
    EXPECT_FALSE(CDataStringID(&silent).IsEmpty());
    EXPECT_FALSE(CDataStringID(&silent).HasNoSource());
    EXPECT_TRUE(CDataStringID(3615).EqualsText(L"Day"));
    EXPECT_FALSE(CDataStringID(3615).EqualsText(L"day"));
}

TEST_F(DataStringIDTest, ReadingTakesPartsThenTextThenPhraseThenOwner)
{
    Owner owner(L"from owner");
    CDataStringID string(&owner);
    EXPECT_EQ(string.GetText(), CString(L"from owner"));
    owner.m_text = L"changed";
    EXPECT_EQ(string.GetText(), CString(L"changed"));
    // Resolving an owner string leaves its literal text empty.
    EXPECT_EQ(CString(string.Resolve()), CString());
    EXPECT_EQ(string.GetText(), CString(L"changed"));
    EXPECT_EQ(CDataStringID(9999).GetText(), CString());
}

TEST_F(DataStringIDTest, ATipReadsAsAPhraseIdString)
{
    const CDataStringTipID tip(2577);
    EXPECT_EQ(tip.GetText(), CString(L"Teacher"));
    EXPECT_EQ(tip, CDataStringID(2577));
}

TEST(DataStringIDWithoutVocabularyTest, PhrasesReadEmptyUntilAVocabularyIsInstalled)
{
    EXPECT_EQ(CDataStringID(2577).GetText(), CString());
    EXPECT_EQ(CDataStringID(2577, L"!").GetTextDefaultLanguage(), CString(L"!"));
}

}  // namespace
