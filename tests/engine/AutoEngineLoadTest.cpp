/*
 * Tests how the cells of the timetable are loaded into an engine's records, which text a cell gets
 * that cannot be kept, how an update after edits compares with a new engine, and which undo steps
 * touch the model at all. A test first creates activities and places cells in the document, then
 * calls Build, and reads the result through Problems, Holds and ModelOf. Cells have to be placed
 * before Build, since it loads what the document holds at that moment. Later edits reach the
 * engine through UpdateFromDocument or through a second Build.
 */
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjProperty.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCell.h"
#include "tests/engine/TestEngineMoves.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

class AutoEngineLoadTest : public EngineMovesTest {
protected:
    // A cell of the activity over the periods from the one given, on the shown day.
    void PlaceAt(const CObj& activity, int day, int period, int periods = 1, bool fixated = false)
    {
        // The end is taken from the last period covered: period 1 with periods = 2 runs from
        // kStarts[1] to kStarts[2] + kMinutes. The index period + periods - 1 must stay inside
        // kStarts, and the day inside the filter's days.
        CSchedCell cell = Cell(activity, m_view.m_browse.m_filter.m_days.GetAt(day), kStarts[period],
                               kStarts[period + periods - 1] + kMinutes);
        if (fixated)
            cell.m_flags = CSchedCell::kFixated;
        m_document->GetSchedules().AddCell(cell);
    }
    // The problem of each text, its first line.
    std::vector<std::wstring> Problems() const
    {
        std::vector<std::wstring> problems;
        for (const CString& message : m_engine->m_messages) {
            const std::wstring text(static_cast<LPCTSTR>(message));
            // Cuts at the first full stop followed by a line break. A text without one is kept
            // whole, because find then returns npos and substr takes everything.
            problems.push_back(text.substr(0, text.find(L".\n")));
        }
        return problems;
    }
    static std::wstring Phrase(UINT id) { return static_cast<LPCTSTR>(GetPhrase(id)); }
    bool Holds(CAutoIDInfo* record, int day, int period) const
    {
        // The slot takes the period before the day, the reverse of this method's own parameters. A
        // slot without cells gives null and counts as not held.
        const CAutoSlotCell* cells = record->m_pLessonGroup->m_cells.FindSlot(CAutoTimeSlot(period, day, 0));
        return cells != nullptr && cells->m_cells.Contains(record);
    }

    // Each record with its lessons, each instance with its group and count, and the groups' number:
    // what an engine updated after an edit must share with a new one.
    static std::multiset<std::wstring> ModelOf(const CAutoEngine& engine)
    {
        // A multiset makes the comparison independent of the order of the engine's maps while
        // still counting equal lines. Record numbers and instance ids stay out of the lines, so
        // two engines may number differently and still compare equal.
        std::multiset<std::wstring> model{L"groups " + std::to_wstring(engine.m_groups.GetCount())};
        for (const auto& [number, record] : engine.m_infos) {
            model.insert(L"record " + std::wstring(static_cast<LPCTSTR>(record->GetName())) + L" " +
                         std::to_wstring(record->m_quantity) + L"x" + std::to_wstring(record->m_length));
        }
        for (const auto& [id, instance] : engine.m_constraints.GetInstances()) {
            bool tooMany = false;
            bool tooFew = false;
            // The violation total brings the loaded lessons into the comparison, not only the
            // structure. The two flags are there because the call needs somewhere to write them;
            // their values are not used.
            model.insert(L"instance " + std::to_wstring(instance->m_pConstraint->m_typeCode) + L" " +
                         std::wstring(static_cast<LPCTSTR>(instance->m_pGroup->GetName())) + L" " +
                         std::to_wstring(instance->ComputeViolation(false, tooMany, tooFew).Total()));
        }
        return model;
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObj& m_other = AddObject(kKindTeacher, L"T2");
};

TEST_F(AutoEngineLoadTest, EveryCellThatCannotBeKeptGivesItsTextAndTheOthersLoad)
{
    // Seven cells are placed. The two of activity A load, and the other five each fail for a
    // reason of their own and give one text each.
    CObjActivity& kept = AddLessons(L"A", {&m_teacher});
    CObjActivity& early = AddLessons(L"B", {&m_other});
    // The activity must end by the start of period 2, so its cell at period 3 lies outside the
    // time allowed.
    early.GetOccurrenceFilter(kKindActivity).m_end = static_cast<short>(kStarts[2]);
    CObjActivity& blocked = AddLessons(L"C", {&m_other});
    CObjActivity& clashing = AddLessons(L"D", {&m_teacher});
    // Quantity and length are both 2, one lesson of two periods. The cell placed for it below
    // covers a single period and cannot hold it.
    CObjActivity& longer = AddLessons(L"E", {&m_other}, 2, 2);
    CObjSet& set = AddSet(L"S");
    // F and G belong to one set, but only F gets a cell, so the set is incomplete in that slot.
    CObjActivity& alone = AddLessons(L"F", {&m_other}, 2, 1, 1, &set);
    AddLessons(L"G", {&m_teacher}, 2, 1, 1, &set);
    PlaceAt(kept, 0, 0);
    PlaceAt(early, 0, 3);
    BlockAt(m_other, 1, 0);
    PlaceAt(blocked, 1, 0);
    // Same teacher and same slot as the first cell of A, which keeps the place.
    PlaceAt(clashing, 0, 0);
    PlaceAt(longer, 2, 0);
    PlaceAt(alone, 2, 4);
    PlaceAt(kept, 1, 2, 1, true);
    Build();

    std::vector<std::wstring> expected = {Phrase(6240), Phrase(5414), Phrase(5413), Phrase(5411), Phrase(5927)};
    std::vector<std::wstring> problems = Problems();
    // Both lists are sorted because the test fixes which problems are reported, not their order.
    std::ranges::sort(expected);
    std::ranges::sort(problems);
    EXPECT_EQ(problems, expected);
    EXPECT_TRUE(Holds(Record(kept), 0, 0));
    EXPECT_TRUE(Holds(Record(kept), 1, 2));
    EXPECT_FALSE(Holds(Record(clashing), 0, 0));
    // Day first, then period. Only the cell placed as fixated sets its bit; the other loaded cell
    // of the same activity leaves its own clear.
    EXPECT_TRUE(Record(kept)->m_fixed.TestBit(1, 2) != 0);
    EXPECT_FALSE(Record(kept)->m_fixed.TestBit(0, 0) != 0);
}

TEST_F(AutoEngineLoadTest, ACellTextNamesTheDayTheTimeAndTheActivity)
{
    // A quantity of 1 leaves room for the cell on day 0 only, so the one on day 1 is reported and
    // its day and time must appear in the text.
    CObjActivity& once = AddLessons(L"A", {&m_teacher}, 1);
    PlaceAt(once, 0, 0);
    PlaceAt(once, 1, 1);
    Build();

    ASSERT_EQ(m_engine->m_messages.size(), 1u);
    const CSchedTime time(m_view.m_browse.m_filter.m_days.GetAt(1), kStarts[1], kStarts[1] + kMinutes);
    CString expected;
    // Expected lines in order: the problem, day and time, the activity's name, and a closing
    // phrase. They are put together from the same phrases and formatting calls, so no wording is
    // fixed here.
    expected.Format(L"%s.\n%s, %s\n%s\n%s.", static_cast<LPCTSTR>(GetPhrase(5416)),
                    static_cast<LPCTSTR>(time.GetDayName(false)), static_cast<LPCTSTR>(time.Format()),
                    static_cast<LPCTSTR>(Record(once)->GetName()), static_cast<LPCTSTR>(GetPhrase(5412)));
    EXPECT_EQ(m_engine->m_messages.front(), expected);
}

TEST_F(AutoEngineLoadTest, LessonsOfSeveralPeriodsAndAWholeSetLoadTogether)
{
    CObjActivity& pair = AddLessons(L"A", {&m_teacher}, 2, 2);
    CObjSet& set = AddSet(L"S");
    CObjRoom& firstRoom = AddRoom(L"R1");
    CObjRoom& secondRoom = AddRoom(L"R2");
    CObjActivity& first = AddLessons(L"F", {&m_teacher, &firstRoom}, 2, 1, 1, &set);
    CObjActivity& second = AddLessons(L"G", {&m_other, &secondRoom}, 2, 1, 1, &set);
    CObjActivity& singles = AddLessons(L"B", {&m_other});
    PlaceAt(pair, 0, 1, 2);
    // Lessons of one period in a cell of two: the cell at period 4 has to give one lesson at 4 and
    // another at 5.
    PlaceAt(singles, 2, 4, 2);
    // Both members of the set go into the same slot, which is what lets the set load.
    PlaceAt(first, 1, 3);
    PlaceAt(second, 1, 3);
    Build();

    // The streamed text is evaluated only when the expectation fails, that is, when there is a
    // message; front() is never called on an empty list.
    EXPECT_TRUE(m_engine->m_messages.empty()) << static_cast<LPCTSTR>(m_engine->m_messages.front());
    EXPECT_TRUE(Holds(Record(pair), 0, 1));
    EXPECT_TRUE(Holds(Record(pair), 0, 2));
    EXPECT_TRUE(Holds(Record(first), 1, 3));
    EXPECT_TRUE(Holds(Record(second), 1, 3));
    // Each member of the set takes its own room.
    for (const CObjRoom* room : {&firstRoom, &secondRoom})
        EXPECT_TRUE(m_engine->m_objGroups[0].at(room)->m_occupancy.TestBit(1, 3) != 0) << static_cast<LPCTSTR>(room->m_strId);
    // Lessons of one period fill a longer cell one after the other.
    EXPECT_TRUE(Holds(Record(singles), 2, 4));
    EXPECT_TRUE(Holds(Record(singles), 2, 5));
}

TEST_F(AutoEngineLoadTest, ALessonOfSeveralPeriodsCountsThemAgainstItsQuantity)
{
    // Quantity counts periods, not lessons: 2 with length 2 is a single double lesson, so the cell
    // on day 1 is one too many, while 4 with length 2 covers both days.
    CObjActivity& once = AddLessons(L"A", {&m_teacher}, 2, 2);
    CObjActivity& twice = AddLessons(L"B", {&m_other}, 4, 2);
    for (int day : {0, 1}) {
        PlaceAt(once, day, 0, 2);
        PlaceAt(twice, day, 2, 2);
    }
    Build();

    EXPECT_EQ(Problems(), std::vector<std::wstring>{Phrase(5416)});
    EXPECT_TRUE(Holds(Record(once), 0, 0));
    EXPECT_FALSE(Holds(Record(once), 1, 0));
    for (int day : {0, 1})
        EXPECT_TRUE(Holds(Record(twice), day, 2)) << day;
}

TEST_F(AutoEngineLoadTest, BlockingAndLoadingStepTheProgressAndLoadingShowsTheCountOfEveryTwentyFifthRecord)
{
    for (int i = 0; i < 49; ++i)
        AddLessons((L"A" + std::to_wstring(i)).c_str(), {&m_teacher}, 1);
    Build();
    // Clears what loading during Build may have left in the suffix, so that the count checked
    // below comes from the direct call.
    m_engine->SetStatusSuffix(CString());
    // The direct calls need an open progress frame to step. The reference taken to it below is
    // valid only until EndProgress.
    BeginProgress(nullptr, nullptr, 100, CString());
    m_engine->LoadTimetable(true);
    const CUtilProgressData& frame = GetThreadProgress().front();
    EXPECT_EQ(frame.steps, static_cast<int>(m_engine->m_infos.size()));
    EXPECT_EQ(frame.stepCounter, frame.steps);
    // With 49 records the count is shown at 25 and would next be shown at 50, so {25} is still
    // there at the end.
    EXPECT_EQ(m_engine->m_statusSuffix, CString(L"{25}"));
    // A step for every object of the collections, the records' activities and the teachers among them.
    m_engine->ApplyBlocks(false);
    // At least the 49 activities and the two teachers of the fixture, 51 together; further objects
    // in the collections may add to it. The counter must again reach the total.
    EXPECT_GE(frame.steps, 51);
    EXPECT_EQ(frame.stepCounter, frame.steps);
    EndProgress();
}

TEST_F(AutoEngineLoadTest, AnUpdateBuildsTheModelAgainAsANewEngineWouldWithoutShowingItsSteps)
{
    CObjActivity& kept = AddLessons(L"A", {&m_teacher}, 2);
    CObjActivity& gone = AddLessons(L"B", {&m_other});
    PlaceAt(kept, 0, 0);
    PlaceAt(gone, 1, 0);
    Build();
    // Taken to show that the update changed something; without it, an update doing nothing could
    // only be noticed through the later comparison.
    const std::multiset<std::wstring> before = ModelOf(*m_engine);
    // A marker for the status text. Together with the number of texts shown, it reveals any step
    // of the rebuilding that reached the view.
    m_engine->SetStatusText(L"{between runs}");
    const size_t shown = m_view.m_texts.size();

    // An activity added with a cell, one deleted, a lesson count raised, a teacher's cell blocked
    // where the kept activity has its lesson, and a day added to the week shown.
    CObjActivity& added = AddLessons(L"C", {&m_other}, 3);
    PlaceAt(added, 2, 1);
    gone.m_deleted = true;
    kept.m_quantity = 4;
    BlockAt(m_teacher, 0, 0);
    AddDay(*m_view.m_browse.m_filter.m_weeks.GetAt(0).m_pObj, L"D4");
    // The added day and the edits have to be in the lesson arrays and the calendar before the
    // update reads them.
    RebuildLessonArrays();
    m_document->RebuildCalendar();
    m_engine->UpdateFromDocument(false);

    const std::multiset<std::wstring> updated = ModelOf(*m_engine);
    EXPECT_NE(updated, before);
    EXPECT_EQ(m_engine->GetDayCount(), 4);
    ASSERT_NE(Record(added), nullptr);
    EXPECT_TRUE(Holds(Record(added), 2, 1));
    EXPECT_EQ(Record(kept)->m_quantity, 4);
    EXPECT_FALSE(Holds(Record(kept), 0, 0)) << "blocked since";
    EXPECT_EQ(Problems(), std::vector<std::wstring>{Phrase(5414)});
    // The activity is only marked deleted, so its address can still be compared; no record may
    // point to it.
    EXPECT_EQ(std::ranges::count_if(m_engine->m_infos, [&](const auto& entry) { return entry.second->m_pObject == &gone; }), 0);
    EXPECT_EQ(m_view.m_texts.size(), shown) << "nothing of the building shown";
    EXPECT_EQ(m_engine->m_statusText, CString(L"{between runs}"));

    // Copied now because Problems reads the current engine, which is dropped on the next line to
    // make way for the new one.
    const std::vector<std::wstring> problems = Problems();
    m_engine.reset();
    Build();
    EXPECT_EQ(updated, ModelOf(*m_engine));
    EXPECT_EQ(Problems(), problems);
}

TEST_F(AutoEngineLoadTest, AStepAffectsTheModelUnlessItOnlyChangedWhatObjectsShowOfThemselves)
{
    CObjActivity& activity = AddLessons(L"A", {&m_teacher});
    // No engine is built here: IsAffectedBy is static and judges a recorded step alone.
    CSchedUndo& journal = m_document->GetUndo();
    const struct {
        const char* change;
        std::function<void()> make;
        bool affects;
    } cases[] = {
        {"teacher renamed", [&] { m_teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Tanner"))); }, false},
        {"activity renamed", [&] { activity.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Algebra"))); }, false},
        {"short name and note",
         [&] {
             m_other.SetPropertyValue(CObjProperty(kPropShortName, CObjPropertyValue(L"TO")));
             m_other.SetPropertyValue(CObjProperty(kPropNote, CObjPropertyValue(L"part time")));
         },
         false},
        {"renamed and deleted",
         [&] {
             // A step that mixes a harmless change with one that matters counts as affecting. This
             // case deletes the second teacher, so the cases after it work with the first teacher
             // and the activity.
             m_other.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Gone")));
             m_other.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
         },
         true},
        {"cell placed", [&] { PlaceAt(activity, 0, 0); }, true},
        {"constraint value", [&] { InstanceOf(kConstraintLessonsPerDay, m_teacher).SetMaxText(0, -1, L"1"); }, true},
    };
    for (const auto& c : cases) {
        // Each change is made between BeginStep and EndStep so that it is recorded as one step,
        // and the newest step at the back of the list is the one judged.
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0, RECT{})) << c.change;
        c.make();
        ASSERT_TRUE(journal.EndStep()) << c.change;
        ASSERT_FALSE(journal.GetUndoSteps().empty()) << c.change;
        EXPECT_EQ(CAutoEngine::IsAffectedBy(journal.GetUndoSteps().back()), c.affects) << c.change;
    }
    EXPECT_FALSE(CAutoEngine::IsAffectedBy(CSchedUndoDepth())) << "nothing recorded";
}

}  // namespace
}  // namespace test
