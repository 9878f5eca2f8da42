// The engine's model written into the document's timetable in one undoable step.
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/SchedSchedules.h"
#include "tests/engine/TestEngineMoves.h"
#include "tests/engine/TestGeneratedSchool.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tools/engine/BenchSchoolFile.h"
#include "platform/win/NativeText.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace test {
namespace {

// One document cell of an activity: its day index, its start, whether fixated, its chosen room.
struct WrittenCell {
    int day;
    int start;
    bool fixated;
    std::wstring room;
    // Members compare in the order they are declared, so cells sort by day first and by start
    // within a day. The defaulted operator also supplies the equality that EXPECT_EQ needs.
    auto operator<=>(const WrittenCell&) const = default;
};

// GoogleTest finds this printer by argument lookup, so it has to stay in the namespace of
// WrittenCell. The room's wide characters are narrowed one by one, which is enough for plain ids
// such as R2.
void PrintTo(const WrittenCell& cell, std::ostream* out)
{
    *out << "day " << cell.day << " at " << cell.start << (cell.fixated ? " fixated" : "") << " room "
         << std::string(cell.room.begin(), cell.room.end());
}

class AutoEngineWriteBackTest : public EngineMovesTest {
protected:
    // Puts a cell straight into the document, bypassing the engine. The tests call it before
    // Build, so that the engine's model starts out with the lesson. The day is an index into the
    // view's list of shown days, and the period an index into kStarts.
    void PlaceAt(const CObj& activity, int day, int period, bool fixated = false)
    {
        CSchedCell cell = Cell(activity, m_view.m_browse.m_filter.m_days.GetAt(day), kStarts[period],
                               kStarts[period] + kMinutes);
        if (fixated)
            cell.m_flags = CSchedCell::kFixated;
        m_document->GetSchedules().AddCell(cell);
    }
    // Reads the document and not the engine's model, so a move that is applied but not yet written
    // back does not show here. Duplicates are kept: a cell written twice would appear as two
    // entries.
    std::vector<WrittenCell> CellsOf(const CObj& activity)
    {
        std::vector<WrittenCell> cells;
        for (int day = 0; day < m_view.m_browse.m_filter.m_days.GetCount(); ++day) {
            // Minutes 0 to 1440 span the whole day, so a lesson is found whatever its start.
            const CSchedTime whole(m_view.m_browse.m_filter.m_days.GetAt(day), 0, 1440);
            const CSchedCellPtr found = m_document->GetSchedules().GetCells(activity.m_selfRef, whole, CSchedCellQuery{});
            for (const CSchedCell* cell = found.GetFirst(); cell != nullptr; cell = cell->m_next) {
                const CDataObjs rooms = cell->GetChoices(kKindRoom);
                // Only the first chosen room is looked at; a cell without one gives an empty
                // string, which the tests use to mean that no room was written.
                const std::wstring room = rooms.IsEmpty() ? L"" : static_cast<LPCTSTR>(rooms.GetAt(0).m_pObj->m_strId);
                cells.push_back({day, cell->m_time.m_start, cell->IsFixated(), room});
            }
        }
        // Sorting frees the tests from the order in which the schedules hand out their cells;
        // expected lists are written by day, then start.
        std::ranges::sort(cells);
        return cells;
    }
    // The record's placement with the room among its choices.
    void PlaceWithRoom(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CObj& room)
    {
        MovePtr move = NewMove();
        // A failed ASSERT returns from this helper only, leaving the move unapplied while the
        // calling test runs on.
        ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(record, slot, CAutoCellNotes())));
        CAutoExObjectInfo* info = Ex(room);
        ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddExclusiveUseBlock(record, slot, info, UseOf(record, info))));
        m_engine->ApplyMove(move.get());
    }
};

TEST_F(AutoEngineWriteBackTest, TheModelReplacesTheEnginesDaysAndFixedCellsStay)
{
    // The last numbers are the count of lessons and the block length. Three lessons in blocks of
    // two leave one over, and that single lesson is held by the twin record fetched below.
    CObjActivity& moved = AddLessons(L"A", {&AddObject(kKindTeacher, L"T1")}, 2);
    CObjActivity& fixed = AddLessons(L"B", {&AddObject(kKindTeacher, L"T2")}, 2);
    CObjActivity& split = AddLessons(L"C", {&AddObject(kKindTeacher, L"T3")}, 3, 2);
    PlaceAt(moved, 0, 0);
    PlaceAt(fixed, 1, 2, true);
    Build();
    ASSERT_TRUE(m_engine->m_messages.empty()) << static_cast<LPCTSTR>(m_engine->m_messages.front());
    CAutoIDInfo* record = Record(moved);
    CAutoIDInfo* twin = Record(split)->m_pSplitTwin;
    ASSERT_NE(twin, nullptr);
    // The first lesson moves to another day, the second is added; the fixed one gets its second
    // lesson; the split activity's single lesson is its twin's.
    MovePtr move = NewMove();
    // Slots name the lesson first and the day second, the reverse of PlaceAt: {3, 2, 0} is lesson
    // 3 of day 2.
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->DeleteLessonBlock(record, {0, 0, 0}, CAutoCellNotes())));
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(record, {3, 2, 0}, CAutoCellNotes())));
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(record, {5, 1, 0}, CAutoCellNotes())));
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(Record(fixed), {0, 1, 0}, CAutoCellNotes())));
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(twin, {4, 0, 0}, CAutoCellNotes())));
    m_engine->ApplyMove(move.get());
    // Applying the move changes the model alone; the document follows only with WriteBack.
    EXPECT_FALSE(m_engine->IsWrittenBack());

    m_engine->WriteBack(false, false);

    EXPECT_TRUE(m_engine->IsWrittenBack());
    // Lesson 5 of day 1 and lesson 3 of day 2 come from the move, and the cell from day 0 must be
    // gone, since the move deleted it from the model.
    EXPECT_EQ(CellsOf(moved), (std::vector<WrittenCell>{{1, kStarts[5], false, L""}, {2, kStarts[3], false, L""}}));
    EXPECT_EQ(CellsOf(fixed), (std::vector<WrittenCell>{{1, kStarts[0], false, L""}, {1, kStarts[2], true, L""}}))
        << "the fixed cell is the document's own, not written again";
    // The twin's lesson is found under the activity itself: both records write to the same
    // activity of the document.
    EXPECT_EQ(CellsOf(split), (std::vector<WrittenCell>{{0, kStarts[4], false, L""}}));
    EXPECT_EQ(m_view.m_sideListRefreshes, 1);
}

TEST_F(AutoEngineWriteBackTest, AnEngineRoomIsWrittenForAListOfChoicesAndNotOverAFixedRoom)
{
    CObjRoom& first = AddRoom(L"R1");
    CObjRoom& second = AddRoom(L"R2");
    // The engine picks R2 in each case. As R2 is second in the list, a result of R2 shows that the
    // engine's pick was written and not simply the first entry. With a fixed list the cell is
    // written without a chosen room.
    const struct {
        const wchar_t* id;
        WORD flags;
        const wchar_t* written;
    } cases[] = {
        {L"A", CObjActivity::kListChoice, L"R2"},
        {L"B", CObjActivity::kListChoice | CObjActivity::kListOpen, L"R2"},
        {L"C", CObjActivity::kListFixed, L""},
    };
    std::vector<CObjActivity*> activities;
    for (const auto& c : cases) {
        // Each activity gets a teacher of its own (TA, TB, TC), so that the three do not compete
        // for one.
        activities.push_back(&AddLessons(c.id, {&AddObject(kKindTeacher, CString(L"T") + c.id)}, 1));
        activities.back()->AddRefs(kKindRoom, List({&first, &second}, c.flags));
    }
    Build();
    // Case i goes to lesson i of day 0, which lets all three use the same room without meeting in
    // it.
    for (size_t i = 0; i < std::size(cases); ++i)
        PlaceWithRoom(Record(*activities[i]), {static_cast<int>(i), 0, 0}, second);

    m_engine->WriteBack(false, false);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<WrittenCell> cells = CellsOf(*activities[i]);
        // Guards the access to cells[0] below, and also catches a lesson that was written twice or
        // not at all.
        ASSERT_EQ(cells.size(), 1u) << i;
        EXPECT_EQ(cells[0].room, cases[i].written) << i;
    }
}

TEST_F(AutoEngineWriteBackTest, ACountOfNoneWithoutTheOpenFlagGetsNoRoomEvenWhenTheEngineChoseOne)
{
    CObjRoom& room = AddRoom(L"R1");
    CObjActivity& closed = AddLessons(L"A", {&AddObject(kKindTeacher, L"T1")}, 1);
    CObjActivity& open = AddLessons(L"B", {&AddObject(kKindTeacher, L"T2")}, 1);
    closed.AddRefs(kKindRoom, List({&room}, CObjActivity::kListChoice));
    open.AddRefs(kKindRoom, List({&room}, CObjActivity::kListChoice | CObjActivity::kListOpen));
    Build();
    CAutoIDInfo* records[] = {Record(closed), Record(open)};
    // The builder gives a list of choices a count of one; a collection that requires none is made
    // here, with the room the engine chose in it all the same.
    for (CAutoIDInfo* record : records) {
        CAutoExCollection* rooms = record->m_exCollections.FindByReference(m_engine->m_pRoomType, record->m_pObject->m_selfRef);
        ASSERT_NE(rooms, nullptr);
        // This has to happen after Build, which creates the collection, and before WriteBack,
        // which is expected to act on the count.
        rooms->m_objects.m_chooseOne = 0;
    }
    PlaceWithRoom(records[0], {0, 0, 0}, room);
    PlaceWithRoom(records[1], {1, 0, 0}, room);

    m_engine->WriteBack(false, false);

    // Both lessons are written, and only the room differs. The two activities are set up alike
    // except for the open flag, so the flag must decide it.
    EXPECT_EQ(CellsOf(closed), (std::vector<WrittenCell>{{0, kStarts[0], false, L""}}));
    EXPECT_EQ(CellsOf(open), (std::vector<WrittenCell>{{0, kStarts[1], false, L"R1"}}));
}

TEST_F(AutoEngineWriteBackTest, TheStepIsTitledByTheCallerAndItsUndoRestoresTheEnginesDays)
{
    CObjActivity& lessons = AddLessons(L"A", {&AddObject(kKindTeacher, L"T1")}, 2);
    PlaceAt(lessons, 0, 0);
    PlaceAt(lessons, 2, 4, true);
    Build();
    // The snapshot holds the free cell on day 0 and the fixated one on day 2; undo has to bring
    // back exactly these.
    const std::vector<WrittenCell> before = CellsOf(lessons);
    MovePtr move = NewMove();
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->DeleteLessonBlock(Record(lessons), {0, 0, 0}, CAutoCellNotes())));
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(Record(lessons), {1, 1, 0}, CAutoCellNotes())));
    m_engine->ApplyMove(move.get());
    CSchedUndo& journal = m_document->GetUndo();
    // The count is compared with this starting value, so steps that the setup may have recorded do
    // not matter.
    const int steps = journal.GetUndoCount();

    m_engine->WriteBack(false, false);
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetOpenStepRecord(), nullptr) << "the step is closed";
    // The arguments select the title: false, false gives phrase 3610, and true, true gives phrase
    // 3433 further down.
    EXPECT_EQ(journal.GetUndoTitle(), GetPhrase(3610));
    EXPECT_NE(CellsOf(lessons), before);
    journal.UndoLastStep();
    EXPECT_EQ(CellsOf(lessons), before);

    // The undo took back the document's cells but not the engine's model, so a second write
    // produces the same timetable again, even though the model was already written once.
    m_engine->WriteBack(true, true);
    EXPECT_EQ(journal.GetUndoTitle(), GetPhrase(3433));
    journal.UndoLastStep();
    journal.RedoLastStep();
    // Undo followed by redo must end at the written state: the free lesson at lesson 1 of day 1,
    // the fixated one untouched on day 2.
    EXPECT_EQ(CellsOf(lessons), (std::vector<WrittenCell>{{1, kStarts[1], false, L""}, {2, kStarts[4], true, L""}}));
}

TEST_F(AutoEngineWriteBackTest, ARefusedStepChangesNothingAndAttachingWithoutWritingOnlyMarksTheModel)
{
    CObjActivity& lessons = AddLessons(L"A", {&AddObject(kKindTeacher, L"T1")}, 2);
    PlaceAt(lessons, 0, 0);
    Build();
    MovePtr move = NewMove();
    ASSERT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(Record(lessons), {1, 1, 0}, CAutoCellNotes())));
    m_engine->ApplyMove(move.get());
    // Taken after the move is applied: the model now differs from the document, so a write that
    // got through would show up as a changed list.
    const std::vector<WrittenCell> before = CellsOf(lessons);
    const int steps = m_document->GetUndo().GetUndoCount();

    // A user who may only view the shared file edits nothing.
    ScriptedWindow frame;
    m_thread.m_mainWnd = frame.Create();
    m_thread.m_hasView = true;
    m_thread.m_connected = true;
    m_thread.m_permission = CVantorThreadConnection::kPermissionViewOnly;
    m_engine->WriteBack(false, false);
    EXPECT_EQ(CellsOf(lessons), before);
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), steps);
    EXPECT_FALSE(m_engine->IsWrittenBack()) << "the model keeps its state";

    // With true, false nothing is written, so the view-only permission does not stand in the way:
    // the model is marked while the cells and the undo count stay as they are.
    m_engine->WriteBack(true, false);
    EXPECT_TRUE(m_engine->IsWrittenBack());
    EXPECT_EQ(CellsOf(lessons), before);
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), steps);
    DestroyWindow(m_thread.m_mainWnd);
    // The handle is cleared together with the window, so that nothing running later in the fixture
    // uses a destroyed one.
    m_thread.m_mainWnd = nullptr;
}

class AutoEngineWriteBackSchoolTest : public GeneratedSchoolTest {
protected:
    AutoEngineWriteBackSchoolTest() : GeneratedSchoolTest(bench::BenchSchoolFile::kFull) {}

    // Every activity cell of the shown days: its activity, day, times, and chosen objects by kind.
    std::vector<std::wstring> AllCells()
    {
        std::vector<std::wstring> cells;
        CSchedSchedules& schedules = m_document->GetSchedules();
        CDataObjs activities;
        School().GetObjs(kKindActivity)->GetAllRefs(activities);
        for (int a = 0; a < activities.GetCount(); ++a) {
            for (int day = 0; day < m_view.m_browse.m_filter.m_days.GetCount(); ++day) {
                const CSchedTime whole(m_view.m_browse.m_filter.m_days.GetAt(day), 0, 1440);
                const CSchedCellPtr found = schedules.GetCells(activities.GetAt(a), whole, CSchedCellQuery{});
                for (const CSchedCell* cell = found.GetFirst(); cell != nullptr; cell = cell->m_next) {
                    // Only cells whose own activity is the one asked for are kept, so a cell
                    // cannot be listed a second time under another activity.
                    if (cell->GetActivity() == nullptr || cell->GetActivity() != activities.GetAt(a).m_pObj)
                        continue;
                    std::wstring text = static_cast<LPCTSTR>(cell->GetActivity()->m_strId);
                    text += L" " + std::to_wstring(day) + L" " + std::to_wstring(cell->m_time.m_start) + L"-" +
                            std::to_wstring(cell->m_time.m_end);
                    // Kinds are walked in ascending order, but the choices within a kind keep
                    // their stored order. The same objects in another order would therefore count
                    // as a changed cell.
                    for (int kind = 0; kind <= kKindSubject; ++kind) {
                        const CDataObjs chosen = cell->GetChoices(kind);
                        for (int i = 0; i < chosen.GetCount(); ++i)
                            text += L" " + std::to_wstring(kind) + L":" + static_cast<LPCTSTR>(chosen.GetAt(i).m_pObj->m_strId);
                    }
                    cells.push_back(text);
                }
            }
        }
        // The set_difference calls in the test need both lists sorted.
        std::ranges::sort(cells);
        return cells;
    }
};

TEST_F(AutoEngineWriteBackSchoolTest, WritingBackAnUntouchedTimetableLeavesItsCellsAsTheyWere)
{
    const EnginePtr engine = BuildEngine();
    ASSERT_TRUE(engine->m_messages.empty());
    const std::vector<std::wstring> before = AllCells();
    // Without any cells the comparison below would pass while proving nothing.
    ASSERT_FALSE(before.empty());

    engine->WriteBack(false, false);

    const std::vector<std::wstring> after = AllCells();
    EXPECT_EQ(after.size(), before.size());
    std::vector<std::wstring> lost;
    std::vector<std::wstring> gained;
    // A changed cell shows up twice, its old text as lost and its new text as gained. Duplicates
    // count too: a cell present twice before and once after is lost once.
    std::ranges::set_difference(before, after, std::back_inserter(lost));
    std::ranges::set_difference(after, before, std::back_inserter(gained));
    // At most three cells per direction are reported, to keep the output readable when a whole
    // timetable differs.
    for (size_t i = 0; i < std::min<size_t>(lost.size(), 3); ++i)
        ADD_FAILURE() << "lost " << WideToUtf8(lost[i].c_str());
    for (size_t i = 0; i < std::min<size_t>(gained.size(), 3); ++i)
        ADD_FAILURE() << "gained " << WideToUtf8(gained[i].c_str());
}

}  // namespace
}  // namespace test
