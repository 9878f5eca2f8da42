#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataEnumsServices.h"
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/LangChoiceLists.h"
#include "vocabulary/LanguageNames.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
    CString text;
    CString second;
    DWORD data;
    DWORD style;

    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out)
{
    PrintTo(row.text, out);
    *out << " / ";
    PrintTo(row.second, out);
    *out << " data " << row.data << " style " << row.style;
}

std::vector<Row> Rows(CDataTree& list)
{
    std::vector<Row> rows;
    for (CDataTreeNode* node = list.GetRoot()->GetFirstChild(); node; node = node->GetNext()) {
        const CDataTreeItem& item = node->GetItem();
        rows.push_back({item.GetText(), item.GetCellText(1), item.GetData(), item.GetStyle()});
    }
    return rows;
}

class LangChoiceListsTest : public VocabularyTest {
protected:
    LangChoiceListsTest()
    {
        LoadLanguage(kKinds);
        SetDataEnumsServices({&m_lists.GetDaysList()});
    }
    ~LangChoiceListsTest() override
    {
        SetDataEnumsServices({});
        g_nFirstDayOfWeek = m_firstDay;
    }

    // The days chosen in the days list, as the tree control hands them to the owner.
    CString ChosenDays(std::initializer_list<int> days)
    {
        CCtrlTreeChoices choices;
        for (const int day : days)
            choices.Add(CCtrlTreeChoice(m_lists.GetDaysList().FindItemByData(day, nullptr, false), 1));
        CString text = L"unchanged";
        EXPECT_TRUE(m_lists.GetChoicesText(nullptr, &m_lists.GetDaysList(), choices, 0, text));
        return text;
    }

    CLangChoiceLists m_lists;

private:
    int m_firstDay = g_nFirstDayOfWeek;
};

TEST_F(LangChoiceListsTest, TheDaysListRunsFromTheConfiguredFirstDay)
{
    const struct {
        int firstDay;
        std::vector<int> order;
    } cases[] = {
        {2, {1, 2, 3, 4, 5, 6, 0}},  // Monday
        {1, {0, 1, 2, 3, 4, 5, 6}},  // Sunday
        {7, {6, 0, 1, 2, 3, 4, 5}},  // Saturday
    };
    for (const auto& c : cases) {
        g_nFirstDayOfWeek = c.firstDay;
        m_lists.Fill();
        std::vector<int> order;
        for (int i = 0; i < m_lists.GetDayOrder().GetCount(); ++i)
            order.push_back(m_lists.GetDayOrder().GetAt(i));
        EXPECT_EQ(order, c.order) << c.firstDay;
        const std::vector<Row> rows = Rows(m_lists.GetDaysList());
        ASSERT_EQ(rows.size(), 7u);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].data, static_cast<DWORD>(c.order[i]));
    }

    g_nFirstDayOfWeek = 2;
    m_lists.Fill();
    const std::vector<Row> rows = Rows(m_lists.GetDaysList());
    EXPECT_EQ(rows.front(), (Row{L"Monday", L"M", 1, 2}));
    EXPECT_EQ(rows.back(), (Row{L"Sunday", L"Su", 0, 2}));
    CDataTree& days = m_lists.GetDaysList();
    ASSERT_EQ(days.GetColumnCount(), 2);
    EXPECT_EQ(days.GetColumn(0)->title, CString(L"Days of the Week"));
    EXPECT_EQ(days.GetColumn(0)->width, 100);
    EXPECT_EQ(days.GetColumn(0)->choiceMode, 2u);
    EXPECT_EQ(days.GetColumn(1)->width, 0);
}

TEST_F(LangChoiceListsTest, ChosenDaysReadInWeekOrderByTheirShortNames)
{
    g_nFirstDayOfWeek = 2;
    m_lists.Fill();
    EXPECT_EQ(ChosenDays({3, 1}), CString(L"M, W"));
    EXPECT_EQ(ChosenDays({0, 3}), CString(L"W, Su"));
    EXPECT_EQ(ChosenDays({4}), CString(L"Th"));
    EXPECT_EQ(ChosenDays({}), CString());
    g_nFirstDayOfWeek = 1;
    EXPECT_EQ(ChosenDays({0, 3}), CString(L"Su, W"));

    // One day of a list shown with the alternative check style reads by its full name.
    m_lists.GetDaysList().FindItemByData(3, nullptr, false)->GetItem().SetStyle(1024);
    EXPECT_EQ(ChosenDays({3}), CString(L"Wednesday"));
    EXPECT_EQ(ChosenDays({3, 0}), CString(L"Su, W"));
}

TEST_F(LangChoiceListsTest, OnlyTheDaysListWritesItsChoices)
{
    m_lists.Fill();
    CCtrlTreeChoices choices;
    choices.Add(CCtrlTreeChoice(m_lists.GetYesNoList().GetRoot()->GetFirstChild(), 1));
    CString text = L"unchanged";
    EXPECT_FALSE(m_lists.GetChoicesText(nullptr, &m_lists.GetYesNoList(), choices, 0, text));
    EXPECT_EQ(text, CString(L"unchanged"));
}

TEST_F(LangChoiceListsTest, TheYesNoAndGenderListsHoldTheirPhrases)
{
    m_lists.Fill();
    EXPECT_EQ(Rows(m_lists.GetYesNoList()), (std::vector<Row>{{L"Yes", L"", 1, 1024}, {L"No", L"", 0, 1024}}));
    EXPECT_EQ(m_lists.GetYesNoList().GetColumnCount(), 1);
    EXPECT_EQ(m_lists.GetYesNoList().GetColumn(0)->title, CString(L"Yes/No"));
    EXPECT_EQ(Rows(m_lists.GetGenderList()), (std::vector<Row>{{L"Male", L"M", 1, 1024}, {L"Female", L"F", 2, 1024}}));
    EXPECT_EQ(m_lists.GetGenderList().GetColumn(0)->title, CString(L"Gender"));
    EXPECT_EQ(m_lists.GetGenderList().GetColumn(0)->choiceMode, 1024u);
}

TEST_F(LangChoiceListsTest, TheListsAreNeverSorted)
{
    g_nFirstDayOfWeek = 2;
    m_lists.Fill();
    EXPECT_FALSE(m_lists.GetDaysList().SortItems(0, nullptr, nullptr, false, true, true, nullptr));
    EXPECT_EQ(Rows(m_lists.GetDaysList()).front().text, CString(L"Monday"));
}

TEST_F(LangChoiceListsTest, RefillingFollowsTheWordingButTheLanguageListKeepsItsFirstNames)
{
    m_lists.Fill();
    const std::vector<Row> languages = Rows(m_lists.GetLanguageList());
    EXPECT_EQ(m_lists.GetLanguageList().GetColumn(0)->title, CString(L"Please choose:"));
    // The fixtures are among the built-in vocabularies, in name order, by their display names.
    std::vector<CString> fixtures;
    for (const Row& row : languages) {
        EXPECT_EQ(row.style, 1024u);
        if (row.text.Left(9) == L"vocabtest")
            fixtures.push_back(row.text);
    }
    EXPECT_EQ(fixtures, (std::vector<CString>{L"vocabtest alpha", L"vocabtest beta", L"vocabtest broken",
                                               L"vocabtest kinds", L"vocabtest noroot"}));

    CLangPhrases otherWording;
    otherWording.FindOrAdd(2616).SetText(L"Ja");
    otherWording.FindOrAdd(3748).SetText(L"Bitte");
    TestThreadContext::SetInstitution(&otherWording);
    m_lists.Fill();
    EXPECT_EQ(Rows(m_lists.GetYesNoList()).front().text, CString(L"Ja"));
    EXPECT_EQ(Rows(m_lists.GetYesNoList()).size(), 2u);
    EXPECT_EQ(Rows(m_lists.GetDaysList()).size(), 7u);
    EXPECT_EQ(Rows(m_lists.GetLanguageList()), languages);
    EXPECT_EQ(m_lists.GetLanguageList().GetColumn(0)->title, CString(L"Please choose:"));
}

TEST(LanguageNamesTest, BuiltInLanguagesShowTheirOwnNamesBesideTheEnglishOnes)
{
    const struct {
        const wchar_t* name;
        const wchar_t* display;
        const wchar_t* base;
    } cases[] = {
        {L"Chinese Simplified", L"Chinese Simplified (简体中文)", L"Chinese Simplified"},
        {L"FRENCH", L"French (Français)", L"French"},
        {L"english", L"English", L"English"},
        {L"Hebrew", L"Hebrew (עברית)", L"Hebrew"},
        {L"Indonesian", L"Indonesian (Bahasa Indonesia)", L"Indonesian"},
        {L"Klingon", L"klingon", L"klingon"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLanguageDisplayName(c.name), CString(c.display)) << c.name;
        EXPECT_EQ(GetLanguageBaseName(c.display), CString(c.base)) << c.name;
    }
    EXPECT_EQ(GetLanguageBaseName(L"  A (b) (c) "), CString(L"A (b)"));
}

}  // namespace
