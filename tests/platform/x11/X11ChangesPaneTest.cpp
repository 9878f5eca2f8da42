// The side pane's Changes tab of a timetable whose Monday lesson moves on one date, on the virtual X
// server and driven by xdotool as a user drives it: the Changes mode's button brings the tab forward
// and the date's changes reach its list through the view.

#include "document/VantorDoc.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "grid/cells/GridCells.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/SchedSchedules.h"
#include "tests/document/TestAutumnTerm.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/platform/x11/PaneDocumentTest.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/VantorView.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarChanges.h"
#include "views/panes/VantorBarChangesList.h"
#include "views/panes/VantorPaneCreators.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

// The view's queue of the changes list's jobs.
constexpr int kChangesQueue = 2;

constexpr const wchar_t* kMovedTeachers = L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Tina\"/></T>";
constexpr const wchar_t* kMovedActivities = L"<A><a i=\"A1\" t=\"T1\"/><a i=\"A2\" t=\"T2\"/></A>";
// Tom teaches at eight on Mondays; on the first Monday of the term he teaches at nine and Tina at eight.
constexpr const wchar_t* kMovedMonday = L"<x><c l=\"8:00\" n=\"1:00\" a=\"A1\"/></x>";
constexpr const wchar_t* kMovedOnTheDate =
    L"<d ver=\"8\"><o i=\"A1\"><slot from=\"8:00\" to=\"10:00\"><c l=\"9:00\" n=\"1:00\" a=\"A1\"/></slot></o>"
    L"<o i=\"A2\"><slot from=\"8:00\" to=\"9:00\"><c l=\"8:00\" n=\"1:00\" a=\"A2\"/></slot></o></d>";
const COleDateTime kMovedDate(2024, 9, 2, 0, 0, 0);

CVantorBarChanges* g_changesPane = nullptr;

std::unique_ptr<CVantorSidePanePane> MakeNotedChangesPane(CVantorView& view)
{
    std::unique_ptr<CVantorSidePanePane> pane = MakeVantorBarChanges(view);
    g_changesPane = dynamic_cast<CVantorBarChanges*>(pane.get());
    return pane;
}

// The document window of the program's thread, with the side pane and the mode strip the program gives it.
class X11ChangesPaneTest : public PaneDocumentTest {
protected:
    X11ChangesPaneTest()
    {
        m_viewCreators.modeStrip = &CreateModeStrip;
        m_paneCreators.changes = &MakeNotedChangesPane;
    }
    ~X11ChangesPaneTest() override { g_changesPane = nullptr; }

    // The timetable opened, the Changes mode's button clicked, the All tab picked and the date's
    // lessons read: the list once it holds the date's six rows, or null.
    CVantorBarChangesList* ShowTheDatesChanges()
    {
        const CString file = m_folder.Path(L"Moved.plorx8").c_str();
        const CString changesPart = L"changes\\" + CObjsPlannedDays::FormatDatedDayId(kMovedDate, true);
        EXPECT_TRUE(test::WriteTimetableParts(file, CString(),
            {{L"T", kMovedTeachers}, {L"D", ::test::kAutumnWeek}, {L"L", ::test::kAutumnPeriods},
             {L"A", kMovedActivities}, {L"schedule\\D1", kMovedMonday}, {changesPart, kMovedOnTheDate}}));
        m_view = Open(file);
        auto* const strip = m_view != nullptr ? dynamic_cast<CVantorBarTab*>(m_view->m_pModeBar.get()) : nullptr;
        if (strip == nullptr || g_changesPane == nullptr
            || !PumpUntil([&] { return IsWindowVisible(strip->m_changes.m_hWnd) != FALSE; }, kPanePatience)) {
            ADD_FAILURE() << "the program's window shows no mode strip or no Changes tab";
            return nullptr;
        }
        CRect button;
        strip->m_changes.GetWindowRect(&button);
        ClickAtPoint(button.CenterPoint());
        if (!PumpUntil([&] { return IsWindowVisible(g_changesPane->m_hWnd) != FALSE; }, kPanePatience)) {
            ADD_FAILURE() << "the Changes mode brings the Changes tab forward";
            return nullptr;
        }
        ClickAtPoint(g_changesPane->m_tabs.GetTabScreenRect(CVantorBarPaneForm::kTabAll).CenterPoint());

        // The date's lessons are read on first demand, as a report asks for them; the store's
        // examination reaches the list through the view.
        CVantorDoc* const document = m_view->GetDoc();
        CObj* const date = document == nullptr ? nullptr : GetDataObjServices().FindObjectIn(
            document->GetSchool(), static_cast<LPCTSTR>(CObjsPlannedDays::FormatDatedDayId(kMovedDate, true)),
            kKindChangesDay);
        if (date == nullptr) {
            ADD_FAILURE() << "the file's changes day is read";
            return nullptr;
        }
        const CObjInstitutionScope scope(document->GetSchool());
        document->GetSchedules().LoadChangesDay(CDataObj(date));
        CVantorBarChangesList& list = g_changesPane->GetChangesList();
        if (!PumpUntil([&] { return RowStarts(list).size() == 6; }, kPanePatience)) {
            ADD_FAILURE() << "both lessons and their teachers show the date's changes";
            return nullptr;
        }
        return &list;
    }

    // The list's rows once its jobs are done: each row's start minute in the list's order.
    std::vector<int> RowStarts(CVantorBarChangesList& list)
    {
        std::vector<int> starts;
        PumpUntil([&] {
            starts.clear();
            CListThreads& jobs = m_view->GetThreadList(kChangesQueue);
            const CUtilThreadSafeLock guard(jobs);
            if (!jobs.IsEmpty())
                return false;
            for (int row = 1; row <= list.GetRowCount(); ++row)
                if (const auto* const data = list.GetRowInfo(row))
                    starts.push_back(data->range.m_start);
            return true;
        }, kPanePatience);
        return starts;
    }

    CVantorView* m_view = nullptr;
};

TEST_F(X11ChangesPaneTest, TheChangesModesButtonShowsTheTabWithTheDatesChanges)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorBarChangesList* const list = ShowTheDatesChanges();
    ASSERT_NE(list, nullptr);

    // Every row is read back: the moved lesson's cancelled and added times and the new lesson, each
    // with its teacher.
    const std::vector<int> byStart{8 * 60, 8 * 60, 8 * 60, 8 * 60, 9 * 60, 9 * 60};
    EXPECT_EQ(RowStarts(*list), byStart) << "the rows come in by their day and start";
    std::set<int> typesAtEight;
    for (int row = 1; row <= list->GetRowCount(); ++row)
        if (const auto* const data = list->GetRowInfo(row); data != nullptr && data->range.m_start == 8 * 60)
            typesAtEight.insert(data->typeWord >> 16);
    EXPECT_EQ(typesAtEight.size(), 2u) << "at 8:00 the moved lesson is cancelled and the new one added";
}

TEST_F(X11ChangesPaneTest, TheTimeHeaderSortsTheRowsAndARowDoubleClickedSelectsItsCell)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drives the panes (tools/apt-packages.txt)";
    CVantorBarChangesList* const list = ShowTheDatesChanges();
    ASSERT_NE(list, nullptr);

    // Clicks apart by more than the double-click time, each one a click of its own.
    CRect header = list->CalcRectFromRowCol(0, CVantorBarPaneList::kTimeColumn);
    list->ClientToScreen(&header);
    const std::string clickHeader = "xdotool mousemove " + PointText(header.CenterPoint()) + " click 1 sleep 0.8";
    RunCommand(clickHeader);
    EXPECT_TRUE(PumpUntil([&] {
        return RowStarts(*list) == std::vector<int>{8 * 60, 8 * 60, 8 * 60, 8 * 60, 9 * 60, 9 * 60};
    }, kPanePatience)) << "the first click sorts by the time ascending";
    RunCommand(clickHeader);
    EXPECT_TRUE(PumpUntil([&] {
        return RowStarts(*list) == std::vector<int>{9 * 60, 9 * 60, 8 * 60, 8 * 60, 8 * 60, 8 * 60};
    }, kPanePatience)) << "the second click sorts by the time descending";

    // The first row now holds the moved lesson's new time, which the timetable shows on the date.
    const auto* const first = list->GetRowInfo(1);
    ASSERT_NE(first, nullptr);
    const CSchedTime moved = first->range;
    CRect cell = list->CalcRectFromRowCol(1, CVantorBarPaneList::kObjectColumn);
    list->ClientToScreen(&cell);
    DoubleClickAtPoint(cell.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return SelectsTime(*m_view, moved); }, kPanePatience))
        << "the double click selects the row's cell in the view";
}

}  // namespace
