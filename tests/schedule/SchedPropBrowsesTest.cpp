/*
 * Tests which kinds, buttons and tabs a pane shows for a selection, using a tab strip and a button
 * caption that merely record what they are told. A test gives the pane a selection, then either
 * reads the browses made for each kind, presses a kind's button or refreshes the whole strip, and
 * compares what the two doubles have recorded. The pane holds pointers to both doubles, and in
 * several tests it is reused from case to case, so leftovers of an earlier selection would show up
 * as failures.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "schedule/browse/SchedPaneControls.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/browse/SchedPropBrowses.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestEnglishPhrases.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Ids;
using test::List;

// Keeps the tabs in a vector for the tests to inspect. Deleting the tabs leaves m_active as it
// was, and activating one only stores its index; the pane is not told, so a test that imitates a
// click has to call OnTabSelected itself.
class PaneTestTabs final : public CSchedTabs {
public:
    void DeleteAllTabs() override { m_tabs.clear(); }
    void AddTab(const CString& title, const CDataObjs& objects) override { m_tabs.emplace_back(title, objects); }
    int GetTabCount() override { return static_cast<int>(m_tabs.size()); }
    void ActivateTab(int index) override { m_active = index; }
    // Only the active tab, as on a strip without selected tabs.
    bool IsTabShown(int index) override { return index == m_active; }
    // The index is not checked, so it must belong to an existing tab.
    CDataObjs GetTabObjects(int index) override { return m_tabs[static_cast<size_t>(index)].second; }
    void SetRedraw(bool redraw) override { m_redraw = redraw; }

    // The titles, joined by " | ".
    std::string Titles() const
    {
        std::string titles;
        for (const auto& [title, objects] : m_tabs)
            titles += (titles.empty() ? "" : " | ") + WideToUtf8(static_cast<LPCTSTR>(title));
        return titles;
    }

    std::vector<std::pair<CString, CDataObjs>> m_tabs;
    // -1 until a first tab is activated.
    int m_active = -1;
    bool m_redraw = true;
};

// Buttons of 30 x 20, 4 apart.
class PaneTestCaption final : public CSchedKindCaption {
public:
    struct Button {
        CGrfxImage image;
        CString text;
        CRect rect;  // empty while hidden
    };

    bool HasButton(UINT buttonId) override { return m_buttons.contains(buttonId); }
    // A new button gets a rectangle that is not empty, so it counts as shown until the pane hides
    // it. Every call adds to m_order, so making the same button twice makes that list longer.
    void AddButton(UINT buttonId, const CGrfxImage& image, const CString& text) override
    {
        m_order.push_back(buttonId);
        m_buttons[buttonId] = {image, text, CRect(0, 0, 30, 20)};
    }
    // A hidden button stays in the map with an empty rectangle, which is how the tests tell hidden
    // from shown. Hiding or showing a button that was never added throws, because at() is used.
    void HideButton(UINT buttonId) override { m_buttons.at(buttonId).rect.SetRectEmpty(); }
    void ShowButton(UINT buttonId, const CRect& rect) override { m_buttons.at(buttonId).rect = rect; }
    void SetPressed(UINT buttonId, bool pressed) override { m_pressed[buttonId] = pressed; }
    void SetButtonImage(UINT buttonId, const CGrfxImage& image) override { m_buttons[buttonId].image = image; }
    CSize GetButtonSize() override { return CSize(30, 20); }
    int GetButtonSpacing() override { return 4; }
    void SetRedraw(bool redraw) override { m_redraw = redraw; }

    std::map<UINT, bool> m_pressed;
    std::map<UINT, Button> m_buttons;
    std::vector<UINT> m_order;  // as added
    bool m_redraw = true;
};

// A selection entry that returns the object it was made with. That object may be empty, as for an
// empty property row.
class PaneTestItem final : public CSchedSelectionItem {
public:
    explicit PaneTestItem(const CDataObj& obj) : m_obj(obj) {}
    CDataObj GetObject() override { return m_obj; }

    CDataObj m_obj;
};

// A button's identifier is the phrase of its kind's name, so the tests can find or press the
// button of a kind without asking the pane for it.
UINT KindButton(int kind)
{
    return static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId());
}

class PaneSelections : public testing::Test, protected test::TestCells {
protected:
    test::TestEnglishPhrases phrases;

    // a1 gets a teacher and a2 a room, so tabs per kind have exactly T1 and R2 to find. The third
    // activity is marked deleted, to check that it is left out next to others.
    PaneSelections()
    {
        a1.ApplyRefs(kKindTeacher, List({&t1}));
        a2.ApplyRefs(kKindRoom, List({&r2}));
        gone.m_deleted = true;
    }

    // The browses of each kind that has any, in the buttons' order: "kind: objects, objects".
    std::string KindTabs() const
    {
        // The commas separate browses, not objects, so "30:," stands for two browses of kind 30
        // that both have no objects.
        std::string text;
        for (const int kind : CSchedPropBrowses::kKindOrder) {
            const auto& browses = panes.GetKindTabs(kind);
            if (browses.empty())
                continue;
            text += (text.empty() ? "" : " | ") + std::to_string(kind) + ":";
            for (size_t i = 0; i < browses.size(); ++i)
                text += (i > 0 ? "," : "") + Ids(browses[i]->m_objects);
        }
        return text;
    }

    CObjSet& set = school.AddSet(L"Y");
    CObjActivity& gone = school.AddActivity(L"A3");
    CObj& vocabulary = school.Add(kKindVocabulary, L"V");
    CObj& row = school.Add(kKindPropertyInfo, L"P");
    PaneTestTabs tabs;
    PaneTestCaption caption;
    // Takes the addresses of the two doubles, which are therefore declared before it.
    CSchedPropBrowses panes{&tabs, &caption};
};

// The first argument of a selection is its kind, and 0 to 7 are valid; -1 and 8 give no tabs. One
// pane runs through all cases, so an empty result after a filled one also shows that the old tabs
// were cleared.
TEST_F(PaneSelections, KindTabsFollowTheSelectionKind)
{
    PaneTestItem institution(school.GetInstitutionObject().m_selfRef);
    PaneTestItem vocabularyItem(vocabulary.m_selfRef);
    PaneTestItem rowItem(row.m_selfRef);
    PaneTestItem emptyRow{CDataObj()};
    const CDataObjs picked = List({&a1, &a2, &gone, &set});
    const CSchedCell cells[] = {Cell(&a1, d1, 480, 540), Cell(&a2, d1, 540, 600)};
    // Besides its two cells this selection has the object Q1, which is why kind 3 appears in every
    // case that uses it.
    CSchedPropBrowse cellSelection(7, CSchedBrowse(), CDataObjs(Ref(q1)), CSchedFilter(), nullptr);
    for (const CSchedCell& cell : cells)
        cellSelection.m_cells.AddCell(cell);
    const std::string institutionId = test::ObjectId(school.GetInstitutionObject().m_selfRef);

    // Some kinds need an entry: the institution gives nothing when only a list is passed. The
    // deleted A3 is dropped beside live activities but shown when it is all there is. In changes
    // mode a cell selection loses its activities, and with tabs per kind and per object it loses
    // the tabs of the cells.
    const struct {
        const char* what;
        CSchedPropBrowse selection;
        bool perKind;
        bool onePerObject;
        bool changesMode;
        std::string tabs;
    } cases[] = {
        {"no selection", CSchedPropBrowse(-1, picked), false, false, false, ""},
        {"out of range", CSchedPropBrowse(8, picked), false, false, false, ""},
        {"the institution", CSchedPropBrowse(0, &institution), false, false, false, "19:" + institutionId},
        {"the institution without its entry", CSchedPropBrowse(0, picked), false, false, false, ""},
        {"a vocabulary", CSchedPropBrowse(1, &vocabularyItem), false, false, false, "20:V"},
        {"a property row", CSchedPropBrowse(2, &rowItem), false, false, false, "21:P"},
        {"an empty property row", CSchedPropBrowse(2, &emptyRow), false, false, false, ""},
        {"a plain list", CSchedPropBrowse(3, List({&t1, &t2})), false, false, false, "0:T1 T2"},
        {"another plain list", CSchedPropBrowse(5, List({&u1})), false, false, false, "5:U1"},
        {"activities and a set", CSchedPropBrowse(6, picked), false, false, false, "7:Y | 6:A1 A2"},
        {"only a deleted activity", CSchedPropBrowse(6, List({&gone})), false, false, false, "6:A3"},
        {"activities with their objects", CSchedPropBrowse(6, picked), true, false, false, "0:T1 | 2:R2 | 7:Y | 6:A1 A2"},
        {"cells", cellSelection, false, false, false, "3:Q1 | 6:A1 A2 | 30:,"},
        {"cells in the changes", cellSelection, false, false, true, "3:Q1 | 30:,"},
        {"cells with their objects", cellSelection, true, true, false, "0:T1 | 2:R2 | 3:Q1 | 6:A1 A2"},
    };
    for (const auto& c : cases) {
        panes.m_perKindTabs = c.perKind;
        panes.m_onePerObject = c.onePerObject;
        panes.m_changesMode = c.changesMode;
        panes.SetSelection(c.selection, true);
        EXPECT_EQ(KindTabs(), c.tabs) << c.what;
    }
}

// The pressed kind is remembered for each selection kind, starting at -1 for none. When linked,
// pressing a button for selection kind 6 also records it for kind 7; otherwise 7 stays at -1.
TEST_F(PaneSelections, PressingAKindRecordsItForTheSelectionKind)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "not linked");
        CSchedPropBrowses pane(&tabs, &caption);
        pane.m_linkedKinds = linked;
        for (int selectionKind = 0; selectionKind < CSchedPropBrowses::kSelectionKinds; ++selectionKind)
            EXPECT_EQ(pane.GetKindTab(selectionKind), -1);
        pane.SetSelection(CSchedPropBrowse(6, List({&a1, &a2, &set})), true);

        // 1 is not the identifier of any kind's button, so the press is refused.
        EXPECT_FALSE(pane.SelectTab(1));
        ASSERT_TRUE(pane.SelectTab(KindButton(kKindActivity)));
        EXPECT_EQ(pane.GetCurrentType(), kKindActivity);
        EXPECT_EQ(pane.GetKindTab(6), kKindActivity);
        EXPECT_EQ(pane.GetKindTab(7), linked ? kKindActivity : -1);
        EXPECT_TRUE(caption.m_pressed[KindButton(kKindActivity)]);
        // The two activities share one tab, titled with their count. The single set below is
        // titled with its own name instead.
        EXPECT_EQ(tabs.Titles(), WideToUtf8(static_cast<LPCTSTR>(FormatKindCount(2, kKindActivity, false, CString(), CString()))));
        EXPECT_EQ(Ids(pane.GetSelection()), "A1 A2");

        ASSERT_TRUE(pane.SelectTab(KindButton(kKindSet)));
        // Only one kind can be pressed at a time, so pressing the set has to release the activity
        // button.
        EXPECT_FALSE(caption.m_pressed[KindButton(kKindActivity)]);
        EXPECT_TRUE(caption.m_pressed[KindButton(kKindSet)]);
        EXPECT_EQ(pane.GetKindTab(7), linked ? kKindSet : -1);
        EXPECT_EQ(tabs.Titles(), "Y");
        EXPECT_EQ(Ids(pane.GetSelection()), "Y");
    }
}

// The selected cells share one tab, and a tab for a new cell always follows it. One cell is titled
// by what it is, several by their count, and without cells only the new one is left.
TEST_F(PaneSelections, CellTabsNameTheSelectedCells)
{
    CSchedPropBrowse selection(7);
    selection.m_cells.AddCell(Blocked(t1, d1, 480, 540));
    panes.SetSelection(selection, true);
    panes.ShowKind(kKindCell);
    EXPECT_EQ(tabs.Titles(), "Blocked Cell | New Cell");
    EXPECT_EQ(tabs.m_active, 0);

    // SetCell replaces the blocked cell. Together with the cell added after it that makes two,
    // which is the count expected in the title.
    selection.m_cells.SetCell(Cell(&a1, d1, 480, 540));
    selection.m_cells.AddCell(Cell(&a2, d1, 480, 540));
    panes.SetSelection(selection, true);
    // The tab is chosen before the kind is shown, and building the tabs has to respect it: index 1
    // is the new cell.
    panes.SetActiveTab(1);
    panes.ShowKind(kKindCell);
    EXPECT_EQ(tabs.Titles(), WideToUtf8(static_cast<LPCTSTR>(FormatKindCount(2, kKindCell, false, CString(), CString())))
                                 + " | New Cell");
    EXPECT_EQ(tabs.m_active, 1);
    // A tab one past the last, as many as there are tabs, gives way to the first.
    panes.SetActiveTab(2);
    panes.ShowKind(kKindCell);
    EXPECT_EQ(tabs.m_active, 0);

    panes.SetSelection(CSchedPropBrowse(7), true);
    panes.ShowKind(kKindCell);
    EXPECT_EQ(tabs.Titles(), "New Cell") << "no cell selected";
}

// Each button starts one button size plus the spacing after the one before. In the row that is 30
// + 4, so the left edges are 2, 36, 70 and 104; in the column it is 20 + 4, so the tops are 1, 25,
// 49 and 73. The column runs through the kinds in the opposite order. The row opens on the room
// and the column on its first button.
TEST_F(PaneSelections, RefreshLaysOutTheButtonsOfTheShownKindsInARowOrAColumn)
{
    constexpr UINT kDefaultHint = 3677;
    constexpr UINT kTeacherHint = 5659;
    const CSchedPropBrowse selection(6, List({&a1, &a2, &set}));
    const struct {
        std::string name;
        bool vertical;
        std::vector<std::pair<int, CRect>> buttons;
        int current;
    } cases[] = {
        {"row", false,
            {{kKindTeacher, {2, 1, 32, 21}}, {kKindRoom, {36, 1, 66, 21}}, {kKindSet, {70, 1, 100, 21}},
                {kKindActivity, {104, 1, 134, 21}}},
            kKindRoom},
        {"column", true,
            {{kKindActivity, {2, 1, 32, 21}}, {kKindSet, {2, 25, 32, 45}}, {kKindRoom, {2, 49, 32, 69}},
                {kKindTeacher, {2, 73, 32, 93}}},
            kKindActivity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneTestCaption strip;
        PaneTestTabs kindTabs;
        CSchedPropBrowses pane(&kindTabs, &strip, c.vertical);
        // Brings in the teacher of a1 and the room of a2, without which only the set and the
        // activities would have buttons.
        pane.m_perKindTabs = 1;
        // The hint for -1 serves the kinds without one of their own. The room gets it, while the
        // teacher has its own hint; both follow the kind's name after a "\r".
        pane.SetKindHint(-1, kDefaultHint);
        pane.SetKindHint(kKindTeacher, kTeacherHint);
        pane.SetSelection(selection, false);
        EXPECT_TRUE(pane.Refresh(true));

        // The strip gets a button for every kind in kKindOrder, in that order even for a column,
        // and those not needed are hidden. The sizes have to match before the loop below can use
        // one index for both.
        ASSERT_EQ(strip.m_order.size(), CSchedPropBrowses::kKindOrder.size());
        for (size_t i = 0; i < strip.m_order.size(); ++i)
            EXPECT_EQ(strip.m_order[i], KindButton(CSchedPropBrowses::kKindOrder[i]));
        int shown = 0;
        for (const auto& [id, button] : strip.m_buttons)
            shown += button.rect.IsRectEmpty() ? 0 : 1;
        EXPECT_EQ(shown, 4);
        for (const auto& [kind, rect] : c.buttons) {
            SCOPED_TRACE(kind);
            const PaneTestCaption::Button& button = strip.m_buttons.at(KindButton(kind));
            EXPECT_EQ(button.rect, rect);
            EXPECT_TRUE(button.image == GetKindImage(kind, 2));
            // Checks the released buttons as well as the pressed one, since exactly the current
            // kind may be pressed.
            EXPECT_EQ(strip.m_pressed[KindButton(kind)], kind == c.current);
        }
        EXPECT_EQ(pane.GetCurrentType(), c.current);
        const CString teacherText = strip.m_buttons.at(KindButton(kKindTeacher)).text;
        EXPECT_EQ(teacherText, GetKindName(kKindTeacher) + L"\r" + CDataStringID(static_cast<int>(kTeacherHint)).GetText());
        EXPECT_EQ(strip.m_buttons.at(KindButton(kKindRoom)).text,
            GetKindName(kKindRoom) + L"\r" + CDataStringID(static_cast<int>(kDefaultHint)).GetText());
        EXPECT_TRUE(strip.m_redraw && kindTabs.m_redraw) << "drawing on again";

        // Made once per strip: a second refresh adds none.
        pane.Refresh(false);
        EXPECT_EQ(strip.m_order.size(), CSchedPropBrowses::kKindOrder.size());
    }
}

// Checks the visible side of a selection: which buttons remain, which kind is opened and how many
// tabs it has. Two blocked-cell tabs are expected because the new cell's tab follows that of the
// selected one.
TEST_F(PaneSelections, EachSelectionKindShowsTheButtonsOfItsKinds)
{
    PaneTestItem institution(school.GetInstitutionObject().m_selfRef);
    CSchedPropBrowse blocked(7);
    blocked.m_cells.AddCell(Blocked(t1, d1, 480, 540));
    CSchedPropBrowse lessons(7, CSchedBrowse(), CDataObjs(Ref(q1)), CSchedFilter(), nullptr);
    lessons.m_cells.AddCell(Cell(&a1, d1, 480, 540));
    const struct {
        const char* what;
        CSchedPropBrowse selection;
        bool perKind;
        bool onePerObject;
        std::vector<int> kinds;
        int current;
        int tabs;
    } cases[] = {
        {"nothing", CSchedPropBrowse(-1), false, false, {}, -1, 0},
        {"the institution", CSchedPropBrowse(0, &institution), false, false, {kKindInstitution}, kKindInstitution, 1},
        {"one teacher", CSchedPropBrowse(3, List({&t1})), false, false, {kKindTeacher}, kKindTeacher, 1},
        {"activities and a set", CSchedPropBrowse(6, List({&a1, &a2, &set})), false, false, {kKindSet, kKindActivity},
            kKindSet, 1},
        {"with their objects, one tab per object", CSchedPropBrowse(6, List({&a1, &a2})), true, true,
            {kKindTeacher, kKindRoom, kKindActivity}, kKindRoom, 1},
        {"blocked cells", blocked, false, false, {kKindCell}, kKindCell, 2},
        {"lessons", lessons, false, false, {kKindEquipment, kKindActivity, kKindCell}, kKindEquipment, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panes.m_perKindTabs = c.perKind;
        panes.m_onePerObject = c.onePerObject;
        panes.SetSelection(c.selection, false);
        // The result tells whether there is anything to show, so it has to be false just where no
        // tabs are expected.
        EXPECT_EQ(panes.Refresh(true), c.tabs > 0);
        std::vector<int> shown;
        // at() throws for a button that was not made, so even the first case, with nothing
        // selected, requires the refresh to have made them all.
        for (const int kind : CSchedPropBrowses::kKindOrder)
            if (!caption.m_buttons.at(KindButton(kind)).rect.IsRectEmpty())
                shown.push_back(kind);
        EXPECT_EQ(shown, c.kinds);
        EXPECT_EQ(panes.GetCurrentType(), c.current);
        EXPECT_EQ(tabs.GetTabCount(), c.tabs);
    }
}

// A pressed kind outlives a change of selection as long as the new one still has objects of that
// kind. From a1, a2 and a set down to a1 alone, the teacher stays pressed, and its tab now comes
// from the new selection.
TEST_F(PaneSelections, TheKindLastPressedIsPressedAgainWhileItIsShown)
{
    panes.m_perKindTabs = 1;
    panes.SetSelection(CSchedPropBrowse(6, List({&a1, &a2, &set})), false);
    panes.Refresh(true);
    ASSERT_TRUE(panes.SelectTab(KindButton(kKindTeacher)));
    panes.SetSelection(CSchedPropBrowse(6, List({&a1})), false);
    panes.Refresh(true);
    EXPECT_EQ(panes.GetCurrentType(), kKindTeacher);
    EXPECT_TRUE(caption.m_pressed[KindButton(kKindTeacher)]);
    EXPECT_EQ(tabs.GetTabCount(), 1);
    EXPECT_EQ(Ids(panes.GetSelection()), "T1");

    // Without a teacher the first shown kind takes over; with nothing to show, nothing is left.
    panes.SetSelection(CSchedPropBrowse(6, List({&set})), false);
    panes.Refresh(true);
    EXPECT_EQ(panes.GetCurrentType(), kKindSet);
    EXPECT_TRUE(caption.m_pressed[KindButton(kKindSet)]);
    // An empty selection must clear everything the earlier ones left: the current kind, the tabs,
    // the objects and every visible button.
    panes.SetSelection(CSchedPropBrowse(-1), false);
    EXPECT_FALSE(panes.Refresh(true));
    EXPECT_EQ(panes.GetCurrentType(), -1);
    EXPECT_EQ(tabs.GetTabCount(), 0);
    EXPECT_TRUE(panes.GetSelection().IsEmpty());
    for (const auto& [id, button] : caption.m_buttons)
        EXPECT_TRUE(button.rect.IsRectEmpty()) << id;
}

// The image follows the active tab: on the first it depends on the selected cell, on the last it
// is that of a new cell.
TEST_F(PaneSelections, TheCellButtonShowsNewBlockedDisplayCopyOrOrdinaryCells)
{
    CSchedCell copy = Cell(&a1, d1, 480, 540);
    copy.m_flags |= CSchedCell::kDisplayCopy;
    const struct {
        std::string name;
        CSchedCell cell;
        CGrfxImage image;
    } cases[] = {
        {"blocked", Blocked(t1, d1, 480, 540), GetKindImage(kKindBlockedCell, 2)},
        {"display copy", copy, GetPhraseImage(3924, 2)},
        {"ordinary", Cell(&a1, d1, 480, 540), GetPhraseImage(3881, 2)},
    };
    const UINT cellButton = KindButton(kKindCell);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSchedPropBrowse selection(7);
        selection.m_cells.AddCell(c.cell);
        panes.SetSelection(selection, false);
        panes.Refresh(true);
        EXPECT_TRUE(caption.m_buttons.at(cellButton).image == c.image);
        // The new cell's tab, once shown, shows the new cell.
        panes.SelectTab(cellButton);
        // The new cell's tab is the last one. The double only stores the index, so the pane is
        // told of the change by the next call, as a real strip would do.
        tabs.ActivateTab(tabs.GetTabCount() - 1);
        panes.OnTabSelected(tabs.GetTabCount() - 1);
        EXPECT_TRUE(caption.m_buttons.at(cellButton).image == GetPhraseImage(5351, 2));
        // Goes back to the first tab, as the next case would otherwise open on the new cell and
        // show that image in place of its own.
        panes.SetActiveTab(0);
    }
    panes.SetSelection(CSchedPropBrowse(7), false);
    // Updates the image without a refresh, relying on the button made by the refreshes in the
    // loop.
    panes.UpdateCellButtonImage();
    EXPECT_TRUE(caption.m_buttons.at(cellButton).image == GetPhraseImage(5351, 2)) << "no cell selected";
}

// The index is not part of what makes two selections equal, but the cells are. The copy has cells
// of its own, so adding one to it leaves the first selection as it was and the two no longer
// match.
TEST_F(PaneSelections, SelectionsCompareWithoutTheirIndexAndCopyTheirCells)
{
    CSchedPropBrowse first(7, List({&t1}));
    first.m_cells.AddCell(Cell(&a1, d1, 480, 540));
    CSchedPropBrowse second(first);
    second.m_index = 4;
    EXPECT_TRUE(first == second);
    EXPECT_NE(first.m_cells.GetFirst(), second.m_cells.GetFirst());
    EXPECT_TRUE(second.m_cells.IsMerging());
    second.m_cells.AddCell(Cell(&a2, d1, 600, 660));
    EXPECT_FALSE(first == second);
}

}  // namespace
