// The undo journal: opening and ending steps, what it records of each change and how often, undo and
// redo moving steps between the lists, and refusals.

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjStudent.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/seams/ObjUndoJournal.h"
#include "tests/document/TestUndoDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The tests drive the journal of the test document directly. Property setters record the old value
// in the open step by themselves, while the Record calls made by a test record without changing
// anything.
class UndoJournalTest : public testing::Test, public test::TestUndoDocument {
protected:
    bool BeginUndoStep(const wchar_t* title) { return journal.BeginStep(nullptr, title, 0xFABFFF, RECT{}); }
    // A step that renames the teacher.
    void RenameInStep(const wchar_t* name)
    {
        // A failed assertion leaves only this helper, not the test that called it. The new name
        // doubles as the step's title, so a title tells which rename a step holds.
        ASSERT_TRUE(BeginUndoStep(name));
        teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(name)));
        EXPECT_TRUE(journal.EndStep());
    }
    // Gives null both when no step is open and when the open step has nothing on the object. The
    // pointer leads into the step's own map, so it must not be used after the step ends.
    const CSchedUndoObjectData* OpenRecordOf(CObj& obj)
    {
        CSchedUndoDepth* step = journal.GetOpenStepRecord();
        if (step == nullptr)
            return nullptr;
        const auto found = step->GetData()->m_objects.find(&obj);
        return found != step->GetData()->m_objects.end() ? &found->second : nullptr;
    }
    // The lookup goes by property id alone, so a key with a null value finds the record. The text
    // (none) keeps a missing record apart from a recorded empty name.
    static std::wstring NameIn(const CSchedUndoObjectData& record)
    {
        const CObjPropertyNoValueCompare* name = record.Lookup(CObjPropertyNoValueCompare(kPropName, nullptr));
        return name != nullptr ? std::wstring(static_cast<LPCTSTR>(name->ToText(0))) : L"(none)";
    }

    CObj& teacher = Add(kKindTeacher, L"T1");
};

TEST_F(UndoJournalTest, KeepsTheLastTwentyNineSteps)
{
    // With 30 steps and room for 29, the oldest is dropped from the front: step 2 becomes the
    // first and step 30 stays the last.
    for (int i = 1; i <= 30; ++i)
        RenameInStep(std::to_wstring(i).c_str());
    EXPECT_EQ(journal.GetUndoCount(), 29);
    EXPECT_EQ(journal.GetUndoSteps().front().m_title, CString(L"2"));
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"30"));
    EXPECT_EQ(GetWriteDepth(), 0);
}

TEST_F(UndoJournalTest, AnEmptyStepIsDroppedUnappliedYetEmptiesRedo)
{
    RenameInStep(L"New");
    journal.UndoLastStep();
    ASSERT_EQ(journal.GetRedoCount(), 1);
    // Read only after the undo, so that whatever the rename and the undo added to the counter is
    // left out of the comparison.
    const int applied = m_appliedSteps;
    ASSERT_TRUE(BeginUndoStep(L"Nothing"));
    // Redo is emptied when a step begins, before it is known whether the step will record
    // anything.
    EXPECT_EQ(journal.GetRedoCount(), 0);
    EXPECT_FALSE(journal.EndStep());
    EXPECT_EQ(journal.GetUndoCount(), 0);
    EXPECT_EQ(m_appliedSteps, applied);
    EXPECT_FALSE(journal.HasOpenStep());
}

TEST_F(UndoJournalTest, UndoAndRedoMoveTheInverseStepBetweenTheLists)
{
    // No step is open, so this name is set unrecorded and becomes the state from before the step.
    teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Old")));
    RenameInStep(L"New");
    ASSERT_EQ(journal.GetUndoCount(), 1);

    journal.UndoLastStep();
    EXPECT_EQ(teacher.m_strName, CString(L"Old"));
    EXPECT_EQ(journal.GetUndoCount(), 0);
    ASSERT_EQ(journal.GetRedoCount(), 1);
    EXPECT_EQ(journal.GetRedoTitle(), CString(L"New"));
    // The reference leads into the redo list and is good only until RedoLastStep takes that step
    // off.
    const CSchedUndoDepth& inverse = journal.GetRedoSteps().back();
    EXPECT_TRUE(inverse.m_inverse);
    EXPECT_EQ(NameIn(inverse.GetData()->m_objects.at(&teacher)), L"New");  // what the undo overwrote

    journal.RedoLastStep();
    EXPECT_EQ(teacher.m_strName, CString(L"New"));
    EXPECT_EQ(journal.GetUndoCount(), 1);
    EXPECT_EQ(journal.GetRedoCount(), 0);
    // The redo recorded the name it replaced, so the step now on the undo list leads back to Old
    // again.
    EXPECT_EQ(NameIn(journal.GetUndoSteps().back().GetData()->m_objects.at(&teacher)), L"Old");
    EXPECT_EQ(GetWriteDepth(), 0);
}

TEST_F(UndoJournalTest, TheFirstRecordingOfAThingInAStepWins)
{
    teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Old")));
    ASSERT_TRUE(BeginUndoStep(L"Edit"));
    // Records Old. The setter and the second call below find the name recorded already, so Middle
    // never enters the step.
    journal.RecordObject(teacher, kPropName);
    teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Middle")));
    journal.RecordObject(teacher, kPropName);
    // Moves differ from values: a later one does not lose to the first. Their flags are combined,
    // and the index of the latest move is the one that stays.
    const int firstMove = journal.RecordObjectMove(teacher, CSchedUndoObjectData::kMovedUp);
    const int secondMove = journal.RecordObjectMove(teacher, CSchedUndoObjectData::kMovedDown);
    EXPECT_EQ(secondMove, firstMove + 1);
    const CSchedUndoObjectData* record = OpenRecordOf(teacher);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(NameIn(*record), L"Old");
    EXPECT_EQ(record->m_action, CSchedUndoObjectData::kMovedUp | CSchedUndoObjectData::kMovedDown);
    EXPECT_EQ(record->m_actionIndex, secondMove);
    // Two direct recordings, a setter and two moves still list the object only once in the order.
    EXPECT_EQ(journal.GetOpenStepRecord()->GetData()->m_objectOrder.size(), 1U);
    journal.EndStep();
}

TEST_F(UndoJournalTest, ElectivesAreRecordedOncePerStep)
{
    auto& student = static_cast<CObjStudent&>(Add(kKindStudent, L"S1"));
    CObj& first = Add(kKindGroup, L"G1");
    CObj& second = Add(kKindGroup, L"G2");
    CDataObjs electives;
    electives.Add(first.m_selfRef);
    // Done before the step begins, so G1 is what the step has to record.
    student.SetElectiveGroups(electives, true);
    ASSERT_TRUE(BeginUndoStep(L"Electives"));
    // The electives go from G1 to G1 and G2, and then to none. Only the first change records, so
    // undo returns to G1 and not to the pair.
    electives.Add(second.m_selfRef);
    student.SetElectiveGroups(electives, true);
    student.SetElectiveGroups(CDataObjs(), true);
    const CSchedUndoRecords& records = *journal.GetOpenStepRecord()->GetData();
    ASSERT_EQ(records.m_electives.size(), 1U);
    EXPECT_EQ(records.m_electives.at(&student).GetText(), CString(L"G1"));
    // Electives have a map of their own in the step. They must not appear among the object's
    // property values as well, so either no object record or one without that id will do.
    const auto record = records.m_objects.find(&student);
    EXPECT_TRUE(record == records.m_objects.end()
                || record->second.Lookup(CObjPropertyNoValueCompare(kPropStudentElectives, nullptr)) == nullptr);
    journal.EndStep();

    journal.UndoLastStep();
    EXPECT_EQ(student.m_electives.GetText(), CString(L"G1"));
}

TEST_F(UndoJournalTest, SuspendingRecordingStopsOnlyTheCallingThread)
{
    CObj& other = Add(kKindTeacher, L"T2");
    ASSERT_TRUE(BeginUndoStep(L"Edit"));
    journal.SuspendRecording();
    journal.RecordObject(teacher, kPropName);
    // The second thread has suspended nothing, so its recording goes through while this one is
    // suspended. The join makes sure it has finished before the step is read.
    std::thread([&] { journal.RecordObject(other, kPropName); }).join();
    journal.ResumeRecording();
    EXPECT_EQ(OpenRecordOf(teacher), nullptr);
    EXPECT_NE(OpenRecordOf(other), nullptr);
    // The same call as under the suspension now records, so resuming really ended it.
    journal.RecordObject(teacher, kPropName);
    EXPECT_NE(OpenRecordOf(teacher), nullptr);
    journal.EndStep();
}

TEST_F(UndoJournalTest, AStepListsTheKindOfEveryObjectItChangesTeachersToo)
{
    CObj& room = Add(kKindRoom, L"R1");
    ASSERT_TRUE(BeginUndoStep(L"Edit"));
    journal.RecordObject(teacher, kPropName);
    journal.RecordObject(room, kPropName);
    const CDataArrMap<int>& kinds = journal.GetOpenStepRecord()->m_changedKinds;
    EXPECT_GE(kinds.Find(kKindTeacher), 0);
    EXPECT_GE(kinds.Find(kKindRoom), 0);
    // Just the two kinds, so nothing else was listed along with them.
    EXPECT_EQ(kinds.GetCount(), 2);
    journal.EndStep();
}

TEST_F(UndoJournalTest, APauseInsideASuspensionLeavesItSuspended)
{
    ASSERT_TRUE(BeginUndoStep(L"Edit"));
    journal.SuspendRecording();
    {
        // Ending the pause must restore the state it found. If it simply resumed recording, the
        // change below would slip into the step although the outer suspension still holds.
        const CObjUndoRecordingPause pause;
    }
    // The schedule model asks through the seam, as the new-conflicts message does.
    EXPECT_TRUE(static_cast<const CObjUndoJournal&>(journal).IsRecordingSuspended());
    journal.RecordObject(teacher, kPropName);
    EXPECT_EQ(OpenRecordOf(teacher), nullptr);
    // One resume is enough, so the pause left no extra suspension behind.
    journal.ResumeRecording();
    EXPECT_FALSE(journal.IsRecordingSuspended());
    journal.RecordObject(teacher, kPropName);
    EXPECT_NE(OpenRecordOf(teacher), nullptr);
    journal.EndStep();
}

TEST_F(UndoJournalTest, RefusalsOpenNothingAndHoldNoLock)
{
    // With both lists empty the titles are empty texts, so they can be asked for without checking
    // the counts first.
    EXPECT_EQ(journal.GetUndoTitle(), CString());
    EXPECT_EQ(journal.GetRedoTitle(), CString());
    struct UndoRefusalCase {
        const char* what;
        bool editable;
        bool reservedElsewhere;
    };
    // Each case has one reason to refuse. The second leaves editing on, so only the reservation
    // can stop the step.
    for (const UndoRefusalCase& c : {UndoRefusalCase{"the Undo command is off", false, false},
                                     UndoRefusalCase{"another window has the automatic mode", true, true}}) {
        m_editable = c.editable;
        m_reservedElsewhere = c.reservedElsewhere;
        EXPECT_FALSE(BeginUndoStep(L"Edit")) << c.what;
        EXPECT_FALSE(journal.HasOpenStep()) << c.what;
        // No step is open, so no EndStep will follow to release the lock. The refused call has to
        // give it back itself.
        EXPECT_EQ(GetWriteDepth(), 0) << c.what;
        // A setter works without an open step too, and its change just leaves no record.
        teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Unrecorded")));
        EXPECT_EQ(journal.GetUndoCount(), 0) << c.what;
    }
}

TEST_F(UndoJournalTest, WorkKeptPastADepthIsTriedOnceAtEachDepthEnd)
{
    bool reloaded = false;
    int lockWaits = 0;
    ASSERT_TRUE(journal.BeginDepth(L"Own", false, RECT{}));
    // The first item opens and ends a depth of its own, as reading another user's step does.
    journal.RunOutsideDepths([&] {
        // Runs when the outer depth ends. Returning false here would keep the item for a later
        // try, and returning true finishes it.
        if (!journal.BeginDepth(CString(), false, RECT{}))
            return false;
        reloaded = true;
        journal.EndDepth();
        return true;
    });
    // The second one's wait for the write lock is cancelled every time.
    journal.RunOutsideDepths([&] {
        ++lockWaits;
        return false;
    });
    // A depth is still open, so both items are only kept and neither has been tried.
    EXPECT_EQ(lockWaits, 0);
    // Ends the outer depth and tries both items. The first one ends a depth of its own meanwhile,
    // which must not try the kept work a second time: lockWaits becomes 1, not 2.
    journal.EndDepth();
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(lockWaits, 1);
    EXPECT_EQ(GetWriteDepth(), 0);

    ASSERT_TRUE(journal.BeginDepth(L"Next", false, RECT{}));
    // Beginning a depth does not try the kept item; only ending one does.
    EXPECT_EQ(lockWaits, 1);
    journal.EndDepth();
    EXPECT_EQ(lockWaits, 2);
}

TEST_F(UndoJournalTest, AStepThatTheDocumentCannotApplyIsTakenBack)
{
    teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Old")));
    // Makes the document refuse the step when it ends.
    m_applies = false;
    ASSERT_TRUE(BeginUndoStep(L"Rename"));
    teacher.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"New")));
    EXPECT_FALSE(journal.EndStep());
    // The rename is put back, and the step goes to neither list, so the failed change cannot be
    // redone.
    EXPECT_EQ(teacher.m_strName, CString(L"Old"));
    EXPECT_EQ(journal.GetUndoCount(), 0);
    EXPECT_EQ(journal.GetRedoCount(), 0);
    EXPECT_EQ(GetWriteDepth(), 0);
}

TEST_F(UndoJournalTest, TheViewsHearOfEachStepAndOfTheCommandsAfterIt)
{
    RenameInStep(L"New");
    EXPECT_EQ(m_viewCodes, (std::vector<int>{kOpUndoStepBegun, kOpUndoStepEnded, kOpUpdateCommandState}));
}

TEST_F(UndoJournalTest, AnEmptyStepEndedWithoutApplyingIsDroppedWithoutTakingItBack)
{
    ASSERT_TRUE(BeginUndoStep(L"Nothing"));
    // An empty step returns false here as well. The view codes below are just those of an ordinary
    // step, with no second begin and end from an undo.
    EXPECT_FALSE(journal.EndStep(false));
    EXPECT_EQ(m_viewCodes, (std::vector<int>{kOpUndoStepBegun, kOpUndoStepEnded, kOpUpdateCommandState}));
    EXPECT_EQ(journal.GetUndoCount(), 0);
    EXPECT_EQ(journal.GetRedoCount(), 0);
    EXPECT_EQ(m_appliedSteps, 0);
}

TEST_F(UndoJournalTest, AStepRefusedOnceTheLockIsTakenLeavesTheRedoStep)
{
    RenameInStep(L"New");
    journal.UndoLastStep();
    ASSERT_EQ(journal.GetRedoCount(), 1);
    // Refuses the step after a redo step exists. Redo may be emptied only once a step really
    // opens, or a refusal would cost the user the redo.
    m_editable = false;
    EXPECT_FALSE(BeginUndoStep(L"Edit"));
    EXPECT_EQ(journal.GetRedoCount(), 1);
    EXPECT_FALSE(journal.HasOpenStep());
    EXPECT_EQ(GetWriteDepth(), 0);
}

}  // namespace

namespace {

TEST_F(UndoJournalTest, ARangeRecordsEachSlotItTouchesAndAnObjectAllItsSchemaRows)
{
    CObjDay& day = AddDay(L"D1");
    // The day is linked to this record before the range is recorded. The day keeps only the
    // address, so the record has to stay alive while the step is used.
    CSchedDay record(day.m_selfRef);
    day.m_pLinkedRef = &record;
    CSchedule& schedule = ScheduleOf(teacher);
    ASSERT_TRUE(BeginUndoStep(L"Edit"));
    journal.RecordTimeCells(schedule, CSchedTime(day.m_selfRef, 100, 300));  // slots 1 to 3
    journal.RecordAllProperties(teacher);
    const CSchedUndoRecords& records = *journal.GetOpenStepRecord()->GetData();
    std::vector<int> slots;
    for (const auto& [slot, cells] : records.m_cells.at(&schedule))
        slots.push_back(slot.m_slot);
    // The exact list shows that both end slots are recorded and that none beyond them is.
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3}));
    // The expected ids come from the collection's own schema, so the check follows when rows are
    // added. Rows for which the teacher has no value set must be recorded too.
    const CObjPropertyInfos& schema = school.GetObjs(kKindTeacher)->m_infos;
    const CSchedUndoObjectData& values = records.m_objects.at(&teacher);
    for (int i = 0; i < schema.GetCount(); ++i) {
        const int propId = schema.GetAt(i)->GetPropertyId();
        EXPECT_NE(values.Lookup(CObjPropertyNoValueCompare(propId, nullptr)), nullptr) << propId;
    }
    journal.EndStep();
}

}  // namespace
