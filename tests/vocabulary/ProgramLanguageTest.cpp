#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataEnumsServices.h"
#include "foundation/data/DataStringID.h"
#include "foundation/text/DataPhraseServices.h"
#include "platform/ui/dialogs/DialogPhrases.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ProgramLanguageTest : public VocabularyTest {
protected:
    // The UI language's text of the phrase for the orientation of that id.
    static CString TextFor(UINT id, const wchar_t* orientation) { return Phrase(id).GetText(Orientation(orientation)); }

    // An overlay file in the data folder, which is where the program looks for them.
    void WriteOverlay(const std::string& name, const std::string& phrases)
    {
        m_folder.MakeFolder("home");
        m_folder.WriteFile("home/" + name, "<merova-language rtl=\"no\"><phrases>" + phrases + "</phrases></merova-language>");
    }

    static std::vector<CString> Samples(const wchar_t* orientation)
    {
        const CDataObjStrs& samples = g_programLanguage.GetOrientations().GetAt(Orientation(orientation)).samples;
        std::vector<CString> texts;
        for (int i = 0; i < samples.GetCount(); ++i)
            texts.push_back(samples.GetAt(i).m_strText);
        return texts;
    }
};

TEST_F(ProgramLanguageTest, TheEnglishVocabularyLiesBeneathTheChosenOneAndIsLoadedOnce)
{
    LoadLanguage(kBeta);
    EXPECT_EQ(GetPhrase(3908), CString(L"Save"));
    EXPECT_EQ(GetPhrase(900001), CString(L"Plain Beta"));
    EXPECT_EQ(GetPhrase(2577, Orientation(L"school")), CString(L"Teacher"));
    EXPECT_EQ(GetProgramPhrase(3615), CString(L"Day"));

    // Each loading of a vocabulary counts its nested orientations again: English nests four in "school".
    const auto nestedAfter = [this](const wchar_t* language) {
        const CLangOrientations& table = g_programLanguage.GetOrientations();
        const int before = table.GetAt(Orientation(L"school")).childCount;
        m_app.WriteProfileString(L"Options", L"Language", language);  // null removes the entry
        g_programLanguage.LoadLanguage(m_app);
        return table.GetAt(Orientation(L"school")).childCount - before;
    };
    EXPECT_EQ(nestedAfter(L"English"), 4);
    EXPECT_EQ(nestedAfter(L"english"), 4);
    EXPECT_EQ(g_programLanguage.GetLanguageName(), CString(L"english"));
    EXPECT_EQ(nestedAfter(kAlpha), 4 + 3);
    EXPECT_EQ(nestedAfter(nullptr), 4);
    EXPECT_EQ(g_programLanguage.GetLanguageName(), CString(L"English"));
}

TEST_F(ProgramLanguageTest, LaterVocabulariesReplaceTextsAndVariantsButKeepIconsTheyDoNotGive)
{
    LoadLanguage(kAlpha);
    g_programLanguage.LoadVocabulary(kBeta, false);
    EXPECT_EQ(g_programLanguage.GetLanguageName(), CString(kBeta));

    const struct {
        UINT id;
        const wchar_t* orientation;
        const wchar_t* text;
    } texts[] = {
        {900001, L"generic", L"Plain Beta"},
        {900006, L"generic", L"Kept from Alpha"},  // what the later one lacks keeps its earlier text
        {900008, L"school", L"Only in Beta"},
        {900003, L"school", L"Beta School"},
        {900003, L"elementaryschool", L"Beta School"},  // through the parent
        {900003, L"hospital", L"Beta Generic"},          // its own variant is gone: orientation 0's
        {900004, L"school", L"Beta Plain Now"},          // plain text drops every variant
        {900004, L"generic", L"Beta Plain Now"},
        {900007, L"college", L"Higher"},  // one element, two keys
        {900007, L"university", L"Higher"},
        {900007, L"hospital", L""},  // no variant on the chain: the default, which is empty
    };
    for (const auto& expected : texts)
        EXPECT_EQ(TextFor(expected.id, expected.orientation), CString(expected.text)) << expected.id << " " << expected.orientation;
    EXPECT_FALSE(Phrase(900004).HasVariants());

    // Icons stay from the earlier vocabulary unless the later one gives its own.
    EXPECT_EQ(Phrase(900002).GetDefaultVariant().GetImages(),
              (std::vector<CGrfxImage>{m_graphics.Image(kTime, 18), m_graphics.Image(kTime, 16)}));
    EXPECT_EQ(Phrase(900003).GetImage(Orientation(L"school")), m_graphics.Image(kIndividuals, 6));
    EXPECT_EQ(Phrase(900003).GetImage(Orientation(L"generic")), m_graphics.Image(kBuildings, 7));
    // Only the English vocabulary sets English texts.
    EXPECT_EQ(Phrase(900001).GetEnglishText(-1), CString());
}

TEST_F(ProgramLanguageTest, ReadsTextsAsTheParserNormalisesThemAndIconsOnlyOfKnownStrips)
{
    LoadLanguage(kAlpha);
    EXPECT_EQ(Phrase(900005).GetText(-1), CString(L"Spaced out text"));
    EXPECT_EQ(Phrase(900041).GetText(-1), CString());
    // A phrase element without an id fills phrase 0, which the lookup never shows.
    EXPECT_EQ(Phrase(0).GetText(-1), CString(L"Without an id"));
    EXPECT_EQ(GetPhrase(0), CString());
    // An icon of a source that names no strip leaves the phrase without one.
    EXPECT_TRUE(Phrase(900009).GetDefaultVariant().GetImages().empty());
}

TEST_F(ProgramLanguageTest, TheRightToLeftFlagComesFromTheLastBuiltInVocabularyOnly)
{
    LoadLanguage(kBeta);
    EXPECT_TRUE(g_programLanguage.IsRightToLeft());
    EXPECT_TRUE(g_bRightToLeft);

    // An overlay file says nothing about the direction.
    g_programLanguage.LoadVocabulary(m_folder.Path(L"missing.langx").c_str(), true);
    WriteOverlay("Flat.langx", "");
    g_programLanguage.LoadVocabulary(m_folder.Path(L"home\\Flat.langx").c_str(), true);
    EXPECT_TRUE(g_bRightToLeft);

    g_programLanguage.LoadVocabulary(kAlpha, false);
    EXPECT_FALSE(g_programLanguage.IsRightToLeft());
    EXPECT_FALSE(g_bRightToLeft);
    EXPECT_FALSE(g_programLanguage.IsHebrew());
}

TEST_F(ProgramLanguageTest, ALanguageWithoutAVocabularyChangesNothingButTheName)
{
    LoadLanguage(kBeta);
    g_programLanguage.LoadVocabulary(L"Vocabtest Missing", false);
    EXPECT_EQ(g_programLanguage.GetLanguageName(), CString(L"Vocabtest Missing"));
    EXPECT_TRUE(g_bRightToLeft);
    EXPECT_EQ(Phrase(900001).GetText(-1), CString(L"Plain Beta"));
}

TEST_F(ProgramLanguageTest, MalformedOrRootlessVocabulariesAddWhatTheyHold)
{
    LoadLanguage(kBroken);
    EXPECT_EQ(GetPhrase(900030), CString(L"Read"));
    g_programLanguage.LoadVocabulary(kNoRoot, false);
    EXPECT_EQ(g_programLanguage.GetPhrases().Find(900032), nullptr);
}

TEST_F(ProgramLanguageTest, OverlaysOfTheLanguageFollowItInPathOrder)
{
    // Each pair of files sets one phrase; the later file of the pair must win.
    WriteOverlay("AVocabtest Beta.langx", R"(<phrase id="900020">A</phrase>)");
    WriteOverlay("SchoolVocabtest Beta.langx",
                 R"(<phrase id="900020">School</phrase><phrase id="900021">School</phrase>)");
    WriteOverlay("Vocabtest Beta.langx",
                 R"(<phrase id="900021">Plain</phrase><phrase id="900022">Plain</phrase><phrase id="900001">Overlaid</phrase>)");
    WriteOverlay("ZVocabtest Beta.langx", R"(<phrase id="900022">Z</phrase>)");
    // Not of this language, not an overlay, and empty.
    WriteOverlay("Vocabtest Alpha.langx", R"(<phrase id="900023">Other language</phrase>)");
    WriteOverlay("Vocabtest Beta.xml", R"(<phrase id="900023">Other kind</phrase>)");
    m_folder.WriteFile("home/EVocabtest Beta.langx", "");

    LoadLanguage(kBeta);
    EXPECT_EQ(GetPhrase(900020), CString(L"School"));
    EXPECT_EQ(GetPhrase(900021), CString(L"Plain"));
    EXPECT_EQ(GetPhrase(900022), CString(L"Z"));
    EXPECT_EQ(GetPhrase(900001), CString(L"Overlaid"));
    EXPECT_EQ(GetPhrase(900023), CString());
    // The language stays the built-in one's.
    EXPECT_EQ(g_programLanguage.GetLanguageName(), CString(kBeta));
}

TEST_F(ProgramLanguageTest, LoadingALanguageAgainStartsFromAnEmptyTable)
{
    LoadLanguage(kBeta);
    ASSERT_EQ(GetPhrase(900008), CString(L"Only in Beta"));
    LoadLanguage(kAlpha);
    EXPECT_EQ(g_programLanguage.GetPhrases().Find(900008), nullptr);
    EXPECT_EQ(GetPhrase(900001), CString(L"Plain Alpha"));
}

TEST_F(ProgramLanguageTest, OrientationsAreUpdatedInPlaceAndNestedOnesNameTheirParent)
{
    LoadLanguage(kAlpha);
    const CLangOrientations& table = g_programLanguage.GetOrientations();
    EXPECT_EQ(table.GetAt(0).id, CString(L"generic"));
    const int school = Orientation(L"school");
    EXPECT_EQ(table.GetSchool(), school);
    EXPECT_EQ(table.GetCollege(), Orientation(L"college"));
    EXPECT_EQ(table.GetAt(Orientation(L"highschool")).parent, school);
    EXPECT_EQ(table.GetAt(school).parent, -1);
    // The first nested orientation gives the enclosing one its name and icon.
    EXPECT_EQ(table.GetAt(school).name, CString(L"School"));
    EXPECT_EQ(table.GetAt(school).icon, m_graphics.Image(kIndividuals, 2));
    const int nested = table.GetAt(school).childCount;
    const int nestedSamples = table.GetAt(school).childSampleCount;

    g_programLanguage.LoadVocabulary(kBeta, false);
    EXPECT_EQ(table.GetAt(Orientation(L"hospital")).name, CString(L"Clinic"));
    EXPECT_EQ(table.GetAt(Orientation(L"hospital")).icon, m_graphics.Image(kBuildings, 4));
    EXPECT_EQ(table.GetTransport(), Orientation(L"transport"));
    EXPECT_EQ(table.GetAt(school).name, CString(L"Schule"));
    // A name that a later vocabulary leaves out stays.
    EXPECT_EQ(table.GetAt(Orientation(L"highschool")).name, CString(L"High School"));
    // Declaring the nesting again counts it again.
    EXPECT_EQ(table.GetAt(school).childCount, nested + 1);
    EXPECT_EQ(table.GetAt(school).childSampleCount, nestedSamples);
    g_programLanguage.LoadVocabulary(kAlpha, false);
    EXPECT_EQ(table.GetAt(school).childCount, nested + 4);
    EXPECT_EQ(table.GetAt(school).childSampleCount, nestedSamples + 2);
}

TEST_F(ProgramLanguageTest, OnlyTimetableSamplesReachTheTable)
{
    LoadLanguage(kAlpha);
    EXPECT_EQ(Samples(L"elementaryschool"), (std::vector<CString>{L"Sample\\Elementary School\\*.plorx8"}));
    EXPECT_EQ(Samples(L"highschool"), (std::vector<CString>{L"Sample\\High School\\*.plorx8"}));
    EXPECT_EQ(Samples(L"university"), (std::vector<CString>{L"Sample\\University\\Campus.PLORX8"}));
    EXPECT_TRUE(Samples(L"college").empty());

    const CLangOrientations& table = g_programLanguage.GetOrientations();
    EXPECT_TRUE(table.GetAt(Orientation(L"school")).IsChoosable());
    EXPECT_TRUE(table.GetAt(Orientation(L"university")).IsChoosable());
    EXPECT_FALSE(table.GetAt(Orientation(L"college")).IsChoosable());
    EXPECT_FALSE(table.GetAt(Orientation(L"highschool")).IsChoosable());
}

TEST_F(ProgramLanguageTest, AfterLoadingTheKindOrderSharedIconsAndFontsAreSet)
{
    LoadLanguage(kAlpha);
    const struct {
        UINT id;
        const wchar_t* order;
    } orders[] = {{230, L"3"}, {231, L"1"}, {232, L"4"}, {233, L"5"}, {234, L"2"}, {235, L"0"}};
    for (const auto& expected : orders)
        EXPECT_EQ(GetPhrase(expected.id), CString(expected.order)) << expected.id;

    const struct {
        UINT id;
        CGrfxImage icon;
    } icons[] = {
        {5524, m_graphics.Image(kTime, 4)}, {5525, m_graphics.Image(kTime, 1)}, {6277, m_graphics.Image(kTime, 1)},
        {5521, m_graphics.Image(kTime, 1)}, {5473, m_graphics.Image(kTime, 2)}, {5517, m_graphics.Image(kTime, 3)},
        {5522, m_graphics.Image(kTime, 1)},
    };
    for (const auto& expected : icons)
        EXPECT_EQ(GetPhraseImage(expected.id, 2), expected.icon) << expected.id;
    // A phrase given an icon keeps its texts, those of its variants too, and shows the icon everywhere.
    EXPECT_EQ(GetPhrase(5473), CString(L"Keeps its text"));
    EXPECT_EQ(GetPhrase(5525, Orientation(L"school")), CString(L"Varied"));
    EXPECT_EQ(Phrase(5525).GetImage(Orientation(L"school")), m_graphics.Image(kTime, 1));

    // "Trebuchet MS" is not installed here: the next usable face of the list, else the fallbacks.
    EXPECT_EQ(GetPhrase(258), CString(L"Segoe UI"));
    EXPECT_EQ(GetPhrase(263), CString(L"Segoe UI"));
}

TEST_F(ProgramLanguageTest, WithoutAUsableFontTheFaceIsTahoma)
{
    const TestGraphics noFonts({kTime}, {});
    LoadLanguage(kAlpha);
    EXPECT_EQ(GetPhrase(258), CString(L"Tahoma"));
}

TEST_F(ProgramLanguageTest, InitialisingTakesTheCodeFromTheProfileTheLocaleOrTheProgramName)
{
    const struct {
        const wchar_t* appName;
        int storedCode;  // -1: the entry holds a language name, which reads as no code
        const char* locale;
        int code;
    } cases[] = {
        {L"VocabularyTest", 5, "es_ES.UTF-8", 5},  // a stored number wins over the locale
        {L"VocabularyTest", -1, "es_ES.UTF-8", 3},
        {L"VocabularyTest", -1, "he_IL.UTF-8", 0},
        {L"VocabularyTest", -1, "pt_BR", 7},
        {L"VocabularyTest", -1, "de_DE.UTF-8", 1},
        {L"VocabularyTestHEB", -1, "es_ES.UTF-8", 0},  // the program name's suffix wins over all
        {L"VocabularyTestrus", 2, "C", 6},
        {L"VocabularyTestgrk", -1, "C", 4},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment locale({{"LC_ALL", c.locale}});
        m_app.m_strAppName = c.appName;
        if (c.storedCode == -1)
            m_app.WriteProfileString(L"Options", L"Language", kAlpha);
        else
            m_app.WriteProfileInt(L"Options", L"Language", c.storedCode);
        const int clears = m_graphics.FontCacheClears();
        g_programLanguage.Initialize(&m_app);
        EXPECT_EQ(g_nLanguageCode, c.code) << c.appName << " " << c.locale;
        EXPECT_EQ(m_graphics.FontCacheClears(), clears + 1);
    }
}

TEST_F(ProgramLanguageTest, InitialisingLoadsTheProfilesLanguageForTheWholeProgram)
{
    m_app.WriteProfileString(L"Options", L"Language", kBeta);
    g_bRightToLeft = false;
    SetDataPhraseServices({});
    SetDialogPhraseSource(nullptr);
    const int firstDay = std::exchange(g_nFirstDayOfWeek, 2);
    InitializeLanguage(&m_app);
    EXPECT_EQ(g_programLanguage.GetLanguageName(), CString(kBeta));
    EXPECT_EQ(GetPhrase(900008), CString(L"Only in Beta"));
    EXPECT_TRUE(g_bRightToLeft);
    // The foundation's texts read the language's phrases, and its sets of days the language's days list.
    EXPECT_EQ(CDataStringID(900008).GetText(), CString(L"Only in Beta"));
    CDataTree& days = g_programLanguage.GetChoiceLists().GetDaysList();
    EXPECT_EQ(days.GetRoot()->GetFirstChild()->GetItem().GetText(), CString(L"Monday"));
    EXPECT_EQ(CDataEnums({0, 3}).Format(&days, false, false), CString(L"Wednesday, Sunday"));
    // Dialog controls show the phrases of their ids; without one, their templates' texts.
    const struct {
        int id;
        const wchar_t* text;
    } controls[] = {{900008, L"Only in Beta"}, {900999, L"&Template"}, {-1, L"&Template"}};
    for (const auto& control : controls)
        EXPECT_EQ(DialogItemText(control.id, L"&Template"), control.text) << control.id;
    g_nFirstDayOfWeek = firstDay;
    SetDataEnumsServices({});
    SetDialogPhraseSource(nullptr);
}

}  // namespace
