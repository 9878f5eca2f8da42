// The combinations search on a small week: what the chains move and lift out, the kinds, the bounds,
// the stop from the window's thread, Apply with its undo, and a search beside edits of the timetable.

#include "engine/combinations/SchedCombination.h"
#include "engine/combinations/SchedCombinations.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "schedule/SchedSchedules.h"
#include "tests/engine/TestCombinationsWindow.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace test {
namespace {

// Released as the window releases a search.
struct SearchRelease {
    // The wait has no time limit, so letting a SearchPtr go may block until the worker has
    // finished. Whatever the search still reports to, its window above all, has to outlive it.
    void operator()(CSchedCombinations* search) const { search->Release(false, CUtilThreadSafeBase::kWaitInfinite); }
};
using SearchPtr = std::unique_ptr<CSchedCombinations, SearchRelease>;

// Minutes from midnight: the periods run 480-525, 525-570, 570-615 and 615-660, with no breaks
// between them.
constexpr int kStart = 480;
constexpr int kLength = 45;

// A school of two days with four periods each, so eight places in all, and one teacher and one
// group whom many of the lessons share. The view browses the teacher. A search runs on its own
// thread and reports chains and progress to a test window; tests start it, wait for the end, then
// read what the window gathered. Many of the expected counts are the eight places less those that
// are ruled out.
class SchedCombinationsTest : public EngineSchoolTest {
protected:
    SchedCombinationsTest()
    {
        m_days = AddShownWeek(2);
        CObjObjectLessons& scale = AddScale(L"TS");
        AddPeriods(AddList(scale, L"PL"), kPeriods);
        RebuildLessonArrays();
        m_document->RebuildCalendar();
        m_teacher = &AddObject<CObjTeacher>(kKindTeacher, L"T");
        m_group = &AddObject<CObjGroup>(kKindGroup, L"G");
        m_view.m_browse = CSchedBrowse(kKindTeacher, CDataObjs(m_teacher->m_selfRef), m_view.m_browse.m_filter);
        m_view.m_browse.m_viewKind = kKindTeacher;
        m_view.m_browse.m_filter.m_start = kStart;
        // 480 + 4 * 45 = 660, the end of the last period. Tests that need lessons beyond it widen
        // the filter themselves.
        m_view.m_browse.m_filter.m_end = kStart + kPeriods * kLength;
    }

    static constexpr int kPeriods = 4;

    CSchedTime Period(int day, int period) const
    {
        // Period(1, 2) is the second day from 480 + 2 * 45 = 570 to 615. The end is the next
        // period's start, so neighbours touch without overlapping.
        return CSchedTime(m_days[static_cast<size_t>(day)]->m_selfRef, kStart + period * kLength,
                          kStart + (period + 1) * kLength);
    }
    // A lesson of the teacher and the group (or the objects given) at the period.
    CSchedCell Lesson(const wchar_t* id, int day, int period, std::initializer_list<CObj*> objects = {})
    {
        // An empty list stands for the teacher and the group, so a lesson without objects cannot
        // be asked for here.
        CObjActivity& activity = AddActivity(id, objects.size() == 0 ? std::initializer_list<CObj*>{m_teacher, m_group} : objects);
        CSchedCell cell = Cell(activity, Period(day, period));
        Place(cell);
        return cell;
    }
    SearchPtr Search(int kinds, const CSchedCellPtr& selected, TestCombinationsWindow& window)
    {
        SearchPtr search(new CSchedCombinations(m_view, kinds, &window));
        // Returns while the worker may still be searching; the wait below makes the window's
        // records complete before a test reads them.
        search->StartForCells(m_view.m_browse, selected);
        EXPECT_TRUE(window.WaitForEnd());
        return search;
    }
    SearchPtr Search(int kinds, const CSchedCell& selected) { return Search(kinds, CSchedCellPtr(selected, false), m_window); }
    std::vector<CSchedTime> TimesOf(CObj& activity)
    {
        std::vector<CSchedTime> times;
        const CSchedCellPtr cells = CellsOf(activity);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.push_back(cell->m_time);
        return times;
    }
    // The first step's target of each reported chain, with the chain's length.
    static std::vector<std::pair<CSchedTime, int>> Targets(const std::vector<CSchedCombinationFound>& found)
    {
        std::vector<std::pair<CSchedTime, int>> targets;
        for (const CSchedCombinationFound& record : found) {
            const CSchedCombination* first = record.combination;
            int steps = 1;
            // A record holds the last step of its chain. The root is the step without a parent, so
            // the climb ends at the one whose parent is the root: for root, s1, s2 it goes from s2
            // to s1 and counts 2.
            while (first->GetParent()->GetParent() != nullptr) {
                first = first->GetParent();
                ++steps;
            }
            targets.emplace_back(first->m_to.GetTimeRange(CDataObj()), steps);
        }
        return targets;
    }

    std::vector<CObjPlannedDay*> m_days;
    CObjTeacher* m_teacher = nullptr;
    CObjGroup* m_group = nullptr;
    // Lives in the fixture, which is destroyed after the test body, so searches held by the body
    // are released while it still exists.
    TestCombinationsWindow m_window;
};

TEST_F(SchedCombinationsTest, MovesGoToEveryFreePlaceButTheLessonsOwn)
{
    const CSchedCell selected = Lesson(L"A", 0, 0);
    const SearchPtr search = Search(CSchedCombinations::kMoves, selected);
    const std::vector<CSchedCombinationFound> found = m_window.Found();
    // Seven free periods in two days of four.
    ASSERT_EQ(found.size(), 7u);
    for (const auto& [target, steps] : Targets(found)) {
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(target == selected.m_time);
    }
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].searchId, 7);
        EXPECT_EQ(found[i].combination->m_order, static_cast<int>(i) + 1);
    }
    const auto progress = m_window.Progress();
    // One message for each of the levels 0 to 4, then a last one with -1 for the end.
    ASSERT_EQ(progress.size(), 6u);
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(progress[static_cast<size_t>(level)], std::make_pair(level, 7));
    EXPECT_EQ(progress.back(), std::make_pair(-1, 7));
    EXPECT_EQ(m_window.m_attached, search.get());
}

TEST_F(SchedCombinationsTest, MovesOnlySwapsOnlyAndBothSplitTheChainsByWhatFillsTheFirstPlace)
{
    const CSchedCell selected = Lesson(L"A", 0, 0);
    Lesson(L"B", 0, 1);
    Lesson(L"C", 1, 0);
    std::map<int, std::vector<CSchedCombinationFound>> found;
    // Declared before the searches, so destroyed after them; each search then still has its window
    // when it is released. The pointers keep a window's address fixed while the vector grows.
    std::vector<std::unique_ptr<TestCombinationsWindow>> windows;
    std::vector<SearchPtr> searches;
    for (const int kinds : {static_cast<int>(CSchedCombinations::kMoves), static_cast<int>(CSchedCombinations::kSwaps),
                            CSchedCombinations::kMoves | CSchedCombinations::kSwaps}) {
        windows.push_back(std::make_unique<TestCombinationsWindow>());
        searches.push_back(Search(kinds, CSchedCellPtr(selected, false), *windows.back()));
        found[kinds] = windows.back()->Found();
    }
    const size_t moves = found[CSchedCombinations::kMoves].size();
    const size_t swaps = found[CSchedCombinations::kSwaps].size();
    // Without these two checks the sum and the loops below would hold for empty results as well.
    EXPECT_GT(moves, 0u);
    EXPECT_GT(swaps, 0u);
    EXPECT_EQ(found[CSchedCombinations::kMoves | CSchedCombinations::kSwaps].size(), moves + swaps);
    // A swap puts a lesson of the chain on the selected lesson's place.
    for (const CSchedCombinationFound& record : found[CSchedCombinations::kSwaps]) {
        bool filled = false;
        for (const CSchedCombination* step = record.combination; step->GetParent() != nullptr; step = step->GetParent())
            filled = filled || step->m_to.GetTimeRange(CDataObj()) == selected.m_time;
        EXPECT_TRUE(filled);
    }
    for (const CSchedCombinationFound& record : found[CSchedCombinations::kMoves])
        EXPECT_FALSE(record.combination->m_to.GetTimeRange(CDataObj()) == selected.m_time);
}

TEST_F(SchedCombinationsTest, FixatedLessonsAreNeverMovedNorLiftedOut)
{
    CSchedCell selected = Lesson(L"A", 0, 0);
    CSchedCell fixated = Lesson(L"B", 0, 1);
    // The flag must be on the cell in the timetable, not just on this copy, hence taking it out as
    // it was placed, setting the flag and placing it again.
    m_document->GetSchedules().RemoveCell(fixated);
    fixated.m_flags |= CSchedCell::kFixated;
    Place(fixated);
    SearchPtr search = Search(CSchedCombinations::kMoves | CSchedCombinations::kSwaps, selected);
    const std::vector<CSchedCombinationFound> found = m_window.Found();
    // Eight places less the lesson's own and the fixated one. Swaps were asked for too, yet B is
    // the sole lesson to swap with, so none turns up.
    EXPECT_EQ(found.size(), 6u) << "the free places only";
    for (const CSchedCombinationFound& record : found) {
        EXPECT_TRUE(record.combination->m_displaced.IsEmpty());
        EXPECT_FALSE(record.combination->m_to.GetTimeRange(CDataObj()) == fixated.m_time);
    }
    search.reset();
    TestCombinationsWindow again;
    const SearchPtr fixatedSearch = Search(CSchedCombinations::kMoves, CSchedCellPtr(fixated, false), again);
    EXPECT_TRUE(again.Found().empty()) << "a fixated selection has nowhere to go";
}

TEST_F(SchedCombinationsTest, EachStepPlacesOneGroupSoTooManyGroupsGiveNothing)
{
    struct Case {
        int lessons;
        size_t steps;  // of every chain; 0 for none
    };
    // A step places one group, so two lessons need chains of two steps. Six would need six, more
    // than the five levels, 0 to 4, that a search reports as its progress, and nothing may be
    // found.
    for (const Case& c : {Case{2, 2}, Case{6, 0}}) {
        CSchedCellPtr selected;
        for (int i = 0; i < c.lessons; ++i) {
            CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, (L"T" + std::to_wstring(c.lessons) + L"-" + std::to_wstring(i)).c_str());
            // Spreads the lessons over the days first: i = 5 lands on day 1, period 2. The row's
            // number in the names keeps both rows apart, as the lessons of the first stay placed.
            selected.AddCell(Lesson((L"L" + std::to_wstring(c.lessons) + L"-" + std::to_wstring(i)).c_str(), i % 2, i / 2, {&teacher}));
        }
        TestCombinationsWindow window;
        const SearchPtr search = Search(CSchedCombinations::kMoves, selected, window);
        const auto targets = Targets(window.Found());
        if (c.steps == 0) {
            EXPECT_TRUE(targets.empty()) << c.lessons << " lessons";
            continue;
        }
        EXPECT_FALSE(targets.empty()) << c.lessons << " lessons";
        for (const auto& [target, steps] : targets)
            EXPECT_EQ(static_cast<size_t>(steps), c.steps) << c.lessons << " lessons";
    }
}

TEST_F(SchedCombinationsTest, AnAppliedCombinationIsOneUndoStep)
{
    const CSchedCell first = Lesson(L"A", 0, 0);
    const CSchedCell second = Lesson(L"B", 0, 1);
    const SearchPtr search = Search(CSchedCombinations::kSwaps, first);
    const std::vector<CSchedCombinationFound> found = m_window.Found();
    // A takes B's place and B takes A's. The ASSERT also guards front() below.
    ASSERT_EQ(found.size(), 1u) << "the one swap";
    // The caller opens and closes the step around Apply, so the moves of both lessons fall into it
    // and one undo takes them back together.
    ASSERT_TRUE(m_document->GetUndo().BeginStep(nullptr, L"Combination", 0xFABFFF, RECT{}));
    search->Apply(*found.front().combination, RECT{});
    m_document->GetUndo().EndStep(true, nullptr);
    // first and second are copies with the old times, so each lesson is now compared with the time
    // of the other.
    EXPECT_EQ(TimesOf(*first.GetActivity()), std::vector<CSchedTime>{second.m_time});
    EXPECT_EQ(TimesOf(*second.GetActivity()), std::vector<CSchedTime>{first.m_time});
    m_document->GetUndo().UndoLastStep();
    EXPECT_EQ(TimesOf(*first.GetActivity()), std::vector<CSchedTime>{first.m_time});
    EXPECT_EQ(TimesOf(*second.GetActivity()), std::vector<CSchedTime>{second.m_time});
    EXPECT_TRUE(m_window.m_enrolled.empty()) << "no enrolment without the option";
}

TEST_F(SchedCombinationsTest, AfterFiveHundredCombinationsNothingMoreIsReported)
{
    CSchedCell selected = Lesson(L"A", 0, 0, {m_group});
    CDataObjs rooms;
    // 510 free rooms are ten more candidates than the 500 chains that may be reported.
    for (int r = 0; r < 510; ++r)
        rooms.Add(AddObject(kKindRoom, (L"R" + std::to_wstring(r)).c_str()).m_selfRef);
    m_view.m_browse = CSchedBrowse(kKindRoom, rooms, m_view.m_browse.m_filter);
    m_view.m_browse.m_viewKind = kKindRoom;
    SearchPtr search(new CSchedCombinations(m_view, CSchedCombinations::kRooms, &m_window));
    search->StartForRooms(m_view.m_browse, CSchedCellPtr(selected, false));
    ASSERT_TRUE(m_window.WaitForEnd());
    const std::vector<CSchedCombinationFound> found = m_window.Found();
    ASSERT_EQ(found.size(), static_cast<size_t>(CSchedCombinations::kMostReported));
    EXPECT_EQ(search->GetRoot().m_reported, CSchedCombinations::kMostReported);
    for (const CSchedCombinationFound& record : found) {
        EXPECT_EQ(record.combination->m_to.GetTimeRange(CDataObj()), selected.m_time) << "rooms keep the time";
        EXPECT_EQ(record.combination->m_to.GetFirst()->GetObjects(kKindRoom).GetCount(), 1);
    }
}

TEST_F(SchedCombinationsTest, AnActivityOfASimultaneousSetIsScheduledWithItsSet)
{
    CObjSet& set = AddSet(L"Z");
    CObjActivity& first = AddActivity(L"A1", {m_teacher}, &set);
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjActivity& second = AddActivity(L"A2", {&other}, &set);
    for (CObjActivity* activity : {&first, &second})
        activity->m_inMinutes = false;  // one period
    SearchPtr search(new CSchedCombinations(m_view, CSchedCombinations::kScheduling, &m_window));
    // Neither activity is on the timetable. The search is given the first alone and has to bring
    // the second along.
    search->StartForActivity(m_view.m_browse, first.m_selfRef);
    ASSERT_TRUE(m_window.WaitForEnd());
    const std::vector<CSchedCombinationFound> found = m_window.Found();
    EXPECT_EQ(found.size(), 8u) << "every period of the two days";
    for (const CSchedCombinationFound& record : found) {
        const CDataObjs placed = record.combination->m_to.GetActivities();
        // Find gives an index, negative when absent. Both are looked for in the same step, so the
        // set goes in as one group.
        EXPECT_TRUE(placed.Find(first.m_selfRef) >= 0 && placed.Find(second.m_selfRef) >= 0);
    }
}

TEST_F(SchedCombinationsTest, ALessonFillsAGapWhollyOrLeavesItsRestForTheNextStep)
{
    // The fixture's end of 660 would shut out the lessons below, which run to 830.
    m_view.m_browse.m_filter.m_end = 900;
    const CDataObj day2 = m_days[1]->m_selfRef;
    CObjActivity& longer = AddActivity(L"X", {m_teacher});
    Place(Cell(longer, day2, 700, 790));
    CObjActivity& shorter = AddActivity(L"Y", {m_teacher});
    Place(Cell(shorter, day2, 800, 830));
    // The gap has 60 minutes, 600-660. Placed at 600, the 90 minutes of X run on to 690 and cover
    // it at once; the 30 minutes of Y end at 630 and leave 630-660 for a second step.
    CSchedFilter gap(CSchedTime(m_days[0]->m_selfRef, 600, 660));
    SearchPtr search(new CSchedCombinations(m_view, CSchedCombinations::kFillCell, &m_window));
    search->StartForEmptyCells(m_view.m_browse, CDataObjs(m_teacher->m_selfRef), gap);
    ASSERT_TRUE(m_window.WaitForEnd());
    bool shorterFirst = false;
    int single = 0;
    for (const CSchedCombinationFound& record : m_window.Found()) {
        const CSchedCombination* first = record.combination;
        while (first->GetParent()->GetParent() != nullptr)
            first = first->GetParent();
        const CObj* moved = first->m_to.GetFirst()->GetActivity();
        if (first == record.combination) {
            ++single;
            EXPECT_EQ(moved, &longer) << "only the longer lesson fills the gap alone";
            EXPECT_EQ(first->m_to.GetTimeRange(CDataObj()), CSchedTime(m_days[0]->m_selfRef, 600, 690));
        } else if (moved == &shorter) {
            // Noted so that the check of the start at 630 is known to have run at least once.
            shorterFirst = true;
            EXPECT_EQ(record.combination->m_to.GetTimeRange(CDataObj()).m_start, 630) << "the rest of the gap";
        }
    }
    EXPECT_EQ(single, 1);
    EXPECT_TRUE(shorterFirst) << "the shorter lesson leaves the rest of the gap to the next step";
}

// The teacher's gap between the first and the third period: filling it with the first lesson leaves a
// gap where that lesson was, before the teacher's other lesson, which Fill Gap must fill in turn.
TEST_F(SchedCombinationsTest, FillGapLeavesNoNewGapInOneStepWhereFillCellNeedNotCare)
{
    const CSchedCell first = Lesson(L"A", 0, 0, {m_teacher});
    // The gap is period 1. Moving B there leaves A and B side by side in periods 0 and 1; moving A
    // there frees period 0, which Fill Gap refuses as a chain of one step and Fill Cell accepts.
    const CSchedCell third = Lesson(L"B", 0, 2, {m_teacher});
    for (const int kinds : {static_cast<int>(CSchedCombinations::kFillGap), static_cast<int>(CSchedCombinations::kFillCell)}) {
        TestCombinationsWindow window;
        SearchPtr search(new CSchedCombinations(m_view, kinds, &window));
        search->StartForEmptyCells(m_view.m_browse, CDataObjs(m_teacher->m_selfRef), CSchedFilter(Period(0, 1)));
        ASSERT_TRUE(window.WaitForEnd());
        std::vector<const CObj*> alone;
        for (const auto& record : window.Found()) {
            // Longer chains may still start with A, so the comparison takes single steps alone.
            if (record.combination->GetParent()->GetParent() == nullptr)
                alone.push_back(record.combination->m_to.GetFirst()->GetActivity());
        }
        const std::vector<const CObj*> expected = kinds == CSchedCombinations::kFillGap
            ? std::vector<const CObj*>{third.GetActivity()}
            : std::vector<const CObj*>{first.GetActivity(), third.GetActivity()};
        EXPECT_EQ(alone, expected) << "kinds " << kinds;
    }
}

TEST_F(SchedCombinationsTest, NoTargetEndsAfterTheSecondDaysLastMinute)
{
    // Times count on past midnight, so two days end at 2 * 1440 = 2880. The filter reaches 20
    // minutes further, so that it is not what turns the longer lesson away.
    m_view.m_browse.m_filter.m_end = 2900;
    // The gap starts at 2850: 30 minutes end at 2880, which still fits, and 40 would end at 2890.
    for (const int length : {30, 40}) {
        CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, (L"T" + std::to_wstring(length)).c_str());
        CObjActivity& late = AddActivity((L"L" + std::to_wstring(length)).c_str(), {&teacher});
        Place(Cell(late, m_days[1]->m_selfRef, 1200, 1200 + length));
        // Each length has a teacher of its own, so the lesson of the first round cannot fill the
        // gap of the second.
        m_view.m_browse.m_objects = CDataObjs(teacher.m_selfRef);
        TestCombinationsWindow window;
        SearchPtr search(new CSchedCombinations(m_view, CSchedCombinations::kFillCell, &window));
        search->StartForEmptyCells(m_view.m_browse, CDataObjs(teacher.m_selfRef),
                                   CSchedFilter(CSchedTime(m_days[0]->m_selfRef, 2850, 2880)));
        ASSERT_TRUE(window.WaitForEnd());
        EXPECT_EQ(window.Found().size(), length == 30 ? 1u : 0u) << "a lesson of " << length << " minutes";
    }
}

TEST_F(SchedCombinationsTest, WithTheEnrolmentOptionEachChainIsScoredByTheStudentsItLosesAnElective)
{
    CObj& art = AddObject(kKindSubject, L"Art");
    auto& student = AddObject<CObjStudent>(kKindStudent, L"S");
    student.SetSubjects(CDataObjs(art.m_selfRef), true);
    student.SetGroups(CDataObjs(m_group->m_selfRef), true);
    // The student is in the elective directly and also belongs to the group, so the group's class
    // lesson below competes for the student's time.
    CObjActivity& elective = AddActivity(L"Art1", {m_teacher, &art, &student});
    const CSchedCell selected = Cell(elective, Period(0, 0));
    Place(selected);
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    const CSchedCell classLesson = Lesson(L"M", 0, 1, {&other, m_group});
    SearchPtr search(new CSchedCombinations(m_view, CSchedCombinations::kMoves | CSchedCombinations::kEnrolment, &m_window));
    search->m_students = CDataObjs(student.m_selfRef);
    search->StartForCells(m_view.m_browse, CSchedCellPtr(selected, false));
    ASSERT_TRUE(m_window.WaitForEnd());
    EXPECT_EQ(search->GetRoot().m_enrolment, 1) << "the elective is met now";
    const std::vector<CSchedCombinationFound> found = m_window.Found();
    // Eight places less the elective's own. The class lesson's period counts as well, as that
    // lesson shares neither teacher nor group with the elective; the clash there is the student's.
    EXPECT_EQ(found.size(), 7u) << "the student's own lessons do not rule a place out";
    for (const CSchedCombinationFound& record : found) {
        // On the class lesson's period the student is tied to the group and loses the one elective
        // met now, a difference of 1; elsewhere it is 0.
        const bool lost = record.combination->m_to.GetTimeRange(CDataObj()) == classLesson.m_time;
        EXPECT_EQ(record.enrolmentDifference, lost ? 1 : 0);
        EXPECT_EQ(record.combination->m_enrolmentShort, lost ? 1 : 0);
    }
    ASSERT_TRUE(m_document->GetUndo().BeginStep(nullptr, L"Combination", 0xFABFFF, RECT{}));
    search->Apply(*found.front().combination, RECT{});
    m_document->GetUndo().EndStep(true, nullptr);
    EXPECT_EQ(m_window.m_enrolled, std::vector<int>{1}) << "the view enrols the students again";
}

// While the search runs, the window's thread edits the timetable in steps: the worker reads the
// document only under its read lock, one step at a time.
TEST_F(SchedCombinationsTest, ASearchBesideEditsOnTheWindowThreadReadsNothingHalfChanged)
{
    CSchedCellPtr selected;
    selected.AddCell(Lesson(L"A", 0, 0));
    Lesson(L"B", 0, 1);
    Lesson(L"C", 1, 2);
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjActivity& edited = AddActivity(L"E", {&other, m_group});
    // Held as a plain pointer, since the release has to come at a set point, after the wait and
    // before the last check.
    auto* search = new CSchedCombinations(m_view, CSchedCombinations::kMoves | CSchedCombinations::kSwaps, &m_window);
    search->StartForCells(m_view.m_browse, selected);
    // A loaded machine may let the small search end before the first edit: the first edits come anyway.
    for (int edits = 0; edits < 200 && (edits < 20 || !m_window.HasEnded()); ++edits) {
        // The last period of alternate days, where none of A, B and C lies. The lesson has the
        // group in common with them, so placing it changes what the search may find there.
        const CSchedCell cell = Cell(edited, Period(edits % 2, 3));
        ASSERT_TRUE(m_document->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
        Place(cell);
        // Closing the step between placing and removing gives the worker a moment when the lesson
        // is there and another when it is gone.
        m_document->GetUndo().EndStep(true, nullptr);
        ASSERT_TRUE(m_document->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
        m_document->GetSchedules().RemoveCell(cell);
        m_document->GetUndo().EndStep(true, nullptr);
    }
    EXPECT_TRUE(m_window.WaitForEnd());
    search->Release(false, CUtilThreadSafeBase::kWaitInfinite);
    EXPECT_TRUE(CellsOf(edited).IsEmpty());
}

// The window's thread stops a search that has much to do: the end is posted and the search goes.
TEST_F(SchedCombinationsTest, AStopFromTheWindowThreadPostsTheEndAndFreesTheSearch)
{
    // All eight places are taken, so every target lies on another lesson and the chains multiply,
    // which makes an early end unlikely.
    CSchedCellPtr selected;
    for (int day = 0; day < 2; ++day) {
        for (int period = 0; period < kPeriods; ++period)
            selected.AddCell(Lesson((L"A" + std::to_wstring(day) + std::to_wstring(period)).c_str(), day, period));
    }
    auto* search = new CSchedCombinations(m_view, CSchedCombinations::kMoves | CSchedCombinations::kSwaps, &m_window);
    search->StartForCells(m_view.m_browse, CSchedCellPtr(*selected.GetFirst(), false));
    // No wait comes before this: the release itself has to stop the search. The pointer is not
    // used again.
    search->Release(false, CUtilThreadSafeBase::kWaitInfinite);
    ASSERT_TRUE(m_window.WaitForEnd());
    EXPECT_EQ(m_window.Progress().back(), std::make_pair(-1, 7));
    EXPECT_EQ(m_window.m_attached, nullptr) << "the search let the window go as it was deleted";
}

}  // namespace
}  // namespace test
