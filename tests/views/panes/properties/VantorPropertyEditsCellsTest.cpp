/*
 * Applies edits from a cell row of the properties pane to placed cells and checks what the
 * schedule then holds. The base fixture builds the school, and a test places cells, wraps a typed
 * text or checked choices in an edit input and passes it to Apply. Cells reach the edit either
 * through rowCells, which CellsEdit fills, or through a CSchedPropBrowse record, whose filter
 * describes an activity still to be made when newActivitySelected is set. Results are read back
 * through a fresh CellsOf chain and compared by day and time, by undo count and by snapshot. Times
 * are minutes after midnight, so 480 is 8:00.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/views/panes/properties/TestPropertyEdits.h"
#include "views/panes/properties/VantorPropertyRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// Adds helpers for edits over cells to the common fixture. The edit input points at m_cells, so
// one edit made by CellsEdit should be applied before the next is built: a second call replaces
// the chain that the first one points at.
class PropertyEditsCellsTest : public PropertyEditsTest {
protected:
    // The edit of a cell row over the activity's placed cells.
    CVantorPropertyEditInput CellsEdit(CVantorPropertyEditInput edit, CObj& activity)
    {
        // Kept in the fixture because the edit stores an address; a local chain would be gone by
        // the time Apply reads it.
        m_cells = CellsOf(activity);
        edit.rowCells = &m_cells;
        return edit;
    }
    // One cell reduced to what the tests compare. Days compare by address, so two days with equal
    // names still differ.
    struct Range {
        const CObj* day;
        int start;
        int end;
        bool operator==(const Range&) const = default;
    };
    // Lists the cells in the order of the m_next chain, which makes the order of an expected list
    // part of the check. An activity without cells gives an empty list.
    std::vector<Range> RangesOf(CObj& activity)
    {
        std::vector<Range> ranges;
        const CSchedCellPtr cells = CellsOf(activity);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            ranges.push_back({cell->m_time.m_obj.m_pObj, cell->m_time.m_start, cell->m_time.m_end});
        return ranges;
    }
    // Tests compare this with a count taken just before the edit, so whatever the setup recorded
    // does not matter.
    int UndoCount() { return m_document->GetUndo().GetUndoCount(); }

    CSchedCellPtr m_cells;
};

// The cell at 600 is placed before the one at 480, yet the start reads 8:00 (480) and the end
// 10:45 (645 = 10 * 60 + 45). The texts therefore come from the bounds of the whole chain, not
// from the cell placed first.
TEST_F(PropertyEditsCellsTest, TheValuesOfACellChain)
{
    CObj& teacher = AddObject(kKindTeacher, L"T");
    CObj& room = AddObject(kKindRoom, L"R");
    CObjActivity& open = AddActivity(L"X", {&teacher});
    Place(open, 600, 645, 0, kKindRoom, Refs({&room}));
    Place(open, 480, 525);
    const CSchedCellPtr cells = CellsOf(open);
    EXPECT_EQ(m_edits.FormatCellsTime(cells.GetFirst(), kPropCellStartTime, true), L"8:00");
    EXPECT_EQ(m_edits.FormatCellsTime(cells.GetFirst(), kPropCellEndTime, false), L"10:45");
    // An empty chain has no time to show, and a property that is not a time gives an empty text
    // instead of failing.
    EXPECT_EQ(m_edits.FormatCellsTime(nullptr, kPropCellStartTime, true), L"");
    EXPECT_EQ(m_edits.FormatCellsTime(cells.GetFirst(), kPropCellNote, true), L"");
    // No cells counts as not uniform, just as the two different starts 600 and 480 do.
    EXPECT_FALSE(m_edits.IsCellsValueUniform(nullptr, kPropCellStartTime, nullptr));
    EXPECT_FALSE(m_edits.IsCellsValueUniform(cells.GetFirst(), kPropCellStartTime, nullptr));

    // A room of its own differs from the activity's open list; a list that is not open never does.
    bool differs = false;
    // The list property is addressed as the teachers' id plus the kind, so the ids of the resource
    // lists have to stay in the same order as the kinds.
    const CObjProperty rooms =
        m_edits.GetCellsObjects(cells.GetFirst(), kKindRoom, kPropActivityTeachers + kKindRoom, &differs);
    EXPECT_TRUE(SameObjects(rooms.GetRefs(), Refs({&room})));
    EXPECT_TRUE(differs);
    CObjActivity& closed = AddActivity(L"Y", {&teacher, &room});
    Place(closed, 720, 765);
    // differs is still true from the call above, so this also checks that the call writes false
    // and does not merely leave the flag alone.
    m_edits.GetCellsObjects(CellsOf(closed).GetFirst(), kKindTeacher, kPropActivityTeachers, &differs);
    EXPECT_FALSE(differs);

    // A hidden cell shows the note of the block it stands for.
    CSchedCell block;
    block.m_blockedFor = teacher.m_selfRef;
    block.m_flags = CSchedCell::kBlocked;
    block.m_time = CSchedTime(day->m_selfRef, 840, 900);
    block.SetText(L"Meeting");
    Place(block);
    // The copy keeps the block's time and owner. Its flags are replaced, not added to, and its own
    // text is emptied, so the note read below can come only from the placed block.
    CSchedCell hidden(block);
    hidden.m_flags = CSchedCell::kDisplayCopy;
    hidden.SetText(L"");
    CString note;
    m_edits.GetCellsValue(&hidden, kPropCellNote).CopyValueTo(&note);
    EXPECT_EQ(note, L"Meeting");
}

// Choosing a day keeps the times, and choosing a period keeps the day. Each edit is taken back by
// a single undo before the next one starts.
TEST_F(PropertyEditsCellsTest, ACellMovesToAnotherDayAndPeriodAndOneUndoPutsItBack)
{
    CObjPlannedDay& tuesday = AddDay(*week, L"Tu");
    m_document->RebuildCalendar();
    CObjActivity& activity = AddActivity(L"X");
    Place(activity, 480, 525);
    const std::string before = Snapshot();

    const CCtrlTreeChoices days = Checked({&tuesday});
    ASSERT_TRUE(Apply(CellsEdit(ChoicesEdit(kPropCellDays, kKindCell, days), activity), CDataObjs()));
    EXPECT_EQ(RangesOf(activity), (std::vector<Range>{{&tuesday, 480, 525}}));
    m_document->GetUndo().UndoLastStep();
    ExpectSameState(Snapshot(), before, "day undone");

    CObjDayLessons& list = AddList(AddScale(L"TS"), L"L");
    AddPeriod(list, L"1", 480, 525);
    CObjLesson& second = AddPeriod(list, L"2", 540, 585);
    RebuildLessonArrays();
    const CCtrlTreeChoices periods = Checked({&second});
    ASSERT_TRUE(Apply(CellsEdit(ChoicesEdit(kPropCellPeriods, kKindCell, periods), activity), CDataObjs()));
    // The undo above has already returned the cell to the first day, so the period's times are
    // expected there and not on Tuesday.
    EXPECT_EQ(RangesOf(activity), (std::vector<Range>{{day, 540, 585}}));
    m_document->GetUndo().UndoLastStep();
    ExpectSameState(Snapshot(), before, "period undone");
}

TEST_F(PropertyEditsCellsTest, TypedEndsAreNormalisedAndAnInvalidRangeIsRefused)
{
    // Each case starts from a cell of 600 to 660, that is 10:00 to 11:00. An end of 9:00 is 540,
    // before the start, so 720 minutes are added and give 1260. An end of 0:00 would be 0 and
    // becomes 1440. A start of 9:30 is 570 and leaves the end alone. A start of 11:00 equals the
    // end, which would leave a range of no length, so the edit is refused.
    const struct {
        int propId;
        const wchar_t* text;
        bool applied;
        int start;
        int end;
    } cases[] = {
        {kPropCellEndTime, L"9:00", true, 600, 1260},  // before the start: half a day on
        {kPropCellEndTime, L"0:00", true, 600, 1440},  // midnight ends the day
        {kPropCellStartTime, L"9:30", true, 570, 660},
        {kPropCellStartTime, L"11:00", false, 600, 660},  // no range left
    };
    int index = 0;
    for (const auto& c : cases) {
        // The index moves on here, so the ids count from A0 while the failure messages below count
        // from 1.
        CString id;
        id.Format(L"A%d", index++);
        CObjActivity& activity = AddActivity(id);
        Place(activity, 600, 660);
        const int steps = UndoCount();
        EXPECT_EQ(Apply(CellsEdit(TextEdit(c.propId, kKindCell, c.text), activity), CDataObjs()), c.applied) << index;
        EXPECT_EQ(RangesOf(activity), (std::vector<Range>{{day, c.start, c.end}})) << index;
        // A refused edit must not leave an empty step behind for the user to undo.
        EXPECT_EQ(UndoCount(), steps + (c.applied ? 1 : 0)) << index;
    }
}

// The typed end 10:45 is 645, two periods past the cell's own. The cell is not stretched over the
// breaks: it keeps 480 to 525 and further cells fill 540 to 585 and 600 to 645.
TEST_F(PropertyEditsCellsTest, AnEndAcrossPeriodsPlacesACellPerPeriod)
{
    CObjDayLessons& list = AddList(AddScale(L"TS"), L"L");
    AddPeriod(list, L"1", 480, 525);
    AddPeriod(list, L"2", 540, 585);
    AddPeriod(list, L"3", 600, 645);
    RebuildLessonArrays();
    CObj& teacher = AddObject(kKindTeacher, L"T");
    CObjActivity& activity = AddActivity(L"X", {&teacher});
    Place(activity, 480, 525);
    ASSERT_TRUE(Apply(CellsEdit(TextEdit(kPropCellEndTime, kKindCell, L"10:45"), activity), CDataObjs()));
    EXPECT_EQ(RangesOf(activity), (std::vector<Range>{{day, 480, 525}, {day, 540, 585}, {day, 600, 645}}));
}

TEST_F(PropertyEditsCellsTest, ANoteChangesOnlyTheCellsThatDifferInOneLazyStep)
{
    CObjActivity& activity = AddActivity(L"X");
    for (const int start : {480, 600, 720}) {
        CSchedCell cell = Cell(activity, start, start + 45);
        // The middle cell already has the note, so the edit meets both cells that differ and one
        // that does not.
        if (start == 600)
            cell.SetText(L"Lab");
        Place(cell);
    }
    // These cells travel in the row's record instead of rowCells; the edit has to find them by
    // either route.
    CSchedPropBrowse record(7);
    record.m_cells = CellsOf(activity);
    CVantorPropertyEditInput edit = TextEdit(kPropCellNote, kKindCell, L"Lab");
    edit.rowRecord = &record;
    const int steps = UndoCount();
    ASSERT_TRUE(Apply(edit, CDataObjs()));
    EXPECT_EQ(UndoCount(), steps + 1);
    const CSchedCellPtr cells = CellsOf(activity);
    int notes = 0;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
        notes += cell->GetText() == L"Lab" ? 1 : 0;
    EXPECT_EQ(notes, 3);

    // Nothing differs any more: no step.
    record.m_cells = CellsOf(activity);
    // Apply still succeeds. An edit that finds nothing to change is not a refusal, and the undo
    // count shows that no step was opened for it.
    ASSERT_TRUE(Apply(edit, CDataObjs()));
    EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(PropertyEditsCellsTest, BlackStaysAColourOfBlockedCellsAndNoTextClearsIt)
{
    CObj& room = AddObject(kKindRoom, L"R");
    CObjActivity& activity = AddActivity(L"X", {&room});
    Place(activity, 480, 525, CSchedCell::kBlocked);
    Place(activity, 600, 645);
    // Zero is a real colour, and -1 stands for none. The empty text comes after zero, so clearing
    // has to turn 0 into -1; treating zero as no colour would fail in the second case. The cell
    // that is not blocked stays at -1 throughout.
    const struct {
        const wchar_t* text;
        int color;
    } cases[] = {{L"255", 255}, {L"0", 0}, {L"", -1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Apply(CellsEdit(TextEdit(kPropCellBlockColor, kKindCell, c.text), activity), CDataObjs()));
        const CSchedCellPtr cells = CellsOf(activity);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            EXPECT_EQ(cell->GetColor(), cell->IsBlocked() ? c.color : -1) << static_cast<LPCTSTR>(CString(c.text));
    }
}

// The record has no cells, only a filter of two days and two periods, so the new activity gets 2 *
// 2 = 4 cells. The filter runs from 480 to 585 without a gap, but the cells leave out the break
// from 525 to 540 because the chosen periods decide where to split.
TEST_F(PropertyEditsCellsTest, ATeacherChosenOnThePlaceholderMakesAnActivitySplitAtThePeriods)
{
    CObjPlannedDay& tuesday = AddDay(*week, L"Tu");
    m_document->RebuildCalendar();
    CObjDayLessons& list = AddList(AddScale(L"TS"), L"L");
    CObjLesson& first = AddPeriod(list, L"1", 480, 525);
    CObjLesson& second = AddPeriod(list, L"2", 540, 585);
    RebuildLessonArrays();
    CObj& teacher = AddObject(kKindTeacher, L"T");
    CObj& room = AddObject(kKindRoom, L"R");

    CSchedPropBrowse record(7);
    record.m_objects = Refs({&room});
    record.m_filter.m_days = Refs({day, &tuesday});
    record.m_filter.m_periods = Refs({&first, &second});
    record.m_filter.m_start = 480;
    record.m_filter.m_end = 585;
    const CCtrlTreeChoices checked = Checked({&teacher});
    CVantorPropertyEditInput edit = ChoicesEdit(kPropActivityTeachers, kKindCell, checked);
    edit.rowRecord = &record;
    // This flag turns the edit into the making of an activity; the checked teacher then becomes
    // its teacher.
    edit.newActivitySelected = true;
    CObjs& activities = *School().GetObjs(kKindActivity);
    const int activityCount = activities.m_list.GetCount();
    const int steps = UndoCount();

    ASSERT_TRUE(Apply(edit, CDataObjs()));
    EXPECT_EQ(UndoCount(), steps + 1);
    ASSERT_EQ(activities.m_list.GetCount(), activityCount + 1);
    // A new activity is appended, so the tail of the list is the one just made.
    CObj& made = *activities.m_list.GetTail();
    EXPECT_EQ(RangesOf(made), (std::vector<Range>{{day, 480, 525}, {day, 540, 585}, {&tuesday, 480, 525}, {&tuesday, 540, 585}}));
    EXPECT_GE(dynamic_cast<CObjActivity&>(made).GetRefs(kKindTeacher).Find(teacher.m_selfRef), 0);
    EXPECT_EQ(m_host.selectedRows, std::vector<CObj*>{&made});
    EXPECT_EQ(m_host.firstTabShown, 1);

    // Undo takes the activity and its cells together.
    m_document->GetUndo().UndoLastStep();
    // Reading the object after the undo works because undoing marks it as deleted and does not
    // free it.
    EXPECT_TRUE(made.IsDeleted());
    EXPECT_TRUE(CellsOf(made).IsEmpty());
}

// Text on the placeholder is trimmed before anything is made. Spaces alone leave nothing, so Apply
// reports success without a step, an activity or a cell.
TEST_F(PropertyEditsCellsTest, OnlySpacesOnThePlaceholderMakeNothing)
{
    CObj& room = AddObject(kKindRoom, L"R");
    CSchedPropBrowse record(7);
    record.m_objects = Refs({&room});
    record.m_filter.m_days = Refs({day});
    record.m_filter.m_start = 480;
    record.m_filter.m_end = 570;
    CVantorPropertyEditInput edit = TextEdit(kPropCellNote, kKindCell, L"   ");
    edit.rowRecord = &record;
    edit.newActivitySelected = true;
    const int steps = UndoCount();
    EXPECT_TRUE(Apply(edit, CDataObjs()));
    EXPECT_EQ(UndoCount(), steps);

    // The same edit input is used again with real text. The filter names no periods this time, so
    // one cell spans the whole range from 480 to 570 and the activity's length is counted in
    // minutes: 570 - 480 = 90.
    edit.text = L" Trip ";
    ASSERT_TRUE(Apply(edit, CDataObjs()));
    CObjs& activities = *School().GetObjs(kKindActivity);
    ASSERT_EQ(activities.m_list.GetCount(), 1);
    CObj& made = *activities.m_list.GetTail();
    const CSchedCellPtr cells = CellsOf(made);
    ASSERT_EQ(cells.GetCount(true), 1);
    EXPECT_EQ(cells.GetFirst()->GetText(), L"Trip");
    EXPECT_EQ(RangesOf(made), (std::vector<Range>{{day, 480, 570}}));
    EXPECT_TRUE(dynamic_cast<CObjActivity&>(made).m_inMinutes);
    EXPECT_EQ(dynamic_cast<CObjActivity&>(made).m_length, 90);
    // Typing a note leaves the host's selected rows alone, unlike choosing a teacher on the
    // placeholder.
    EXPECT_TRUE(m_host.selectedRows.empty());
}

TEST_F(PropertyEditsCellsTest, ARoomPerCellIsAssignedOrAllocatedToTheEmptyCellsOnly)
{
    CObj& teacher = AddObject(kKindTeacher, L"T");
    CObj& first = AddObject(kKindRoom, L"R1");
    CObj& second = AddObject(kKindRoom, L"R2");
    // The first cell already has R1 and the second has no room. Assigning puts R2 into both, so R1
    // is lost and two cells are edited. Allocating passes over the first cell, so R1 stays and one
    // cell is edited.
    const struct {
        WORD tag;
        int edited;
        bool firstKept;
    } cases[] = {
        {1, 2, false},    // assigned to every cell
        {0x21, 1, true},  // allocated to the cells without a room
    };
    int index = 0;
    for (const auto& c : cases) {
        CString id;
        id.Format(L"X%d", index++);
        CObjActivity& activity = AddActivity(id, {&teacher});
        // The index has already moved on, so the first case uses 720 and 840 and the second 960
        // and 1080. The cases share a teacher and rooms, and the spacing keeps them from meeting
        // at the same time.
        Place(activity, 480 + 240 * index, 525 + 240 * index, 0, kKindRoom, Refs({&first}));
        Place(activity, 600 + 240 * index, 645 + 240 * index);
        // The record is both input and output: the edit reads its cells here and afterwards leaves
        // in it the cells it changed.
        CSchedPropBrowse record(7);
        record.m_cells = CellsOf(activity);
        const CCtrlTreeChoices checked = Checked({&second}, c.tag);
        CVantorPropertyEditInput edit = ChoicesEdit(kPropCellChoicesFirst + kKindRoom, kKindCell, checked);
        edit.rowRecord = &record;
        ASSERT_TRUE(Apply(edit, CDataObjs()));
        const CSchedCellPtr cells = CellsOf(activity);
        ASSERT_EQ(cells.GetCount(true), 2);
        const CDataObjs kept = cells.GetFirst()->GetObjects(kKindRoom);
        EXPECT_EQ(SameObjects(kept, Refs({&first})), c.firstKept) << index;
        EXPECT_FALSE(cells.GetFirst()->m_next->GetObjects(kKindRoom).IsEmpty()) << index;
        // The pane's selection shows the cells that were edited.
        EXPECT_EQ(record.m_cells.GetCount(true), c.edited) << index;
    }
}

TEST_F(PropertyEditsCellsTest, ChoicesOfCellsTellHowManyCellsWereAdded)
{
    // The tips are compared with literal English text, so a vocabulary has to be in place. It is
    // built on the app and declared after it, so it is destroyed first.
    CWinApp app{L"PropertyEditsCellsTest"};
    const EnglishVocabulary english{app};
    CObj& first = AddObject(kKindRoom, L"R1");
    CObj& second = AddObject(kKindRoom, L"R2");
    const struct {
        const char* what;
        int cells;
        bool shown;  // the view shows the cells
        bool inStep;  // an outer step is open
        const wchar_t* tip;  // none: empty
    } cases[] = {
        {"one cell", 1, true, false, L"Added 1 cell."},
        {"two cells", 2, true, false, L"Added 2 cells."},
        {"cells the view does not show", 2, false, false, L""},
        {"inside an outer step", 2, true, true, L""},
    };
    int index = 0;
    for (const auto& c : cases) {
        CString id;
        id.Format(L"X%d", index);
        CObjActivity& activity = AddActivity(id);
        CDataObjs rooms = Refs({&first, &second});
        // The flag makes the activity's rooms a list to choose from. The edit can then narrow the
        // choice of a cell to R2.
        rooms.SetFlags(CObjActivity::kListChoice);
        activity.ApplyRefs(kKindRoom, rooms);
        for (int k = 0; k < c.cells; ++k)
            Place(activity, 480 + 240 * index + 60 * k, 525 + 240 * index + 60 * k);
        // The host gathers tips across the cases, so an earlier tip would otherwise be counted
        // again.
        m_host.tips.clear();
        m_host.showsCells = c.shown;
        if (c.inStep) {
            ASSERT_TRUE(BeginStep());
        }
        const CCtrlTreeChoices checked = Checked({&second});
        CVantorPropertyEditInput edit =
            CellsEdit(ChoicesEdit(property_rows::kCellChosenFirst + kKindRoom, kKindCell, checked), activity);
        ASSERT_TRUE(Apply(edit, CDataObjs())) << c.what;
        if (c.inStep) {
            ASSERT_TRUE(m_document->GetUndo().EndStep());
        }
        const CSchedCellPtr cells = CellsOf(activity);
        // The choices must arrive whether or not a tip is shown; the view and the outer step
        // affect the message alone.
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            EXPECT_TRUE(SameObjects(cell->GetChoices(kKindRoom), Refs({&second}))) << c.what;
        if (*c.tip == 0) {
            EXPECT_TRUE(m_host.tips.empty()) << c.what;
        } else {
            ASSERT_EQ(m_host.tips.size(), 1U) << c.what;
            EXPECT_EQ(m_host.tips[0].text, c.tip) << c.what;
            EXPECT_EQ(m_host.tips[0].title, L"") << c.what;
            EXPECT_EQ(m_host.tips[0].milliseconds, 2000) << c.what;
            EXPECT_EQ(m_host.tips[0].anchor.top, 20) << c.what;
        }
        ++index;
    }
}

// An edit of the planned activity from a cell row does not touch the plan while the host is in the
// changes mode. It makes a copy among the change activities and writes the note there, so the
// original's note stays empty.
TEST_F(PropertyEditsCellsTest, AnEditOfACellInTheChangesModeChangesTheDaysCopy)
{
    CObjActivity& activity = AddActivity(L"X");
    Place(activity, 480, 525);
    m_host.scheduleMode = 2;
    ASSERT_TRUE(Apply(CellsEdit(TextEdit(kPropNote, kKindCell, L"Moved"), activity), Refs({&activity})));
    EXPECT_EQ(activity.m_strNote, L"");
    CObjs& changes = *School().GetObjs(kKindChangeActivities);
    ASSERT_EQ(changes.m_list.GetCount(), 1);
    EXPECT_EQ(changes.m_list.GetHead()->m_strNote, L"Moved");
}

}  // namespace
}  // namespace test
