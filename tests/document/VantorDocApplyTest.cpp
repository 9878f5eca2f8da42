// Applying the journal's steps to the document: what a step recorded, and only that, is marked and
// recalculated; the views of every thread are told in turn, each answering before the next; a step
// whose new conflicts the user rejects is taken back; undo and redo go back to where a step was taken.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjTeacher.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestDocSchool.h"
#include "tests/document/TestDocWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace test {
namespace {

// A week of two days, two teachers with an activity each, placed on different days; the steps run on
// the test's thread, and two windows on threads of their own show the document.
class DocApplyTest : public DocSchoolTest {
protected:
    // Builds the school on the test's thread, then attaches the two windows. Both days exist
    // before the calendar is rebuilt, and the cells are placed on them after that. The lessons
    // share neither day nor teacher, so there is no conflict to begin with and a step on one day
    // can be told from a step on the other.
    DocApplyTest()
    {
        CObjPlannedWeek& week = AddWeek(L"W");
        monday = &AddDay(week, L"Mo");
        tuesday = &AddDay(week, L"Tu");
        m_document->RebuildCalendar();
        ann = &AddObject<CObjTeacher>(kKindTeacher, L"Ann");
        bob = &AddObject<CObjTeacher>(kKindTeacher, L"Bob");
        algebra = &AddActivity(L"Algebra", {ann});
        biology = &AddActivity(L"Biology", {bob});
        Place(Cell(*algebra, monday->m_selfRef, 480, 525));
        Place(Cell(*biology, tuesday->m_selfRef, 480, 525));
        // AddAppThread runs on the window's own thread, through Run, so that each window is
        // attached from the thread that will answer for it.
        for (TestDocWindow* window : {&first, &second})
            window->Run([this, window] { m_document->AddAppThread(window->thread); });
    }
    // The journal is emptied in the destructor's body, while the windows, the log and the document
    // are still there; the members are destroyed after it.
    ~DocApplyTest() override
    {
        m_document->GetUndo().ClearAll();
    }

    // The activity's one cell moves in a step of its own; false when the step was not kept.
    bool MoveInStep(CObjActivity& activity, CObj& day, int start, int end, DWORD updateMask = 0xFABFFF)
    {
        // False has two sources: the step was not opened, or EndStep did not keep it. An update
        // mask of 0 makes the step ask about no conflicts, and the rectangle is where a message
        // about new conflicts is anchored.
        CSchedUndo& journal = m_document->GetUndo();
        if (!journal.BeginStep(nullptr, L"Move", updateMask, kMovedCellRect))
            return false;
        // A failed assertion in MoveCell returns from MoveCell alone, so EndStep still runs and no
        // step stays open.
        MoveCell(activity, day, start, end);
        return journal.EndStep();
    }
    void MoveCell(CObjActivity& activity, CObj& day, int start, int end)
    {
        const CSchedCellPtr cells = CellsOf(activity);
        ASSERT_NE(cells.GetFirst(), nullptr);
        // Copied before the removal, because the copy carries the lesson's activity and choices on
        // to the new time.
        CSchedCell moved(*cells.GetFirst());
        m_document->GetSchedules().RemoveCell(*cells.GetFirst());
        // The copy must stand alone: with a link to a following cell it would bring more than the
        // moved lesson along.
        moved.m_next = nullptr;
        moved.m_time = CSchedTime(day.m_selfRef, start, end);
        m_document->GetSchedules().AddCell(moved);
    }
    // The activity's cells of the week, as their days and times.
    CSchedCellPtr CellsOf(CObjActivity& activity)
    {
        CSchedCellPtr cells;
        // Each day is asked for from 0 to 1440, which is 24 times 60 minutes. Monday comes first,
        // so lists of times can be compared in a fixed order.
        for (const CObj* day : {monday, tuesday}) {
            const CSchedCellPtr ofDay =
                m_document->GetSchedules().GetCells(activity.m_selfRef, CSchedTime(day->m_selfRef, 0, 1440), {});
            cells.AddCells(ofDay.GetFirst());
        }
        return cells;
    }
    std::vector<std::tuple<CObj*, int, int>> TimesOf(CObjActivity& activity)
    {
        std::vector<std::tuple<CObj*, int, int>> times;
        const CSchedCellPtr cells = CellsOf(activity);
        // Days are held as object pointers, so the comparison is by identity and not by name.
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.emplace_back(cell->m_time.m_obj.m_pObj, cell->m_time.m_start, cell->m_time.m_end);
        return times;
    }
    using Times = std::vector<std::tuple<CObj*, int, int>>;
    // The calls of the code that the window's view was told of, posted ones once they have arrived.
    static std::vector<TestViewCall> CallsOf(TestDocWindow& window, int code)
    {
        window.Flush();
        std::vector<TestViewCall> calls = window.ViewCalls();
        // The filter works on a local copy, so the window's own list stays complete for later
        // calls with another code.
        std::erase_if(calls, [code](const TestViewCall& call) { return call.code != code; });
        return calls;
    }

    static constexpr RECT kMovedCellRect{200, 120, 260, 150};
    // Declared before the windows, which are built with a reference to it: members are created in
    // this order and destroyed in reverse, so the log outlives both windows.
    TestViewLog m_log;
    TestDocWindow first{m_map, m_log};
    TestDocWindow second{m_map, m_log};
    CObjPlannedDay* monday = nullptr;
    CObjPlannedDay* tuesday = nullptr;
    CObj* ann = nullptr;
    CObj* bob = nullptr;
    CObjActivity* algebra = nullptr;
    CObjActivity* biology = nullptr;
};

TEST_F(DocApplyTest, MovingOneLessonMarksThatTeachersDayAloneAndTellsEveryViewItsSlots)
{
    // Monday 480 to 525 becomes Monday 600 to 645. The lesson stays on its day, so Tuesday, Bob
    // and Biology must not show up in anything the views are told.
    ASSERT_TRUE(MoveInStep(*algebra, *monday, 600, 645));
    EXPECT_EQ(TimesOf(*algebra), (Times{{monday, 600, 645}}));

    // The order matters as well as the codes, and the command state is told twice: after the step
    // is applied and again after its tip.
    const std::vector<int> stepCodes{kOpEditBegun,          kOpUndoStepBegun, kOpUndoStepEnded, kOpStepApplied,
                                     kOpUpdateCommandState, kOpStepTip,       kOpUpdateCommandState};
    for (TestDocWindow* window : {&first, &second}) {
        EXPECT_EQ(window->ViewCodes(), stepCodes);
        const std::vector<TestViewCall> applied = CallsOf(*window, kOpStepApplied);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_FALSE(applied[0].allActivities) << "no structural refresh";
        // A set, because an object may have several slots in the step; what counts is which
        // objects occur.
        std::set<CObj*> objects;
        for (const auto& [obj, slot] : applied[0].slots) {
            objects.insert(obj);
            EXPECT_EQ(slot.m_day.m_pObj, monday);
        }
        EXPECT_EQ(objects, (std::set<CObj*>{algebra, ann}));
        // The change tracking worked out the two schedules on that day, and nothing else.
        const std::vector<TestViewCall> changes = CallsOf(*window, kOpChangesRecalculated);
        ASSERT_EQ(changes.size(), 1u);
        std::vector<std::pair<CObj*, bool>> marked = changes[0].marked;
        // The pairs hold pointers, whose order means nothing, so both lists are sorted before they
        // are compared.
        std::ranges::sort(marked);
        std::vector<std::pair<CObj*, bool>> expected{{algebra, false}, {ann, false}};
        std::ranges::sort(expected);
        EXPECT_EQ(marked, expected);
    }
    // Each code reaches both views, one after the other, before the next code is sent.
    const auto entries = m_log.Entries();
    // Seven codes to two views make 14 entries. They are read in pairs: the two of a pair carry
    // the same code and come from different windows, whichever of the two was told first.
    ASSERT_EQ(entries.size(), 2 * stepCodes.size());
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        EXPECT_EQ(entries[i].second, entries[i + 1].second);
        EXPECT_NE(entries[i].first, entries[i + 1].first);
    }
}

TEST_F(DocApplyTest, AViewThatSendsBackToTheApplyingThreadWhileItAnswersHoldsNothingUp)
{
    // Read before the callback is set and captured by value, so the callback does not touch the
    // first window's thread object from the second thread.
    const HWND firstView = first.thread.m_viewWnd;
    // SendMessage to another thread waits for its answer. The first thread is itself waiting for
    // the second view at that moment, so the step would hang if the waiting thread did not serve
    // messages sent to it.
    second.WhenViewTold([firstView](int code) {
        if (code == kOpStepApplied)
            SendMessage(firstView, WM_APP_THREAD_CALL, kOpRefreshViews, 0);
    });
    bool kept = false;
    // The step runs on the first window's thread, which makes that thread both the one that
    // applies and the one that the callback sends to.
    first.Run([&] { kept = MoveInStep(*biology, *tuesday, 600, 645); });
    EXPECT_TRUE(kept);
    const std::vector<int> codes = first.ViewCodes();
    const auto applied = std::ranges::find(codes, kOpStepApplied);
    ASSERT_NE(applied, codes.end());
    // Checked before the entry after it is read; without a following call there would be nothing
    // to look at.
    ASSERT_NE(applied + 1, codes.end());
    EXPECT_EQ(*(applied + 1), kOpRefreshViews) << "served while the step waited for the second view";
    EXPECT_EQ(m_document->GetThreadCount(), 0);
}

TEST_F(DocApplyTest, AStepOfEveryActivitysCellsRecalculatesAllConflicts)
{
    // Read before the step, so that the check below proves exactly one full recalculation and not
    // just some.
    const int generation = m_document->GetConflicts().GetGeneration();
    CSchedUndo& journal = m_document->GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Copy", 0xFABFFF, RECT{}));
    // Recording the cells of all activities, instead of leaving the step with the moved cell
    // alone, is what turns the refresh into one for all activities: the views get allActivities
    // here, and not in the test of a single move.
    journal.RecordAllActivityCells(nullptr);
    MoveCell(*algebra, *tuesday, 600, 645);
    ASSERT_TRUE(journal.EndStep());
    EXPECT_EQ(m_document->GetConflicts().GetGeneration(), generation + 1);
    const std::vector<TestViewCall> applied = CallsOf(first, kOpStepApplied);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0].allActivities);
}

// Bob's lesson moves onto Monday beside Ann's, and Ann takes it too: a double booking, which the user
// lets stand or rejects.
struct ConflictAnswerCase {
    // What the answering window replies when the conflicts message appears.
    int answer;
    // Whether EndStep reports the step as kept after that answer.
    bool kept;
};

class DocApplyAnswerTest : public DocApplyTest, public testing::WithParamInterface<ConflictAnswerCase> {};

TEST_P(DocApplyAnswerTest, TheNewConflictsMessageDecidesWhetherTheStepStays)
{
    const ConflictAnswerCase& c = GetParam();
    // Applied before the step opens, so it is not among the things a rejection takes back. It
    // makes no conflict yet, as Biology is still on Tuesday.
    biology->ApplyRefs(kKindTeacher, CDataObjs(ann->m_selfRef));
    CSchedUndo& journal = m_document->GetUndo();
    // Has to exist before the move, because the question is asked while the step is ending.
    AnsweringMessageWindow window(c.answer);
    // Ann has Algebra on Monday from 480 to 525; Biology at 500 to 545 overlaps it from 500 to
    // 525.
    EXPECT_EQ(MoveInStep(*biology, *monday, 500, 545), c.kept);
    ASSERT_EQ(window.anchors.size(), 1u);
    const RECT& anchor = window.anchors[0];
    // RECT has no comparison of its own, so the four sides are compared as a list.
    EXPECT_EQ((std::vector<LONG>{anchor.left, anchor.top, anchor.right, anchor.bottom}),
              (std::vector<LONG>{kMovedCellRect.left, kMovedCellRect.top, kMovedCellRect.right, kMovedCellRect.bottom}))
        << "shown beside the moved cell";
    // Zero after both answers: a rejected step is taken back for good and is not offered for redo.
    EXPECT_EQ(journal.GetRedoCount(), 0);
    EXPECT_EQ(journal.GetUndoCount(), c.kept ? 1 : 0);
    EXPECT_EQ(TimesOf(*biology), (c.kept ? Times{{monday, 500, 545}} : Times{{tuesday, 480, 525}}));
    // The views hear of one step on Monday: the one kept, or for a rejected one the step that put the
    // cell back.
    const std::vector<TestViewCall> applied = CallsOf(first, kOpStepApplied);
    ASSERT_EQ(applied.size(), 1u);
    // Monday is in the slots either way: the kept step brings the cell there, and the one that
    // puts it back takes it away from there.
    const auto onMonday = [this](const auto& slot) { return slot.second.m_day.m_pObj == monday; };
    EXPECT_TRUE(std::ranges::any_of(applied[0].slots, onMonday));
}

INSTANTIATE_TEST_SUITE_P(Answers, DocApplyAnswerTest,
                         testing::Values(ConflictAnswerCase{CSchedConflictMessage::kContinueAnswer, true},
                                         ConflictAnswerCase{CSchedConflictMessage::kCancelAnswer, false}));

TEST_F(DocApplyTest, AStepWithoutConflictKindsNeverAsks)
{
    biology->ApplyRefs(kKindTeacher, CDataObjs(ann->m_selfRef));
    // The window would cancel if asked, so a step that is kept, with the cell at its new time,
    // also shows that no question came.
    AnsweringMessageWindow window(CSchedConflictMessage::kCancelAnswer);
    const int runs = m_document->GetChanges()->GetRunCount();
    EXPECT_TRUE(MoveInStep(*biology, *monday, 500, 545, 0));
    EXPECT_TRUE(window.anchors.empty());
    EXPECT_EQ(m_document->GetChanges()->GetRunCount(), runs + 1) << "recalculated once";
    EXPECT_EQ(TimesOf(*biology), (Times{{monday, 500, 545}}));
}

// A placement that the step's edit had refused asks as a new conflict does, and only when the step
// reports conflicts; a step that holds nothing else is still dropped, but not silently.
TEST_F(DocApplyTest, TheRefusedPlacementsOfAStepAskAsNewConflictsDo)
{
    // The three cases separate asking from keeping. With conflict kinds and a move the user is
    // asked and the step stays; with a mask of 0 it stays unasked; without a move the user is
    // asked, but EndStep gives false and nothing is added to the undo list.
    const struct RefusedPlacementCase {
        DWORD updateMask;
        bool moves;
        bool asked;
    } cases[] = {{0xFABFFF, true, true}, {0, true, false}, {0xFABFFF, false, true}};
    CSchedUndo& journal = m_document->GetUndo();
    for (const RefusedPlacementCase& c : cases) {
        // Answers with continue, so where EndStep gives false the reason is the empty step and not
        // the answer.
        AnsweringMessageWindow window(CSchedConflictMessage::kContinueAnswer);
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Move", c.updateMask, kMovedCellRect));
        if (c.moves)
            MoveCell(*biology, *tuesday, 600, 645);
        // Written straight into the open step's record, in the place of an edit that was refused.
        // It names Monday at 600, where no lesson is, so the question can come from this entry
        // alone.
        CSchedConflicts::AppendConflict(*journal.GetOpenStepRecord()->GetPlacementConflicts(), biology->m_selfRef,
                                        CSchedTime(monday->m_selfRef, 600, 645),
                                        MakeConflictCode(CONFLICT_UNAVAILABLE_EX, kKindActivity));
        EXPECT_EQ(journal.EndStep(), c.moves) << c.updateMask << " " << c.moves;
        EXPECT_EQ(window.anchors.size(), c.asked ? 1u : 0u) << c.updateMask << " " << c.moves;
        EXPECT_EQ(journal.GetUndoCount(), c.moves ? 1 : 0) << c.updateMask << " " << c.moves;
        // Brings Biology back to Tuesday 480 for the next case. Without a move there is no step to
        // undo.
        if (c.moves)
            journal.UndoLastStep();
    }
}

TEST_F(DocApplyTest, UndoAndRedoThroughTheDocumentPutBackCellsAndValues)
{
    CSchedUndo& journal = m_document->GetUndo();
    // Two steps of different sorts, a moved cell and then a changed name, show that undo and redo
    // handle both and keep their order.
    ASSERT_TRUE(MoveInStep(*algebra, *tuesday, 600, 645));
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Rename", 0xFABFFF, RECT{}));
    ann->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Anne")));
    ASSERT_TRUE(journal.EndStep());

    // The newest step goes first: the name returns while the lesson is still moved, and the second
    // undo moves the lesson back.
    journal.UndoLastStep();
    EXPECT_EQ(ann->m_strName, CString(L"Ann"));
    journal.UndoLastStep();
    EXPECT_EQ(TimesOf(*algebra), (Times{{monday, 480, 525}}));
    // Redo runs in the original order, first the move and then the name, and both steps are on the
    // undo list again afterwards.
    journal.RedoLastStep();
    journal.RedoLastStep();
    EXPECT_EQ(TimesOf(*algebra), (Times{{tuesday, 600, 645}}));
    EXPECT_EQ(ann->m_strName, CString(L"Anne"));
    EXPECT_EQ(journal.GetUndoCount(), 2);
    EXPECT_EQ(m_document->GetThreadCount(), 0);
}

TEST_F(DocApplyTest, AnObjectMadeInAStepIsNewOnlyWhileTheStepIsOpen)
{
    CSchedUndo& journal = m_document->GetUndo();
    ASSERT_TRUE(journal.BeginStep(nullptr, L"New teacher", 0xFABFFF, RECT{}));
    auto* carl = new CObjTeacher();
    carl->m_strId = L"Carl";
    School().GetObjs(kKindTeacher)->Add(carl, false, nullptr, true);
    // Adding the teacher to its collection while a step is open sets the mark, and ending the step
    // clears it.
    EXPECT_TRUE(carl->m_undoAdded);
    ASSERT_TRUE(journal.EndStep());
    EXPECT_FALSE(carl->m_undoAdded);
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartProperties), 0);
}

// A change of an activity's groups takes its cells out and puts them back with their choices of
// groups following the change.
TEST_F(DocApplyTest, TheCellsOfAnActivityWhoseGroupsChangeChooseAsTheNewListAsks)
{
    // The flags can be combined: a list may be exact or a choice and also open, and the last case
    // below uses open without exact.
    constexpr WORD kExact = CObjActivity::kListFixed;
    constexpr WORD kChoice = CObjActivity::kListChoice;
    constexpr WORD kOpen = CObjActivity::kListOpen;
    CObj& g1 = AddObject(kKindGroup, L"G1");
    CObj& g2 = AddObject(kKindGroup, L"G2");
    CObj& g3 = AddObject(kKindGroup, L"G3");
    const struct GroupsChangeCase {
        const char* name;
        std::vector<CObj*> before;
        WORD beforeFlags;
        // Empty means that the cell gets no choices of its own, as SetChoices is then not called.
        std::vector<CObj*> chosen;  // in the cell, before the change
        std::vector<CObj*> after;
        WORD afterFlags;
        // What the cell holds after EndStep. In the narrower choice it had G1 and G3 and the new
        // list offers G1 and G2: G3 goes, G1 stays and G2 is not added. In the exchanged open
        // exact list G1 leaves and G3 comes in, giving G2 and G3; a cell that had chosen G2 alone
        // lost nothing and keeps just that.
        std::vector<CObj*> expected;
        // Defaults to null, so the cases without a deletion leave it out.
        CObj* deleted = nullptr;  // in the step
    } cases[] = {
        {"exact made a choice keeps the old groups", {&g1, &g2}, kExact, {}, {&g1, &g2, &g3}, kChoice, {&g1, &g2}},
        {"emptied exact list", {&g1}, kExact, {&g1}, {}, kExact, {}},
        {"narrower choice", {&g1, &g2, &g3}, kChoice, {&g1, &g3}, {&g1, &g2}, kChoice, {&g1}},
        {"open exact list exchanged", {&g1, &g2}, kExact | kOpen, {&g1, &g2}, {&g2, &g3}, kExact | kOpen, {&g2, &g3}},
        {"a cell without what left keeps its choices", {&g1, &g2}, kExact | kOpen, {&g2}, {&g2, &g3}, kExact | kOpen,
         {&g2}},
        {"open choice made exact", {&g1}, kChoice | kOpen, {&g1}, {&g2}, kExact | kOpen, {&g2}},
        {"a deleted group leaves the choices", {&g1, &g2}, kOpen, {&g1, &g2}, {&g2}, kOpen, {&g2}, &g1},
    };
    const auto list = [](const std::vector<CObj*>& objs, WORD flags) {
        CDataObjs refs;
        for (CObj* obj : objs)
            refs.Add(obj->m_selfRef);
        refs.SetFlags(flags);
        return refs;
    };
    // Looks at the first cell alone and gives an empty list when there is none; that exactly one
    // cell exists is checked separately.
    const auto chosenIn = [](const CSchedCellPtr& cells) {
        std::vector<CObj*> objs;
        if (cells.GetFirst() != nullptr) {
            const CDataObjs chosen = cells.GetFirst()->GetChoices(kKindGroup);
            for (int i = 0; i < chosen.GetCount(); ++i)
                objs.push_back(chosen.GetPtrAt(i)->m_pObj);
        }
        return objs;
    };
    CSchedUndo& journal = m_document->GetUndo();
    for (const GroupsChangeCase& c : cases) {
        algebra->ApplyRefs(kKindGroup, list(c.before, c.beforeFlags));
        // Clears what the case before left placed, so that the count of one cell below holds for
        // each case.
        m_document->RemoveObjectCells(algebra, nullptr, CString(), true, nullptr);
        CSchedCell cell(algebra->m_selfRef);
        cell.m_time = CSchedTime(monday->m_selfRef, 480, 525);
        if (!c.chosen.empty())
            cell.SetChoices(kKindGroup, list(c.chosen, 1));
        m_document->GetSchedules().AddCell(cell);

        // A mask of 0 keeps conflict questions out of this test.
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Groups", 0, RECT{}));
        // Deleted inside the step and before the list changes, so the undo below has to bring back
        // both.
        if (c.deleted != nullptr)
            c.deleted->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
        algebra->ApplyRefs(kKindGroup, list(c.after, c.afterFlags));
        EXPECT_TRUE(CellsOf(*algebra).IsEmpty()) << c.name << ": taken out while the step is open";
        ASSERT_TRUE(journal.EndStep());
        const CSchedCellPtr placed = CellsOf(*algebra);
        EXPECT_EQ(placed.GetCount(false), 1) << c.name;
        EXPECT_EQ(chosenIn(placed), c.expected) << c.name;
        // Taking the cells out and putting them back costs one recalculation together, not one for
        // each.
        EXPECT_EQ(journal.GetUndoSteps().back().m_recalcCount, 1) << c.name;

        journal.UndoLastStep();
        EXPECT_EQ(chosenIn(CellsOf(*algebra)), c.chosen) << c.name << ", undone";
        // Drops the undone step, because the next case sets up the same activity outside any step
        // and a redo would no longer fit it.
        journal.ClearAll();
    }
}

// Undo shows the page of the step's browse again, in the mode it was taken in, with the tab or pane
// that its selections name; the automatic mode is never entered again.
TEST_F(DocApplyTest, UndoGoesBackToThePageModeAndTabOfTheStep)
{
    // Without a selection the view stays on the reports page and takes the mode of the step; with
    // one it goes to the timetable. A step taken in automatic mode shows its constraints again if
    // the view is still automatic. If the view has left that mode, it stays interactive and the
    // constraints are not shown.
    const struct StepPlaceCase {
        const char* name;
        int selection;  // which of the browse's selections is set, -1 for none
        int modeThen;
        int modeNow;
        int pageAfter;
        int modeAfter;
    } cases[] = {
        {"no selection", -1, CVantorThreadView::kModeDailyChanges, CVantorThreadView::kModeInteractive,
         CVantorThreadView::kPageReports, CVantorThreadView::kModeDailyChanges},
        {"object type", 0, CVantorThreadView::kModeInteractive, CVantorThreadView::kModeInteractive,
         CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive},
        {"tab", 1, CVantorThreadView::kModeDailyChanges, CVantorThreadView::kModeInteractive,
         CVantorThreadView::kPageTimetable, CVantorThreadView::kModeDailyChanges},
        {"constraints", 2, CVantorThreadView::kModeAutomatic, CVantorThreadView::kModeAutomatic,
         CVantorThreadView::kPageTimetable, CVantorThreadView::kModeAutomatic},
        {"automatic left", 2, CVantorThreadView::kModeAutomatic, CVantorThreadView::kModeInteractive,
         CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive},
    };
    TestAppThread& view = first.thread;
    CSchedUndo& journal = m_document->GetUndo();
    for (const StepPlaceCase& c : cases) {
        CSchedBrowse browse;
        // 7 is a marker that differs from the reset value -1, so it can be followed into the one
        // field that the selection should reach.
        if (c.selection >= 0)
            browse.m_selections[static_cast<std::size_t>(c.selection)] = 7;
        view.m_mode = c.modeThen;
        // Reset for each case, so that a value shown by the case before cannot pass for a result
        // of this one.
        view.m_objectTypeShown = view.m_browsedTab = view.m_constraintsShown = -1;
        view.m_violationsShown = 0;
        // Taken and undone on the first window's thread, so it is this view's mode that the step
        // goes back to.
        first.Run([&] {
            ASSERT_TRUE(journal.BeginStep(&browse, L"Rename", 0xFABFFF, RECT{}));
            ann->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Anne")));
            ASSERT_TRUE(journal.EndStep());
        });
        // Page and mode are changed after the step, so what is found after the undo is its doing
        // and not left over.
        view.m_page = CVantorThreadView::kPageReports;
        view.m_mode = c.modeNow;
        first.Run([&] { journal.UndoLastStep(); });
        EXPECT_EQ(view.m_page, c.pageAfter) << c.name;
        EXPECT_EQ(view.m_mode, c.modeAfter) << c.name;
        EXPECT_EQ(view.m_objectTypeShown, c.selection == 0 ? 7 : -1) << c.name;
        EXPECT_EQ(view.m_browsedTab, c.selection == 1 ? 7 : -1) << c.name;
        const bool automatic = c.modeAfter == CVantorThreadView::kModeAutomatic;
        // The constraints selection needs both: index 2 set and the view in automatic mode
        // afterwards.
        EXPECT_EQ(view.m_constraintsShown, c.selection == 2 && automatic ? 7 : -1) << c.name;
        EXPECT_EQ(view.m_violationsShown, automatic ? 1 : 0) << c.name;
        EXPECT_EQ(ann->m_strName, CString(L"Ann")) << c.name;
    }
}

}  // namespace
}  // namespace test
