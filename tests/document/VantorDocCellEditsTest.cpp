// Changing placed lessons: each attribute edit files the lesson again with its new value; the cells
// that show an object's blocks edit the blocks.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjProperties.h"
#include "model/ObjProperty.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/SchedDay.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellEx.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocCells.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test {
namespace {

constexpr int kNoteProperty = kPropFirstExtra;

class DocCellEditsTest : public DocCellsTest {
protected:
    // The activity's one filed lesson; a failure when it has none or more.
    CSchedCell FiledLesson(CObjActivity& activity)
    {
        const CSchedCellPtr cells = m_document->GetObjectCells(&activity, -1, -1, false, false, false);
        EXPECT_EQ(cells.GetCount(true), 1);
        return cells.GetFirst() != nullptr ? CSchedCell(*cells.GetFirst()) : CSchedCell();
    }
    void Block(const CSchedTime& time, const wchar_t* note) { m_document->GetSchedules().SetBlocked(true, teacher.m_selfRef, time, note, -1, false); }
    // A lesson that a view shows over the teacher's time with the teacher's blocks there.
    CSchedCell ShownOverBlocks(const CSchedTime& time) const
    {
        CSchedCell shown = Cell(activity, time.m_start, time.m_end);
        shown.m_blockedFor = teacher.m_selfRef;
        shown.m_flags = CSchedCell::kDisplayCopy;
        return shown;
    }
    CString BlockNote(const CSchedTime& time, CObjProperties* properties = nullptr)
    {
        return m_document->GetBlockText(teacher.m_selfRef, time, properties);
    }
    bool HasBlock(const CSchedTime& time) { return m_document->GetSchedules().HasBlockedCell(teacher.m_selfRef, time); }
    static CString Text(const CObjProperty& value) { return value.Format(g_DefaultTextFormat); }

    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjActivity& activity = AddActivity(L"A", {&teacher});
    const CSchedTime morning{day->m_selfRef, 480, 525};
};

TEST_F(DocCellEditsTest, EachAttributeEditFilesTheLessonAgainWithItsNewValue)
{
    const struct AttributeEditCase {
        const wchar_t* name;
        std::function<void(CVantorDoc&, CSchedCell&)> edit;
        std::function<CString(const CSchedCell&)> read;
        const wchar_t* expected;
    } cases[] = {
        {L"note", [](CVantorDoc& doc, CSchedCell& cell) { doc.SetCellNote(cell, L"Bring books"); },
         [](const CSchedCell& cell) { return cell.GetText(); }, L"Bring books"},
        {L"type", [](CVantorDoc& doc, CSchedCell& cell) { doc.SetCellType(cell, L"Lab"); },
         [](const CSchedCell& cell) { return cell.GetType(); }, L"Lab"},
        {L"link", [](CVantorDoc& doc, CSchedCell& cell) { doc.SetCellLink(cell, L"L1"); },
         [](const CSchedCell& cell) { return cell.GetLink(); }, L"L1"},
        {L"sequence", [](CVantorDoc& doc, CSchedCell& cell) { doc.SetCellSequence(cell, 7); },
         [](const CSchedCell& cell) {
             CString number;
             number.Format(L"%d", cell.GetSequenceNumber());
             return number;
         },
         L"7"},
        {L"text property", [](CVantorDoc& doc, CSchedCell& cell) { doc.SetCellPropertyText(cell, kNoteProperty, L"x"); },
         [](const CSchedCell& cell) { return Text(cell.GetUserProperty(kNoteProperty)); }, L"x"},
        {L"note by its id", [](CVantorDoc& doc, CSchedCell& cell) { doc.SetCellPropertyText(cell, kPropCellNote, L"n"); },
         [](const CSchedCell& cell) { return cell.GetText(); }, L"n"},
        {L"property", [](CVantorDoc& doc, CSchedCell& cell) {
             doc.SetCellProperty(cell, CObjProperty(kNoteProperty, CObjPropertyValue(L"y")), nullptr);
         },
         [](const CSchedCell& cell) { return Text(cell.GetUserProperty(kNoteProperty)); }, L"y"},
    };
    ASSERT_TRUE(BeginStep());
    for (const AttributeEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        CObjActivity& edited = AddActivity(c.name, {&teacher});
        CSchedCell placed = Place(edited, 480, 525);
        c.edit(*m_document, placed);
        EXPECT_EQ(c.read(placed), CString(c.expected)) << "the caller's cell is the one edited";
        EXPECT_EQ(c.read(FiledLesson(edited)), CString(c.expected));
    }
}

TEST_F(DocCellEditsTest, UndoAndRedoOfAnEditInPlaceGiveBackTheOneLessonAsItWas)
{
    auto& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjActivity& choosing = AddActivity(L"A2", {});
    choosing.ApplyRefs(kKindTeacher, List({&teacher, &other}, CObjActivity::kListChoice));
    CSchedCell placed = Cell(choosing, 480, 525);
    placed.SetChoices(kKindTeacher, CDataObjs(teacher.m_selfRef));
    m_document->GetSchedules().AddCell(placed);

    ASSERT_TRUE(BeginStep());
    m_document->SetCellNote(placed, L"Bring books");
    m_document->SetCellChoices(placed, kKindTeacher, CDataObjs(other.m_selfRef), nullptr);
    ASSERT_TRUE(m_document->GetUndo().EndStep());
    const struct InPlaceEditStateCase {
        const char* name;
        std::function<void()> move;
        CObjTeacher* chosen;
        const wchar_t* note;
    } states[] = {
        {"undone", [this] { m_document->GetUndo().UndoLastStep(); }, &teacher, L""},
        {"redone", [this] { m_document->GetUndo().RedoLastStep(); }, &other, L"Bring books"},
    };
    for (const InPlaceEditStateCase& c : states) {
        SCOPED_TRACE(c.name);
        c.move();
        const CSchedCell lesson = FiledLesson(choosing);  // the edited one, not beside it
        EXPECT_TRUE(lesson.IsChosen(kKindTeacher, c.chosen->m_selfRef));
        EXPECT_EQ(lesson.GetText(), CString(c.note));
    }
}

TEST_F(DocCellEditsTest, APropertyEditOfALessonJoinsTheOutputAndNeedsAnActivity)
{
    CSchedCell placed = Place(activity, 480, 525);
    CSchedCellPtr out;
    ASSERT_TRUE(BeginStep());
    m_document->SetCellProperty(placed, CObjProperty(kNoteProperty, CObjPropertyValue(L"y")), &out);
    ASSERT_EQ(out.GetCount(true), 1);
    EXPECT_EQ(Text(out.GetFirst()->GetUserProperty(kNoteProperty)), CString(L"y"));

    CSchedCell blocked{CDataObj()};
    blocked.m_time = morning;
    m_document->SetCellProperty(blocked, CObjProperty(kNoteProperty, CObjPropertyValue(L"z")), &out);
    EXPECT_EQ(out.GetCount(true), 1) << "a cell without an activity is left alone";
}

TEST_F(DocCellEditsTest, OnlyABlockedCellTakesAColour)
{
    CSchedCell lesson = Place(activity, 600, 645);
    Block(morning, L"Meeting");
    ASSERT_TRUE(BeginStep());
    m_document->SetCellColor(lesson, 0x00FF00);
    EXPECT_EQ(FiledLesson(activity).GetColor(), -1);

    CSchedCellPtr blocks = m_document->GetObjectCells(&teacher, -1, -1, true, true, false);
    ASSERT_EQ(blocks.GetCount(true), 1);
    CSchedCell block(*blocks.GetFirst());
    m_document->SetCellColor(block, 0x00FF00);
    blocks = m_document->GetObjectCells(&teacher, -1, -1, true, true, false);
    ASSERT_EQ(blocks.GetCount(true), 1) << "the old colour's block went";
    EXPECT_EQ(blocks.GetFirst()->GetColor(), 0x00FF00);
    EXPECT_EQ(blocks.GetFirst()->GetText(), CString(L"Meeting"));
}

TEST_F(DocCellEditsTest, ANoteOrTextOfACellOverBlocksEditsTheBlocks)
{
    Block(morning, L"Meeting");
    CSchedCell shown = ShownOverBlocks(morning);
    ASSERT_TRUE(BeginStep());
    m_document->SetCellNote(shown, L"Staff meeting");
    EXPECT_EQ(BlockNote(morning), CString(L"Staff meeting"));
    EXPECT_TRUE(shown.GetText().IsEmpty()) << "the shown cell keeps its own note";

    m_document->SetCellPropertyText(shown, kNoteProperty, L"Hall");
    CObjProperties properties;
    EXPECT_EQ(BlockNote(morning, &properties), CString(L"Staff meeting")) << "the block keeps its note";
    EXPECT_EQ(Text(properties.Get(kNoteProperty)), CString(L"Hall"));

    // Without its note the block stays for its property, and goes with both cleared.
    m_document->SetBlockNote(shown, L"");
    EXPECT_TRUE(HasBlock(morning));
    EXPECT_TRUE(BlockNote(morning, &properties).IsEmpty());
    EXPECT_EQ(Text(properties.Get(kNoteProperty)), CString(L"Hall"));
    m_document->SetBlockProperty(shown, CObjProperty(kNoteProperty, CObjPropertyValue(L"")));
    EXPECT_FALSE(HasBlock(morning));
}

TEST_F(DocCellEditsTest, ClearingTheNoteOfABlockWithoutPropertiesRemovesIt)
{
    Block(morning, L"Meeting");
    CSchedCell shown = ShownOverBlocks(morning);
    ASSERT_TRUE(BeginStep());
    m_document->SetBlockNote(shown, L"");
    EXPECT_FALSE(HasBlock(morning));
    EXPECT_TRUE(BlockNote(morning).IsEmpty());
    // A cell of no object edits nothing, not even a block there.
    Block(morning, L"Meeting");
    CSchedCell lesson = Cell(activity, 480, 525);
    lesson.m_flags = CSchedCell::kDisplayCopy;
    m_document->SetBlockNote(lesson, L"");
    EXPECT_TRUE(HasBlock(morning));
}

TEST_F(DocCellEditsTest, ShownCellsTakeTheBlocksNoteAndPropertiesAndRestoreRemovesTheBlocks)
{
    Block(morning, L"Meeting");
    CSchedCell shown = ShownOverBlocks(morning);
    m_document->SetBlockProperty(shown, CObjProperty(kNoteProperty, CObjPropertyValue(L"Hall")));
    const CSchedTime afternoon(day->m_selfRef, 780, 825);
    CSchedCellPtr chain;
    chain.AddCell(shown);
    chain.AddCell(ShownOverBlocks(afternoon));
    chain.AddCell(Cell(activity, 900, 945));
    m_document->FillBlockCells(chain);

    const CSchedCell* filled = chain.GetFirst();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->GetText(), CString(L"Meeting"));
    EXPECT_TRUE(filled->HasChangeMark(CSchedCellEx::kChangedNote));
    EXPECT_TRUE(filled->HasChangeMark(CSchedCellEx::kChangedUserProperties));
    EXPECT_EQ(Text(filled->GetUserProperty(kNoteProperty)), CString(L"Hall"));
    for (const CSchedCell* other = filled->m_next; other != nullptr; other = other->m_next) {
        EXPECT_TRUE(other->GetText().IsEmpty()) << other->m_time.m_start;
        EXPECT_FALSE(other->HasChangeMark(CSchedCellEx::kChangedNote));
    }

    Block(afternoon, L"Duty");
    const CSchedTime evening(day->m_selfRef, 1000, 1045);
    Block(evening, L"Late");
    m_document->RemoveBlocksUnder(chain);
    EXPECT_FALSE(HasBlock(morning));
    EXPECT_FALSE(HasBlock(afternoon));
    EXPECT_TRUE(HasBlock(evening));
}

class DocParticipantsTest : public DocCellEditsTest {
protected:
    DocParticipantsTest()
    {
        CSchedDay* record = m_document->GetDateSchedule(COleDateTime(2025, 3, 3, 0, 0, 0), true, true);
        EXPECT_NE(record, nullptr);
        monday = record != nullptr ? record->m_day : CDataObj();
    }
    CSchedCell PlaceOnMonday(CObjActivity& lesson, int start, int end)
    {
        CSchedCell cell(lesson.m_selfRef);
        cell.m_time = CSchedTime(monday, start, end);
        m_document->GetSchedules().AddCell(cell);
        return cell;
    }
    // The lessons filed on Monday, by their activities.
    CSchedCellPtr MondayLessons(const CObj& obj)
    {
        return m_document->GetSchedules().GetCells(obj.m_selfRef, CSchedTime(monday, 0, 1440), CSchedCellQuery());
    }
    int CountChangeActivities() { return static_cast<int>(School().GetObjs(kKindChangeActivities)->m_list.GetCount()); }

    CObjTeacher& substitute = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CDataObj monday;
};

TEST_F(DocParticipantsTest, TwoLessonsOfOnePlannedActivityShareOneChangeActivity)
{
    CSchedCellPtr chain;
    chain.AddCell(PlaceOnMonday(activity, 480, 525));
    chain.AddCell(PlaceOnMonday(activity, 600, 645));
    chain.AddCell(Place(activity, 700, 745));  // on the planned day: through its choices
    activity.ApplyRefs(kKindTeacher, List({&teacher, &substitute}, CObjActivity::kListChoice));
    CSchedCellPtr out;
    ASSERT_TRUE(BeginStep());
    m_document->ChangeChainObjects(chain, kKindTeacher, List({&substitute}), &out);

    EXPECT_EQ(CountChangeActivities(), 1);
    EXPECT_EQ(out.GetCount(true), 3);
    const CSchedCellPtr changed = MondayLessons(substitute);
    ASSERT_EQ(changed.GetCount(true), 2);
    CObjActivity* change = changed.GetFirst()->GetActivity();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->m_isChange);
    EXPECT_EQ(changed.GetFirst()->m_next->GetActivity(), change);
    EXPECT_EQ(Names(change->GetRefs(kKindTeacher)), CString(L"T2"));
    EXPECT_TRUE(MondayLessons(activity).IsEmpty()) << "the planned lessons left the changes day";
    EXPECT_EQ(Names(FiledLesson(activity).GetChoices(kKindTeacher)), CString(L"T2"));
}

TEST_F(DocParticipantsTest, ALessonOfAChangeActivityChangesItAndMovesAllItsLessons)
{
    CSchedCellPtr chain;
    chain.AddCell(PlaceOnMonday(activity, 480, 525));
    ASSERT_TRUE(BeginStep());
    m_document->ChangeChainObjects(chain, kKindTeacher, List({&substitute}), nullptr);
    CSchedCellPtr filed = MondayLessons(substitute);
    ASSERT_EQ(filed.GetCount(true), 1);
    CObjActivity& change = *filed.GetFirst()->GetActivity();
    CSchedCell second = PlaceOnMonday(change, 600, 645);

    auto& third = AddObject<CObjTeacher>(kKindTeacher, L"T3");
    CSchedCell first(*filed.GetFirst());
    CSchedCellPtr out;
    CMapPtrToPtr changeActivities;
    m_document->ChangeCellObjects(first, kKindTeacher, List({&third}), &out, &changeActivities);
    EXPECT_EQ(CountChangeActivities(), 1);
    EXPECT_EQ(Names(change.GetRefs(kKindTeacher)), CString(L"T3"));
    EXPECT_EQ(out.GetCount(true), 1);
    EXPECT_EQ(MondayLessons(third).GetCount(true), 2) << "both lessons of the change activity";
    EXPECT_TRUE(MondayLessons(substitute).IsEmpty());
}

TEST_F(DocParticipantsTest, RemovingAnOnlyTeacherRemovesTheLessonAndAGroupMemberLeavesTheOthers)
{
    auto& group = AddObject<CObjGroup>(kKindGroup, L"G");
    std::vector<CObjStudent*> members;
    for (const wchar_t* id : {L"S1", L"S2", L"S3"}) {
        members.push_back(&AddObject<CObjStudent>(kKindStudent, id));
        members.back()->SetGroups(CDataObjs(group.m_selfRef), true);
    }
    CObjActivity& taught = AddActivity(L"B", {&substitute, &group});
    CSchedCellPtr chain;
    chain.AddCell(PlaceOnMonday(activity, 480, 525));
    chain.AddCell(PlaceOnMonday(taught, 600, 645));
    ASSERT_TRUE(BeginStep());
    m_document->RemoveObjectFromCells(chain.GetFirst(), teacher.m_selfRef);
    EXPECT_TRUE(MondayLessons(activity).IsEmpty());
    EXPECT_EQ(CountChangeActivities(), 0) << "nothing is left to take part";
    EXPECT_EQ(MondayLessons(taught).GetCount(true), 1) << "a lesson without the teacher stays as it was";

    m_document->RemoveObjectFromCells(chain.GetFirst()->m_next, members[0]->m_selfRef);
    EXPECT_TRUE(MondayLessons(taught).IsEmpty());
    const CSchedCellPtr changed = MondayLessons(substitute);
    ASSERT_EQ(changed.GetCount(true), 1);
    const CObjActivity* change = changed.GetFirst()->GetActivity();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->GetRefs(kKindGroup).IsEmpty());
    EXPECT_EQ(Names(change->GetRefs(kKindStudent)), CString(L"S2S3"));
    EXPECT_EQ(change->GetRefs(kKindStudent).GetFlags(), CObjActivity::kListFixed);
    EXPECT_EQ(Names(change->GetRefs(kKindTeacher)), CString(L"T2"));
}

}  // namespace
}  // namespace test
