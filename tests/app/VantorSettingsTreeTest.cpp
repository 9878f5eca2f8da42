/*
 * Builds main frames under fixed settings and compares what the settings tree shows and does with
 * expected values. The fixture saves the current settings, sets known ones and puts the old ones
 * back. A test then calls BuildFrame and reaches the tree through the frame, so a change to a
 * global setting has to come before the frame that should show it. RowsOf flattens the tree into
 * Row values for the full comparison, while the other tests open editors, send a notice to the
 * frame or measure the popup.
 */
#include "app/VantorSettingsTree.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlTip.h"
#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "model/dates/DateSettings.h"
#include "model/dates/TimeOfDayText.h"
#include "model/dates/WeekdayChoices.h"
#include "tests/app/TestMainFrame.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/TestDisplay.h"
#include "vocabulary/LangChoiceLists.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// The current settings as the table's rows show them, put back after the test, and the shared lists
// that start-up fills.
class SettingsTreeTest : public MainFrameTest {
protected:
    // The member initialisers have already run when this body starts, so m_dates and m_clock hold
    // the settings from before the test, not the ones set here.
    SettingsTreeTest()
    {
        CDateSettings dates;
        dates.dateOrder = kDateOrderMonthDayYear;
        dates.sundayWeekNumbers = false;
        dates.ordinalSuffix = true;
        SetDateSettings(dates);
        SetClockSetting(kClock12Hours);
        FillWeekdayChoices();
        g_programLanguage.GetChoiceLists().Fill();
    }
    // Frames go first, so none is alive while the settings change under it. The ScopedValue
    // members are destroyed after this body, and so after the frames as well.
    ~SettingsTreeTest() override
    {
        DestroyFrames();
        SetDateSettings(m_dates);
        SetClockSetting(m_clock);
    }

    CCtrlTree& TreeOf(CVantorMainFrame& frame) { return *frame.GetSettingsTree().GetTree(); }

    const CDateSettings m_dates = GetDateSettings();
    const int m_clock = GetClockSetting();
    // The expected rows depend on these values: style 1 checks the row with data 1, theme 4 the
    // colour row with data 4, 125 goes with the font size text 12, and first day 2 with Monday.
    ScopedValue<int> m_style{CurrentImageStyle, 1};
    ScopedValue<int> m_theme{CurrentThemeId, 4};
    ScopedValue<int> m_fontSize{g_nFontSizePercent, 125};
    ScopedValue<int> m_firstDay{g_nFirstDayOfWeek, 2};
    ScopedValue<bool> m_tooltips{TooltipsEnabled, false};
};

// One row as the tree shows it: its depth, text, data word, bold, edit kind, check style and check.
struct Row {
    int depth;
    std::wstring text;
    DWORD data;
    bool bold;
    int editKind;
    DWORD style;
    bool checked;
    // Compares member by member, so a difference in any one field fails the row.
    bool operator==(const Row&) const = default;
};

// Found by gtest through the namespace of Row, so a failed comparison prints the row readably. The
// first expected row prints as 0 "Language" 1001 bold kind 0 style 0.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.depth << " \"" << CStringA(row.text.c_str()) << "\" " << row.data << (row.bold ? " bold" : "")
               << " kind " << row.editKind << " style " << row.style << (row.checked ? " checked" : "");
}

// Walks in display order: a row is stored before its children, and its children before its next
// sibling. The recursion ends where a row has no child, because the loop then starts with null.
void CollectRows(CCtrlTree& tree, HTREEITEM first, int depth, std::vector<Row>& rows)
{
    for (HTREEITEM item = first; item != nullptr; item = CCtrlTree::GetNextSiblingItem(item, false)) {
        int kind = 0;
        tree.GetItemEditKind(item, 0, kind, false);
        rows.push_back({depth, std::wstring(tree.GetItemText(item, 0)), tree.GetItemData(item), tree.IsItemBold(item, 0),
            kind, tree.GetItemStyle(item), tree.GetCheck(item)});
        if (CCtrlTree::ItemHasChildren(item)) {
            // A collapsed group fails the test without stopping the walk. The row just stored is
            // still the last one here, since its children are added only afterwards.
            EXPECT_TRUE(CCtrlTree::IsItemExpanded(item)) << rows.back();
        }
        CollectRows(tree, CCtrlTree::GetChildItem(item), depth + 1, rows);
    }
}

std::vector<Row> RowsOf(CCtrlTree& tree)
{
    std::vector<Row> rows;
    CollectRows(tree, tree.GetRootItem(), 0, rows);
    return rows;
}

// Rows are compared on the whole style word, so both parts must be present in an entry of a group
// that allows one choice.
constexpr DWORD kRadio = CCtrlTree::kAltCheck | 0x4000;

TEST_F(SettingsTreeTest, TheRowsShowEachSettingInTheTablesOrder)
{
    CVantorMainFrame& frame = BuildFrame();
    CCtrlTree& tree = TreeOf(frame);
    EXPECT_EQ(tree.GetColumnCount(), 1);
    EXPECT_EQ(tree.GetOwner(), &frame) << "its notices reach the frame";
    EXPECT_EQ(static_cast<UINT>(tree.GetDlgCtrlID()), CVantorSettingsTree::kId);
    // The colour rows are listed in the tree's order, 6, 1, 3, 4, 5, 7, 2, which is not the order
    // of their ids. A different order in the tree fails even if every row is present.
    const std::vector<Row> expected{
        {0, L"Language", 1001, true, 0, 0, false},
        {1, L"English", 1002, true, kEditTreeChoice, 0, false},
        {0, L"Style", 1007, true, 0, 0, false},
        {1, L"Flat", 1, false, 0, kRadio, true},
        {1, L"Colorful", 0, false, 0, kRadio, false},
        {0, L"Color", 1000, true, 0, 0, false},
        {1, L"6637602", 6, false, kEditReadOnlyColor, kRadio, false},
        {1, L"15179085", 1, false, kEditReadOnlyColor, kRadio, false},
        {1, L"15052783", 3, false, kEditReadOnlyColor, kRadio, false},
        {1, L"8303594", 4, false, kEditReadOnlyColor, kRadio, true},
        {1, L"7393906", 5, false, kEditReadOnlyColor, kRadio, false},
        {1, L"13948116", 7, false, kEditReadOnlyColor, kRadio, false},
        {1, L"4144959", 2, false, kEditReadOnlyColor, kRadio, false},
        {0, L"Font Size", 0, true, 0, 0, false},
        {1, L"12", 1008, true, kEditNumber, 0, false},
        {0, L"Time Format", 1009, true, 0, 0, false},
        {1, L"24 Hours", 1010, false, 0, kRadio, false},
        {1, L"12 Hours (PM)", 1011, false, 0, kRadio, true},
        {1, L"12 Hours (AM/PM)", 1012, false, 0, kRadio, false},
        {0, L"Date Format", 1013, true, 0, 0, false},
        {1, L"Day/Month/Year", 1014, false, 0, kRadio, false},
        {1, L"Month/Day/Year", 1015, false, 0, kRadio, true},
        {1, L"Month Day (Ordinal)", 1016, false, 0, CCtrlTree::kCheckBoxKind, true},
        {0, L"First Day of the Week", 1017, true, 0, 0, false},
        {1, L"Monday", 1018, true, kEditTreeChoice, 0, false},
        {0, L"Week Numbering", 1022, true, 0, 0, false},
        {1, L"ISO", 1024, false, 0, kRadio, false},
        {1, L"First Day of the Week", 1023, false, 0, kRadio, true},
        {0, L"Tooltips", 1027, true, 0, 0, false},
        {1, L"On", 1028, false, 0, kRadio, false},
        {1, L"Off", 1029, false, 0, kRadio, true},
    };
    const std::vector<Row> rows = RowsOf(tree);
    // Must stop the test on a mismatch, because the loop indexes both vectors with one counter and
    // would read past the end of a shorter expected list.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(rows[index], expected[index]) << index;
}

TEST_F(SettingsTreeTest, WithoutEnglishInTheLanguagesNameTheDateFormatHasNoOrdinalRow)
{
    // Each call builds a new frame, so the count reflects the vocabulary loaded at that moment.
    // Only direct children of the group are counted.
    const auto dateRows = [this] {
        CCtrlTree& tree = TreeOf(BuildFrame());
        int count = 0;
        const HTREEITEM group = tree.FindItemByData(CVantorSettingsTree::kDateFormatGroup, TVI_ROOT, false);
        for (HTREEITEM item = CCtrlTree::GetChildItem(group); item != nullptr;
             item = CCtrlTree::GetNextSiblingItem(item, false))
            ++count;
        return count;
    };
    EXPECT_EQ(dateRows(), 3);
    g_programLanguage.LoadVocabulary(L"Deutsch", false);
    // The count is kept and English loaded again before the check, so the shared vocabulary is
    // back whatever the result. The row lost between 3 and 2 is the ordinal one.
    const int withoutEnglish = dateRows();
    g_programLanguage.LoadVocabulary(L"English", false);
    EXPECT_EQ(withoutEnglish, 2);
}

TEST_F(SettingsTreeTest, TheFrameAnswersTheNumberEditorsLimits)
{
    CVantorMainFrame& frame = BuildFrame();
    CCtrlTreeNotify record;
    record.header.hwndFrom = TreeOf(frame).m_hWnd;
    record.header.idFrom = CVantorSettingsTree::kId;
    record.header.code = TREEN_BEGINEDIT;
    // Both starting limits lie outside 8 to 18, so the test passes only if the frame writes both.
    // SendMessage returns after the handling, so the record can live on the stack.
    record.minimum = 0;
    record.maximum = 99999;
    EXPECT_EQ(frame.SendMessage(WM_NOTIFY, CVantorSettingsTree::kId, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(record.minimum, 8);
    EXPECT_EQ(record.maximum, 18);
}

TEST_F(SettingsTreeTest, TheListEditorsOfferTheirListAndCheckTheRowsEntry)
{
    CVantorMainFrame& frame = BuildFrame();
    CCtrlTree& tree = TreeOf(frame);
    const struct {
        const char* name;
        DWORD row;
        const wchar_t* text;  // null: as built
        CDataTree* list;
        const wchar_t* checked;  // null: none
    } cases[] = {
        {"the language", CVantorSettingsTree::kLanguage, nullptr,
            &g_programLanguage.GetChoiceLists().GetLanguageList(), L"English"},
        {"a language of no entry", CVantorSettingsTree::kLanguage, L"Klingon",
            &g_programLanguage.GetChoiceLists().GetLanguageList(), nullptr},
        {"the first day", CVantorSettingsTree::kFirstDay, nullptr, &g_WeekdayChoices, L"Monday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HTREEITEM row = tree.FindItemByData(c.row, TVI_ROOT, true);
        // Replaces the text so that no list entry matches it. The language case has to run first,
        // as the changed text stays in the row.
        if (c.text != nullptr)
            tree.SetItemText(row, 0, CString(c.text));
        ASSERT_TRUE(tree.EditItem(row, 0, true, kEditTreeChoice));
        CCtrlTree* const list = tree.GetEditDrop()->GetDropTree();
        ASSERT_NE(list, nullptr);
        // Compares addresses: the editor must show the shared list itself, not a list with equal
        // content.
        EXPECT_EQ(list->GetDataTree(), c.list);
        EXPECT_EQ(list->GetCheckCount(), c.checked != nullptr ? 1 : 0);
        if (c.checked != nullptr) {
            EXPECT_EQ(list->GetChoicesText(), c.checked);
        }
        for (HTREEITEM entry = list->GetRootItem(); entry != nullptr; entry = CCtrlTree::GetNextSiblingItem(entry, false))
            EXPECT_NE(list->GetItemStyle(entry) & CCtrlTree::kAltCheck, 0u) << "one choice";
        // Closes this editor before the next case opens one on the same tree.
        tree.EndEdit(false, true, false, false);
    }
}

TEST_F(SettingsTreeTest, AChoiceReachesTheRowAndAnEmptyOneLeavesItsText)
{
    CVantorMainFrame& frame = BuildFrame();
    CCtrlTree& tree = TreeOf(frame);
    CVantorSettingsTree& settings = frame.GetSettingsTree();
    const HTREEITEM row = tree.FindItemByData(CVantorSettingsTree::kFirstDay, TVI_ROOT, true);
    ASSERT_TRUE(tree.EditItem(row, 0, true, kEditTreeChoice));
    CCtrlDrop& editor = *tree.GetEditDrop();
    CCtrlTree& list = *editor.GetDropTree();

    // Clears every check, so the change is reported with nothing chosen and the row must keep
    // Monday.
    list.SetCheck(TVI_ROOT, false, 0, false);
    settings.OnEditChange(&tree, CCtrlTree::GetNode(row), &editor);
    EXPECT_EQ(tree.GetItemText(row, 0), L"Monday");

    list.SetCheck(list.FindItemByText(L"Friday", 0, TVI_ROOT, false), true, 1, false);
    settings.OnEditChange(&tree, CCtrlTree::GetNode(row), &editor);
    EXPECT_EQ(tree.GetItemText(row, 0), L"Friday");
    tree.EndEdit(false, true, false, false);
}

TEST_F(SettingsTreeTest, ThePopupIsAsHighAsItsRowsOrTheWorkAreaLessAHundred)
{
    CCtrlTree& tree = TreeOf(BuildFrame());
    const int rows = tree.GetRowsHeight(tree.GetItemCount());
    EXPECT_EQ(BuildFrame().GetSettingsTree().GetDrop().GetDropSize(), CSize(250, rows));

    // Makes the limit smaller than the rows need. If the rows took 600, the monitor would be 650
    // high and the popup 550, not 600.
    const int small = rows + 50;
    ui::test::SetMonitors({{{0, 0, 800, small}, {0, 0, 800, small}}});
    const CSize size = BuildFrame().GetSettingsTree().GetDrop().GetDropSize();
    // The size was read while the small monitor was in force; the default monitors return before
    // the check.
    ui::test::SetMonitors(ui::test::DefaultMonitors());
    EXPECT_EQ(size, CSize(250, small - 100));
}

}  // namespace
}  // namespace test
