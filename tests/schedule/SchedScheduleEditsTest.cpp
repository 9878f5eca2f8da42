/*
 * Tests changes to a set of schedules: adding, removing, blocking, clearing and updating cells,
 * and the sort that groups filings by object. A lesson is filed with its activity and with the
 * objects the activity refers to, so after an edit the tests read several schedules back as text.
 * The journal and the document record the notices that edits to the main schedules cause, while an
 * overlay must cause none. Both recorders belong to the fixture, so a test that counts notices
 * first clears what its own setup left.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgress.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "tests/foundation/threads/TestMessageClock.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::ChainText;
using test::List;

// A1 of T1 in R1, on the document's main schedules.
class SchedScheduleEdits : public testing::Test, protected test::TestCells {
protected:
    SchedScheduleEdits()
    {
        document.m_main = &schedules;
        a1.ApplyRefs(kKindTeacher, List({&t1}));
        a1.ApplyRefs(kKindRoom, List({&r1}));
        // Drops what the setup noted, so that a later entry, or the lack of one, comes from the
        // edit being tested.
        journal.m_activities.clear();
    }

    std::string Filed(CSchedSchedules& set, CObj& obj, const CDataObj& day, bool blocked = false)
    {
        // The range covers two days of 1440 minutes, so a cell that runs past midnight shows up as
        // well. With true, GetSchedule also gives a schedule for an object nothing was filed with,
        // such as T2.
        return ChainText(set.GetSchedule(obj.m_selfRef, true)->GetCells(CSchedTime(day, 0, 2880), false, blocked,
                                                                         false).GetFirst());
    }

    test::TestSlotJournal journal;
    test::TestSchedDocument document;
    CSchedSchedules schedules{document, true, nullptr};
};

TEST_F(SchedScheduleEdits, ALessonIsFiledOnceWithEachOfItsObjects)
{
    const CSchedCell lesson = Cell(&a1, d1, 480, 540);
    schedules.AddCell(lesson);
    // Filing the same lesson again must not add a second cell to any of its schedules.
    schedules.AddCell(lesson);
    for (CObj* obj : {static_cast<CObj*>(&a1), &t1, &r1})
        EXPECT_EQ(Filed(schedules, *obj, d1), "A1 D1 480-540") << ChainText(&lesson);
    EXPECT_EQ(Filed(schedules, t2, d1), "");
    EXPECT_FALSE(journal.m_activities.empty()) << "the activity notes its day";
    EXPECT_FALSE(document.m_changedNotices.empty());

    schedules.RemoveCell(lesson);
    for (CObj* obj : {static_cast<CObj*>(&a1), &t1, &r1})
        EXPECT_EQ(Filed(schedules, *obj, d1), "");

    // The second day ends at 2 * 1440 = 2880, so the last 120 minutes are dropped.
    schedules.AddCell(Cell(&a1, d1, 2800, 3000));
    EXPECT_EQ(Filed(schedules, a1, d1), "A1 D1 2800-2880") << "cut to the second day's end";
    schedules.AddCell(Cell(&a1, d1, 600, 600));
    schedules.AddCell(Cell(nullptr, d1, 600, 660));
    EXPECT_EQ(Filed(schedules, a1, d1), "A1 D1 2800-2880") << "no range or no activity: nothing filed";
}

TEST_F(SchedScheduleEdits, BlockedCellsGoByTextAndColourOrAllAtOnce)
{
    CSchedCell away = Blocked(t1, d1, 480, 540, L"away");
    away.SetColor(0xFF);
    schedules.AddCell(away);
    schedules.AddCell(Blocked(t1, d1, 600, 660, L"ill"));
    schedules.AddCell(Blocked(t1, d1, 700, 760, L"away"));
    EXPECT_TRUE(schedules.HasBlockedCell(t1.m_selfRef, CSchedTime(d1, 500, 510)));
    EXPECT_EQ(Filed(schedules, a1, d1, true), "") << "filed only with the blocked object";

    // Covers the whole day but has no colour: it takes the cell at 700, leaves the one at 480 for
    // its colour and the one at 600 for its text.
    schedules.RemoveCell(Blocked(t1, d1, 0, 1440, L"away"));
    EXPECT_EQ(Filed(schedules, t1, d1, true), "T1 D1 480-540; T1 D1 600-660") << "the same text and no colour";
    // Goes by time alone: 480-540 lies in the range and disappears, 600-660 loses its first 20
    // minutes.
    schedules.RemoveBlocked(t1.m_selfRef, CSchedTime(d1, 0, 620));
    EXPECT_EQ(Filed(schedules, t1, d1, true), "T1 D1 620-660") << "every one, cut to the range";

    CObjSet& set = school.AddSet(L"Z1");
    for (CObj* refused : {static_cast<CObj*>(&set), static_cast<CObj*>(&period)}) {
        schedules.SetBlocked(true, refused->m_selfRef, CSchedTime(d1, 480, 540), L"", -1, false);
        // With false no schedule is made by asking, so null shows that SetBlocked made none
        // either.
        EXPECT_EQ(schedules.GetSchedule(refused->m_selfRef, false), nullptr) << "kinds from 7 on";
    }
}

TEST_F(SchedScheduleEdits, AnOverlayTouchesNothingOfTheDocument)
{
    // Unlike the fixture's schedules, this set is made with false and has a base.
    CSchedSchedules overlay{document, false, &schedules};
    overlay.AddCell(Cell(&a1, d1, 480, 540));
    overlay.AddCell(Blocked(t1, d1, 600, 660));
    EXPECT_EQ(Filed(overlay, t1, d1, true), "A1 D1 480-540; T1 D1 600-660");
    EXPECT_EQ(Filed(schedules, t1, d1, true), "") << "the base keeps its cells";
    EXPECT_TRUE(journal.m_activities.empty());
    EXPECT_TRUE(journal.m_slots.empty());
    EXPECT_TRUE(document.m_changedNotices.empty());
}

TEST_F(SchedScheduleEdits, ClearingDays)
{
    CSchedCell fixated = Cell(&a1, d1, 600, 660);
    // ClearDays leaves fixated lessons in place; ChainText shows the mark as an exclamation mark.
    fixated.m_flags = CSchedCell::kFixated;
    schedules.AddCell(Cell(&a1, d1, 480, 540));
    schedules.AddCell(fixated);
    schedules.AddCell(Cell(&a1, d2, 480, 540));
    schedules.AddCell(Blocked(t1, d1, 700, 760));
    const CDataObjs firstDay(d1);
    // The first flag takes the lessons that are not fixated, here on D1 only; the blocked time of
    // that day and the lesson on D2 stay.
    schedules.ClearDays(true, false, false, &firstDay);
    EXPECT_EQ(Filed(schedules, t1, d1, true), "A1 D1 600-660!; T1 D1 700-760");
    EXPECT_EQ(Filed(schedules, t1, d2), "A1 D2 480-540");
    // The third flag takes the blocked times, and without a list of days D1 is still covered.
    schedules.ClearDays(false, false, true, nullptr);
    EXPECT_EQ(Filed(schedules, t1, d1, true), "A1 D1 600-660!");
}

TEST_F(SchedScheduleEdits, UpdatedCellsCarryTheirNewDataIntoEveryFiledCopy)
{
    schedules.AddCell(Cell(&a1, d1, 480, 660));  // three slots
    schedules.AddCell(Cell(&a2, d1, 500, 520));
    // A2 was filed before it had a teacher, so it is added again to reach the schedule of T1 too.
    a2.ApplyRefs(kKindTeacher, List({&t1}));
    schedules.AddCell(Cell(&a2, d1, 500, 520));
    schedules.AddCell(Blocked(t1, d1, 700, 760, L"away"));
    CSchedCell changed = Cell(&a1, d1, 480, 660);
    changed.SetColor(0x00FF00);
    changed.m_flags = CSchedCell::kFixated;
    const auto colours = [this](CObj& obj, bool blocked) {
        std::vector<int> found;
        const CSchedCellPtr filed =
            schedules.GetSchedule(obj.m_selfRef, true)->GetCells(CSchedTime(d1, 0, 1440), false, blocked, blocked);
        for (const CSchedCell* cell = filed.GetFirst(); cell != nullptr; cell = cell->m_next)
            found.push_back(cell->GetColor());
        return found;
    };
    document.m_changedNotices.clear();
    // Without force the new colour reaches the schedules of A1, T1 and R1, but the fixated mark is
    // not taken over.
    schedules.UpdateCells(false, &changed);
    for (CObj* obj : {static_cast<CObj*>(&a1), &t1, &r1})
        EXPECT_EQ(Filed(schedules, *obj, d1), obj == &t1 ? "A1 D1 480-660; A2 D1 500-520" : "A1 D1 480-660")
            << "whole again and still free";
    // -1 is the colour of a cell that was given none.
    EXPECT_EQ(colours(t1, false), (std::vector<int>{0x00FF00, -1})) << "the other lesson keeps its own";
    EXPECT_EQ(colours(r1, false), (std::vector<int>{0x00FF00}));
    // One update gives one notice, although three schedules hold the lesson.
    EXPECT_EQ(document.m_changedNotices.size(), 1u);

    schedules.UpdateCells(true, &changed);
    EXPECT_EQ(Filed(schedules, t1, d1), "A1 D1 480-660!; A2 D1 500-520") << "forced: the marks too";
    EXPECT_EQ(Filed(schedules, r1, d1), "A1 D1 480-660!");

    // The text differs from the stored one, so the cell to update is found without comparing
    // texts.
    CSchedCell blocked = Blocked(t1, d1, 700, 760, L"ill");
    blocked.SetColor(0xFF);
    schedules.UpdateCells(false, &blocked);
    EXPECT_EQ(colours(t1, true), (std::vector<int>{0xFF}));
    const CSchedCellPtr stored =
        schedules.GetSchedule(t1.m_selfRef, true)->GetCells(CSchedTime(d1, 0, 1440), false, true, true);
    EXPECT_EQ(stored.GetFirst()->GetText(), L"ill");
}

// The clock moves only when the test moves it, so the times are exact. Ten removals of 10 ms take
// 100 ms and show nothing. At 100 ms each, 500 ms are over after five cells, and the five left
// move the bar by 100 / 5 = 20 each.
TEST_F(SchedScheduleEdits, RemovingShowsItsProgressOnlyAfterHalfASecondAndThenOnlyForTheRest)
{
    TestMessageClock clock;
    TestProgressWindows windows;
    document.m_progressBar = windows.Bar();
    document.m_progressText = windows.Text();
    struct RemovalProgressCase {
        const char* what;
        bool mainWindow;
        DWORD perCell;  // milliseconds each removal takes
        std::vector<int> positions;
    };
    const RemovalProgressCase cases[] = {
        {"fast", true, 10, {}},
        {"without a main window", false, 100, {}},
        // 500 ms are over after five cells: the other five are the whole bar.
        {"slow", true, 100, {0, 20, 40, 60, 80, 100}},
    };
    for (const RemovalProgressCase& removal : cases) {
        document.m_hasMainWindow = removal.mainWindow;
        document.m_whenDayChanged = [&clock, &removal] { clock.Advance(removal.perCell); };
        windows.positions.clear();
        windows.texts.clear();
        CSchedCellPtr lessons(nullptr, false);
        // Ten lessons of 40 minutes, one an hour from 480, so none touches the next and each is
        // removed as a cell of its own.
        for (int i = 0; i < 10; ++i)
            lessons.AddCell(Cell(&a1, d1, 480 + 60 * i, 520 + 60 * i));
        schedules.AddCells(lessons.GetFirst());
        schedules.RemoveCells(lessons.GetFirst(), L"Removing");
        EXPECT_EQ(Filed(schedules, t1, d1), "") << removal.what;
        EXPECT_EQ(windows.positions, removal.positions) << removal.what;
        EXPECT_FALSE(IsProgressActive()) << removal.what;
        // Without a bar there may be no texts, and front() and back() need at least one.
        if (!removal.positions.empty()) {
            EXPECT_EQ(windows.texts.front(), L"Removing") << removal.what;
            EXPECT_EQ(windows.texts.back(), L"") << "closed with the removal";
        }
    }
    // The callback refers to clock and to the loop's case, which end before the fixture's document
    // does.
    document.m_whenDayChanged = nullptr;
}

}  // namespace

// Filings sorted by object keep each object's filings in their order, whatever lies between the
// objects' addresses: near ones on the heap, and ones on the stack far from them.
TEST(SchedFilingSort, EachObjectsFilingsKeepTheirOrderAsAStableSortKeepsThem)
{
    std::vector<std::unique_ptr<CObj>> objects;
    for (int i = 0; i < 60; ++i)
        objects.push_back(std::make_unique<CObj>(kKindTeacher));
    CObj first(kKindRoom);
    CObj second(kKindRoom);
    std::vector<CObj*> pool = {&first, &second};
    for (const auto& obj : objects)
        pool.push_back(obj.get());
    // From nothing to sort up to 5000 filings, about 80 for each of the 62 objects.
    for (const size_t count : {0, 1, 2, 17, 5000}) {
        std::vector<CSchedSchedules::CLessonFiling> filings;
        // A fixed start gives the same sequence in each run, so a failure can be repeated.
        unsigned seed = 7;
        for (size_t lesson = 0; lesson < count; ++lesson) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after a few steps, so they are shifted out.
            // The rising lesson number shows afterwards whether the filings of an object kept
            // their order.
            filings.push_back({pool[(seed >> 8) % pool.size()], lesson});
        }
        std::vector<CSchedSchedules::CLessonFiling> expected = filings;
        // std::less orders pointers to unrelated objects consistently, which the built-in < does
        // not promise.
        std::ranges::stable_sort(expected, std::less<const CObj*>(), &CSchedSchedules::CLessonFiling::obj);
        CSchedSchedules::SortByObject(filings);
        // Checked first because the loop reads both lists at the same index.
        ASSERT_EQ(filings.size(), expected.size());
        for (size_t i = 0; i < filings.size(); ++i) {
            ASSERT_EQ(filings[i].obj, expected[i].obj) << count << " at " << i;
            ASSERT_EQ(filings[i].lesson, expected[i].lesson) << count << " at " << i;
        }
    }
}
