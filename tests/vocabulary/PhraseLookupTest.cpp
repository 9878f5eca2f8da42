/*
 * Checks the functions that turn a phrase id into a text, number, list or icon. Some ids have
 * fixed answers and some are exchanged for others; the rest ask the institution's table, if the
 * thread has one, before the loaded language's phrases. Tests fill that table with SetOwn, and it
 * takes part only after UseInstitution.
 */
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

namespace {

class PhraseLookupTest : public VocabularyTest {
protected:
    PhraseLookupTest() { LoadLanguage(kAlpha); }

    // The institution's own wording of a phrase.
    void SetOwn(UINT id, const wchar_t* text) { m_institution.FindOrAdd(id).SetText(text); }
    void UseInstitution() { TestThreadContext::SetInstitution(&m_institution); }

    // The thread context holds the address of this table, so a SetOwn after UseInstitution takes
    // effect at the next lookup.
    CLangPhrases m_institution;
};

TEST_F(PhraseLookupTest, SpecialIdsAnswerTheSameWhateverTheVocabulariesSay)
{
    SetOwn(2675, L"own extension");
    SetOwn(264, L"50");
    UseInstitution();
    // The percentage is global, so it is put back at the end for the tests that follow. Failing
    // EXPECT checks do not leave the function, so the last line is still reached.
    const int saved = g_nFontSizePercent;
    g_nFontSizePercent = 110;
    EXPECT_EQ(GetPhrase(0), CString());
    EXPECT_EQ(GetPhrase(2675), CString(L".plorx8"));
    // The global value answers, as text and as number; the institution's "50" is ignored.
    EXPECT_EQ(GetPhrase(264), CString(L"110"));
    EXPECT_EQ(GetPhraseInt(264), 110);
    g_nFontSizePercent = saved;
}

TEST_F(PhraseLookupTest, TheEditionShowsSomePhrasesInPlaceOfOthers)
{
    const struct {
        UINT id;
        UINT shown;
    } remaps[] = {{128, 130}, {130, 130}, {3436, 5483}, {3576, 3432}, {3577, 3577}};
    for (const auto& remap : remaps)
        EXPECT_EQ(RemapPhraseForEdition(remap.id), remap.shown) << remap.id;

    // The wording is given to the ids that are shown, 130 and 3432, so the lookups of 128 and 3576
    // can only succeed if the id is exchanged before the institution is asked.
    SetOwn(130, L"Product");
    SetOwn(3432, L"Interactive");
    SetOwn(3576, L"Planning");
    UseInstitution();
    EXPECT_EQ(GetPhrase(128), CString(L"Product"));
    EXPECT_EQ(GetPhrase(3576), CString(L"Interactive"));
    // The institution switching automatic mode off shows planning as planning.
    SetOwn(6206, L"0");
    // With phrase 6206 set to "0" the id stays itself, and the wording stored above for 3576 comes
    // to light.
    EXPECT_EQ(RemapPhraseForEdition(3576), 3576u);
    EXPECT_EQ(GetPhrase(3576), CString(L"Planning"));
}

TEST_F(PhraseLookupTest, TheInstitutionsWordingComesFirstForTheCurrentOrientationOnly)
{
    SetOwn(900003, L"Coach");
    SetOwn(900001, L"");
    UseInstitution();
    const int school = Orientation(L"school");
    TestThreadContext::SetOrientation(school);
    EXPECT_EQ(GetPhrase(900003), CString(L"Coach"));
    // An explicit orientation leaves the institution out, even when it equals the thread's current
    // one.
    EXPECT_EQ(GetPhrase(900003, school), CString(L"Teacher"));
    EXPECT_EQ(GetLanguagePhrase(900003, -1), CString(L"Teacher"));
    // An empty text of the institution does not hide the UI language's.
    EXPECT_EQ(GetPhrase(900001), CString(L"Plain Alpha"));

    TestThreadContext::SetInstitution(nullptr);
    EXPECT_EQ(GetPhrase(900003), CString(L"Teacher"));
    TestThreadContext::SetOrientation(-1);
    // With no current orientation the phrase answers as for orientation 0.
    EXPECT_EQ(GetPhrase(900003), CString(L"Supervisor"));
}

TEST_F(PhraseLookupTest, NumbersAndBracketedNamesAreReadFromTheText)
{
    const struct {
        const wchar_t* text;
        int number;
    } numbers[] = {{L"42", 42}, {L"  -7 days", -7}, {L"+3", 3}, {L"x1", 0}, {L"", 0}, {L"99999999999", 2147483647}};
    UseInstitution();
    // Leading blanks and a sign are accepted and reading stops at the first other character: "  -7
    // days" gives -7, "x1" gives 0. A number too large for an int gives the largest int.
    for (const auto& c : numbers) {
        SetOwn(900050, c.text);
        EXPECT_EQ(GetPhraseInt(900050), c.number) << c.text;
    }
    // The text is put in lower case. The institution has no wording for this id, so the language's
    // is used.
    EXPECT_EQ(GetPhraseInBrackets(900001), CString(L"[plain alpha]"));
    EXPECT_EQ(GetPhraseInBrackets(900099), CString(L"[]"));
}

TEST_F(PhraseLookupTest, ListsSplitTheTextAndTheInstitutionsListWinsWhenItHasEntries)
{
    const CDataObjStrs* list = GetPhraseList(900040);
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetAt(3).m_strText, CString(L"High"));
    // The same pointer shows that the list is kept between calls.
    EXPECT_EQ(GetPhraseList(900040), list);

    // An empty text splits into no entries, so the language's list still answers.
    SetOwn(900040, L"");
    UseInstitution();
    EXPECT_EQ(GetPhraseList(900040), list);
    SetOwn(900040, L"Day care, Kindergarten");
    EXPECT_EQ(GetPhraseList(900040)->GetCount(), 2);
    // As with texts, an explicit orientation passes over the institution.
    EXPECT_EQ(GetPhraseList(900040, 0), list);
}

TEST_F(PhraseLookupTest, TheInstitutionsIconWinsWhenItHasOne)
{
    EXPECT_EQ(GetPhraseImage(900002, 1), CGrfxImage(m_graphics.Strip(kTime), 18, 1));
    m_institution.FindOrAdd(900002).SetText(L"no icon");
    m_institution.FindOrAdd(900001).GetDefaultVariant().SetImagesFromText(L"Icons\\Buildings.png:8:7");
    UseInstitution();
    // The institution has a text for this phrase but no icon, and the text alone does not hide the
    // language's icon.
    EXPECT_EQ(GetPhraseImage(900002, 3), CGrfxImage(m_graphics.Strip(kTime), 18, 3));
    // Of the two icons given, 8 and 7, the first is used.
    EXPECT_EQ(GetPhraseImage(900001, 2), m_graphics.Image(kBuildings, 8));
    // An unknown id still gives an image that carries the requested second argument, with no strip
    // and index -1.
    EXPECT_EQ(GetPhraseImage(900099, 2), CGrfxImage(nullptr, -1, 2));
}

TEST_F(PhraseLookupTest, TheEnglishWordingIsTheEnglishVocabularysOnly)
{
    SetOwn(900001, L"Own");
    UseInstitution();
    // The fixture languages are not English, so none of their texts is an English text.
    EXPECT_EQ(GetProgramPhrase(900001), CString());
    EXPECT_EQ(GetProgramPhrase(900099), CString());
}

TEST_F(PhraseLookupTest, LookingUpAnUnknownIdLeavesEveryTableAsItWas)
{
    UseInstitution();
    constexpr UINT kUnknown = 900777;
    EXPECT_EQ(GetPhrase(kUnknown), CString());
    EXPECT_EQ(GetPhraseInt(kUnknown), 0);
    EXPECT_EQ(GetLanguagePhrase(kUnknown), CString());
    EXPECT_EQ(GetProgramPhrase(kUnknown), CString());
    EXPECT_EQ(GetPhraseImage(kUnknown, 2).GetImageList(), nullptr);
    const CDataObjStrs* empty = GetPhraseList(kUnknown);
    EXPECT_TRUE(empty->IsEmpty());
    // Two unknown ids share one empty list.
    EXPECT_EQ(GetPhraseList(kUnknown + 1), empty);
    // Checked after the lookups, so an entry added by one of them would be found here.
    EXPECT_EQ(g_programLanguage.GetPhrases().Find(kUnknown), nullptr);
    EXPECT_EQ(m_institution.Find(kUnknown), nullptr);
}

TEST(PhrasePairTableTest, IconItemsAndKindNamesAreLookedUpBothWays)
{
    const struct {
        UINT key;
        UINT value;
    } pairs[] = {{5478, 3886}, {5923, 5337}, {3844, 3615}, {3850, 2577}, {3853, 3842}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(LookupPairTable(pair.key), pair.value);
        EXPECT_EQ(LookupPairTableKey(pair.value), pair.key);
    }
    EXPECT_EQ(LookupPairTable(0), 0u);
    EXPECT_EQ(LookupPairTableKey(0), 0u);
    // Each direction searches its own side only: 3886 is a value and not a key, 5478 a key and not
    // a value.
    EXPECT_EQ(LookupPairTable(3886), 0u);
    EXPECT_EQ(LookupPairTableKey(5478), 0u);
}

}  // namespace
