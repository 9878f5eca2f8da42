/*
 * Checks sets of integers that stand for days or for rows of a tree: how they become text, are
 * read back from it, turn into checked tree choices, sort and compare. The fixture builds a tree
 * of days and a tree of grades, and installs the first as the global days list together with
 * English phrases. FormatValue shows one value and Format a whole set, both choosing names by the
 * tree they are given. The order of days depends on the global g_nFirstDayOfWeek, which several
 * tests change, so it is saved in a CDataSave before each change.
 */
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataEnumsServices.h"
#include "foundation/data/DataSave.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/UtilString.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Seven long names start here and seven short ones directly after them, at 213. Sunday is day 0 in
// both runs, so the short name of day 3 is phrase 216.
constexpr int kDayNamePhrase = 206;
constexpr int kShortDayNamePhrase = 213;

std::vector<int> ValuesOf(const CDataArrMap<int>& set)
{
    std::vector<int> values;
    for (int i = 0; i < set.GetCount(); ++i)
        values.push_back(set.GetAt(i));
    return values;
}

// The English names of the days; any other phrase shows its id, so that a stray one is seen.
CString EnglishPhrase(int phraseId)
{
    static constexpr std::array<const wchar_t*, 14> kNames = {
        L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday",
        L"Su",     L"M",      L"T",       L"W",         L"Th",       L"F",      L"Sa",
    };
    // Phrase 206 gives index 0 and phrase 219, the last short name, index 13.
    const int index = phraseId - kDayNamePhrase;
    if (index < 0 || index >= static_cast<int>(kNames.size()))
        return CString(L"phrase ") + IntToString(phraseId);
    return kNames[index];
}

enum class Tree { kNone, kDays, kGrades };

// The vocabulary's days list as the language object fills it, installed with the English names, and a
// tree of grades: rows carrying their values, one of them nested, one with a column-1 text, one whose
// text reads as another number.
class DataEnumsTrees : public testing::Test {
protected:
    DataEnumsTrees()
    {
        m_days.AddColumn(0, L"Days of the Week", 0, 100);
        m_days.AddColumn(0, L"Days of the Week", 0, 0);
        for (int i = 0; i < 7; ++i) {
            // The first day runs from 1 for Sunday to 7, while the values run from 0. With 2, the
            // rows get 1, 2, 3, 4, 5, 6 and finally (2 + 6 - 1) % 7 = 0, so Monday leads and
            // Sunday ends.
            const int day = (g_nFirstDayOfWeek + i - 1) % 7;
            CDataTreeItem& row = m_days.InsertItem(EnglishPhrase(kDayNamePhrase + day), nullptr, TVI_LAST, nullptr, false)->GetItem();
            row.SetCellText(1, EnglishPhrase(kShortDayNamePhrase + day));
            row.SetData(day);
        }
        SetDataEnumsServices({&m_days});
        SetDataPhraseServices({[](UINT id, int) { return EnglishPhrase(static_cast<int>(id)); }, nullptr});

        m_grades.AddColumn(0, L"Grade", 0, 100);
        m_grades.AddColumn(0, L"Code", 0, 50);
        m_year10 = Grade(L"Year 10", 10, nullptr);
        m_year10->GetItem().SetCellText(1, L"Y10");
        // Has no text in column 1, so that the numeric form must fall back to the value plus 1.
        m_year20 = Grade(L"Year 20", 20, nullptr);
        // Nested below Year 20, so a search that stopped at the top level would miss it.
        m_year30 = Grade(L"Year 30", 30, m_year20);
        // The text 2 belongs to the value 9: reading it must find the row, not the number.
        Grade(L"2", 9, nullptr);
    }
    ~DataEnumsTrees() override
    {
        // Runs before the members are destroyed, so the global services don't keep a pointer to
        // m_days after the tree is gone.
        SetDataEnumsServices(m_previous);
        SetDataPhraseServices({});
    }

    CDataTree* TreeOf(Tree tree)
    {
        switch (tree) {
        case Tree::kDays:
            return &m_days;
        case Tree::kGrades:
            return &m_grades;
        case Tree::kNone:
            break;
        }
        return nullptr;
    }

    CDataTree m_days{nullptr, 0};
    CDataTree m_grades{nullptr, 0};
    CDataTreeNode* m_year10 = nullptr;
    CDataTreeNode* m_year20 = nullptr;
    CDataTreeNode* m_year30 = nullptr;

private:
    CDataTreeNode* Grade(const wchar_t* text, int value, CDataTreeNode* parent)
    {
        CDataTreeNode* row = m_grades.InsertItem(text, parent, TVI_LAST, nullptr, false);
        row->GetItem().SetData(value);
        return row;
    }

    // Member initialisers run before the constructor body, so this holds the services as they were
    // before the body installs the fixture's own.
    CDataEnumsServices m_previous = GetDataEnumsServices();
};

TEST(DataEnums, HoldEachValueOnceAndNeverMinusOne)
{
    const CDataEnums set{3, -1, 3, 0, -7};
    EXPECT_EQ(ValuesOf(set), (std::vector<int>{3, 0, -7}));
    // Three values are held, so position 3 is outside and reads -1; that is why -1 itself cannot
    // be a member.
    EXPECT_EQ(set.GetAt(3), -1);
}

TEST_F(DataEnumsTrees, OneValueShowsAsItsTreeNamesIt)
{
    struct Case {
        int value;
        Tree tree;
        bool shortNames;
        bool numeric;
        const wchar_t* text;
    };
    // The numeric form is the column-1 text if a grade row has one, otherwise the value plus 1: 10
    // gives Y10, 20 gives 21 and day 3 gives 4. Values without a row show nothing when a tree is
    // given. Day 7 tests that bound closely, since 206 + 7 is the phrase for the short Sunday;
    // likewise 213 - 2 would show Friday for day -2.
    const Case cases[] = {
        {4, Tree::kNone, false, false, L"4"},
        {4, Tree::kNone, true, true, L"5"},
        {-3, Tree::kNone, false, false, L"-3"},
        {0, Tree::kDays, false, false, L"Sunday"},
        {0, Tree::kDays, true, false, L"Su"},
        {6, Tree::kDays, true, false, L"Sa"},
        {3, Tree::kDays, false, true, L"4"},
        {7, Tree::kDays, false, false, L""},  // no day: never another phrase
        {-2, Tree::kDays, true, false, L""},
        {7, Tree::kDays, false, true, L""},
        {10, Tree::kGrades, false, false, L"Year 10"},
        {10, Tree::kGrades, true, false, L"Year 10"},
        {10, Tree::kGrades, false, true, L"Y10"},
        {20, Tree::kGrades, false, true, L"21"},  // no column-1 text
        {30, Tree::kGrades, false, false, L"Year 30"},
        {40, Tree::kGrades, false, false, L""},
        {40, Tree::kGrades, false, true, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDataEnums::FormatValue(c.value, TreeOf(c.tree), c.shortNames, c.numeric), CString(c.text))
            << "value " << c.value << ", tree " << static_cast<int>(c.tree) << ", short " << c.shortNames
            << ", numeric " << c.numeric;
    }
}

// Showing a set sorts a copy: what the set holds, and so what is stored, keeps its order.
TEST_F(DataEnumsTrees, DaysShowInTheOrderOfTheConfiguredWeek)
{
    struct Case {
        int firstDay;
        CDataEnums set;
        bool shortNames;
        const wchar_t* text;
    };
    // With first day 2, a Monday, day 3 comes before day 0, as Sunday ends the week. With 4 the
    // week starts on day 3, so 1 and 2 follow it. Day 9 has no name and leaves no stray comma
    // behind.
    const Case cases[] = {
        {2, {0, 3}, false, L"Wednesday, Sunday"},
        {1, {0, 3}, true, L"Su, W"},
        {7, {0, 3, 6}, true, L"Sa, Su, W"},
        {4, {1, 2, 3}, true, L"W, M, T"},
        {2, {1, 9}, false, L"Monday"},
    };
    for (const Case& c : cases) {
        CDataSave firstDay(&g_nFirstDayOfWeek);
        // The rows of m_days were laid out by the fixture under the earlier first day, so the
        // order shown must come from this variable and not from the rows.
        g_nFirstDayOfWeek = c.firstDay;
        const CDataEnums set = c.set;
        EXPECT_EQ(set.Format(&m_days, c.shortNames, false), CString(c.text)) << "first day " << c.firstDay;
        EXPECT_EQ(ValuesOf(set), ValuesOf(c.set)) << "first day " << c.firstDay;
    }
}

TEST_F(DataEnumsTrees, OtherTreesSortAscendingAndNoTreeKeepsTheOrder)
{
    const CDataEnums grades{40, 20, 10};
    // 40 has no row and drops out of the text, but it stays in the set, as the last check shows.
    EXPECT_EQ(grades.Format(&m_grades, false, false), CString(L"Year 10, Year 20"));
    EXPECT_EQ(grades.Format(&m_grades, false, true), CString(L"Y10, 21"));
    EXPECT_EQ(ValuesOf(grades), (std::vector<int>{40, 20, 10}));

    const CDataEnums plain{5, 2};
    EXPECT_EQ(plain.Format(nullptr, false, false), CString(L"5, 2"));
    EXPECT_EQ(plain.Format(nullptr, false, true), CString(L"6, 3"));
    EXPECT_EQ(CDataEnums().Format(&m_days, true, false), CString());
}

TEST_F(DataEnumsTrees, TextsAddTheValuesOfTheRowsTheyName)
{
    struct Case {
        Tree tree;
        CDataEnums set;
        const wchar_t* text;
        std::vector<int> values;
    };
    // The values join those already held, in the order of the text and without repeats. Names
    // match in either case and in either column: th is day 4 and y10 is grade 10. A number counts
    // only if the tree has a row for it, so 5 joins the days while -2 and Funday do not. Without a
    // tree, a text gives its leading number, so 12abc is 12 and x gives nothing.
    const Case cases[] = {
        {Tree::kDays, {6}, L"Monday, th, 5, Funday, -2", {6, 1, 4, 5}},
        {Tree::kGrades, {}, L"y10;2/year 30", {10, 9, 30}},  // a row's text before the number it reads as
        {Tree::kNone, {1}, L"3, 1, 3, x, 12abc", {1, 3, 12}},
        {Tree::kGrades, {}, L"", {}},
    };
    for (const Case& c : cases) {
        CDataEnums set = c.set;
        set.FromText(c.text, TreeOf(c.tree));
        EXPECT_EQ(ValuesOf(set), c.values) << c.text;
    }
}

TEST_F(DataEnumsTrees, DayNamesReadBackToTheirDays)
{
    for (int firstDay = 1; firstDay <= 7; ++firstDay) {
        CDataSave saved(&g_nFirstDayOfWeek);
        g_nFirstDayOfWeek = firstDay;
        for (bool shortNames : {false, true}) {
            const CDataEnums days{0, 2, 3, 5};
            const CString text = days.Format(&m_days, shortNames, false);
            CDataEnums read;
            read.FromText(text, &m_days);
            // The text follows the configured week, so the read set can start at any of its days;
            // sorting brings it back to the ascending order of the original.
            read.Sort(true);
            EXPECT_EQ(ValuesOf(read), ValuesOf(days)) << static_cast<const wchar_t*>(text);
        }
    }
}

TEST_F(DataEnumsTrees, ChoicesCheckTheRowsThatCarryTheValues)
{
    const CDataEnums set{20, 99, 30};
    CCtrlTreeChoices choices;
    // An earlier choice, which ToObjs must drop: the two choices counted below are Year 20 and
    // Year 30, as 99 has no row.
    choices.Add(CCtrlTreeChoice(m_year10, 2));
    set.ToObjs(choices, m_grades);
    ASSERT_EQ(choices.GetCount(), 2);
    EXPECT_EQ(choices.GetAt(0).item, m_year20);
    EXPECT_EQ(choices.GetAt(1).item, m_year30);
    EXPECT_EQ(choices.GetAt(0).value, 1);
    EXPECT_EQ(choices.GetAt(1).value, 1);

    int standIn = 0;  // a choice of an object alone names no row
    choices.Add(CCtrlTreeChoice(reinterpret_cast<CObj*>(&standIn), 1));
    choices.Add(CCtrlTreeChoice(m_year10, 3));
    CDataEnums read{1};
    // The old value 1 is replaced, not kept. Year 10 counts with the choice value 3 as well as the
    // others with 1, and the values follow the order of the choices.
    read.FromChoices(choices);
    EXPECT_EQ(ValuesOf(read), (std::vector<int>{20, 30, 10}));
}

TEST(DataEnums, DaysSortFromTheConfiguredFirstDay)
{
    struct Case {
        int firstDay;
        std::vector<int> sorted;
    };
    const Case cases[] = {
        {1, {0, 1, 2, 3, 4, 5, 6}},
        {2, {1, 2, 3, 4, 5, 6, 0}},
        {4, {3, 4, 5, 6, 0, 1, 2}},
        {7, {6, 0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        CDataSave firstDay(&g_nFirstDayOfWeek);
        g_nFirstDayOfWeek = c.firstDay;
        // All seven days in mixed order, so that each must find its place; with first day 4, the
        // value 3 leads and 2 comes last.
        CDataEnums days{4, 0, 6, 2, 5, 1, 3};
        days.SortDays();
        EXPECT_EQ(ValuesOf(days), c.sorted) << "first day " << c.firstDay;
    }
}

TEST(DataEnums, SetsOrderByTheirLargestValuesThenByTheirCounts)
{
    struct Case {
        CDataEnums a;
        CDataEnums b;
        int sign;
    };
    // The larger maximum decides first, so 5 against 7 is negative; with equal maxima the set with
    // more values is larger, as in {1, 5} against {5}. An empty set comes after any other here,
    // although its GetMax of -1 is below 3. Among negative values -3 beats -4, which a search
    // starting from -1 would miss.
    const Case cases[] = {
        {{2, 5}, {7}, -1},
        {{1, 5}, {5}, 1},
        {{5, 1}, {1, 5}, 0},
        {{}, {3}, 1},
        {{3}, {}, -1},
        {{}, {}, 0},
        {{-5, -3}, {-4}, 1},
    };
    for (const Case& c : cases) {
        const int result = c.a.CompareByMax(c.b);
        // Reduces the result to -1, 0 or 1, as the table fixes its sign and not its size.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.GetMax() << " against " << c.b.GetMax();
    }
    EXPECT_EQ(CDataEnums().GetMax(), -1);
    EXPECT_EQ((CDataEnums{-5, -3}).GetMax(), -3);
}

}  // namespace
