// The combinations bar over a timetable window: a selected lesson's search runs on the engine's worker
// and fills the thumbnails, what an older search posts is dropped, the kind list follows its rules, and
// a double-clicked thumbnail is applied as one step that one Undo takes back, the bar hidden.
#include "controls/tree/CtrlTree.h"
#include "document/SchedUndo.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "tests/support/ui/InputScript.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorViewCreators.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "views/panes/model/VantorCombinationOptions.h"
#include "vocabulary/PhraseLookup.h"

#include <chrono>
#include <memory>
#include <thread>

namespace test {
namespace {

// Only the combinations bar gets a creator; the other members keep their defaults. It sits at
// namespace scope because its address is handed over and must stay valid until the destructor
// resets it.
inline const CVantorViewCreators kCombinationsOnly{.combinationsBar = &CreateCombinationsBar};

// One day of three hours, one teacher with two activities.
constexpr const wchar_t* kOneDay =
    L"<D><y i=\"Y1\" N=\"Year\" H=\"2/9/2024\" J=\"20/6/2025\" V=\"1\" dates=\"0\"><w i=\"W1\" N=\"Week\" y=\"Y1\">"
    L"<d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/></w></y></D>";
// In minutes from midnight the hours are 480-540, 540-600 and 600-660. The two placed lessons take
// the first two, which leaves 600-660 as the gap the empty hour tests select.
constexpr const wchar_t* kThreeHours =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/></M></B></L>";
constexpr const wchar_t* kOneTeacher = L"<T><t i=\"T1\" N=\"Tom\"/></T>";
// Both activities belong to T1, so both lessons stand in Tom's timetable and can trade places.
constexpr const wchar_t* kTwoActivities = L"<A><a i=\"A1\" t=\"T1\" K=\"1\"/><a i=\"A2\" t=\"T1\" K=\"1\"/></A>";

// Opens a one-day timetable with two adjacent lessons and a free third hour. The bar and its inner
// window are reached through plain pointers into the document window, so they must not be used
// once CloseDocumentWindow has run.
class CombinationsBarTest : public TimetableWindowTest {
protected:
    ~CombinationsBarTest() override
    {
        // Tests that close the window themselves set m_view to null, which keeps it from being
        // closed twice.
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }

    void SetUp() override
    {
        // Has to come before OpenTimetable, as the bar looked up below is made while the window
        // opens.
        SetVantorViewCreators(&kCombinationsOnly);
        ASSERT_NO_FATAL_FAILURE(
            OpenTimetable({{L"D", kOneDay}, {L"L", kThreeHours}, {L"T", kOneTeacher}, {L"A", kTwoActivities}}));
        CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1"}));
        tom.m_viewKind = kKindTeacher;
        tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        // Makes Tom's timetable the active browse, which both selection helpers read; they can't
        // be used before this.
        m_view->GoToBrowse(tom, nullptr);
        DrainMessages();
        m_first = Place(L"A1", 480);
        m_second = Place(L"A2", 540);
        m_bar = dynamic_cast<CVantorBarCombinations*>(m_view->m_pCombinationsBar.get());
        ASSERT_NE(m_bar, nullptr);
        m_window = &m_bar->GetWindow();
    }

    // Puts an hour-long lesson into the document, for example 480 to 540. The returned cell stays
    // with the fixture, where it serves as the selected lesson and keeps the starting time the
    // undo test compares with.
    std::unique_ptr<CSchedCell> Place(const wchar_t* activity, int start)
    {
        auto cell = std::make_unique<CSchedCell>(Obj(activity));
        cell->m_time = CSchedTime(Obj(L"D1"), start, start + 60);
        m_view->GetDoc()->GetSchedules().AddCell(*cell);
        return cell;
    }
    // A lesson selected in Tom's timetable, the first one unless told.
    CSchedPropBrowse LessonSelection(const CSchedCell* lesson = nullptr) const
    {
        // Null stands for m_first because a C++ default argument can't name a member. The
        // selection is built from a plain pointer to the lesson, so the fixture has to keep the
        // cells alive.
        const CSchedBrowse& browse = *m_view->m_pActiveBrowse;
        return CSchedPropBrowse(7, browse, browse.m_objects, browse.m_filter, lesson != nullptr ? lesson : m_first.get());
    }
    // Tom's empty hour from ten selected.
    CSchedPropBrowse EmptyHourSelection() const
    {
        const CSchedBrowse& browse = *m_view->m_pActiveBrowse;
        // The time is added to a copy, so the view's own filter stays unrestricted. The null
        // lesson marks the hour as empty.
        CSchedFilter hour = browse.m_filter;
        hour.m_times.AddTail(CSchedTime(Obj(L"D1"), 600, 660));
        return CSchedPropBrowse(7, browse, browse.m_objects, hour, nullptr);
    }
    // The middle of the first thumbnail on the screen, painted.
    POINT FirstThumbnail()
    {
        CCtrlThumbnails& strip = m_window->GetThumbnails();
        // Painting is forced now rather than left to a later message, so the strip is drawn before
        // the pointer arrives. Half a tile from the strip's corner falls inside the first
        // thumbnail: a tile of 100 by 80 gives 50, 40.
        strip.Invalidate(FALSE);
        strip.UpdateWindow();
        DrainMessages();
        const CSize tile = strip.GetThumbnailSize();
        POINT point{tile.cx / 2, tile.cy / 2};
        strip.ClientToScreen(&point);
        MoveTo(point);
        DrainMessages();
        return point;
    }
    // Gives an empty text when there is no results tab, as after Reset, so callers needn't check
    // for one.
    CString ResultsLabel() const
    {
        CCtrlTabs& tabs = m_window->GetResultTabs();
        return tabs.GetTabCount() > 0 ? tabs.GetTabRecord(0).m_label.GetText() : CString();
    }
    // Until the results tab shows the search ended, a minute at most.
    bool WaitForSearchEnd()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < limit) {
            // The worker's results reach the window as posted messages, so without this drain the
            // label would never change and the loop would run out its minute.
            DrainMessages();
            // Zero means the label begins with the phrase; an empty label gives -1 and the wait
            // goes on. Only the label is looked at, so tests that start a second search compare
            // GetSearchId as well.
            if (ResultsLabel().Find(GetPhrase(5419)) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Searches the whole day, 0 to 1440 minutes, so a lesson is found wherever it was moved. An
    // activity with no lesson gives a default time.
    CSchedTime TimeOf(const wchar_t* activity)
    {
        const CSchedCellPtr cells = m_view->GetDoc()->GetSchedules().GetCells(
            Obj(activity), CSchedTime(Obj(L"D1"), 0, 1440), CSchedCellQuery{});
        return cells.GetFirst() != nullptr ? cells.GetFirst()->m_time : CSchedTime();
    }

    std::unique_ptr<CSchedCell> m_first;
    std::unique_ptr<CSchedCell> m_second;
    CVantorBarCombinations* m_bar = nullptr;
    CVantorBarCombinationsWnd* m_window = nullptr;
};

TEST_F(CombinationsBarTest, ASelectedLessonIsSearchedForMovesAndSwapsWhileTheBarIsShown)
{
    // Goes to the inner window directly, so the hidden state alone has to hold the search back.
    m_window->SetSelection(LessonSelection());
    DrainMessages();
    EXPECT_EQ(m_window->GetSearchKinds(), 0) << "no search while the bar is hidden";

    m_bar->Show(true);
    m_bar->SetSelection(LessonSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_EQ(m_window->GetSearchKinds(), kCombinationMoves | kCombinationSwaps);
    EXPECT_TRUE(m_bar->IsSearchingFor(kCombinationMoves | kCombinationSwaps));
    EXPECT_FALSE(m_bar->IsSearchingFor(kCombinationRooms));
    ASSERT_GE(m_window->GetFoundCount(), 1) << "at least the swap of the two lessons";
    EXPECT_EQ(m_window->GetThumbnails().GetCount(), m_window->GetFoundCount());
    EXPECT_EQ(ResultsLabel(), FormatCombinationsLabel(false, m_window->GetFoundCount()));

    CCtrlTree* const kinds = m_window->GetKindsTree();
    ASSERT_NE(kinds, nullptr);
    int offered = 0;
    int ticked = 0;
    for (HTREEITEM item = kinds->GetRootItem(); item != nullptr; item = kinds->GetNextItem(item, nullptr, true, false, false, false)) {
        // Each item's data is a kind bit. Gathering offered and ticked bits apart shows that
        // enrollment is in the list but not ticked by default.
        offered |= static_cast<int>(kinds->GetItemData(item));
        ticked |= kinds->IsItemChecked(item) ? static_cast<int>(kinds->GetItemData(item)) : 0;
    }
    EXPECT_EQ(offered, kCombinationEnrollment | kCombinationMoves | kCombinationSwaps) << "the school uses students";
    EXPECT_EQ(ticked, kCombinationMoves | kCombinationSwaps);
}

TEST_F(CombinationsBarTest, WhatAReplacedSearchPostsIsDropped)
{
    m_bar->Show(true);
    m_bar->SetSelection(LessonSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    // Both values are taken before Reset, which changes the id and clears the results. The old id
    // then plays the part of a worker that is still posting.
    const int old = m_window->GetSearchId();
    const int found = m_window->GetFoundCount();
    m_window->Reset();
    ASSERT_NE(m_window->GetSearchId(), old);
    m_window->PostProgress(0, old);
    // The receiver deletes a dropped record too.
    m_window->PostCombinationFound({0, old, nullptr, 0});
    DrainMessages();
    EXPECT_EQ(m_window->GetResultTabs().GetTabCount(), 0);
    EXPECT_EQ(m_window->GetFoundCount(), 0);
    EXPECT_EQ(m_window->GetThumbnails().GetCount(), 0);

    // A progress of -1 with the current id ends the search, so the tab appears with a count of 0.
    // The same kind of message under the old id made no tab.
    m_window->PostProgress(-1, m_window->GetSearchId());
    DrainMessages();
    EXPECT_EQ(ResultsLabel(), FormatCombinationsLabel(false, 0)) << "the current search's end still counts";
    // Shows the first search did find something, so the zeros above come from the reset and not
    // from an empty search.
    EXPECT_GE(found, 1);
}

TEST_F(CombinationsBarTest, ADoubleClickedThumbnailIsAppliedAsOneStepThatOneUndoTakesBack)
{
    m_bar->Show(true);
    m_bar->SetSelection(LessonSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    CCtrlThumbnails& strip = m_window->GetThumbnails();
    ASSERT_GE(strip.GetCount(), 1);
    CSchedUndo& undo = m_view->GetDoc()->GetUndo();
    // Steps are compared with this starting count, so any left by the setup don't matter.
    const int steps = undo.GetUndoCount();
    const POINT point = FirstThumbnail();
    DoubleClick(point);
    DrainMessages();

    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    // One changed time is enough. A move of A1 to 600 leaves A2 at 540, while a swap changes both,
    // and the test doesn't depend on which thumbnail comes first.
    EXPECT_FALSE(TimeOf(L"A1") == m_first->m_time && TimeOf(L"A2") == m_second->m_time) << "the timetable changed";
    EXPECT_FALSE(m_bar->IsShown());
    EXPECT_EQ(strip.GetCount(), 0) << "the results dropped";

    undo.UndoLastStep();
    DrainMessages();
    // A swap touches two lessons, so finding both back after a single undo proves they were
    // recorded together.
    EXPECT_EQ(undo.GetUndoCount(), steps);
    EXPECT_TRUE(TimeOf(L"A1") == m_first->m_time);
    EXPECT_TRUE(TimeOf(L"A2") == m_second->m_time);
}

TEST_F(CombinationsBarTest, AnEmptyHourOfTheTimetableIsSearchedForLessonsThatFillIt)
{
    m_bar->Show(true);
    m_bar->SetSelection(EmptyHourSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_EQ(m_window->GetSearchKinds(), kCombinationFillGap) << "Fill Gap before Fill Cell";
    EXPECT_GE(m_window->GetFoundCount(), 1) << "either lesson moved into the hour";
}

TEST_F(CombinationsBarTest, TickingFillCellUnticksFillGapAndTheClosedListSearchesForTheRememberedKind)
{
    m_bar->Show(true);
    m_bar->SetSelection(EmptyHourSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    CCtrlTree* const kinds = m_window->GetKindsTree();
    ASSERT_NE(kinds, nullptr);
    const HTREEITEM gap = kinds->FindItemByData(kCombinationFillGap, TVI_ROOT, false);
    const HTREEITEM cell = kinds->FindItemByData(kCombinationFillCell, TVI_ROOT, false);
    ASSERT_NE(gap, nullptr);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(kinds->IsItemChecked(gap));

    CCtrlTreeNotify ticked;
    ticked.header.idFrom = CVantorBarCombinationsWnd::kKindsId;
    ticked.header.code = TREEN_UPDATED;
    ticked.item = cell;
    // The tick must be set before the notification goes out, as the window answers by unticking
    // the rival kind. SendMessage returns only after that, so the local record is still alive and
    // the checks can follow at once.
    kinds->CheckItem(cell, true, false, false, false);
    m_window->SendMessage(WM_NOTIFY, CVantorBarCombinationsWnd::kKindsId, reinterpret_cast<LPARAM>(&ticked));
    EXPECT_FALSE(kinds->IsItemChecked(gap));
    EXPECT_TRUE(kinds->IsItemChecked(cell));

    const int search = m_window->GetSearchId();
    // This command starts the new search; ticking alone only changes the choice. The id is read
    // beforehand so that the later comparison proves a search really began.
    m_window->SendMessage(WM_COMMAND, CVantorBarCombinationsWnd::kKindsId);
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_GT(m_window->GetSearchId(), search);
    EXPECT_EQ(m_window->GetSearchKinds(), kCombinationFillCell) << "the remembered choice";
}

TEST_F(CombinationsBarTest, ANewSelectionIsIgnoredWhileAThumbnailIsSelected)
{
    m_bar->Show(true);
    m_bar->SetSelection(LessonSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    const int search = m_window->GetSearchId();
    Click(FirstThumbnail());
    DrainMessages();
    ASSERT_NE(m_window->GetSelectedCombination(), nullptr);
    // Names the other lesson, which would otherwise call for a new search. The unchanged id shows
    // the selected thumbnail held it off.
    m_bar->SetSelection(LessonSelection(m_second.get()));
    DrainMessages();
    EXPECT_EQ(m_window->GetSearchId(), search) << "the results kept";
    EXPECT_GE(m_window->GetThumbnails().GetCount(), 1);
}

TEST_F(CombinationsBarTest, AChangeOfTheDocumentStopsAndDeselectsFirstAndSearchesAgainAfter)
{
    m_bar->Show(true);
    m_bar->SetSelection(LessonSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    Click(FirstThumbnail());
    DrainMessages();
    ASSERT_NE(m_window->GetSelectedCombination(), nullptr);
    const int search = m_window->GetSearchId();

    // Comes before the change notices because a selected thumbnail makes the bar ignore new
    // selections.
    m_bar->StopAndDeselect();
    EXPECT_EQ(m_window->GetSelectedCombination(), nullptr);
    m_bar->OnDocumentChanged();
    // Both notices arrive before any message is served, so they can share one search and the id
    // rises by exactly 1.
    m_bar->OnDocumentChanged();
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_EQ(m_window->GetSearchId(), search + 1) << "one search for both notices";
    EXPECT_GE(m_window->GetFoundCount(), 1);
}

TEST_F(CombinationsBarTest, AGridSelectionWithoutATimeRestrictionDropsTheResults)
{
    m_bar->Show(true);
    m_bar->SetSelection(LessonSelection());
    ASSERT_TRUE(WaitForSearchEnd());
    // The copy with 600-660 added is restricted in time, so the call returns true and keeps the
    // results. The default filter has no times, so it returns false and clears the thumbnails and
    // the search kinds.
    CSchedFilter hour = m_view->m_pActiveBrowse->m_filter;
    hour.m_times.AddTail(CSchedTime(Obj(L"D1"), 600, 660));
    EXPECT_TRUE(m_bar->OnViewSelectionChanged(hour));
    EXPECT_GE(m_window->GetThumbnails().GetCount(), 1) << "kept";
    EXPECT_FALSE(m_bar->OnViewSelectionChanged(CSchedFilter()));
    EXPECT_EQ(m_window->GetThumbnails().GetCount(), 0);
    EXPECT_EQ(m_window->GetSearchKinds(), 0);
}

TEST_F(CombinationsBarTest, ClosingTheWindowDuringASearchWaitsForItsWorker)
{
    m_bar->Show(true);
    m_bar->SetSelection(LessonSelection());
    // Drains once instead of waiting for the end, so that the window can be closed while the
    // worker is busy.
    DrainMessages();
    ASSERT_NE(m_window->GetSearchKinds(), 0) << "the search started";
    m_frame->CloseDocumentWindow();
    m_view = nullptr;
    // Nothing the worker posted reaches a window that is gone.
    DrainMessages();
}

TEST_F(CombinationsBarTest, ResultsPostedButNeverServedGoWithTheWindow)
{
    // The address checks' leak report at exit tells of any record left behind.
    for (int level = 0; level < 3; ++level)
        m_window->PostCombinationFound({level, m_window->GetSearchId(), nullptr, 0});
    m_frame->CloseDocumentWindow();
    m_view = nullptr;
    DrainMessages();
}

}  // namespace
}  // namespace test
