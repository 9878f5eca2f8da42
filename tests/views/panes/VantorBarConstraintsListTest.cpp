// The Constraints list over the program's sample: its columns, the rows of a kind's objects bound to
// their instances, the value and violation cells, and value edits as undo steps.
#include "views/panes/VantorBarConstraintsList.h"

#include "tests/views/TestTimetableWindow.h"

#include "document/SchedUndo.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "controls/CtrlTip.h"
#include "controls/ControlMessages.h"
#include "platform/grid/controls/GridEditControl.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/ui/input/KeyState.h"
#include "tests/support/ui/ClipboardText.h"
#include "views/panes/model/VantorConstColumns.h"
#include "vocabulary/PhraseLookup.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace test {
namespace {

// Opens a private copy of the sample in the program's frame for each test and hangs a separate
// list under its view. m_owned holds the list object, which outlives the window destroyed in
// TearDown; m_list is a plain pointer for the tests.
class ConstraintsListTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        const std::filesystem::path copy = m_folder.Native("Sample.plorx8");
        // Works on a copy, so nothing a test does can reach the shared sample.
        std::filesystem::copy_file(VANTOR_SAMPLE, copy);
        CVantorFileDesc desc(m_folder.Path(L"Sample.plorx8").c_str(), CString(), -1);
        desc.SetPassword(CString());
        m_frame->OpenFile(desc, nullptr);
        // Lets the messages posted while opening run before the view is fetched.
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        m_owned = std::make_unique<CVantorBarConstraintsList>(*m_view, nullptr);
        m_list = m_owned.get();
        ASSERT_TRUE(m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), m_view, 20498, nullptr));
        // The list is created by hand and not through a document template, so its initial update
        // has to be called here before the first Fill.
        m_list->OnInitialUpdate();
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp has failed, so both pointers may still be
        // null. The list's window goes before the document window that holds its parent view.
        if (m_list != nullptr)
            m_list->DestroyWindow();
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
    }

    // The cast is dereferenced unchecked, so the document has to hold the engine's own constraints
    // class.
    CConstraints& Constraints() const { return *dynamic_cast<CConstraints*>(m_view->GetDoc()->GetConstraints()); }
    // Packs a constraint kind and an object kind into one key. The same key tells Fill what to
    // list, finds the instances and is kept in the browse of an undo step.
    static int Word(int constraintKind, int objKind) { return CInstances::MakeKey(constraintKind, objKind); }
    // Gives the text as displayed, which can differ from GetRawValueText: a period number stays in
    // its display form until its cell becomes current.
    CString Cell(int row, int col) const { return m_list->GetCells().GetValue(row, col); }
    CGXStyle Style(int row, int col) const
    {
        // Composes the style as the list does for drawing. Its fields are optional, so the tests
        // pick a fallback that fails when a wanted setting is absent, such as 0 where bold is
        // expected.
        CGXStyle style;
        m_list->ComposeStyleRowCol(row, col, style);
        return style;
    }
    // The first data row whose first tree column names the object.
    int RowOf(const CString& name) const
    {
        // Starts below the two header rows, so a caption cannot be taken for a name. The text is
        // trimmed because a tree cell may pad it.
        for (int row = CVantorBarConstraintsList::kFirstDataRow; row <= m_list->GetRowCount(); ++row) {
            CString text = Cell(row, m_list->GetFirstTreeColumn());
            text.Trim();
            if (text == name)
                return row;
        }
        // Data rows start at 3, so callers can test for a found row with a plain "greater than 0".
        return -1;
    }

    std::unique_ptr<CVantorBarConstraintsList> m_owned;
    CVantorBarConstraintsList* m_list = nullptr;
};

// Returns the first object of that name that is not deleted, or null. Deleted objects are passed
// over because the array may still contain them.
CObj* FindByName(CObjs& objs, const CString& name)
{
    CArray<CObj*> all;
    objs.GetObjArray(all);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (!all[i]->IsDeleted() && all[i]->GetName() == name)
            return all[i];
    return nullptr;
}

// Every live object of the kind, once each.
int CountLive(CObjs& objs, int kind)
{
    CArray<CObj*> all;
    objs.GetObjArray(all);
    int count = 0;
    // The kind is tested as well, since the array may hold more than one kind. The whole &&
    // expression is the condition, so each object adds 1 or 0.
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        count += all[i]->m_kind == kind && !all[i]->IsDeleted() ? 1 : 0;
    return count;
}

TEST_F(ConstraintsListTest, TheTeachersRowsShowTheirValuesAfterTheValueViolationAndTreeColumns)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    ASSERT_FALSE(m_list->HasEmptyText());
    EXPECT_EQ(m_list->GetMinColumn(), 1);
    EXPECT_EQ(m_list->GetMaxColumn(), 2);
    EXPECT_EQ(m_list->GetDesColumn(), 3);
    EXPECT_EQ(m_list->GetViolationColumn(), 4);
    // -1 means that the column is absent. The tree begins right after the last fixed column, so
    // with minimum, maximum, desirable and violation in 1 to 4 it starts at 5.
    EXPECT_EQ(m_list->GetOnlineColumn(), -1);
    EXPECT_EQ(m_list->GetFirstTreeColumn(), 5);
    // Listed in column order; columns count from 1, so column 1 takes entry 0.
    const UINT captions[] = {3515, 3516, 3517, 3518};
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(Cell(2, col), GetPhrase(captions[col - 1])) << col;
    EXPECT_GT(m_list->GetColCount(), 4);
    // The title covers the first header row and names the constraint.
    EXPECT_NE(Cell(1, 1).Find(m_list->GetConstraint()->m_name), -1);
    EXPECT_TRUE(m_list->GetCells().GetCoveredCells(1, 1).m_bValid);

    CObjs& teachers = *m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    // Two of the rows are headers, which leaves one row for each live teacher.
    EXPECT_EQ(m_list->GetRowCount() - 2, CountLive(teachers, kKindTeacher));
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    EXPECT_EQ(Cell(music, 1), L"");
    EXPECT_EQ(Cell(music, 2), L"4!");
    // A maximum with "!" is bold; the binding is the teacher's own instance.
    EXPECT_EQ(Style(music, 2).m_fontWeight.value_or(0), 700);
    EXPECT_EQ(Style(music, 2).m_controlId.value_or(0), 34000U);
    CConstInstance* const instance = m_list->GetInstanceAt(music, 2);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetObject().m_pObj->GetName(), L"Music 10");
    // A name cell has no value to edit, so it is bound to no instance although its row is.
    EXPECT_EQ(m_list->GetInstanceAt(music, m_list->GetFirstTreeColumn()), nullptr);
    EXPECT_EQ(Style(music, 4).m_controlId.value_or(0), 20097U);
    // A plain row's empty minimum stays in normal weight.
    const int maths = RowOf(L"Mathematics 1");
    ASSERT_GT(maths, 0);
    // An unset weight counts as normal here, so the check fails just when the list sets a
    // different one.
    EXPECT_EQ(Style(maths, 2).m_fontWeight.value_or(400), 400);
}

TEST_F(ConstraintsListTest, ADesirableWithAQuestionMarkIsItalicAndPeriodNumbersShowAsPeriods)
{
    m_list->Fill(Word(kConstraintWeeklyLateStarts, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr,
                 nullptr);
    const int maths = RowOf(L"Mathematics 1");
    ASSERT_GT(maths, 0);
    // The question mark is part of the stored text and stays visible; it is also what makes the
    // cell italic.
    EXPECT_EQ(Cell(maths, 3), L"0?");
    EXPECT_TRUE(Style(maths, 3).m_fontItalic.value_or(false));
    // Another cell of the same row stays upright, so the style belongs to the single value and not
    // to the row.
    EXPECT_FALSE(Style(maths, 1).m_fontItalic.value_or(false));

    m_list->Fill(Word(kConstraintLessonRange, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int row = RowOf(L"Mathematics 1");
    ASSERT_GT(row, 0);
    // The expected text comes from the same formatting function the list uses, so the test does
    // not depend on how periods are worded.
    EXPECT_EQ(Cell(row, 1), FormatConstraintValueText(kConstraintLessonRange, L"1"));
    EXPECT_EQ(Cell(row, 2), FormatConstraintValueText(kConstraintLessonRange, L"6"));
    // The current cell shows the digits to edit, and its display form again once left.
    ASSERT_TRUE(m_list->SetCurrentCell(row, 2, 0));
    EXPECT_EQ(Cell(row, 2), L"6");
    EXPECT_EQ(m_list->GetRawValueText(row, 2), L"6");
    // Moving to the minimum makes the maximum cell lose the focus, which turns its "6" back into
    // the display form.
    ASSERT_TRUE(m_list->SetCurrentCell(row, 1, 0));
    EXPECT_EQ(Cell(row, 2), FormatConstraintValueText(kConstraintLessonRange, L"6"));
    // A cell that holds no value gives an empty raw text and no error.
    EXPECT_EQ(m_list->GetRawValueText(row, m_list->GetFirstTreeColumn()), L"");
}

TEST_F(ConstraintsListTest, EveryListedObjectGetsAnInstanceAndNoKindOrConstraintShowsTheEmptyText)
{
    const int word = Word(kConstraintLessonsPerWeek, kKindTeacher);
    // Before the first fill there may be no collection or an empty one. After it the count equals
    // the number of live teachers, so filling the list is what creates the missing instances.
    CInstances* const before = Constraints().GetInstances(word, false);
    EXPECT_TRUE(before == nullptr || before->GetCount() == 0);
    m_list->Fill(word, CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    CObjs& teachers = *m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    ASSERT_NE(Constraints().GetInstances(word, false), nullptr);
    EXPECT_EQ(Constraints().GetInstances(word, false)->GetCount(), CountLive(teachers, kKindTeacher));
    EXPECT_NE(m_list->GetInstanceAt(CVantorBarConstraintsList::kFirstDataRow, 1), nullptr);

    // One key has an object kind that matches nothing, the other a constraint number that names no
    // constraint. Either way even the header rows are gone and GetConstraint returns null, so code
    // using it has to check.
    for (const int empty : {Word(kConstraintLessonsPerDay, 0xFFFF), Word(19, kKindTeacher)}) {
        m_list->Fill(empty, CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
        EXPECT_TRUE(m_list->HasEmptyText());
        EXPECT_EQ(m_list->GetRowCount(), 0);
        EXPECT_EQ(m_list->GetConstraint(), nullptr);
    }
}

TEST_F(ConstraintsListTest, WithoutAnEngineTheOnlineSplitGivesEveryObjectThreeRowsEachItsVariant)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeInteractive, true, nullptr, nullptr);
    // Outside the automatic mode there is no violation column.
    EXPECT_EQ(m_list->GetViolationColumn(), -1);
    // With the violation column gone, the online column moves up into column 4.
    EXPECT_EQ(m_list->GetOnlineColumn(), 4);
    EXPECT_EQ(Cell(2, 4), GetPhrase(6321));
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    const int online = m_list->GetOnlineColumn();
    EXPECT_EQ(Cell(music, online), L"");
    EXPECT_EQ(Cell(music + 1, online), GetPhrase(2617));
    EXPECT_EQ(Cell(music + 2, online), GetPhrase(2616));
    // The three rows of a teacher share one instance and differ just in the variant: the rows at
    // music, music + 1 and music + 2 give 0, 1 and 2. An edit therefore needs the variant as well
    // as the instance.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(m_list->GetVariantAt(music + j, 1), j);
        EXPECT_EQ(m_list->GetInstanceAt(music + j, 1), m_list->GetInstanceAt(music, 1));
    }
    // Only the variant of all lessons holds the stored maximum.
    EXPECT_EQ(Cell(music, 2), L"4!");
    // The stored "4!" belongs to variant 0, so a row of another variant stays empty although it is
    // bound to the same instance.
    EXPECT_EQ(Cell(music + 2, 2), L"");
    CObjs& teachers = *m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    EXPECT_EQ(m_list->GetRowCount() - 2, 3 * CountLive(teachers, kKindTeacher));
}

TEST_F(ConstraintsListTest, ASetsRowNamesTheSetAndItsTypeExceptForASetOfNoType)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindActivity), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    ASSERT_FALSE(m_list->HasEmptyText());
    // Yields the first and last column of the header span for the set's type, or -1 when the tree
    // has no room for it.
    const auto [typeFirst, typeLast] =
        FindSetHeaderColumns(kSetDayTypeProperty, m_list->GetFirstTreeColumn(), m_list->GetColCount());
    ASSERT_NE(typeFirst, -1) << "the activities' tree has room for the type";
    std::vector<CObjSet*> sets;
    for (int row = CVantorBarConstraintsList::kFirstDataRow; row <= m_list->GetRowCount(); ++row) {
        CConstInstance* const instance = m_list->GetInstanceAt(row, m_list->GetMinColumn());
        ASSERT_NE(instance, nullptr);
        // Rows of plain activities give null here and are skipped; sets are collected for the
        // second half of the test.
        auto* const set = dynamic_cast<CObjSet*>(instance->GetObject().m_pObj);
        if (set == nullptr)
            continue;
        sets.push_back(set);
        EXPECT_EQ(Cell(row, m_list->GetFirstTreeColumn()), set->GetName());
        EXPECT_EQ(Cell(row, typeFirst), set->m_setType == CObjSet::SET_NONE ? CString() : GetSetTypeText(set->m_setType));
    }
    // Without a set in the sample the loop above would have compared nothing and still passed.
    ASSERT_FALSE(sets.empty()) << "the sample has sets of activities";
    // The other types and none, the same row written again.
    CObjSet& set = *sets.front();
    // The type is written straight into the set and not through the journal, so undo cannot bring
    // it back; it is restored by hand at the end.
    const int kept = set.m_setType;
    // If this text were empty, the cases with and without a type would look the same.
    ASSERT_FALSE(GetSetTypeText(CObjSet::SET_CONSECUTIVE).IsEmpty());
    // The typed case comes first, so the fill for no type also has to leave the cell without the
    // earlier text.
    for (const int type : {int{CObjSet::SET_CONSECUTIVE}, int{CObjSet::SET_NONE}}) {
        set.m_setType = type;
        m_list->Fill(Word(kConstraintFilledDays, kKindActivity), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
        int row = CVantorBarConstraintsList::kFirstDataRow;
        // Finds the row by the object's identity, because names may repeat. The instance is
        // dereferenced unchecked, which relies on each data row being bound, as the first loop has
        // checked.
        while (row <= m_list->GetRowCount() && m_list->GetInstanceAt(row, 1)->GetObject().m_pObj != &set)
            ++row;
        ASSERT_LE(row, m_list->GetRowCount());
        EXPECT_EQ(Cell(row, typeFirst), type == CObjSet::SET_NONE ? CString() : GetSetTypeText(type)) << type;
    }
    set.m_setType = kept;
}

TEST_F(ConstraintsListTest, RestrictedToObjectsTheListShowsOnlyThoseAndSelectsTheOneAsked)
{
    CObjs& teachers = *m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    CObj* const music = FindByName(teachers, L"Music 10");
    ASSERT_NE(music, nullptr);
    const CDataObjs only(music->m_selfRef);
    // The fourth argument narrows the rows: two headers and one teacher make 3.
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, &only, nullptr);
    EXPECT_EQ(m_list->GetRowCount(), 3);
    EXPECT_EQ(RowOf(L"Music 10"), 3);

    // The fifth argument leaves all rows in place and moves the current cell to the minimum column
    // of the given object's row.
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, &only);
    int row = -1;
    int col = -1;
    ASSERT_TRUE(m_list->GetCurrentCell(row, col));
    EXPECT_EQ(row, RowOf(L"Music 10"));
    EXPECT_EQ(col, 1);
}

TEST_F(ConstraintsListTest, AnEditedValueIsOneUndoableStepAndTheSameTextChangesNothing)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    CConstInstance& instance = *m_list->GetInstanceAt(music, 2);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    // "4!" is what the instance already holds, so no step may be recorded; otherwise leaving a
    // cell unchanged would fill the journal.
    m_list->ApplyValue(music, 2, L"4!");
    EXPECT_EQ(journal.GetUndoCount(), steps);

    // The last argument makes a passed check store the value too, so this one call changes the
    // instance and adds a step.
    ASSERT_TRUE(m_list->ValidateValue(music, 2, L"5", true));
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"5");
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), m_list->GetConstraint()->m_name);
    const CSchedBrowse& browse = journal.GetUndoSteps().back().m_browse;
    // The step remembers the constraint and object kind it was made under in the third selection;
    // the first two stay unset at -1.
    EXPECT_EQ(browse.m_selections[2], Word(kConstraintFilledDays, kKindTeacher));
    EXPECT_EQ(browse.m_selections[0], -1);
    EXPECT_EQ(browse.m_selections[1], -1);

    journal.UndoLastStep();
    DrainMessages();
    // The mark comes back with the number, so undo restores the text and not just its value.
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"4!");
}

TEST_F(ConstraintsListTest, ARefusedValueLeavesItsWarningAndTheInstanceUnchanged)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    CConstInstance& instance = *m_list->GetInstanceAt(music, 1);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    ASSERT_TRUE(m_list->ValidateValue(music, 1, L"1", true));
    ASSERT_TRUE(m_list->ValidateValue(music, 2, L"6", true));
    // With minimum 1 and maximum 6 stored, "1-3,6" fits and is accepted, while the "8" tried next
    // is refused and leaves it in place.
    EXPECT_TRUE(m_list->ValidateValue(music, 3, L"1-3,6", true));
    EXPECT_EQ(instance.GetValues(0, -1).m_strDes, L"1-3,6");
    EXPECT_FALSE(m_list->ValidateValue(music, 3, L"8", true));
    EXPECT_EQ(m_list->GetWarningText(), GetPhrase(3523));
    EXPECT_EQ(instance.GetValues(0, -1).m_strDes, L"1-3,6");
    // Three accepted values made three steps; the refused one added none.
    EXPECT_EQ(journal.GetUndoCount(), steps + 3);

    // The order matters: the desirable value and the maximum 6 are cleared first, since a minimum
    // of 7 would conflict with them.
    ASSERT_TRUE(m_list->ValidateValue(music, 3, L"", true));
    ASSERT_TRUE(m_list->ValidateValue(music, 2, L"", true));
    ASSERT_TRUE(m_list->ValidateValue(music, 1, L"7", true));
    // 5 lies below the minimum of 7. The cell was emptied before, so the maximum has to stay empty
    // and not turn into 5.
    EXPECT_FALSE(m_list->ValidateValue(music, 2, L"5", true));
    EXPECT_EQ(m_list->GetWarningText(), GetPhrase(3522));
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"");
    // A store of the refused text through the grid is refused too.
    m_list->StoreCellText(music, 2, L"5");
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"");
    // An accepted one goes to the instance as it is stored.
    m_list->StoreCellText(music, 2, L"9");
    EXPECT_EQ(instance.GetValues(0, -1).m_strMax, L"9");
    // The accepted 9 also clears the warning left by the refusals before it.
    EXPECT_TRUE(m_list->GetWarningText().IsEmpty());
}

TEST_F(ConstraintsListTest, DeletingASelectionEmptiesItsValueCellsInOneStepAndLeavesTheNames)
{
    m_list->Fill(Word(kConstraintLessonRange, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int first = CVantorBarConstraintsList::kFirstDataRow;
    // The selection below covers five data rows, so that many have to exist.
    ASSERT_GE(m_list->GetRowCount(), first + 4);
    // Five rows of minimum and maximum, and three name cells.
    CGXRangeList ranges;
    // Ten value cells in two columns are selected together with three name cells, which the
    // deletion has to pass over.
    ranges.Add(CGXRange(first, 1, first + 4, 2));
    ranges.Add(CGXRange(first, m_list->GetFirstTreeColumn(), first + 2, m_list->GetFirstTreeColumn()));
    m_list->SetSelection(ranges, kGridNoRedraw);
    const CString name = Cell(first, m_list->GetFirstTreeColumn());
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    m_list->OnDelete();
    // All the emptied cells share one step, so a single undo brings them back.
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    for (int row = first; row <= first + 4; ++row) {
        const CInstanceValues values = m_list->GetInstanceAt(row, 1)->GetValues(0, -1);
        EXPECT_TRUE(values.m_strMin.IsEmpty() && values.m_strMax.IsEmpty()) << row;
    }
    EXPECT_EQ(Cell(first, m_list->GetFirstTreeColumn()), name);

    journal.UndoLastStep();
    DrainMessages();
    // Checks the last row of the range, because restoring the first row alone would not show that
    // the step covered everything.
    EXPECT_EQ(m_list->GetInstanceAt(first + 4, 1)->GetValues(0, -1).m_strMax, L"6");
}

TEST_F(ConstraintsListTest, CopyingARowGivesItsRawValuesAndNothingOfItsOtherCells)
{
    m_list->Fill(Word(kConstraintLessonRange, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int row = RowOf(L"Music 10");
    ASSERT_GT(row, 0);
    CGXRangeList ranges;
    // Runs from the minimum to the last column, so name cells and the violation cell are part of
    // what is copied.
    ranges.Add(CGXRange(row, 1, row, m_list->GetColCount()));
    m_list->SetSelection(ranges, kGridNoRedraw);
    m_list->OnCopy();
    // The raw digits are expected and not the display form of the periods. Each column from 3 on
    // adds a tab with nothing after it, which keeps the columns aligned when the text is pasted.
    std::wstring expected = L"1\t6";
    for (int col = 3; col <= m_list->GetColCount(); ++col)
        expected += L"\t";
    EXPECT_EQ(ClipboardText().value_or(L"none"), expected + L"\r\n");
}

TEST_F(ConstraintsListTest, APastedBlockWithABadValueAppliesTheOthersInOneStep)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int first = CVantorBarConstraintsList::kFirstDataRow;
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    // The second row's maximum lies below its minimum.
    PutClipboardText(L"1\t3\r\n4\t2\r\n2\t5\r\n");
    // The block is laid out from the current cell, so its two columns fall on minimum and maximum
    // of the first three data rows.
    ASSERT_TRUE(m_list->SetCurrentCell(first, 1, 0));
    m_list->OnPaste();
    // Five accepted values of a three-row block make one step together.
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    // Asks the list for the instance on each call, so the values are read fresh after the undo.
    const auto values = [this](int row) { return m_list->GetInstanceAt(row, 1)->GetValues(0, -1); };
    EXPECT_EQ(values(first).m_strMin, L"1");
    EXPECT_EQ(values(first).m_strMax, L"3");
    EXPECT_EQ(values(first + 1).m_strMin, L"4");
    // In the row "4, 2" the minimum is stored and the maximum refused, since 2 is below 4. The
    // refusal does not stop the row after it.
    EXPECT_EQ(values(first + 1).m_strMax, L"");
    EXPECT_EQ(values(first + 2).m_strMin, L"2");
    EXPECT_EQ(values(first + 2).m_strMax, L"5");
    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ(values(first + 2).m_strMax, L"");
}

TEST_F(ConstraintsListTest, ReturnOnARefusedTypedValueKeepsTheEditorOpenAndTheStoredValue)
{
    m_list->Fill(Word(kConstraintLessonRange, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int row = RowOf(L"Music 10");
    ASSERT_GT(row, 0);
    CConstInstance& instance = *m_list->GetInstanceAt(row, 1);
    // Minimum 7 over the stored maximum 6.
    ASSERT_TRUE(m_list->SetCurrentCell(row, 1, 0));
    // A cast to a reference throws when the cell uses another control, so a wrong control type
    // cannot slip through as null.
    auto& editor = dynamic_cast<CGXEditControl&>(m_list->GetControl(row, 1));
    // Typing a character into the current cell opens the editor with that character as the new
    // text.
    ASSERT_TRUE(editor.OnChar(row, 1, L'7'));
    ASSERT_TRUE(editor.IsActive());
    editor.OnEditKey(VK_RETURN);
    // Closing the editor here would lose what the user typed, so a refused value has to keep it
    // open.
    EXPECT_TRUE(editor.IsActive());
    EXPECT_EQ(instance.GetValues(0, -1).m_strMin, L"1");
    // Unlike a refusal from a direct ValidateValue call, one that comes from the editor leaves no
    // warning text behind.
    EXPECT_TRUE(m_list->GetWarningText().IsEmpty());

    // An accepted text closes it and is stored.
    editor.GetEditWindow()->SetWindowText(L"2");
    // 2 does not exceed the maximum 6, so the same key now stores the text and closes the editor.
    editor.OnEditKey(VK_RETURN);
    EXPECT_FALSE(editor.IsActive());
    EXPECT_EQ(instance.GetValues(0, -1).m_strMin, L"2");
}

TEST_F(ConstraintsListTest, TheSecondHeaderRowExplainsTheValueColumnsAndDataCellsHaveNoTip)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    // Asks for the tip at the middle of a cell, as the tip control would. The list writes its
    // answer through the pointer, which works because SendMessage returns after it has been
    // handled. The preset id of 99 tells an untouched answer from a real 0.
    const auto query = [this](int row, int col) {
        const CPoint at = m_list->CalcRectFromRowCol(row, col).CenterPoint();
        CCtrlTipToolInfo info;
        info.id = 99;
        m_list->SendMessage(WM_APP_TIP_QUERY, reinterpret_cast<WPARAM>(&info), MAKELPARAM(at.x, at.y));
        return info;
    };
    const CCtrlTipToolInfo desirable = query(2, m_list->GetDesColumn());
    // The answer's id is the column number, so moving from one header cell to the next counts as a
    // new tip.
    EXPECT_EQ(desirable.id, m_list->GetDesColumn());
    EXPECT_EQ(desirable.text.GetText(), GetPhrase(5702));
    EXPECT_EQ(query(2, m_list->GetViolationColumn()).text.GetText(), GetPhrase(5703));
    // An id of 0 means that the cell has no tip.
    EXPECT_EQ(query(CVantorBarConstraintsList::kFirstDataRow, 1).id, 0);
}

TEST_F(ConstraintsListTest, ADoubleClickOnATeachersValueShowsThatTeachersTimetable)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int row = RowOf(L"Music 10");
    ASSERT_GT(row, 0);
    // The point is taken from the maximum cell, so it is a value and not the teacher's name that
    // leads to the timetable.
    const CPoint at = m_list->CalcRectFromRowCol(row, 2).CenterPoint();
    m_list->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    // Lets messages posted by the double-click run before the active browse is read.
    DrainMessages();
    ASSERT_NE(m_view->m_pActiveBrowse, nullptr);
    // Exactly one object is required before the first one is read from the collection.
    ASSERT_EQ(m_view->m_pActiveBrowse->m_objects.GetCount(), 1);
    EXPECT_EQ(m_view->m_pActiveBrowse->m_objects.GetAt(0).m_pObj->GetName(), L"Music 10");
}

TEST_F(ConstraintsListTest, AfterTheInstancesAreReadAgainTheOldRowsBindNothingUntilTheNextFill)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    ASSERT_TRUE(m_list->IsValueCell(music, 2));
    // As a reading of the file's contents does.
    Constraints().RemoveAllInstances();
    // The grid still shows the old rows at this point, but their instances are gone. A cell has to
    // notice this and count as unbound, or an edit would reach an instance that no longer exists.
    EXPECT_FALSE(m_list->IsValueCell(music, 2));
    EXPECT_EQ(m_list->GetInstanceAt(music, 2), nullptr);
    // Moving onto such a row still works; it just has nothing to edit.
    EXPECT_TRUE(m_list->SetCurrentCell(music, 2, 0));
    EXPECT_EQ(m_list->GetRawValueText(music, 2), L"");
    // Must have no effect. The raw text after the next fill is empty and not "3", which shows that
    // the value went nowhere.
    m_list->ApplyValue(music, 2, L"3");
    // Filling creates new instances without values, so the cell can be edited again but the
    // earlier "4!" is gone.
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    EXPECT_TRUE(m_list->IsValueCell(music, 2));
    EXPECT_EQ(m_list->GetRawValueText(music, 2), L"");
}

TEST_F(ConstraintsListTest, TheEditCommandsAreTheListsOwnAndEachIsOneStep)
{
    m_list->Fill(Word(kConstraintFilledDays, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    const int music = RowOf(L"Music 10");
    ASSERT_GT(music, 0);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    ASSERT_TRUE(m_list->SetCurrentCell(music, 2, 0));
    // Copy, then Cut: the cut value leaves the instance in one step and comes back with Paste.
    m_list->SendMessage(WM_COMMAND, 3920, 0);
    // The copied cell keeps its mark and ends with a line break, as a row of one column.
    EXPECT_EQ(ClipboardText().value_or(L""), L"4!\r\n");
    m_list->OnCut();
    EXPECT_EQ(m_list->GetInstanceAt(music, 2)->GetValues(0, -1).m_strMax, L"");
    // Copy and Cut together add one step, so copying leaves the journal alone.
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    m_list->SendMessage(WM_COMMAND, 3921, 0);
    // Cut has put the text on the clipboard again, and pasting it at the same current cell
    // restores the value as a second step.
    EXPECT_EQ(m_list->GetInstanceAt(music, 2)->GetValues(0, -1).m_strMax, L"4!");
    EXPECT_EQ(journal.GetUndoCount(), steps + 2);
    // Without a constraint listed, Delete and Paste do nothing.
    m_list->Fill(Word(19, kKindTeacher), CVantorThreadView::kModeAutomatic, false, nullptr, nullptr);
    m_list->OnDelete();
    m_list->OnPaste();
    // The count is unchanged, so neither command recorded an empty step for a list that shows
    // nothing.
    EXPECT_EQ(journal.GetUndoCount(), steps + 2);
}

}  // namespace
}  // namespace test
