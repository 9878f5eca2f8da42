/*
 * Runs the list's jobs against rows in memory, with a window that answers their operations as the
 * real list would. A job started by a filter change or a recalculation runs in the queue and sends
 * operation codes to the window, and Answer applies them to the rows through the shared writer. A
 * test changes the store or the scope, starts a job and serves the window until the queue is done;
 * only then are the rows, the hidden flags and the operation counts final. The last test calls the
 * computing step alone, without a thread.
 */
#include "views/panes/lists/VantorConflictsListJobs.h"

#include "model/ObjTeacher.h"
#include "schedule/conflicts/SchedConflictsRecalcData.h"
#include "tests/views/panes/lists/TestConflictsList.h"
#include "tests/views/panes/lists/TestPaneListWindow.h"
#include "views/panes/lists/PaneListOperations.h"

#include <gtest/gtest.h>

#include <map>

namespace test {
namespace {

namespace ConflictsOp = ConflictsListOperation;

// The conflicts pane's list: its rows in memory, its operations answered by a headless window.
class ConflictsListJobs : public TestConflictsList, public CVantorConflictsListSource {
protected:
    // Starts with a scope that hides nothing by kind: the conflict kinds sit from bit 8 upwards
    // and the object kinds in the seven bits below.
    ConflictsListJobs()
    {
        scope.masks = CONFLICT_ALL_KINDS << 8 | 0x7F;
        scope.allDays = true;
        scope.browse.m_filter.m_days.Add(days[0]->m_selfRef);
    }

    // These four overrides are what the jobs ask of the list. They hand out copies, so a job keeps
    // its scope and rows while the test changes the members.
    bool IsPaneShown() override { return shown; }
    void GetScope(CScope& out) override { out = scope; }
    void EnsureConflicts() override { ++ensured; }
    std::vector<CConflictData> CopyRows() override { return rows; }

    // Plays the list's side of each operation: arguments are read from numbered slots and an
    // answer goes back through the result pointer, which the sender reads afterwards.
    void Answer(int code, CUtilWorkingThreadMessageData& data)
    {
        switch (code) {
        case ConflictsOp::kShowRows:
            RecordRowVisibility(data, hidden);
            break;
        case ConflictsOp::kClear:
            rows.clear();
            writer.ClearKindRows();
            break;
        case ConflictsOp::kBeginAdding:
            // A new round of adding forgets an earlier truncation and reports how many rows there
            // are.
            writer.ClearTruncated();
            *static_cast<int*>(data.m_result) = static_cast<int>(rows.size());
            break;
        case ConflictsOp::kGetRowInfo: {
            // Row numbers count from 1, the vector from 0, so row 1 is element 0.
            const CConflictData& row = rows[static_cast<std::size_t>(Argument<int>(data, 0) - 1)];
            Argument<CDataObj>(data, 1) = row.object;
            Argument<CSchedTime>(data, 2) = row.range;
            Argument<int>(data, 3) = row.kindWord;
            Argument<CDataObj>(data, 4) = row.partner;
            break;
        }
        case ConflictsOp::kRemoveRow: {
            const auto removed = rows.begin() + Argument<int>(data, 0) - 1;
            // The kind counts are lowered before the erase, because the iterator no longer refers
            // to this row afterwards. Without the count a full kind would stay full although a row
            // has gone.
            writer.CountKindRows(removed->GetKindBits(), -1);
            rows.erase(removed);
            break;
        }
        case ConflictsOp::kAddObjectRows:
            *static_cast<int*>(data.m_result) = writer.AddObjectRows(Argument<int>(data, 0), Argument<CDataObj>(data, 1));
            break;
        case ConflictsOp::kAddPartnerRows:
            *static_cast<int*>(data.m_result) = writer.AddPartnerRows(Argument<int>(data, 0), Argument<CDataObj>(data, 1),
                                                                      Argument<CDataObj>(data, 2));
            break;
        case ConflictsOp::kAddPartnerListRows:
            *static_cast<int*>(data.m_result) = writer.AddPartnerListRows(
                Argument<int>(data, 0), Argument<CDataObj>(data, 1), Argument<CDataObjs>(data, 2));
            break;
        case ConflictsOp::kSortRows:
            SortRows();
            // Sorting moves rows to other numbers while the hidden flags belong to numbers, so a
            // filter job has to follow.
            jobs.ShowCheckedConflicts();
            break;
        default:
            break;
        }
    }
    CString Hidden() const { return HiddenText(hidden, static_cast<int>(rows.size())); }
    void Filter()
    {
        // Old flags are dropped first, so the result comes from this job alone.
        hidden.clear();
        jobs.ShowCheckedConflicts();
        ASSERT_TRUE(window.ServeUntilDone(queue));
    }
    // A recalculation that removed a conflict, with the objects pending on every day.
    static void Pending(CSchedConflictsRecalcData& data, std::initializer_list<CObj*> objects)
    {
        // The removed count is what makes the recalculation count as a change; pending objects
        // alone start no thread.
        data.m_removedCount = 1;
        for (CObj* obj : objects)
            data.GetEntry(obj->m_selfRef, true)->m_allDaysFlags = CONFLICT_CHECK_DAYS;
    }

    bool shown = true;
    int ensured = 0;
    CScope scope;
    std::map<int, bool> hidden;

    // The window and the queue are declared before the jobs, which take the window's handle and
    // the queue on construction and are destroyed before them.
    TestPaneListWindow window{[this](int code, CUtilWorkingThreadMessageData& data) { Answer(code, data); }};
    CListThreads queue;
    CVantorConflictsListJobs jobs{*this, *m_document, window.Handle(), queue};
};

TEST_F(ConflictsListJobs, TheViewsModeHidesTheOtherDaysInAThread)
{
    AddConflict(*teacher, days[0], 480, CONFLICT_DOUBLE_BOOKED);
    AddConflict(*teacher, datedDay, 540, CONFLICT_DOUBLE_BOOKED);
    AddConflict(*teacher, nullptr, 0, CONFLICT_NOT_ENROLLED);
    writer.AddObjectRows(1, teacher->m_selfRef);
    SortRows();
    // The conflict without a time sorts first with start -1, so the three digits expected below
    // stand for no time, the weekly day and the dated day.
    ASSERT_EQ(Starts(), (std::vector<int>{-1, 480, 540}));

    struct Case {
        const char* name;
        bool changesMode;
        bool allDays;
        int masks;
        const wchar_t* hidden;
    };
    // A digit 1 means hidden. Weekly mode hides the dated row, 001, and changes mode the weekly
    // one, 010; the row without a time stays in both and goes only when its conflict kind or its
    // object kind is not in the masks.
    for (const Case& c : {
             Case{"weekly mode", false, true, CONFLICT_ALL_KINDS << 8 | 0x7F, L"001"},
             Case{"changes mode", true, true, CONFLICT_ALL_KINDS << 8 | 0x7F, L"010"},
             Case{"the shown days only", false, false, CONFLICT_ALL_KINDS << 8 | 0x7F, L"001"},
             Case{"a day not shown", true, false, CONFLICT_ALL_KINDS << 8 | 0x7F, L"011"},
             Case{"another conflict kind", false, true, CONFLICT_NOT_ENROLLED << 8 | 0x7F, L"011"},
             Case{"another object kind", false, true, CONFLICT_ALL_KINDS << 8 | 1 << kKindRoom, L"111"},
         }) {
        SCOPED_TRACE(c.name);
        scope.changesMode = c.changesMode;
        scope.allDays = c.allDays;
        scope.masks = c.masks;
        // The filter now holds the weekly day alone. With all days off the dated row fails as
        // well, which turns 010 into 011.
        if (c.changesMode)
            scope.browse.m_filter.m_days = CDataObjs(days[0]->m_selfRef);
        Filter();
        EXPECT_STREQ(Hidden(), c.hidden);
    }
    EXPECT_GT(ensured, 0) << "the store computes before every filter job";
}

TEST_F(ConflictsListJobs, AResetEmptiesTheListThroughAThreadAlsoWhileHidden)
{
    AddConflict(*teacher, days[0], 480, CONFLICT_DOUBLE_BOOKED);
    writer.AddObjectRows(1, teacher->m_selfRef);
    // A hidden pane still has to drop its rows on a reset, since they show conflicts the store no
    // longer vouches for.
    shown = false;
    CSchedConflictsRecalcData reset;
    reset.m_reset = true;
    jobs.UpdateAllConflicts(reset);
    ASSERT_TRUE(window.ServeUntilDone(queue));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(window.Count(ConflictsOp::kClear), 1);
    EXPECT_EQ(window.Count(ConflictsOp::kBeginAdding), 0);
    // Nothing is computed or added for a hidden pane; the list is marked stale instead.
    EXPECT_TRUE(jobs.IsStale());
    EXPECT_EQ(ensured, 0);
}

TEST_F(ConflictsListJobs, ARecalculationThatChangedNothingStartsNoThread)
{
    AddConflict(*teacher, days[0], 480, CONFLICT_DOUBLE_BOOKED);
    writer.AddObjectRows(1, teacher->m_selfRef);
    CSchedConflictsRecalcData nothing;
    // The entry names a teacher to check, but no removal is counted and no conflict was added, so
    // the rows can stay as they are.
    nothing.GetEntry(teacher->m_selfRef, true)->m_allDaysFlags = CONFLICT_CHECK_DAYS;
    jobs.UpdateAllConflicts(nothing);
    ASSERT_TRUE(window.ServeUntilDone(queue));
    EXPECT_TRUE(window.codes.empty());
    EXPECT_EQ(rows.size(), 1u);
    // The store was still asked to compute once, although no operation reached the window.
    EXPECT_EQ(ensured, 1);
}

TEST_F(ConflictsListJobs, AnUpdateThreadReplacesTheRowsOfTheRecalculatedObjects)
{
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    AddConflict(*teacher, days[0], 480, CONFLICT_DOUBLE_BOOKED);
    AddConflict(other, days[0], 600, CONFLICT_DOUBLE_BOOKED);
    // The inner call returns the next free number, so the other teacher's rows follow the first
    // one's.
    writer.AddObjectRows(writer.AddObjectRows(1, teacher->m_selfRef), other.m_selfRef);
    // The teacher's day is checked again: one conflict goes, two come.
    m_document->GetConflicts().GetObjectConflicts(teacher->m_selfRef, false)->GetList(days[0]->m_selfRef, false)->RemoveAll(true);
    AddConflict(*teacher, days[0], 530, CONFLICT_DOUBLE_BOOKED);
    AddConflict(*teacher, days[0], 590, CONFLICT_UNAVAILABLE);

    CSchedConflictsRecalcData recalculation;
    recalculation.m_removedCount = 1;
    CSchedConflictsRecalcData::CObjectEntry& entry = *recalculation.GetEntry(teacher->m_selfRef, true);
    // Only the listed day is marked for checking, not all days of the teacher, so the rows are
    // replaced list by list.
    entry.m_dayFlags = CONFLICT_CHECK_DAYS;
    entry.m_days.Add(days[0]->m_selfRef);
    jobs.UpdateAllConflicts(recalculation);
    ASSERT_TRUE(window.ServeUntilDone(queue));
    SortRows();
    std::vector<int> starts = Starts();
    // The list sorts by object first and the order of the two teachers is not fixed, so the starts
    // are sorted by themselves before the comparison.
    std::sort(starts.begin(), starts.end());
    // 480 is gone, 530 and 590 are new, and 600 of the untouched teacher stays.
    EXPECT_EQ(starts, (std::vector<int>{530, 590, 600}));
    // The lists of days, weeks and terms are each sent, also when the entry names days alone.
    EXPECT_EQ(window.Count(ConflictsOp::kAddPartnerListRows), 3) << "days, weeks and terms";
    EXPECT_EQ(window.Count(ConflictsOp::kAddPartnerRows), 1) << "those without a time";
    EXPECT_EQ(window.Count(ConflictsOp::kShowRows), 1) << "the sort's filter job";
}

TEST_F(ConflictsListJobs, TwoRecalculationsDuringARunningThreadGiveOneUpdateOverTheirUnion)
{
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    AddConflict(*teacher, days[0], 480, CONFLICT_DOUBLE_BOOKED);
    AddConflict(other, days[0], 600, CONFLICT_DOUBLE_BOOKED);
    jobs.ShowCheckedConflicts();  // runs while the two come
    CSchedConflictsRecalcData first;
    Pending(first, {teacher});
    CSchedConflictsRecalcData second;
    Pending(second, {&other});
    // The filter job is still in the queue, so both updates arrive before any update has worked.
    // Their objects must be merged; keeping only the later one would lose the first teacher's row.
    jobs.UpdateAllConflicts(first);
    jobs.UpdateAllConflicts(second);
    ASSERT_TRUE(window.ServeUntilDone(queue));
    EXPECT_EQ(window.Count(ConflictsOp::kBeginAdding), 1) << "one update job worked";
    // One call for each of the two teachers, both within the same update.
    EXPECT_EQ(window.Count(ConflictsOp::kAddObjectRows), 2);
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(ConflictsListJobs, TheStoreComputesTheScopeOrTheObjectsShown)
{
    CSchedConflicts& store = m_document->GetConflicts();
    // This local copy hides the fixture's flag of the same name. It gets a term because the check
    // below looks at the terms in the filter.
    CSchedBrowse shown = browse;
    shown.m_filter.m_terms.Add(term->m_selfRef);
    store.RecalculateAll();
    ASSERT_TRUE(store.NeedsTermRecheck(shown.m_filter.m_terms, false, true, -1));
    // With the third argument true the call settles the terms in the filter. The second call, with
    // the third false and the fifth true, settles the shown objects on the shown days.
    CVantorConflictsListJobs::EnsureConflicts(store, shown, true, -1, false, false);
    EXPECT_FALSE(store.NeedsTermRecheck(shown.m_filter.m_terms, false, true, -1));

    // Recalculating everything makes the results pending again, so the second half does not profit
    // from the first.
    store.RecalculateAll();
    ASSERT_TRUE(store.HasUncheckedDays(shown.m_objects, shown.m_filter.m_days));
    store.RecheckTerms(shown.m_filter.m_terms, false, false, kKindTeacher, CONFLICT_CHECK_DAYS | CONFLICT_CHECK_TOTALS, false);
    CVantorConflictsListJobs::EnsureConflicts(store, shown, false, -1, true, false);
    EXPECT_FALSE(store.HasUncheckedDays(shown.m_objects, shown.m_filter.m_days));
}

}  // namespace
}  // namespace test
