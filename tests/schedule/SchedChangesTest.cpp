/*
 * Compares a planned day with the changes day that follows it and checks the sections stored where
 * the two differ. The tests file or remove cells on the changes day, let Examine or a sequence of
 * BeginRecalc, MarkChanged and Recalc work out the differences, and read them back as text through
 * Sections. In that text 1 is a lesson found only in the plan, 2 one found only on the day, and 4
 * a different lesson at the same time. Other tests follow the record of a run through nesting, the
 * marking of groups, progress display, cell colours and reading from several threads.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjGroup.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedChangesRecalcData.h"
#include "schedule/SchedObjectChanges.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/seams/SchedCellColorView.h"
#include "tests/foundation/threads/TestMessageClock.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "tests/schedule/TestChangesDays.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A1 (T1, G1) at 9:00-9:45 on D1, which CD1 follows; A3 is taught by T1 too.
class SchedChangesDay : public testing::Test, protected test::TestChangesDays {
protected:
    SchedChangesDay()
    {
        // T1 teaches both activities, so swapping one for the other leaves T1 with a lesson at
        // that time, only a different one.
        a3.ApplyRefs(kKindTeacher, test::List({&t1}));
        // Filed on the planned day alone. The changes day takes the cell over, which is why the
        // tests can remove it, or a part of it, on CD1.
        schedules.AddCell(Cell(&a1, d1, 540, 585));
    }

    // "start-end:kind" of each section of the object on the day; "none" without stored changes.
    std::string Sections(CObj& obj, const CDataObj& day)
    {
        // Kept until the text is complete, because the reader threads further down call this while
        // the writer recalculates and must see one consistent state.
        const CSchedChanges::CLocked handle = changes.GetObjectChanges(obj.m_selfRef, false);
        if (!handle)
            return "none";
        std::string text;
        // A day without a list gives an empty text, which keeps an object with stored changes but
        // none on this day apart from an object with nothing stored.
        if (const CSchedComparisonSectionList* list = handle->m_table.GetSectionList(day, false); list != nullptr) {
            for (const CSchedComparisonSection& section : list->GetSections()) {
                text += (text.empty() ? "" : "; ") + std::to_string(section.m_time.m_start) + "-"
                    + std::to_string(section.m_time.m_end) + ":" + std::to_string(section.m_value);
            }
        }
        return text;
    }

    // Initialized before the constructor's body runs, which already uses it.
    CObjActivity& a3 = school.AddActivity(L"A3");
};

TEST_F(SchedChangesDay, ADayFiledAgainAsPlannedHasNoSection)
{
    schedules.RemoveCell(Cell(&a1, cd, 540, 585));
    schedules.AddCell(Cell(&a1, cd, 540, 585));
    // Shows that the day really holds cells of its own; otherwise the empty sections below would
    // not prove that equal cells were compared.
    ASSERT_TRUE(schedules.GetSchedule(a1.m_selfRef, false)->HoldsCellsOn(cd));
    changes.Examine(cd);
    // A braced list in a range for needs a single element type, hence the cast to the type of the
    // other two pointers.
    for (CObj* obj : {static_cast<CObj*>(&a1), &t1, &g1})
        EXPECT_EQ(Sections(*obj, cd), "") << test::ObjectId(obj->m_selfRef);
}

TEST_F(SchedChangesDay, APartlyReplacedLessonChangesOnlyWhereItWasReplaced)
{
    // Only the end of the lesson is taken out: 540-560 stays as planned and must not show up in a
    // section, while 560-585 goes from A1 to A3.
    schedules.RemoveCell(Cell(&a1, cd, 560, 585));
    schedules.AddCell(Cell(&a3, cd, 560, 585));
    changes.Examine(cd);
    const struct {
        CObj* obj;
        const char* sections;
    } cases[] = {
        {&a1, "560-585:1"},  // cancelled
        {&g1, "560-585:1"},
        {&a3, "560-585:2"},  // added
        {&t1, "560-585:4"},  // a lesson both ways, another one
        {&t2, "none"},
    };
    for (const auto& [obj, sections] : cases)
        EXPECT_EQ(Sections(*obj, cd), sections) << test::ObjectId(obj->m_selfRef);
}

TEST_F(SchedChangesDay, BlockedTimeCountsAsNoLessonAgainstALesson)
{
    // T2 is blocked at 480-540 in the plan but not on the day, where A2 is held instead. T1 is the
    // reverse case, with a lesson in the plan and a block on the day. A block is thus compared as
    // if the time were free, giving 2 and 1 rather than 4.
    schedules.SetBlocked(true, t2.m_selfRef, CSchedTime(d1, 480, 540), L"", -1, false);
    schedules.RemoveBlocked(t2.m_selfRef, CSchedTime(cd, 480, 540));
    schedules.AddCell(Cell(&a2, cd, 480, 540));
    schedules.RemoveCell(Cell(&a1, cd, 540, 585));
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(cd, 540, 585), L"", -1, false);
    changes.Examine(cd);
    EXPECT_EQ(Sections(t2, cd), "480-540:2") << "blocked in the plan, a lesson on the day";
    EXPECT_EQ(Sections(t1, cd), "540-585:1") << "a lesson in the plan, blocked on the day";
}

TEST_F(SchedChangesDay, ExaminingEveryDayDropsWhatWasStoredFirst)
{
    for (const bool everyDay : {false, true}) {
        SCOPED_TRACE(everyDay ? "every day" : "CD1");
        // Changes stored for an object without a schedule, which no examination works out again.
        changes.GetObjectChanges(t2.m_selfRef, true)->m_table.AddSection(CSchedTime(cd, 480, 540), 1);
        // An empty object stands for every day. That examination discards all stored changes
        // first, so T2's entry is gone, while examining CD1 alone leaves it as it was.
        changes.Examine(everyDay ? CDataObj() : cd);
        EXPECT_EQ(Sections(t2, cd), everyDay ? "none" : "480-540:1");
    }
}

TEST_F(SchedChangesDay, ANestedRecalculationStaysOpenForTheOutermost)
{
    changes.BeginRecalc(L"outer");
    changes.BeginRecalc(L"inner");
    CSchedChangesRecalcData* run = changes.GetCurrentRecalc();
    ASSERT_NE(run, nullptr);
    run->AddRef();  // the test's own, to watch the run past its close
    schedules.RemoveCell(Cell(&a1, cd, 540, 585));
    changes.MarkChanged(a1.m_selfRef, cd, false, false);
    // Ends the inner level only. A1 is worked out now, but the record stays current with one level
    // open.
    changes.Recalc();
    EXPECT_EQ(changes.GetCurrentRecalc(), run);
    EXPECT_EQ(run->m_nesting, 1);
    EXPECT_EQ(Sections(a1, cd), "540-585:1");
    EXPECT_TRUE(run->GetEntry(a1.m_selfRef, false)->m_done);

    // The day matches the plan again, yet A1's entry is already done in this run, so its old
    // section has to survive the second Recalc. A3 is new to the run and still gets worked out.
    schedules.AddCell(Cell(&a1, cd, 540, 585));
    changes.MarkChanged(a1.m_selfRef, cd, false, false);
    changes.MarkChanged(a3.m_selfRef, cd, false, false);
    changes.Recalc();
    EXPECT_EQ(changes.GetCurrentRecalc(), nullptr);
    EXPECT_EQ(Sections(a1, cd), "540-585:1") << "an entry is worked out once a run";
    EXPECT_EQ(Sections(a3, cd), "") << "a later mark is worked out by the outer run";
    // Counted by Recalc calls and not by records: both levels shared a single one.
    EXPECT_EQ(changes.GetRunCount(), 2);
    EXPECT_TRUE(run->Release()) << "the last reference";
}

TEST_F(SchedChangesDay, APlannedDayStandsForTheReadChangesDaysThatFollowIt)
{
    CDataObjs members = test::List({&s1});
    members.SetFlags(CObjGroup::kModeAll);
    CObjGroup& group = school.AddOfClass<CObjGroup>(L"G8");
    group.SetStudents(members, true);
    const struct {
        const char* what;
        CDataObj day;
        bool read;
        const char* days;
    } cases[] = {
        {"D1 with CD1 read", d1, true, "CD1"},
        {"D1 with CD1 unread", d1, false, ""},
        {"D2, which no changes day follows", d2, true, ""},
    };
    for (const auto& [what, day, read, days] : cases) {
        SCOPED_TRACE(what);
        // The changes day is found from the planned day only while its schedule counts as read.
        changesDay.m_schedLoaded = read;
        changes.BeginRecalc(L"");
        changes.MarkChanged(group.m_selfRef, day, false, true);
        // No reference is taken here, so the record may be used only until Recalc closes the run.
        CSchedChangesRecalcData& run = *changes.GetCurrentRecalc();
        ASSERT_NE(run.GetEntry(group.m_selfRef, false), nullptr) << "the object's entry is made in any case";
        EXPECT_EQ(test::Ids(run.GetEntry(group.m_selfRef, false)->m_days), days);
        EXPECT_EQ(run.IsMarked(s1.m_selfRef, cd), *days != '\0') << "the members follow only a day found";
        // Closes the run, so that the next case starts with a fresh record and without the marks
        // of this one.
        changes.Recalc();
    }
    changesDay.m_schedLoaded = true;
}

}  // namespace

// The calling thread's view while it lives: A1's cells in 0x0000FF, every other cell in 0x00FF00.
class ActivityColorView final : public CSchedCellColorView {
public:
    explicit ActivityColorView(const CObj& red) : m_red(red) { SetCellColorView(this); }
    // Copying is ruled out below because the destructor of a copy would unregister the view while
    // the first object still lives.
    ~ActivityColorView() { SetCellColorView(nullptr); }
    ActivityColorView(const ActivityColorView&) = delete;
    ActivityColorView& operator=(const ActivityColorView&) = delete;

    CDataColor GetCellColor(const CSchedCell& cell) override
    {
        // Compared by address, so the view must be given the very object the cells refer to. A
        // COLORREF keeps red in its lowest byte, which makes 0x0000FF red and 0x00FF00 green.
        return CDataColor(cell.m_activity.m_pObj == &m_red ? 0x0000FFU : 0x00FF00U);
    }

private:
    const CObj& m_red;
};

TEST_F(SchedChangesDay, ChangeColorsAreThoseTheViewPaintsThePlannedAndTheActualCellWith)
{
    // Differs from both colours the view returns, so an element that still holds it was not
    // written.
    constexpr COLORREF kUnset = 0xFFFFFFFF;
    schedules.RemoveCell(Cell(&a1, cd, 560, 585));
    schedules.AddCell(Cell(&a3, cd, 560, 585));
    const CSchedChanges::CLocked handle = changes.GetObjectChanges(t1.m_selfRef, true);
    // The first colour belongs to the planned cell and the second to the actual one. At 560-585
    // that is A1 against A3, so red then green; at 540-560 it is A1 both times.
    const struct {
        const char* what;
        bool withView;
        CSchedTime time;
        std::array<COLORREF, 2> colors;
    } cases[] = {
        {"replaced", true, CSchedTime(cd, 560, 585), {0x0000FF, 0x00FF00}},
        {"as planned", true, CSchedTime(cd, 540, 560), {0x0000FF, 0x0000FF}},
        {"nothing either way", true, CSchedTime(cd, 600, 660), {kUnset, kUnset}},
        {"a planned day", true, CSchedTime(d1, 540, 585), {kUnset, kUnset}},
        {"a thread without a view", false, CSchedTime(cd, 560, 585), {kUnset, kUnset}},
    };
    for (const auto& [what, withView, time, colors] : cases) {
        SCOPED_TRACE(what);
        // Destroyed at the end of each pass, which unregisters the view, so the last case really
        // runs on a thread without one.
        std::optional<ActivityColorView> view;
        if (withView)
            view.emplace(a1);
        std::array<COLORREF, 2> out = {kUnset, kUnset};
        changes.GetChangeColors(handle, time, out);
        EXPECT_EQ(out, colors);
    }
}

TEST_F(SchedChangesDay, ALessonCancelledOutrightIsFound)
{
    // This empties the changes day, so the objects to compare can be found only through the plan.
    schedules.RemoveCell(Cell(&a1, cd, 540, 585));
    changes.Examine(cd);
    EXPECT_EQ(Sections(a1, cd), "540-585:1");
    EXPECT_EQ(Sections(t1, cd), "540-585:1") << "nothing is left on the day to show it";
}

TEST_F(SchedChangesDay, ARunShowsItsProgressOnlyAfterHalfASecondAndNeverInsideAnother)
{
    TestMessageClock clock;
    TestProgressWindows windows;
    document.m_progressBar = windows.Bar();
    document.m_progressText = windows.Text();
    std::vector<CObj*> teachers;
    for (int i = 0; i < 10; ++i)
        teachers.push_back(&school.Add(kKindTeacher, CString(L"TP") + static_cast<wchar_t>(L'0' + i)));
    struct ChangesProgressCase {
        const char* what;
        bool mainWindow;
        bool inAnother;
        DWORD perObject;  // milliseconds each object takes
        std::vector<int> positions;
    };
    const ChangesProgressCase cases[] = {
        {"fast", true, false, 10, {}},
        {"without a main window", false, false, 100, {}},
        {"inside another progress", true, true, 100, {}},
        // 500 ms are over after five objects: the other five are the whole bar.
        {"slow", true, false, 100, {0, 20, 40, 60, 80, 100}},
    };
    for (const ChangesProgressCase& run : cases) {
        SCOPED_TRACE(run.what);
        document.m_hasMainWindow = run.mainWindow;
        // The clock moves only through this hook, which makes the timing exact: ten objects at 10
        // ms end after 100 ms, below the limit, and at 100 ms each the limit is reached after the
        // fifth.
        document.m_whenLessonsAsked = [&clock, &run] { clock.Advance(run.perObject); };
        if (run.inAnother)
            BeginProgress(windows.Bar(), windows.Text(), 100, CString());
        // Cleared after the outer progress has begun, so that only what the run itself shows is
        // compared.
        windows.positions.clear();
        windows.texts.clear();
        changes.BeginRecalc(L"Examining");
        for (CObj* teacher : teachers)
            changes.MarkChanged(teacher->m_selfRef, cd, false, false);
        changes.Recalc();
        EXPECT_EQ(windows.positions, run.positions);
        if (!run.positions.empty()) {
            EXPECT_EQ(windows.texts.front(), L"Examining");
        }
        EXPECT_EQ(IsProgressActive(), run.inAnother) << "closed with the run";
        if (run.inAnother)
            EndProgress();
    }
    // The hook refers to the clock and to a loop variable, while the document outlives both.
    document.m_whenLessonsAsked = nullptr;
}

TEST_F(SchedChangesDay, ASubGroupTakesItsAncestorsAlongButNotTheirMembers)
{
    CObjGroup& parent = school.AddOfClass<CObjGroup>(L"GP");
    CObjGroup& child = school.AddOfClass<CObjGroup>(L"GC");
    child.AddParent(parent.m_selfRef);
    CDataObjs members = test::List({&s1});
    members.SetFlags(CObjGroup::kModeAll);
    parent.SetStudents(members, true);
    changes.BeginRecalc(L"");
    // The last argument takes related objects along: the parent group of the child, and for a
    // group marked directly also its members. S1 belongs to the parent only and so stays unmarked.
    changes.MarkChanged(child.m_selfRef, cd, false, true);
    const CSchedChangesRecalcData& run = *changes.GetCurrentRecalc();
    EXPECT_TRUE(run.IsMarked(parent.m_selfRef, cd));
    EXPECT_FALSE(run.IsMarked(s1.m_selfRef, cd)) << "the ancestors are marked without their members";
    changes.Recalc();
}

TEST_F(SchedChangesDay, ReaderThreadsSeeWholeSectionsWhileTheWriterRecalculates)
{
    constexpr int kRounds = 200;
    // Makes the stored entry before the readers start. Without it Sections could answer "none",
    // which the readers would count as torn.
    changes.GetObjectChanges(a1.m_selfRef, true);
    std::atomic<bool> writing = true;
    std::atomic<int> torn = 0;
    std::atomic<int> reads = 0;
    const auto read = [&] {
        while (writing) {
            const std::string seen = Sections(a1, cd);
            if (seen != "" && seen != "540-585:1")
                ++torn;
            ++reads;
        }
    };
    std::thread readers[] = {std::thread(read), std::thread(read)};
    // On a busy machine the readers may start late: the writer goes on until they have read meanwhile,
    // and ends with the cell back in place.
    for (int round = 0; round < kRounds || reads < kRounds || round % 2 != 0; ++round) {
        // Even rounds take the cell out and odd rounds put it back. The loop can stop only before
        // an even round, at the earliest before round 200, so the last round done was an odd one.
        if (round % 2 == 0)
            schedules.RemoveCell(Cell(&a1, cd, 540, 585));
        else
            schedules.AddCell(Cell(&a1, cd, 540, 585));
        changes.BeginRecalc(L"");
        changes.MarkChanged(a1.m_selfRef, cd, false, false);
        changes.Recalc();
    }
    // Must come before the joins, since the readers loop until they see it.
    writing = false;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(Sections(a1, cd), "");
}
