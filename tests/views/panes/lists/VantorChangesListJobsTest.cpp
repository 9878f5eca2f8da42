/*
 * Runs the changes list's filter and update jobs on a real queue, with the list's rows held in
 * memory. The jobs take scope and rows from the source overrides and send operations to a headless
 * window; Answer carries them out on the rows through the inherited row writer, or notes which
 * rows were hidden. Tests store changes in the document, write or update rows, serve the window
 * until the queue is empty and compare. An update job ends up in the sort operation, which starts
 * a filter job in turn, so waiting for the queue covers both.
 */
#include "views/panes/lists/VantorChangesListJobs.h"

#include "model/ObjTeacher.h"
#include "schedule/SchedChangesRecalcData.h"
#include "tests/views/panes/lists/TestChangesList.h"
#include "tests/views/panes/lists/TestPaneListWindow.h"
#include "views/panes/lists/PaneListOperations.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <utility>

namespace test {
namespace {

namespace ChangesOp = ChangesListOperation;

// The changes pane's list: its rows in memory, its operations answered by a headless window.
class ChangesListJobs : public TestChangesList, public CVantorChangesListSource {
protected:
    ChangesListJobs()
    {
        // The high 16 bits select change types and the low bits object kinds, one bit per kind
        // number. This start value lets through all types and the kinds 0 to 6.
        scope.masks = 0xFFFF << 16 | 0x7F;
        // The cast gives both pointers one type, which a braced list in a range-for needs.
        for (CObj* day : {static_cast<CObj*>(days[0]), changesDay})
            scope.browse.m_filter.m_days.Add(day->m_selfRef);
    }

    bool IsPaneShown() override { return shown; }
    void GetScope(CScope& out) override { out = scope; }
    std::vector<CChangeData> CopyRows() override { return rows; }

    void Answer(int code, CUtilWorkingThreadMessageData& data)
    {
        switch (code) {
        case ChangesOp::kShowRows:
            RecordRowVisibility(data, hidden);
            break;
        case ChangesOp::kRowCount:
            *static_cast<int*>(data.m_result) = static_cast<int>(rows.size());
            break;
        case ChangesOp::kRemoveRow:
            // Row numbers start at 1, and the rows below move up by one, so a row number taken
            // before a removal may name another row after it.
            rows.erase(rows.begin() + Argument<int>(data, 0) - 1);
            break;
        case ChangesOp::kGetRowInfo: {
            const CChangeData& row = rows[static_cast<std::size_t>(Argument<int>(data, 0) - 1)];
            // Slots 1 to 3 are outputs here: the values are written into the caller's variables.
            Argument<CDataObj>(data, 1) = row.object;
            Argument<CSchedTime>(data, 2) = row.range;
            Argument<int>(data, 3) = row.typeWord;
            break;
        }
        case ChangesOp::kAddObjectRows:
            // AddObjectRows returns the row at which the next object's rows go, as the nested
            // calls in the tests use it, so the job gets that number back as its result.
            added.push_back(Argument<CDataObj>(data, 1).m_pObj);
            *static_cast<int*>(data.m_result) = writer.AddObjectRows(Argument<int>(data, 0), Argument<CDataObj>(data, 1));
            break;
        case ChangesOp::kAddSectionRows:
            added.push_back(Argument<CDataObj>(data, 1).m_pObj);
            *static_cast<int*>(data.m_result) = writer.AddSectionRows(Argument<int>(data, 0), Argument<CDataObj>(data, 1),
                                                                      Argument<CDataObj>(data, 2));
            break;
        case ChangesOp::kSortRows:
            SortRows();
            // Sorting moves rows, so flags set by row number no longer fit and have to be worked
            // out again.
            jobs.ShowCheckedChanges();
            break;
        default:
            break;
        }
    }
    CString Hidden() const { return HiddenText(hidden, static_cast<int>(rows.size())); }
    // A run of the change tracking over the objects, on every day or on the changes day.
    CSchedChangesRecalcData& Recalculation(std::initializer_list<CObj*> objects, bool allDays)
    {
        auto* data = new CSchedChangesRecalcData(L"run");
        // The fixture keeps one reference per run until it is torn down, and the deleter gives it
        // back with Release instead of deleting, because the object is reference counted.
        data->AddRef();
        m_recalculations.emplace_back(data, [](CSchedChangesRecalcData* held) { held->Release(); });
        for (CObj* obj : objects) {
            CSchedChangesRecalcData::CObjectEntry& entry = *data->GetEntry(obj->m_selfRef, true);
            // With allDays false the entry covers the changes day alone, so rows of the object on
            // other days must survive an update.
            entry.m_allDays = allDays;
            if (!allDays)
                entry.m_days.Add(changesDay->m_selfRef);
        }
        return *data;
    }
    void Filter()
    {
        // Cleared first, so a row that the new job leaves out would show as ? instead of keeping
        // its old flag. A failed ASSERT below leaves only this helper, not the calling test.
        hidden.clear();
        jobs.ShowCheckedChanges();
        ASSERT_TRUE(window.ServeUntilDone(queue));
    }

    bool shown = true;
    CScope scope;
    std::map<int, bool> hidden;
    std::vector<CObj*> added;  // the objects of operations 4 and 5

    TestPaneListWindow window{[this](int code, CUtilWorkingThreadMessageData& data) { Answer(code, data); }};
    CListThreads queue;
    CVantorChangesListJobs jobs{*this, *m_document, window.Handle(), queue};

private:
    std::vector<std::unique_ptr<CSchedChangesRecalcData, void (*)(CSchedChangesRecalcData*)>> m_recalculations;
};

TEST_F(ChangesListJobs, FiveQuickFilterChangesRunAtMostTwoThreadsToCompletion)
{
    AddChange(*teacher, *changesDay, 480, 540, CSchedObjectChanges::kCanceled);
    writer.AddObjectRows(1, teacher->m_selfRef);
    for (int i = 0; i < 5; ++i)
        jobs.ShowCheckedChanges();
    ASSERT_TRUE(window.ServeUntilDone(queue));
    EXPECT_GE(window.Count(ChangesOp::kShowRows), 1);
    EXPECT_LE(window.Count(ChangesOp::kShowRows), 2);
    EXPECT_EQ(window.Count(ChangesOp::kUpdateEmptyText), window.Count(ChangesOp::kShowRows));
    EXPECT_STREQ(Hidden(), L"0");
}

// After the sort, rows 1 and 2 are the two objects' changes at 480, row 3 is the teacher's added
// one at 600 and row 4 lies on C2. The scope is changed step by step, and fields that a step
// doesn't set carry over.
TEST_F(ChangesListJobs, ThreadHidesRowsByTypeKindDayResourceAndTime)
{
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    const CObj& unshownDay = AddObject(kKindChangesDay, L"C2");
    AddChange(*teacher, *changesDay, 480, 540, CSchedObjectChanges::kCanceled);
    AddChange(*teacher, *changesDay, 600, 660, CSchedObjectChanges::kAdded);
    AddChange(other, *changesDay, 480, 540, CSchedObjectChanges::kChanged);
    AddChange(other, unshownDay, 480, 540, CSchedObjectChanges::kChanged);
    writer.AddObjectRows(writer.AddObjectRows(1, teacher->m_selfRef), other.m_selfRef);
    SortRows();
    ASSERT_EQ(rows.size(), 4u);
    // At one start the objects' own order decides.
    const bool teacherFirst = rows[0].object == teacher->m_selfRef;

    Filter();
    EXPECT_STREQ(Hidden(), L"0001") << "the day the view does not show";

    scope.masks = CSchedObjectChanges::kAdded << 16 | 0x7F;
    Filter();
    EXPECT_STREQ(Hidden(), L"1101") << "the type";

    scope.masks = 0xFFFF << 16 | 1 << kKindGroup;
    Filter();
    EXPECT_STREQ(Hidden(), L"1111") << "another kind";

    // The mask still names the group kind, which hid all rows a moment ago. That the other
    // teacher's row now shows proves that the kind is not applied on this tab.
    scope.resourceTab = true;
    scope.browse.m_objects = CDataObjs(other.m_selfRef);
    Filter();
    EXPECT_STREQ(Hidden(), teacherFirst ? L"1011" : L"0111") << "the browse's objects, whatever the kind";

    scope.resourceTab = false;
    scope.masks = 0xFFFF << 16 | 0x7F;
    scope.timeTab = true;
    // 590 to 700 takes in the section from 600 to 660 in row 3, while those from 480 to 540 end
    // before it.
    scope.filter.m_start = 590;
    scope.filter.m_end = 700;
    Filter();
    EXPECT_STREQ(Hidden(), L"1101") << "the time range";
}

TEST_F(ChangesListJobs, AHiddenPaneStartsNoThreadAndTurnsStale)
{
    shown = false;
    jobs.ShowCheckedChanges();
    EXPECT_TRUE(jobs.IsStale());
    ASSERT_TRUE(window.ServeUntilDone(queue));
    // An empty list of codes shows that no job reached the window at all, not merely that no row
    // was hidden.
    EXPECT_TRUE(window.codes.empty());
    shown = true;
    Filter();
    EXPECT_TRUE(jobs.IsStale()) << "for good";
    EXPECT_EQ(window.Count(ChangesOp::kUpdateEmptyText), 1) << "also without rows";
    EXPECT_EQ(window.Count(ChangesOp::kShowRows), 0);
}

TEST_F(ChangesListJobs, AnUpdateThreadReplacesTheRowsOfTheRecalculatedObjects)
{
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    AddChange(*teacher, *changesDay, 480, 540, CSchedObjectChanges::kCanceled);
    AddChange(*teacher, *days[0], 480, 540, CSchedObjectChanges::kCanceled);
    AddChange(other, *changesDay, 480, 540, CSchedObjectChanges::kAdded);
    writer.AddObjectRows(writer.AddObjectRows(1, teacher->m_selfRef), other.m_selfRef);
    // The tracking works the teacher's changes day out again.
    {
        // The block ends this access to the teacher's changes before AddChange asks for its own.
        // The range 0 to 1440 covers the old section from 480 to 540, so the row still in the list
        // no longer has a stored change behind it.
        const CSchedChanges::CLocked changes = m_document->GetChanges()->GetObjectChanges(teacher->m_selfRef, false);
        changes->m_table.RemoveRange(CSchedTime(changesDay->m_selfRef, 0, 1440));
    }
    AddChange(*teacher, *changesDay, 600, 700, CSchedObjectChanges::kChanged);

    jobs.UpdateAllChanges(Recalculation({teacher}, false));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    SortRows();
    // The teacher's row on days[0] stays because the run names just the changes day, and the other
    // teacher's row stays because the run doesn't name that object. The old 480 row is replaced by
    // the one at 600.
    EXPECT_EQ(Rows(), (std::vector<std::tuple<int, int, int, int>>{
                          {0, 480, 540, CSchedObjectChanges::kCanceled}, {9, 480, 540, CSchedObjectChanges::kAdded},
                          {9, 600, 700, CSchedObjectChanges::kChanged}}));
    EXPECT_EQ(window.Count(ChangesOp::kAddSectionRows), 1);
    EXPECT_EQ(window.Count(ChangesOp::kShowRows), 1) << "the sort's filter job";
}

TEST_F(ChangesListJobs, TwoRecalculationsDuringARunningThreadGiveOneUpdateOverTheirUnion)
{
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    AddChange(*teacher, *changesDay, 480, 540, CSchedObjectChanges::kCanceled);
    AddChange(other, *changesDay, 480, 540, CSchedObjectChanges::kAdded);
    jobs.ShowCheckedChanges();  // runs while the two come
    jobs.UpdateAllChanges(Recalculation({teacher}, true));
    jobs.UpdateAllChanges(Recalculation({&other}, true));
    ASSERT_TRUE(window.ServeUntilDone(queue));
    EXPECT_EQ(window.Count(ChangesOp::kRowCount), 1) << "one update job worked";
    // Entries for all days go through the object operation, once per object, where a run limited
    // to a day uses the section operation. No rows were written beforehand, so the two rows at the
    // end come from this update, and an object handled twice would show up as a third.
    EXPECT_EQ(window.Count(ChangesOp::kAddObjectRows), 2);
    EXPECT_EQ(rows.size(), 2u);
}

}  // namespace
}  // namespace test
