/*
 * Runs the real properties pane inside the mini bar and checks how it takes selections, records
 * them in its history, delays them during an open undo step, lays out its parts and decides
 * whether its tree is editable. Selections go in through ShowProperties, and the results are read
 * from the pane's browses, history, tabs and tree. What the other panes are told is read from the
 * shared log g_told, which tests expecting silence clear first. The last fixture opens a read-only
 * document instead of the usual one.
 */
#include "tests/views/panes/TestPaneBars.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "tests/support/ui/InputScript.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/ProgramLanguage.h"

#include <cstdint>
#include <vector>

namespace test {
namespace {

// The real properties pane among the stand-in pages.
const CVantorPaneCreators kPropertiesPanes{
    kAllPanes.objects, kAllPanes.activities, kAllPanes.conflicts, kAllPanes.changes, nullptr, nullptr, nullptr,
    &MakeVantorBarMiniProperties, kAllPanes.miniSchedule, kAllPanes.calendar, nullptr,
};

// The tests pick these teachers by id. None of them has a department, which the department test
// relies on for T3.
constexpr const wchar_t* kPropertiesTeachers = L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Ann\"/><t i=\"T3\" N=\"Joe\"/></T>";

class BarMiniPropertiesTest : public PaneBarsTest {
protected:
    // A fatal failure inside Open returns only from Open. The macro passes it on, so that the test
    // body does not run without a view.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(kPropertiesPanes, {{L"T", kPropertiesTeachers}, {L"A", kPaneActivities}})); }

    CVantorBarMiniProperties& Pane() const
    {
        auto* const pane = dynamic_cast<CVantorBarMiniProperties*>(m_mini->GetPage(CVantorBarMini::kTabProperties));
        EXPECT_NE(pane, nullptr);
        return *pane;
    }
    // A selection of the objects tree.
    CSchedPropBrowse Teachers(std::initializer_list<const wchar_t*> ids) const { return CSchedPropBrowse(3, Objs(ids)); }
    // The last flag forces the showing. It is false here, so a selection made during an open undo
    // step has to wait; passing true shows it regardless.
    void Show(const CSchedPropBrowse& selection) const { Pane().ShowProperties(selection, true, true, false); }
    CDataObjs Shown() const { return Pane().GetBrowses().GetCurrentSelection().m_objects; }
    bool ButtonEnabled(DWORD button) const { return Pane().m_tabs.IsButtonEnabled(button); }
    int SelectionsTold() const
    {
        // Counts exact entries for selections of kind 3; selections of other kinds passed on to
        // the panes do not add to the number.
        return static_cast<int>(std::count(g_told.begin(), g_told.end(), std::string("schedule selection 3")));
    }
    // A kind's button has the phrase id of the kind's name as its control id, which is how the
    // tests find it in the caption strip.
    static UINT KindButton(int kind) { return static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId()); }
    // Clicked by the mouse at its centre, as the display hands the click over.
    void ClickButton(UINT id) const
    {
        CCtrlButton* const button = Pane().m_caption.GetButton(id);
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetWindowRect(&rect);
        // The centre is in screen coordinates, as GetWindowRect delivers them. Messages are pumped
        // until idle so that the effects of the click are there when the caller checks them.
        Click(rect.CenterPoint());
        PumpUntilIdle();
    }
    static RECT PlaceIn(const CWnd& window, const CWnd& other)
    {
        RECT rect;
        window.GetWindowRect(&rect);
        // Maps from the screen to the client area of the other window: a left edge at 110 becomes
        // 10 if that client area starts at 100. Passing both corners in one call makes Windows
        // treat them as a rectangle, so left and right stay in order in a mirrored window.
        MapWindowPoints(nullptr, other.m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
        return rect;
    }
};

TEST_F(BarMiniPropertiesTest, ASelectionIsShownOnTheTabOfItsKindAndPassedToTheSiblingPanes)
{
    Show(Teachers({L"T1"}));
    // One call has to arrive in four places: the pane's browses, its history, the other panes and
    // the selection kept by the view.
    EXPECT_TRUE(Shown() == Objs({L"T1"}));
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindTeacher);
    EXPECT_EQ(Pane().GetBrowses().GetCurrentSelection().m_index, kKindTeacher);
    EXPECT_EQ(Pane().GetHistory().GetCount(), 1);
    EXPECT_EQ(SelectionsTold(), 1);
    EXPECT_TRUE(m_view->GetPropertiesSelection() == Teachers({L"T1"}));
}

TEST_F(BarMiniPropertiesTest, ASelectionEqualToTheShownOneRecordsNothing)
{
    Show(Teachers({L"T1"}));
    Show(Teachers({L"T1"}));
    // Neither the repeated selection nor a refresh may add an entry. With a single entry there is
    // nothing to go back to, so Back stays disabled.
    Pane().RefreshProperties();
    EXPECT_EQ(Pane().GetHistory().GetCount(), 1);
    EXPECT_FALSE(ButtonEnabled(CCtrlTabs::kBack));
}

TEST_F(BarMiniPropertiesTest, SelectionsWithNothingToShowLeaveEverythingAsItWas)
{
    Show(Teachers({L"T1"}));
    // The first selection was logged as well, so the log is emptied before silence can be tested.
    g_told.clear();
    for (const CSchedPropBrowse& empty : {CSchedPropBrowse(3), CSchedPropBrowse(6), CSchedPropBrowse(7)})
        Show(empty);
    EXPECT_TRUE(Shown() == Objs({L"T1"}));
    EXPECT_EQ(Pane().GetHistory().GetCount(), 1);
    EXPECT_TRUE(g_told.empty());
}

TEST_F(BarMiniPropertiesTest, AnEmptyCellSelectionWithoutTimesReplacesOnlyACellSelection)
{
    // The timetable's page, which a selection of objects from the cells is read from again.
    CSchedBrowse page;
    page.m_objects = Objs({L"T2"});
    Pane().ShowBrowse(page);
    CSchedFilter untimed;
    CSchedFilter timed;
    timed.m_times.AddTail(CSchedTime(Obj(L"T1"), 60, 120));
    ASSERT_TRUE(timed.HasTimeRestriction());
    // Both selections are of kind 7 and name no cells. They differ in the filter: emptySlot is
    // restricted to a time, anywhere is not.
    const CSchedPropBrowse emptySlot(7, page, Objs({L"T1"}), timed, nullptr);
    const CSchedPropBrowse anywhere(7, page, Objs({L"T2"}), untimed, nullptr);

    Show(Teachers({L"T3"}));
    // A teacher selection is on show, so the cell selection without times is ignored and T3 stays.
    Show(anywhere);
    EXPECT_TRUE(Shown() == Objs({L"T3"}));
    Show(emptySlot);
    EXPECT_TRUE(Pane().IsSelectionKind(7));
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindCell);
    // Now a cell selection is on show and the same call gets through. It is turned into kind 4
    // with the objects of the page, here T2.
    Show(anywhere);
    EXPECT_TRUE(Pane().IsSelectionKind(4)) << "without times the cells stand for their objects";
    EXPECT_TRUE(Shown() == Objs({L"T2"}));
    const CVantorPropertyHistory& history = Pane().GetHistory();
    // The two entries are T3 and the converted selection. The time slot was shown in between but
    // left no entry.
    ASSERT_EQ(history.GetCount(), 2) << "cell selections without cells are not recorded";
    EXPECT_EQ(history.GetAt(0).m_kind, 3);
    EXPECT_EQ(history.GetAt(1).m_kind, 4);
}

TEST_F(BarMiniPropertiesTest, BackAndForwardWalkTheHistoryAndANewSelectionCutsForward)
{
    Show(Teachers({L"T1"}));
    Show(Teachers({L"T2"}));
    Show(Teachers({L"T3"}));
    EXPECT_TRUE(ButtonEnabled(CCtrlTabs::kBack));
    EXPECT_FALSE(ButtonEnabled(CCtrlTabs::kForward));

    // Three selections fill positions 0 to 2 and the last is current, so two steps back lead to T1
    // at position 0.
    Pane().SendMessage(WM_APP_TABS_BACK, 0, 0);
    Pane().SendMessage(WM_APP_TABS_BACK, 0, 0);
    EXPECT_TRUE(Shown() == Objs({L"T1"}));
    EXPECT_FALSE(ButtonEnabled(CCtrlTabs::kBack));
    EXPECT_TRUE(ButtonEnabled(CCtrlTabs::kForward));
    // Back at the first entry shows it again without moving.
    Pane().SendMessage(WM_APP_TABS_BACK, 0, 0);
    EXPECT_EQ(Pane().GetHistory().GetPosition(), 0);
    EXPECT_EQ(Pane().GetHistory().GetCount(), 3);

    Pane().SendMessage(WM_APP_TABS_FORWARD, 0, 0);
    EXPECT_TRUE(Shown() == Objs({L"T2"}));
    // The history stands at T2, position 1. The new selection cuts off T3 behind it and is
    // appended, so the count is 3 again: T1, T2, and T3 with T1.
    Show(Teachers({L"T3", L"T1"}));
    EXPECT_EQ(Pane().GetHistory().GetCount(), 3);
    EXPECT_FALSE(ButtonEnabled(CCtrlTabs::kForward));
    EXPECT_TRUE(*Pane().GetHistory().GetCurrent() == Teachers({L"T3", L"T1"}));
}

TEST_F(BarMiniPropertiesTest, TheHoldToggleKeepsTheShownSelection)
{
    Show(Teachers({L"T1"}));
    // The flag is set directly on the tabs. While it is set, a selection is neither shown nor
    // recorded.
    Pane().m_tabs.m_bLocked = true;
    Show(Teachers({L"T2"}));
    EXPECT_TRUE(Shown() == Objs({L"T1"}));
    EXPECT_EQ(Pane().GetHistory().GetCount(), 1);
}

TEST_F(BarMiniPropertiesTest, ASelectionDuringAnOpenStepIsShownWhenTheStepEnds)
{
    Show(Teachers({L"T1"}));
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
    // During an open step the work is split: the browses take the new selection immediately, while
    // the history entry waits along with the showing.
    Show(Teachers({L"T2"}));
    EXPECT_TRUE(Pane().IsShowPending());
    EXPECT_TRUE(Shown() == Objs({L"T2"})) << "the selection is taken at once";
    EXPECT_EQ(Pane().GetHistory().GetCount(), 1) << "and shown later";

    journal.EndStep();
    ASSERT_FALSE(journal.GetOpenStep(nullptr));
    DrainMessages();
    // The waiting selection is shown by this refresh. It must come after the step has ended, which
    // is why the open step is ruled out first.
    m_mini->RefreshPanes();
    EXPECT_FALSE(Pane().IsShowPending());
    EXPECT_EQ(Pane().GetHistory().GetCount(), 2);
    EXPECT_TRUE(*Pane().GetHistory().GetCurrent() == Teachers({L"T2"}));
}

TEST_F(BarMiniPropertiesTest, AForcedSelectionIsShownDespiteAnOpenStep)
{
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
    Pane().ShowProperties(Teachers({L"T2"}), true, true, true);
    EXPECT_FALSE(Pane().IsShowPending());
    EXPECT_EQ(Pane().GetHistory().GetCount(), 1);
    // The step is closed again so that the test does not leave it open in the document.
    journal.EndStep(false);
}

TEST_F(BarMiniPropertiesTest, AMarkFromTheViewRebuildsAtTheEndOfTheChangeOnly)
{
    Show(Teachers({L"T1"}));
    // This call only marks the pane. The rebuilding is done by RefreshPanes, which also clears the
    // mark, so a second refresh finds nothing pending.
    m_mini->RefreshProperties(false);
    EXPECT_TRUE(Pane().IsShowPending());
    m_mini->RefreshPanes();
    EXPECT_FALSE(Pane().IsShowPending());
    m_mini->RefreshPanes();
    EXPECT_FALSE(Pane().IsShowPending());
}

TEST_F(BarMiniPropertiesTest, ACommandThatNamesNoTabFallsThrough)
{
    Show(Teachers({L"T1"}));
    g_told.clear();
    // Id 1 matches no tab, so the command must neither tell the other panes anything nor add to
    // the history.
    Pane().SendMessage(WM_COMMAND, 1, 0);
    EXPECT_TRUE(g_told.empty());
    EXPECT_EQ(Pane().GetHistory().GetCount(), 1);
}

TEST_F(BarMiniPropertiesTest, TheCaptionStripStandsBesideTheTreeOnTheSideOfTheLayout)
{
    CVantorBarMiniProperties& pane = Pane();
    for (const bool rightToLeft : {false, true}) {
        g_bRightToLeft = rightToLeft;
        pane.SetWindowPos(nullptr, 0, 0, 300, 400, SWP_NOZORDER | SWP_NOMOVE);
        // Sent by hand because the second round sets the same size again, for which Windows sends
        // no WM_SIZE. The layout would then not be redone for the other direction.
        pane.SendMessage(WM_SIZE, 0, MAKELPARAM(300, 400));
        const RECT caption = PlaceIn(pane.m_caption, pane);
        const RECT tree = PlaceIn(pane.m_tree, pane);
        const RECT tabs = PlaceIn(pane.m_tabs, pane);
        // A margin of 2 on each side leaves the range 2 to 298 of a width of 300. The strip and
        // the tree share that range below the tabs.
        EXPECT_EQ(tabs.left, 2);
        EXPECT_EQ(tabs.right, 298);
        EXPECT_EQ(caption.top, tabs.bottom + 1);
        EXPECT_EQ(caption.bottom, 400);
        EXPECT_EQ(caption.right - caption.left, CVantorBarMiniProperties::kCaptionWidth);
        // The two layouts are not exact mirror images: right to left keeps a gap of 2 between tree
        // and strip, while left to right has the tree start right at the strip's edge.
        if (rightToLeft) {
            EXPECT_EQ(caption.right, 298);
            EXPECT_EQ(tree.left, 2);
            EXPECT_EQ(tree.right, caption.left - 2);
        } else {
            EXPECT_EQ(caption.left, 2);
            EXPECT_EQ(tree.left, caption.right);
            EXPECT_EQ(tree.right, 298);
        }
    }
    // The direction is global, so it is set back for the tests that follow. The checks above do
    // not end the test when they fail, so this line is reached.
    g_bRightToLeft = false;
}

TEST_F(BarMiniPropertiesTest, TheKindButtonsStandDownTheCaptionStripAndAClickShowsItsKind)
{
    CVantorBarMiniProperties& pane = Pane();
    pane.SendMessage(WM_SIZE, 0, MAKELPARAM(300, 400));
    CSchedBrowse page;
    page.m_objects = Objs({L"T1"});
    CSchedFilter slot;
    // The time restriction is needed: a cell selection without cells and without times would not
    // be shown as one.
    slot.m_times.AddTail(CSchedTime(Obj(L"T1"), 60, 120));
    Show(CSchedPropBrowse(7, page, Objs({L"T1"}), slot, nullptr));

    CRect strip;
    pane.m_caption.GetClientRect(&strip);
    ASSERT_EQ(strip.Width(), CVantorBarMiniProperties::kCaptionWidth);
    std::vector<int> shown;
    // -1 means that no visible button has been met yet, so the first one has nothing to be
    // compared with.
    int lastTop = -1;
    for (const int kind : CSchedPropBrowses::kKindOrder) {
        CCtrlButton* const button = pane.m_caption.GetButton(KindButton(kind));
        ASSERT_NE(button, nullptr);
        // Every kind in the order must have a button, but only the visible ones take part in the
        // comparison of places and in the list of shown kinds.
        if (!button->IsWindowVisible())
            continue;
        const RECT rect = PlaceIn(*button, pane.m_caption);
        EXPECT_TRUE(rect.left >= strip.left && rect.top >= strip.top && rect.right <= strip.right
                    && rect.bottom <= strip.bottom) << kind << " lies outside the strip";
        // The order of kinds runs from the bottom of the strip upwards, so each visible button
        // must have a smaller top than the one before.
        EXPECT_TRUE(lastTop == -1 || rect.top < lastTop) << kind << " stands above the kinds before it";
        lastTop = rect.top;
        shown.push_back(kind);
    }
    EXPECT_EQ(shown, (std::vector<int>{kKindTeacher, kKindCell}));

    ClickButton(KindButton(kKindTeacher));
    EXPECT_EQ(pane.GetBrowses().GetCurrentType(), kKindTeacher);
    // The name row serves as the sign of which rows fill the tree: a teacher has one, the cell
    // does not.
    EXPECT_NE(pane.m_tree.FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true), nullptr);
    ClickButton(KindButton(kKindCell));
    EXPECT_EQ(pane.GetBrowses().GetCurrentType(), kKindCell);
    // The buttons change the kind on display, not the selection: after both clicks it is still the
    // cell selection.
    EXPECT_TRUE(pane.IsSelectionKind(7));
    EXPECT_EQ(pane.m_tree.FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true), nullptr)
        << "the cell's rows in place of the teacher's";
}

TEST_F(BarMiniPropertiesTest, TheTreeIsEditableWhileTheDocumentAllowsProperties)
{
    // The tree is editable before anything has been selected, and showing a teacher must not
    // change that.
    EXPECT_TRUE(Pane().m_tree.m_bEditable);
    EXPECT_EQ(Pane().m_tree.GetDlgCtrlID(), static_cast<int>(CVantorBarMiniProperties::kTreeId));
    EXPECT_EQ(Pane().m_tree.GetColumnCount(), 4);
    Show(Teachers({L"T1"}));
    EXPECT_TRUE(Pane().m_tree.m_bEditable);
}

TEST_F(BarMiniPropertiesTest, ObjectsOfAnotherDepartmentOnlyAreShownReadOnly)
{
    // With North as the current department, T1 belongs to it, T2 belongs to another and T3 to
    // none.
    m_view->GetDoc()->GetSchool()->SetCurrentDepartment(L"North");
    Obj(L"T1").m_pObj->m_departments.Add(CDataObjStr(L"North"));
    Obj(L"T2").m_pObj->m_departments.Add(CDataObjStr(L"South"));
    Show(Teachers({L"T2"}));
    EXPECT_FALSE(Pane().m_tree.m_bEditable);
    // One object of the current department is enough to make a mixed selection editable.
    Show(Teachers({L"T1", L"T2"}));
    EXPECT_TRUE(Pane().m_tree.m_bEditable);
    // Showing T2 again proves that the flag is worked out for each selection, and it lets the
    // check of T3 start from a read-only tree.
    Show(Teachers({L"T2"}));
    EXPECT_FALSE(Pane().m_tree.m_bEditable);
    Show(Teachers({L"T3"}));
    EXPECT_TRUE(Pane().m_tree.m_bEditable) << "an object of no department is everyone's";
}

TEST_F(BarMiniPropertiesTest, WorkingThreadsCallsRunOnThePanesThread)
{
    CDataObj teacher = Obj(L"T1");
    CDataObj activity = Obj(L"A1");
    CSchedFilter filter;
    // An arbitrary start value that must survive the call with an unknown code.
    int result = -7;
    CUtilWorkingThreadMessageData data(false, 0);
    // The order of the slots is part of the call: object, filter, activity. Pointers to local
    // variables are fine because SendMessage returns only after the pane has handled the message.
    data.m_slots[0] = &teacher;
    data.m_slots[1] = &filter;
    data.m_slots[2] = &activity;
    data.m_result = &result;
    const auto call = [&](int code) {
        return Pane().SendMessage(WM_APP_THREAD_CALL, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&data));
    };
    EXPECT_EQ(call(99), 0);
    EXPECT_EQ(result, -7) << "an unknown code does nothing";
    EXPECT_EQ(call(CVantorBarMiniProperties::kCallCellConflicts), 0);
    // The expected number is taken from the document's conflicts with the same arguments, so the
    // test does not depend on its actual value.
    EXPECT_EQ(result, m_view->GetDoc()->GetConflicts().GetCellConflicts(teacher, filter, activity, nullptr, nullptr));

    CCtrlTree& tree = Pane().m_tree;
    const HTREEITEM row = tree.InsertItem(CString(L"Row"), TVI_ROOT, TVI_LAST);
    tree.SetItemCheckBox(row, true, false, false);
    // The slots are emptied so that no pointer of the previous call is left in the next one.
    data.m_slots = {};
    data.m_slots[0] = &tree;
    data.m_slots[1] = row;
    // This slot holds the number itself, not a pointer to one. Of 0x101 the low byte is 0x01, so
    // the check value read back is 1 and not 257.
    data.m_slots[2] = reinterpret_cast<void*>(std::uintptr_t{0x101});
    call(CVantorBarMiniProperties::kCallSetCheck);
    int value = 0;
    EXPECT_TRUE(tree.GetCheck(row, &value));
    EXPECT_EQ(value, 1) << "the low byte is the check value";
}

TEST_F(BarMiniPropertiesTest, EditLimitsOfTheQuantityHoldForAnyKind)
{
    int minimum = 0;
    int maximum = 0;
    // The outputs start with values that differ from the expected ones, so a result the call
    // failed to write would be noticed.
    int decimals = -1;
    CString unit = L"pcs";
    bool flags[3] = {true, true, true};
    // Kind -1 is never shown; it stands for the round in which the pane has no selection yet. The
    // limits of property 135 must be the same in all three rounds.
    for (const CSchedPropBrowse& selection : {CSchedPropBrowse(-1), Teachers({L"T1"}), CSchedPropBrowse(6, Objs({L"A1"}))}) {
        if (selection.m_kind != -1)
            Show(selection);
        ASSERT_TRUE(Pane().GetPropertyEditLimits(135, minimum, maximum, unit, decimals, flags[0], flags[1], flags[2]));
        EXPECT_EQ(minimum, 1);
        EXPECT_EQ(maximum, 1000);
        EXPECT_EQ(decimals, 0);
        EXPECT_TRUE(unit.IsEmpty());
        EXPECT_FALSE(flags[0] || flags[1] || flags[2]);
    }
    ASSERT_TRUE(Pane().GetPropertyEditLimits(150, minimum, maximum, unit, decimals, flags[0], flags[1], flags[2]));
    EXPECT_EQ(maximum, 100000);
    EXPECT_EQ(decimals, 2);
    // The loop above left all the flags false, so a true here was set by this call.
    EXPECT_TRUE(flags[2]);
    // A property without numeric limits, such as the name, is reported by the return value false.
    EXPECT_FALSE(Pane().GetPropertyEditLimits(kPropName, minimum, maximum, unit, decimals, flags[0], flags[1], flags[2]));
}

TEST_F(BarMiniPropertiesTest, TheRowMemoryForgetsOneProperty)
{
    const CDataObjs teachers = Objs({L"T1", L"T2"});
    Pane().SetRowExpanded(114, &teachers, true);
    // 1140 begins with the digits of 114, so forgetting 114 must compare the whole property id and
    // not just its beginning.
    Pane().SetRowExpanded(1140, &teachers, true);
    Pane().SetRowExpanded(67, nullptr, true);
    Show(Teachers({L"T1"}));
    Pane().ForgetRowsOfProperty(114);
    EXPECT_FALSE(Pane().IsRowExpanded(114, &teachers));
    EXPECT_TRUE(Pane().IsRowExpanded(1140, &teachers));
    EXPECT_TRUE(Pane().IsRowExpanded(67, nullptr));
}

// What a list asks to be opened replaces what the pane remembered of that property's rows only.
TEST_F(BarMiniPropertiesTest, ARowAskedOpenIsTheOnlyRememberedRowOfItsProperty)
{
    const CDataObjs both = Objs({L"T1", L"T2"});
    const CDataObjs one = Objs({L"T2"});
    // A remembered row is identified by property and objects together, so property 114 with both
    // teachers and 114 with T2 alone are different rows.
    Pane().SetRowExpanded(114, &both, true);
    Pane().SetRowExpanded(67, nullptr, true);
    Pane().OpenRowWhenShown(114, one);
    EXPECT_TRUE(Pane().IsRowExpanded(114, &one));
    EXPECT_FALSE(Pane().IsRowExpanded(114, &both));
    EXPECT_TRUE(Pane().IsRowExpanded(67, nullptr));
}

// This SetUp replaces that of the base class without calling it, so it clears the log, opens the
// document and fills m_view and m_mini itself. Pane and Show depend on these members.
class ReadOnlyBarMiniPropertiesTest : public BarMiniPropertiesTest {
protected:
    void SetUp() override
    {
        g_told.clear();
        // The creators are registered before the file is opened, because the view and its panes
        // are made during the opening.
        SetVantorViewCreators(&kViewCreators);
        SetVantorPaneCreators(&kPropertiesPanes);
        const CString path = m_folder.Path(L"ReadOnly.plorx8").c_str();
        ASSERT_TRUE(WriteTimetableParts(path, L"", {{L"T", kPropertiesTeachers}}));
        CVantorFileDesc desc(path, CString(), -1);
        desc.SetPassword(CString());
        // The flag has to be in the description before OpenFile receives it.
        desc.m_bReadOnly = true;
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        m_mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        ASSERT_NE(m_mini, nullptr);
    }
};

TEST_F(ReadOnlyBarMiniPropertiesTest, AReadOnlyDocumentShowsNoEditableCell)
{
    // Makes sure that the document really refuses the properties command; otherwise the checks
    // below would say nothing about read-only documents.
    ASSERT_FALSE(m_view->GetDoc()->IsCommandEnabled(CVantorBarMiniProperties::kPropertiesCommand));
    EXPECT_FALSE(Pane().m_tree.m_bEditable);
    Show(Teachers({L"T1"}));
    EXPECT_FALSE(Pane().m_tree.m_bEditable);
    // Only editing is withheld; the selection is shown as in any other document.
    EXPECT_TRUE(Shown() == Objs({L"T1"}));
}

}  // namespace
}  // namespace test
