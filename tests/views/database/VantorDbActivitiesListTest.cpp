/*
 * Checks the activities grid of the database dialog, and the page around it, inside the running
 * dialog. The fixture fills a document with two sets and nine activities; OnGrid opens the dialog
 * on it, hands the test body the grid and the dialog's working copy of the institution, and ends
 * the dialog with Cancel or OK. After OK the changes are in the document as one undo step.
 * Expected rows, totals and loads are worked out from the fixture's data, so a change there moves
 * them. Tests of keys run the dialog in several steps instead.
 */
#include "views/database/VantorDbActivitiesList.h"

#include "app/VantorTutorialCheckPoint.h"
#include "controls/ControlMessages.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDropDown.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeColumn.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "model/institution/ObjSchool.h"
#include "platform/grid/controls/GridControl.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/database/VantorDbActivitiesView.h"
#include "views/database/VantorDbDlg.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace test {
namespace {

// Passes itself to ScriptedModal as the second argument, so that the scripted steps receive this
// type and can call the dialog's own methods.
class ActivitiesListDialog : public ScriptedModal<CVantorDbDlg, ActivitiesListDialog> {
public:
    using ScriptedModal::ScriptedModal;
};

// Two sets, S1 of A1 and A2 and S2 of B1 to B3, then four plain activities P1 to P4; each activity
// has its own teacher, T-<id>, and as many periods as its number.
class VantorDbActivitiesListTest : public DialogsTest {
protected:
    // readOnly: a file that the user may only read.
    explicit VantorDbActivitiesListTest(bool readOnly = false)
    {
        CVantorFileDesc desc = TimetableDesc(L"", L"");
        desc.m_bReadOnly = readOnly;
        // GetOrCreateDocument takes the read-only flag from the description, so it must be set
        // before this call.
        m_document = GetOrCreateDocument(desc, nullptr);
        // The collections must be there first: the calls below reach them through GetObjs.
        School().CreateCollections();
        // A time scale keeps the copy from making the default activities of an empty institution.
        auto* scale = new CObjObjectLessons();
        scale->m_strId = L"TS";
        School().GetObjs(kKindTimeScale)->Add(scale, true, nullptr, false);
        // The order of adding is the order of the rows: S1 gets row 1, A1 and A2 rows 2 and 3, S2
        // row 4, B1 to B3 rows 5 to 7 and P1 to P4 rows 8 to 11. Many tests use these numbers as
        // they stand.
        CObjSet& s1 = AddSet(L"S1");
        // Periods: 2 for A1, 3 for A2 and 1 for each other activity, so the totals are 2 + 3 + 3 +
        // 4 = 12. In the load a set of type 0 counts by its longest member, 3 for S1 and 1 for S2,
        // which gives 3 + 1 + 4 = 8.
        AddActivity(L"A1", &s1, 2);
        AddActivity(L"A2", &s1, 3);
        CObjSet& s2 = AddSet(L"S2");
        for (const wchar_t* id : {L"B1", L"B2", L"B3"})
            AddActivity(id, &s2, 1);
        for (const wchar_t* id : {L"P1", L"P2", L"P3", L"P4"})
            AddActivity(id, nullptr, 1);
    }
    ~VantorDbActivitiesListTest() override
    {
        // A test that ended the dialog with OK left an undo step; it goes before the document is
        // left.
        m_document->GetUndo().ClearAll();
        LeaveDocument(m_owner.m_thread);
    }

    CObjSchool& School() { return *m_document->GetSchool(); }
    CObjsActivities& Activities() { return dynamic_cast<CObjsActivities&>(*School().GetObjs(kKindActivity)); }
    CObjSet& AddSet(const wchar_t* id)
    {
        // Nothing here deletes the new set; it stays with the collection it is added to. The
        // identifier serves as the name too, so the head row's cell reads like the identifier in
        // the expected rows.
        auto* set = new CObjSet();
        set->m_strId = id;
        set->m_strName = id;
        Activities().m_sets.Add(set, true, nullptr, false);
        return *set;
    }
    void AddActivity(const wchar_t* id, CObjSet* set, int periods)
    {
        CObj* teacher = CObj::CreateObj(kKindTeacher).release();
        // The teacher is made and added before the activity, whose list of teachers takes its
        // m_selfRef. Its name equals its identifier, so the Teacher cell of A1 reads T-A1.
        teacher->m_strId = CString(L"T-") + id;
        teacher->m_strName = teacher->m_strId;
        School().GetObjs(kKindTeacher)->Add(teacher, true, nullptr, false);
        // Without a set the parent is an empty reference, which is how a stand-alone activity is
        // told from a member: its GetParent().m_pObj is null.
        auto* activity = new CObjActivity(set != nullptr ? set->m_selfRef : CDataObj());
        activity->m_strId = id;
        activity->m_strName = id;
        activity->m_strShortName = id;
        activity->m_inMinutes = false;
        activity->m_quantity = periods;
        activity->m_teachers.Add(teacher->m_selfRef);
        Activities().Add(activity, true, nullptr, false);
    }

    // The body on the grid of the dialog's activities page and the working institution; then the
    // dialog ends with the button.
    void OnGrid(const std::function<void(CVantorDbActivitiesList&, CObjSchool&)>& body, int button = IDCANCEL)
    {
        ActivitiesListDialog dialog(*m_document, nullptr, CVantorDbDlg::kActivities);
        // One step does it all inside the dialog's modal loop. An ASSERT that fails in the body
        // returns from the body alone, so the button's command is still sent and the dialog still
        // ends.
        dialog.Run({[&](ActivitiesListDialog& shown) {
            shown.GetSheet().SetActivePage(CVantorDbDlg::kActivities);
            auto& page = dynamic_cast<CVantorDbActivitiesView&>(*shown.GetPageView(CVantorDbDlg::kActivities));
            body(*page.GetGrid(), shown.GetSchool());
            shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(button), 0);
        }});
    }
    // The rows' objects' identifiers, a head row's in brackets, hidden rows left out.
    static CString Rows(const CVantorDbActivitiesList& grid)
    {
        CString rows;
        // Row 0 holds the column headings. Each identifier is followed by a blank, so expected
        // texts end in one too: a shown block S1 reads [S1] A1 A2 and a blank.
        for (int row = 1; row <= grid.GetRowCount(); ++row) {
            const CObj* object = grid.GetRowObject(row);
            if (grid.GetCells().IsRowHidden(row) || object == nullptr)
                continue;
            rows += grid.IsSetHeadRow(row) ? L"[" + object->m_strId + L"] " : object->m_strId + L" ";
        }
        return rows;
    }
    static int RowOf(CVantorDbActivitiesList& grid, CObjSchool& school, const wchar_t* id)
    {
        // The identifier must exist in the dialog's working institution, whose objects the rows
        // hold; the document's own objects are others.
        return grid.GetObjectRow(*school.FindObjectById(id));
    }
    // The rows from the first activity's to the last one's, over every data column.
    static void SelectRows(CVantorDbActivitiesList& grid, CObjSchool& school, const wchar_t* first, const wchar_t* last)
    {
        grid.SelectRange(CGXRange(RowOf(grid, school, first), CVantorDbActivitiesList::kFirstDataColumn,
                                  RowOf(grid, school, last), grid.GetLastTreeColumn()));
    }

    // A tree cell's drop-down opened by its button, as a click opens it; null for a cell of another kind.
    static CCtrlTreeDrop* OpenDropDown(CVantorDbActivitiesList& grid, int row, int col)
    {
        // Column 0 is what GetPropertyColumns returns for a property without a column; opening the
        // row heading's cell would test nothing.
        if (col == 0)
            return nullptr;
        RegisterDropDownClass();
        grid.SetCurrentCell(row, col);
        grid.GetControl(row, col).OnClickedButton(row, col);
        return grid.GetCellDropTree(row, col);
    }
    static bool ClickCheck(CCtrlTree& tree, HTREEITEM item)
    {
        // The handler gets the item's style and its check state from before the click, and changes
        // the check itself.
        return tree.OnItemCheckClicked(item, tree.GetItemStyle(item), tree.IsItemChecked(item));
    }

    CVantorDoc* m_document = nullptr;
};

TEST_F(VantorDbActivitiesListTest, TheGridShowsEveryActivityWithTheSetsAsBlocksAndCountsTheirTotalsAndLoad)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 [S2] B1 B2 B3 P1 P2 P3 P4 ");
        EXPECT_EQ(grid.GetRowCount(), 11) << "nine activities and two head rows";
        // S1 is of type 0 with 2 + 3 periods: 5 in the totals, 3 in the load; S2 of type 0 with three
        // single periods: 3 and 1; the plain activities one each.
        EXPECT_EQ(grid.GetTotals(), (CActivityTotals{5 + 3 + 4, 0}));
        EXPECT_EQ(grid.GetLoad(), (CActivityTotals{3 + 1 + 4, 0}));
        EXPECT_EQ(grid.GetShownTotals(), grid.GetTotals());
        EXPECT_EQ(grid.GetShownLoad(), grid.GetLoad());

        CVantorDbActivitiesList::SetBlock head;
        CVantorDbActivitiesList::SetBlock member;
        // S2's block is asked for through its head and through a member; both must give the same
        // set and the same rows, head in 4 and last member in 7.
        ASSERT_TRUE(grid.GetSetBlock(RowOf(grid, school, L"S2"), head));
        ASSERT_TRUE(grid.GetSetBlock(RowOf(grid, school, L"B2"), member));
        EXPECT_EQ(head.head, 4);
        EXPECT_EQ(head.last, 7);
        EXPECT_EQ(head.set, member.set);
        EXPECT_EQ(member.head, head.head);
        EXPECT_EQ(member.last, head.last);
        EXPECT_FALSE(grid.GetSetBlock(RowOf(grid, school, L"P1"), member)) << "a stand-alone activity";
        EXPECT_TRUE(grid.IsSetHeadRow(4));
        EXPECT_FALSE(grid.IsSetHeadRow(5));
        EXPECT_EQ(grid.GetCells().GetValue(1, grid.GetSetRowLayout().name.first), L"S1");
        EXPECT_EQ(grid.GetCells().GetValue(1, grid.GetSetRowLayout().type.first), L"Simultaneously");
        const int teacher = grid.GetPropertyColumns(76);
        // Zero would mean that no column shows the property, and the check below would read the
        // row's heading instead.
        ASSERT_NE(teacher, 0);
        EXPECT_EQ(grid.GetCells().GetValue(2, teacher), L"T-A1");
    });
}

TEST_F(VantorDbActivitiesListTest, TheResourceFilterKeepsWholeBlocksAndCountsTheShownRowsAgain)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        // Turns identifiers into references to the working institution's objects, the form in
        // which the filter takes them.
        const auto filter = [&](std::initializer_list<const wchar_t*> ids) {
            CDataObjs objects;
            for (const wchar_t* id : ids)
                objects.Add(school.FindObjectById(id)->m_selfRef);
            grid.FilterByResources(objects);
        };
        filter({L"T-P2"});
        EXPECT_EQ(Rows(grid), L"P2 ");
        EXPECT_EQ(grid.GetShownTotals(), (CActivityTotals{1, 0}));
        EXPECT_EQ(grid.GetShownLoad(), (CActivityTotals{1, 0}));
        filter({L"T-A2", L"T-P4"});
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 P4 ") << "one member's teacher shows the whole block";
        // A1 does not have the teacher T-A2, yet its 2 periods count, because the totals follow
        // the rows that are shown.
        EXPECT_EQ(grid.GetShownTotals(), (CActivityTotals{2 + 3 + 1, 0}));
        EXPECT_EQ(grid.GetShownLoad(), (CActivityTotals{3 + 1, 0})) << "the set counted once";
        // An empty list lifts the filter; it does not hide every row.
        filter({});
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 [S2] B1 B2 B3 P1 P2 P3 P4 ");
        EXPECT_EQ(grid.GetShownTotals(), grid.GetTotals());
        EXPECT_EQ(grid.GetShownLoad(), grid.GetLoad());
    });
}

TEST_F(VantorDbActivitiesListTest, KeptHiddenRowsStayHiddenUntilClearedAndASetOfDeletedMembersKeepsItsHead)
{
    // Marked in the document before the dialog opens, so the working copy starts with the three
    // rows already kept hidden.
    for (const wchar_t* id : {L"B1", L"B2", L"B3"})
        School().FindObjectById(id)->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 [S2] P1 P2 P3 P4 ") << "the set's head stays";
        // With false the call shows rows; rows kept hidden stay out of it, so the text below does
        // not change.
        grid.HideRows(1, grid.GetRowCount(), false);
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 [S2] P1 P2 P3 P4 ") << "showing every row leaves the deleted hidden";
        CVantorDbActivitiesList::SetBlock block;
        ASSERT_TRUE(grid.GetSetBlock(RowOf(grid, school, L"S2"), block));
        // lastLive falls back to the head's own row when every member is deleted, so code that
        // goes from head to lastLive finds no member.
        EXPECT_EQ(block.lastLive, block.head) << "no live member";
        // Ends the keeping for B2 alone. Its row shows although nothing here has taken away its
        // deleted mark: the grid's keeping decides, not the mark.
        grid.SetRowKeptHidden(*school.FindObjectById(L"B2"), false);
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 [S2] B2 P1 P2 P3 P4 ");
        grid.SetRowKeptHidden(*school.FindObjectById(L"P1"), true);
        grid.HideRows(1, grid.GetRowCount(), false);
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 [S2] B2 P2 P3 P4 ");
        // Of eleven rows B1, B3 and P1 are kept hidden, which leaves 8.
        EXPECT_EQ(grid.CountShownRows(1, grid.GetRowCount() + 1), 8);
    });
}

TEST_F(VantorDbActivitiesListTest, RowsAndBlocksMoveUpAndDownPastTheirNeighboursAndOkKeepsTheGridsOrder)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        // The row is looked up for each move, since the moves before have shifted the rows.
        const auto move = [&](const wchar_t* id, bool up) { return grid.MoveRowUpDown(RowOf(grid, school, id), up); };
        struct Case {
            const char* what;
            const wchar_t* id;
            bool up;
            int newRow;
            const wchar_t* rows;
        };
        // The cases build on one another: each starts from the rows the one before left, so they
        // cannot be reordered or run alone. A newRow of 0 means that nothing moved. A block moves
        // whole: S1 going down past S2's four rows lands in row 5, and P1 going up from row 8 past
        // S1's three rows lands in row 5 too.
        const Case cases[] = {
            {"the first row up", L"S1", true, 0, L"[S1] A1 A2 [S2] B1 B2 B3 P1 P2 P3 P4 "},
            {"the last row down", L"P4", false, 0, L"[S1] A1 A2 [S2] B1 B2 B3 P1 P2 P3 P4 "},
            {"the first member up", L"B1", true, 0, L"[S1] A1 A2 [S2] B1 B2 B3 P1 P2 P3 P4 "},
            {"the last member down", L"B3", false, 0, L"[S1] A1 A2 [S2] B1 B2 B3 P1 P2 P3 P4 "},
            {"a member down", L"B1", false, 6, L"[S1] A1 A2 [S2] B2 B1 B3 P1 P2 P3 P4 "},
            {"a block down past a plain row", L"S2", false, 5, L"[S1] A1 A2 P1 [S2] B2 B1 B3 P2 P3 P4 "},
            {"a block up past a plain row", L"S2", true, 4, L"[S1] A1 A2 [S2] B2 B1 B3 P1 P2 P3 P4 "},
            {"a block down past a block", L"S1", false, 5, L"[S2] B2 B1 B3 [S1] A1 A2 P1 P2 P3 P4 "},
            {"a plain row up past a block", L"P1", true, 5, L"[S2] B2 B1 B3 P1 [S1] A1 A2 P2 P3 P4 "},
            {"a plain row up past the first block", L"P1", true, 1, L"P1 [S2] B2 B1 B3 [S1] A1 A2 P2 P3 P4 "},
            {"the first stand-alone row up", L"P1", true, 0, L"P1 [S2] B2 B1 B3 [S1] A1 A2 P2 P3 P4 "},
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            EXPECT_EQ(move(test.id, test.up), test.newRow);
            EXPECT_EQ(Rows(grid), test.rows);
        }
        CVantorDbActivitiesList::SetBlock block;
        ASSERT_TRUE(grid.GetSetBlock(RowOf(grid, school, L"A2"), block));
        // P1 is in row 1 and S2's block in rows 2 to 5, so S1 follows in row 6 with its members in
        // 7 and 8.
        EXPECT_EQ(block.head, 6) << "the members moved with their head";
        EXPECT_EQ(block.last, 8);
    }, IDOK);
    CString order;
    // Sets and stand-alone activities are children of the root, members are children of their set.
    // Read from the document after OK, this shows that the moves left the dialog.
    for (CDataTreeNode* node = Activities().m_tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        order += node->GetItem().GetObject()->m_strId + L" ";
        for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
            order += child->GetItem().GetObject()->m_strId + L" ";
    }
    EXPECT_EQ(order, L"P1 S2 B2 B1 B3 S1 A1 A2 P2 P3 P4 ") << "the document's collection in the grid's order";
}

TEST_F(VantorDbActivitiesListTest, AHeadRowAndOneOfItsMembersSelectedGiveTheSetOnceAndBothRows)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        const int last = grid.GetColCount();
        // Rows 1 and 2 are S1's head and its member A1; row 9 is P2.
        grid.SelectRange(CGXRange(1, 2, 2, last));
        grid.SelectRange(CGXRange(9, 2, 9, last));
        const auto ids = [](const CDataObjs& objects) {
            CString text;
            for (int i = 0; i < objects.GetCount(); ++i)
                text += objects.GetPtrAt(i)->m_pObj->m_strId + L" ";
            return text;
        };
        grid.CollectSelection(true);
        // A1 is left out, since its set is selected already; the list of row objects below keeps
        // it.
        EXPECT_EQ(ids(grid.GetSelectedObjects()), L"S1 P2 ");
        EXPECT_EQ(ids(grid.GetSelectedRowObjects()), L"S1 A1 P2 ");
        grid.CollectSelection(false);
        EXPECT_EQ(ids(grid.GetSelectedObjects()), L"P2 S1 ") << "last row first";
        EXPECT_EQ(ids(grid.GetSelectedRowObjects()), L"P2 A1 S1 ");
        int standAlone = 0;
        std::vector<CObj*> sets;
        grid.ForEachSelectedRow([&](CObjSet& set) { sets.push_back(&set); },
                                [&](CObjSet& set) { sets.push_back(&set); }, nullptr, &standAlone);
        // S1 stands here twice, once for its head row and once for A1's row, because both
        // callbacks fill the same list; P2 is only counted, in standAlone.
        EXPECT_EQ(sets, (std::vector<CObj*>{school.FindObjectById(L"S1"), school.FindObjectById(L"S1")}));
        EXPECT_EQ(standAlone, 1);
        EXPECT_EQ(grid.GetObjectRows(CDataObjs(school.FindObjectById(L"S2")->m_selfRef), true, true),
                  (std::vector<int>{4, 5, 6, 7}));
    });
}

TEST_F(VantorDbActivitiesListTest, AHeaderClickSortsTheRowsNaturallyAndASecondSoonAfterReverses)
{
    // 10 is added before 2, so the ascending order cannot come from the order of adding, and Q10
    // before Q2 would betray a plain comparison of texts.
    for (int number : {10, 2})
        AddActivity(CString(L"Q") + std::to_wstring(number).c_str(), nullptr, 1);
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool&) {
        const int teacher = grid.GetPropertyColumns(76);
        ASSERT_NE(teacher, 0);
        // Teacher is a reference column: the collection's tree is sorted and the grid follows.
        grid.SortByColumn(teacher);
        EXPECT_EQ(Rows(grid).Right(10), L"P4 Q2 Q10 ") << "naturally, ascending";
        // One second between clicks is soon enough for the next click to reverse the order; the 6
        // seconds further down are not, and that click sorts ascending again.
        Pass(1000);
        grid.SortByColumn(teacher);
        EXPECT_EQ(Rows(grid).Left(10), L"Q10 Q2 P4 ") << "a second click reverses";
        Pass(1000);
        grid.SortByColumn(teacher);
        EXPECT_EQ(Rows(grid).Right(10), L"P4 Q2 Q10 ") << "a third sorts ascending again";
        Pass(6000);
        grid.SortByColumn(teacher);
        EXPECT_EQ(Rows(grid).Right(10), L"P4 Q2 Q10 ") << "a click long after sorts ascending";
    });
}

TEST_F(VantorDbActivitiesListTest, ScheduledSortsTheGridsRowsAndAReferenceColumnTheCollection)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CObjs& activities = *school.GetObjs(kKindActivity);
        const auto firstInCollection = [&] {
            // The top of the collection's tree tells whether the collection itself was sorted or
            // only the rows of the grid.
            return activities.m_tree.GetRoot()->GetFirstChild()->GetItem().GetObject()->m_strId;
        };
        const int scheduled = grid.GetPropertyColumns(275);
        ASSERT_NE(scheduled, 0);
        grid.OnSortRows(scheduled, false);
        EXPECT_EQ(firstInCollection(), L"S1") << "the grid's rows alone";
        grid.OnSortRows(grid.GetPropertyColumns(76), false);
        // T-P4 is the highest of the teachers' names, so descending order puts P4 first.
        EXPECT_EQ(firstInCollection(), L"P4") << "the collection, descending by teacher";
        EXPECT_EQ(Rows(grid).Left(3), L"P4 ");
    });
}

TEST_F(VantorDbActivitiesListTest, TheColumnsFollowTheActivitiesTreeWithoutScheduledInTheDialogAndNameAsActivities)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CDataTree& tree = school.GetObjs(kKindActivity)->m_tree;
        // Column 0 is the row heading and column 1 is hidden, so the tree's columns begin at 2 and
        // the last one is their number plus 1.
        EXPECT_EQ(grid.GetLastTreeColumn(), tree.GetColumnCount() + 1);
        const int scheduled = grid.GetPropertyColumns(275);
        ASSERT_NE(scheduled, 0);
        // A column can be left out by a width of 0 or by being hidden; either will do.
        EXPECT_TRUE(grid.GetColWidth(scheduled) == 0 || grid.GetCells().IsColHidden(scheduled))
            << "left out while the database dialog is open";
        EXPECT_EQ(grid.GetCells().GetValue(0, scheduled), L"");
        EXPECT_EQ(grid.GetCells().GetValue(0, grid.GetPropertyColumns(76)), L"Teacher");

        // The tree is changed behind the grid's back, so RefreshAllRows must follow before columns
        // are looked up again. The heading then reads Activities, not the Name given here.
        tree.AddColumn(kPropName, L"Name");
        grid.RefreshAllRows();
        const int name = grid.GetPropertyColumns(kPropName);
        ASSERT_NE(name, 0);
        EXPECT_EQ(grid.GetCells().GetValue(0, name), L"Activities");
        EXPECT_EQ(grid.GetCells().GetValue(2, name), L"A1");

        tree.RemoveAllColumns();
        grid.RefreshAllRows();
        EXPECT_EQ(grid.GetColCount(), 1) << "columns 0 and 1 only";
        EXPECT_EQ(grid.GetSetRowLayout().name.first, 0) << "a head row without a name range";
        EXPECT_EQ(grid.GetColumnInfo(1), nullptr);
        EXPECT_EQ(grid.GetColumnProperty(0, false), CVantorDbActivitiesList::kRowHeaderProperty);
        EXPECT_EQ(grid.GetColumnProperty(1, false), CVantorDbActivitiesList::kHiddenColumnProperty);
    });
}

TEST_F(VantorDbActivitiesListTest, AnActivityLeavingItsSetComesAfterTheBlockAndOneJoiningASetBecomesItsLastMember)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        auto& a1 = dynamic_cast<CObjActivity&>(*school.FindObjectById(L"A1"));
        auto& p3 = dynamic_cast<CObjActivity&>(*school.FindObjectById(L"P3"));
        auto& s1 = dynamic_cast<CObjSet&>(*school.FindObjectById(L"S1"));
        auto& s2 = dynamic_cast<CObjSet&>(*school.FindObjectById(L"S2"));
        // The activity's parent changes first; MoveActivityRow then puts the row in place and
        // takes the old and the new set, null standing for none.
        a1.SetParent(CDataObj(), false);
        grid.MoveActivityRow(a1, &s1, nullptr);
        // A1 leaves the block at its end: the block shrinks to S1 and A2, and A1 stands in row 3,
        // just below it.
        EXPECT_EQ(Rows(grid), L"[S1] A2 A1 [S2] B1 B2 B3 P1 P2 P3 P4 ");
        p3.SetParent(s2.m_selfRef, false);
        grid.MoveActivityRow(p3, nullptr, &s2);
        EXPECT_EQ(Rows(grid), L"[S1] A2 A1 [S2] B1 B2 B3 P3 P1 P2 P4 ");
        CVantorDbActivitiesList::SetBlock block;
        ASSERT_TRUE(grid.GetSetBlock(RowOf(grid, school, L"P3"), block));
        EXPECT_EQ(block.last, RowOf(grid, school, L"P3"));
    });
}

CVantorDbActivitiesView& ActivitiesPage(CVantorDbActivitiesList& grid)
{
    // The grid's owner is the page, while its parent window is a pane of the splitter. The cast
    // throws when a test has put another owner in place.
    return dynamic_cast<CVantorDbActivitiesView&>(*grid.GetOwner());
}

TEST_F(VantorDbActivitiesListTest, AddMakesActivitiesAfterTheCurrentRowOrIntoItsSetsBlockOrANewSetOfThree)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        const UINT one = 3842;
        const UINT five = 2507;
        const auto ids = [&](int first, int last) {
            CString text;
            for (int row = first; row <= last; ++row)
                text += grid.GetRowObject(row)->m_strId + L" ";
            return text;
        };
        std::set<CString> before;
        // Taken before anything is added, so that new identifiers can be checked against the old
        // ones.
        for (int row = 1; row <= grid.GetRowCount(); ++row)
            before.insert(grid.GetRowObject(row)->m_strId);

        // The current row decides where new activities go: after a stand-alone row here, into the
        // set's block further down.
        grid.SetCurrentCell(RowOf(grid, school, L"P1"), 2);
        CObj* const first = page.AddObjects(five);
        ASSERT_NE(first, nullptr);
        const int firstRow = grid.GetObjectRow(*first);
        EXPECT_EQ(firstRow, RowOf(grid, school, L"P1") + 1) << "after the current row";
        int current = 0;
        int col = 0;
        ASSERT_TRUE(grid.GetCurrentCell(current, col));
        EXPECT_EQ(current, firstRow) << "the first new one current";
        std::set<CString> made;
        for (int row = firstRow; row < firstRow + 5; ++row) {
            CObj* activity = grid.GetRowObject(row);
            ASSERT_NE(activity, nullptr);
            EXPECT_EQ(activity->m_kind, kKindActivity);
            EXPECT_EQ(activity->GetParent().m_pObj, nullptr);
            EXPECT_FALSE(before.contains(activity->m_strId)) << "an unused identifier";
            // wcstol gives 0 for a text that does not begin with a number, so a lettered
            // identifier fails here.
            EXPECT_GT(std::wcstol(activity->m_strId, nullptr, 10), 0) << "a bare number";
            made.insert(activity->m_strId);
        }
        EXPECT_EQ(made.size(), 5u);
        // The five rows went in between P1 and P2, so P2 follows right after them.
        EXPECT_EQ(grid.GetRowObject(firstRow + 5)->m_strId, L"P2");

        grid.SetCurrentCell(RowOf(grid, school, L"A1"), 2);
        CObj* const member = page.AddObjects(one);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->GetParent().m_pObj, school.FindObjectById(L"S1")) << "joins the block's set";
        // S1's block took rows 1 to 3; the new member becomes its last, in row 4, although A1 in
        // row 2 was the current row.
        EXPECT_EQ(ids(1, 4), L"S1 A1 A2 " + member->m_strId + L" ");
        CVantorDbActivitiesList::SetBlock block;
        ASSERT_TRUE(grid.GetSetBlock(1, block));
        EXPECT_EQ(block.last, 4) << "the block grew";

        // The current row is in S1's block, so the new set comes after the whole block: its head
        // in row 5, its activities in rows 6 to 8, and S2 pushed to row 9.
        CObj* const inNewSet = page.AddObjects(CVantorDbActivitiesView::kCommandSet);
        ASSERT_NE(inNewSet, nullptr);
        ASSERT_TRUE(grid.GetSetBlock(grid.GetObjectRow(*inNewSet), block));
        EXPECT_EQ(block.head, 5) << "after S1's block";
        EXPECT_EQ(block.last, 8) << "three activities";
        EXPECT_EQ(block.set->m_color, RGB(54, 117, 194));
        EXPECT_EQ(grid.GetObjectRow(*inNewSet), 6);
        EXPECT_EQ(grid.GetRowObject(9)->m_strId, L"S2");
        // Nine activities were added, 5 + 1 + 3, and the totals still are the fixture's 12.
        EXPECT_EQ(grid.GetTotals(), (CActivityTotals{12, 0})) << "new activities count nothing";
        // A new activity's quantity is unlimited, its sign drawn in Tahoma; a number in the lists' first face.
        const int quantity = grid.GetPropertyColumns(kPropQuantityText);
        ASSERT_NE(quantity, 0);
        const int unlimited = grid.GetObjectRow(*inNewSet);
        EXPECT_EQ(grid.GetCells().GetValue(unlimited, quantity), L"\x221E");
        EXPECT_EQ(grid.LookupStyleRowCol(unlimited, quantity).m_fontFace, CString(L"Tahoma"));
        const int two = RowOf(grid, school, L"A1");
        EXPECT_EQ(grid.GetCells().GetValue(two, quantity), L"2");
        const CString faces = GetPhrase(258);
        // The phrase lists font faces parted by commas, and the first one counts. Without a comma
        // Left(99) takes the whole text.
        EXPECT_EQ(grid.LookupStyleRowCol(two, quantity).m_fontFace, faces.Left(faces.Find(L',') >= 0 ? faces.Find(L',') : 99));
    });
}

TEST_F(VantorDbActivitiesListTest, TheTotalsPaneTellsTheShownTotalsAndTheirLoadInCellsWhereItDiffers)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        EXPECT_NE(page.GetTotalsText().Find(L"Periods: 12"), -1) << WideToUtf8(static_cast<const wchar_t*>(page.GetTotalsText()));
        EXPECT_NE(page.GetTotalsText().Find(L"Periods (Cells): 8"), -1) << "S1 of 2 + 3 periods counts 3";
        CDataObjs teacher(school.FindObjectById(L"T-P1")->m_selfRef);
        grid.FilterByResources(teacher);
        // The filter is set on the grid itself, not through the strip, so the pane is told to read
        // the totals again.
        page.ShowTotals();
        EXPECT_NE(page.GetTotalsText().Find(L"Periods: 1"), -1);
        // P1 alone gives 1 in the totals and 1 in the load, and the load is told only where the
        // two differ.
        EXPECT_EQ(page.GetTotalsText().Find(L"Cells"), -1) << "the same load is not told again";
    });
}

TEST_F(VantorDbActivitiesListTest, TheDeletedMarksOfTwoSelectedActivitiesReachTheDocumentAndOneUndoClearsThem)
{
    OnGrid(
        [&](CVantorDbActivitiesList& grid, CObjSchool& school) {
            CVantorDbActivitiesView& page = ActivitiesPage(grid);
            SelectRows(grid, school, L"P1", L"P2");
            // UpdateProperties makes the page take over the grid's selection, which GetSelection
            // and the properties tree then give.
            page.UpdateProperties();
            ASSERT_EQ(page.GetSelection().GetCount(), 2);
            // Cleared so that the mark found after OnRemove can come from nowhere else.
            school.GetObjs(kKindActivity)->SetModified(false);
            page.OnRemove();
            EXPECT_TRUE(school.FindObjectById(L"P1")->IsDeleted());
            EXPECT_TRUE(school.FindObjectById(L"P2")->IsDeleted());
            EXPECT_TRUE(school.GetObjs(kKindActivity)->IsModified()) << "marked through the objects' values";
            // The Deleted row, now shown, unticked and ticked again.
            CCtrlTree& properties = *page.GetPropertiesTree();
            HTREEITEM deleted = properties.FindItemByData(kPropDeleted, TVI_ROOT, true);
            ASSERT_NE(deleted, nullptr);
            // Unticked first, because the row is ticked after OnRemove, and ticked last, so that
            // both activities leave the dialog deleted for the checks after OK.
            for (const bool tick : {false, true}) {
                properties.SetCheck(deleted, tick, tick ? 1 : 0, false);
                // SetCheck changes the tree alone. The notice that the tree would send is built
                // here and given to the page's handler, which carries the tick to both selected
                // activities.
                CCtrlTreeNotify record;
                record.header.code = TREEN_UPDATED;
                record.header.hwndFrom = properties.m_hWnd;
                record.item = deleted;
                record.control = &properties;
                LRESULT result = 0;
                page.OnPropertiesUpdated(&record.header, &result);
                EXPECT_EQ(school.FindObjectById(L"P1")->IsDeleted(), tick);
                EXPECT_EQ(school.FindObjectById(L"P2")->IsDeleted(), tick);
            }
        },
        IDOK);
    EXPECT_TRUE(School().FindObjectById(L"P1")->IsDeleted());
    EXPECT_TRUE(School().FindObjectById(L"P2")->IsDeleted());
    // Removing, unticking and ticking again make one step together, as the dialog hands its
    // changes over once, on OK.
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 1);
    m_document->GetUndo().UndoLastStep();
    EXPECT_FALSE(School().FindObjectById(L"P1")->IsDeleted());
    EXPECT_FALSE(School().FindObjectById(L"P2")->IsDeleted());
}

TEST_F(VantorDbActivitiesListTest, AQuantityEditedInThePropertiesTreeCountsTheSelectionAgainAndTheRowsShowIt)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        grid.SelectRange(CGXRange(RowOf(grid, school, L"P1"), 2, RowOf(grid, school, L"P2"), grid.GetColCount()));
        page.UpdateProperties();
        ASSERT_EQ(page.GetSelection().GetCount(), 2);
        CCtrlTree& properties = *page.GetPropertiesTree();
        // Plays the end of an edit in the tree: the record names the property's row and the new
        // text, and the page's handler is called directly with it. ASSERT_NE is possible in here
        // because the lambda returns nothing.
        const auto edit = [&](int propId, const wchar_t* text) {
            CCtrlTreeNotify record;
            record.header.code = TREEN_ITEMEDITED;
            record.header.hwndFrom = properties.m_hWnd;
            record.item = properties.FindItemByData(static_cast<DWORD>(propId), TVI_ROOT, true);
            record.control = &properties;
            record.text = text;
            ASSERT_NE(record.item, nullptr);
            LRESULT result = 0;
            page.OnPropertyEdited(&record.header, &result);
        };
        auto& p1 = dynamic_cast<CObjActivity&>(*school.FindObjectById(L"P1"));
        auto& p2 = dynamic_cast<CObjActivity&>(*school.FindObjectById(L"P2"));
        const int quantity = grid.GetPropertyColumns(kPropQuantityText);
        const CString before = grid.GetCells().GetValue(RowOf(grid, school, L"P1"), quantity);

        edit(kPropQuantityText, L"3");
        // P1 and P2 counted one period each; they are taken out of the 12 and added again by their
        // new quantity. The load loses and gains the same, as stand-alone activities count alike
        // in both.
        CActivityTotals totals{12 - 2, 0};
        totals.AddActivity(p1);
        totals.AddActivity(p2);
        CActivityTotals load{8 - 2, 0};
        load.AddActivity(p1);
        load.AddActivity(p2);
        // Guards the comparisons: with an unchanged quantity the expected totals would equal the
        // old ones and prove nothing.
        EXPECT_NE(totals.periods, 12) << "the quantity changed";
        EXPECT_EQ(grid.GetTotals(), totals);
        EXPECT_EQ(grid.GetLoad(), load);
        EXPECT_EQ(grid.GetShownTotals(), totals);
        CString told;
        told.Format(L"Periods: %d", totals.periods);
        EXPECT_NE(page.GetTotalsText().Find(told), -1) << WideToUtf8(static_cast<const wchar_t*>(page.GetTotalsText()));
        for (const wchar_t* id : {L"P1", L"P2"})
            EXPECT_NE(grid.GetCells().GetValue(RowOf(grid, school, id), quantity), before) << "the row shows it";

        // Any other property leaves the totals as they were.
        const CString text = page.GetTotalsText();
        edit(kPropName, L"Choir");
        EXPECT_EQ(p1.m_strName, L"Choir");
        EXPECT_EQ(grid.GetTotals(), totals);
        EXPECT_EQ(page.GetTotalsText(), text);
    });
}

TEST_F(VantorDbActivitiesListTest, AnActivityPutIntoASetInThePropertiesTreeJoinsItsBlockAndTheSetCountsAgain)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        const int p1Row = RowOf(grid, school, L"P1");
        grid.SelectRange(CGXRange(p1Row, 2, p1Row, grid.GetColCount()));
        page.UpdateProperties();
        CCtrlTree& properties = *page.GetPropertiesTree();
        auto& s1 = dynamic_cast<CObjSet&>(*school.FindObjectById(L"S1"));
        // The drop-down tree of the Set row with S1 checked.
        CCtrlTree drop;
        // For a reference property the notice carries the drop-down tree as its control, and the
        // handler takes the new set from its choices; no text is set.
        CCtrlTreeChoices chosen;
        chosen.Add(CCtrlTreeChoice(&s1, 1));
        drop.SetChoices(chosen, false);
        CCtrlTreeNotify record;
        record.header.code = TREEN_ITEMEDITED;
        record.header.hwndFrom = properties.m_hWnd;
        record.item = properties.FindItemByData(static_cast<DWORD>(kPropParents), TVI_ROOT, true);
        record.control = &drop;
        ASSERT_NE(record.item, nullptr);
        LRESULT result = 0;
        page.OnPropertyEdited(&record.header, &result);

        CObj& p1 = *school.FindObjectById(L"P1");
        ASSERT_EQ(p1.GetParent().m_pObj, &s1);
        CVantorDbActivitiesList::SetBlock block;
        ASSERT_TRUE(grid.GetSetBlock(grid.GetObjectRow(p1), block));
        EXPECT_EQ(block.set, &s1);
        EXPECT_EQ(block.last, grid.GetObjectRow(p1)) << "its last member";
        // P1 no longer counts alone, S1 with its three members again.
        CActivityTotals load{8 - 1 - 3, 0};
        // 4 periods are left for S2 and P2 to P4; S1 is added as it is now, with P1 among its
        // members. The totals stay at 12, since they count an activity whether or not it is in a
        // set.
        load.AddSet(s1);
        EXPECT_EQ(grid.GetTotals().periods, 12);
        EXPECT_EQ(grid.GetLoad(), load);
        EXPECT_EQ(grid.GetShownLoad(), load);
    });
}

TEST_F(VantorDbActivitiesListTest, TheFilterStripOffersTheCurrentCellsResourcesAndItsTabShowsTheirRows)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        CCtrlTabs& strip = page.GetFilterStrip();
        ASSERT_NE(strip.GetSafeHwnd(), nullptr);
        const auto labels = [&strip] {
            CString text;
            for (int tab = 0; tab < strip.GetTabCount(); ++tab)
                text += strip.GetTabLabel(tab) + L" ";
            return text;
        };
        EXPECT_EQ(labels(), L"All ");
        EXPECT_TRUE(strip.IsTabShown(0));
        const int teachers = grid.GetPropertyColumns(kPropActivityTeachers);
        ASSERT_NE(teachers, 0);
        // Makes the cell current and sends the page the grid's notice of it, with the grid's
        // window in WPARAM, since the strip is filled from that notice.
        const auto moveTo = [&](const wchar_t* id, int col) {
            grid.SetCurrentCell(RowOf(grid, school, id), col);
            page.SendMessage(WM_APP_LIST_CURRENT_CELL_MOVED, reinterpret_cast<WPARAM>(grid.m_hWnd), 0);
        };
        moveTo(L"A2", teachers);
        EXPECT_EQ(labels(), L"All T-A2 ");
        moveTo(L"A2", teachers);
        EXPECT_EQ(labels(), L"All T-A2 ") << "a resource gets one tab";

        // Tab 0 is All, so tab 1 is T-A2. Its filter shows S1's whole block, 2 + 3 = 5 periods.
        strip.ActivateTab(1);
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 ") << "the whole block of the teacher's activity";
        EXPECT_EQ(grid.GetShownTotals().periods, 5);
        EXPECT_NE(page.GetTotalsText().Find(L"Periods: 5"), -1);

        // The active tab stays; the others give way to the new current cell's resources.
        moveTo(L"P1", teachers);
        EXPECT_EQ(labels(), L"All T-A2 T-P1 ");
        moveTo(L"P2", teachers);
        EXPECT_EQ(labels(), L"All T-A2 T-P2 ");
        moveTo(L"P2", grid.GetPropertyColumns(kPropQuantityText));
        EXPECT_EQ(labels(), L"All T-A2 ") << "no resources in a quantity";

        strip.ActivateTab(0);
        EXPECT_EQ(Rows(grid), L"[S1] A1 A2 [S2] B1 B2 B3 P1 P2 P3 P4 ");
        EXPECT_EQ(grid.GetShownTotals(), grid.GetTotals());
    });
}

TEST_F(VantorDbActivitiesListTest, LeavingThePageClearsTheCurrentCellAndARefreshShowsTheObjectsTextsAgain)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        const int teachers = grid.GetPropertyColumns(kPropActivityTeachers);
        const int row = RowOf(grid, school, L"P1");
        // Changed in the institution only; the cell keeps its old text until the page refreshes.
        school.FindObjectById(L"T-P1", kKindTeacher)->m_strName = L"Smith";
        EXPECT_EQ(grid.GetCells().GetValue(row, teachers), L"T-P1");
        page.Refresh();
        EXPECT_EQ(grid.GetCells().GetValue(row, teachers), L"Smith");

        grid.SetCurrentCell(row, teachers);
        int currentRow = 0;
        int currentCol = 0;
        ASSERT_TRUE(grid.GetCurrentCell(currentRow, currentCol));
        CCtrlBarSheet& sheet = page.GetDbDlg()->GetSheet();
        sheet.SetActivePage(CVantorDbDlg::kRooms);
        // GetCurrentCell returns false when no cell is current, whatever the two variables hold
        // from the call before.
        EXPECT_FALSE(grid.GetCurrentCell(currentRow, currentCol));
        sheet.SetActivePage(CVantorDbDlg::kActivities);
        EXPECT_FALSE(grid.GetCurrentCell(currentRow, currentCol)) << "the next activation starts afresh";
    });
}

TEST_F(VantorDbActivitiesListTest, ATextStoredInACellBecomesTheRowsValueAndAQuantityCountsAgain)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        // Puts the text into the cell and tells the page that editing has ended, as the grid
        // would. The range is a local passed by address, so the notice must be sent, not posted.
        const auto store = [&](int row, int col, const wchar_t* text) {
            grid.GetCells().SetValue(row, col, text);
            CGXRange cell(row, col);
            page.SendMessage(WM_APP_LIST_EDIT_ENDED, reinterpret_cast<WPARAM>(grid.m_hWnd), reinterpret_cast<LPARAM>(&cell));
        };
        const int quantity = grid.GetPropertyColumns(kPropQuantityText);
        ASSERT_NE(quantity, 0);
        auto& a1 = dynamic_cast<CObjActivity&>(*school.FindObjectById(L"A1"));
        store(RowOf(grid, school, L"A1"), quantity, L"4");
        EXPECT_NE(a1.m_quantity, 2) << "the text read as the quantity's own text is";
        // Everything but A1 as before, A1 by its new quantity, and S1's load again.
        CActivityTotals totals{12 - 2, 0};
        totals.AddActivity(a1);
        // 1 for S2 and 4 for the plain activities; S1 is added below with A1's new quantity.
        CActivityTotals load{1 + 4, 0};
        load.AddSet(dynamic_cast<CObjSet&>(*school.FindObjectById(L"S1")));
        EXPECT_EQ(grid.GetTotals(), totals);
        EXPECT_EQ(grid.GetLoad(), load);
        EXPECT_EQ(grid.GetShownTotals(), totals);
        // On a head row the name range belongs to the set, so the text becomes the set's name.
        store(RowOf(grid, school, L"S2"), grid.GetSetRowLayout().name.first, L"Pair");
        EXPECT_EQ(school.FindObjectById(L"S2")->m_strName, L"Pair");

        // The selection reaches the properties tree.
        grid.SelectRange(CGXRange(RowOf(grid, school, L"P3"), 2, RowOf(grid, school, L"P4"), grid.GetColCount()));
        CGXRange none;
        page.SendMessage(WM_APP_LIST_SELECTION_CHANGED, reinterpret_cast<WPARAM>(grid.m_hWnd), reinterpret_cast<LPARAM>(&none));
        EXPECT_EQ(page.GetSelection().GetCount(), 2);
    });
}

TEST_F(VantorDbActivitiesListTest, TheGridsNoticesReachThePageThroughItsSplitter)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        // The page is not the grid's direct parent, so each of the three actions below proves that
        // a notice finds its way past the splitter.
        ASSERT_NE(::GetParent(grid.m_hWnd), page.m_hWnd) << "the grid lies in a pane of the splitter";
        grid.SelectRangeNotify(CGXRange(RowOf(grid, school, L"P3"), CVantorDbActivitiesList::kFirstDataColumn,
                                        RowOf(grid, school, L"P4"), grid.GetLastTreeColumn()),
                               true, true);
        EXPECT_EQ(page.GetSelection().GetCount(), 2) << "the properties tree shows the selection";
        grid.SetCurrentCell(RowOf(grid, school, L"P1"), grid.GetPropertyColumns(kPropActivityTeachers));
        EXPECT_EQ(page.GetFilterStrip().GetTabCount(), 2) << "the filter strip offers the cell's teacher";
        // A typed text is told as editing ends, before the cell holds it.
        const int quantity = grid.GetPropertyColumns(kPropQuantityText);
        grid.SetCurrentCell(RowOf(grid, school, L"P2"), quantity);
        // The typed character opens the cell's editor, and TransferCurrentCell with true ends the
        // edit and stores the text.
        grid.ProcessChar(L'4');
        grid.TransferCurrentCell(true);
        EXPECT_EQ(dynamic_cast<CObjActivity&>(*school.FindObjectById(L"P2")).GetQuantityText(), L"4:00")
            << "hours, where the institution has no periods";
    });
}

TEST_F(VantorDbActivitiesListTest, SelectingASetBlockFromAMemberSelectsTheWholeBlockWithItsHeadCurrent)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        EXPECT_FALSE(grid.SelectSetBlock(*school.FindObjectById(L"P1"))) << "a stand-alone activity";
        // Starting from B2 in row 6 the selection takes rows 4 to 7, and the head becomes the
        // current row.
        ASSERT_TRUE(grid.SelectSetBlock(*school.FindObjectById(L"B2")));
        int row = 0;
        int col = 0;
        ASSERT_TRUE(grid.GetCurrentCell(row, col));
        EXPECT_EQ(row, RowOf(grid, school, L"S2"));
        EXPECT_EQ(col, CVantorDbActivitiesList::kFirstDataColumn);
        EXPECT_EQ(grid.GetSelectedRows(), (std::vector<int>{4, 5, 6, 7}));
        EXPECT_EQ(grid.GetObjectLastRow(*school.FindObjectById(L"S2")), 7);
        EXPECT_EQ(grid.GetObjectLastRow(*school.FindObjectById(L"P1")), 8);
        EXPECT_EQ(grid.GetRowObjects(3, 4).GetCount(), 2);
    });
}

// The ids of the rows from first to last, a head row's in brackets.
CString RowIds(const CVantorDbActivitiesList& grid, int first, int last)
{
    // Unlike the fixture's Rows this also gives hidden rows, and each row from first to last must
    // have an object.
    CString text;
    for (int row = first; row <= last; ++row) {
        const CObj* object = grid.GetRowObject(row);
        text += grid.IsSetHeadRow(row) ? L"[" + object->m_strId + L"] " : object->m_strId + L" ";
    }
    return text;
}

CString RefIds(CObj& object, int propId)
{
    // Each identifier is followed by a blank, as in Rows, so one teacher reads as T-P2 and a
    // blank, and an empty list gives an empty text.
    CObjProperty value;
    const CDataObjs refs = object.GetPropertyValue(value, propId).GetRefs();
    CString text;
    for (int i = 0; i < refs.GetCount(); ++i)
        text += refs.GetAt(i).m_pObj->m_strId + L" ";
    return text;
}

TEST_F(VantorDbActivitiesListTest, APasteMakesCopiesOfTheCopiedRowsAfterTheSelectionAndCountsThem)
{
    OnGrid(
        [&](CVantorDbActivitiesList& grid, CObjSchool& school) {
            CVantorDbActivitiesView& page = ActivitiesPage(grid);
            SelectRows(grid, school, L"P2", L"P3");
            grid.OnCopy();
            ASSERT_EQ(grid.GetClipboard().GetRowCount(), 2);
            // With a selection left, the paste would go after the selected rows; cleared, it goes
            // after the current row, P4.
            grid.ClearSelection();
            grid.SetCurrentCell(RowOf(grid, school, L"P4"), 2);
            const CString before = page.GetTotalsText();
            grid.OnPaste();
            // P4 was the last row, 11, and keeps its place, so the copies are rows 12 and 13.
            const int p4 = RowOf(grid, school, L"P4");
            ASSERT_EQ(grid.GetRowCount(), 13) << "two new rows";
            CObj& first = *grid.GetRowObject(p4 + 1);
            CObj& second = *grid.GetRowObject(p4 + 2);
            EXPECT_EQ(RefIds(first, kPropActivityTeachers), L"T-P2 ");
            EXPECT_EQ(RefIds(second, kPropActivityTeachers), L"T-P3 ");
            EXPECT_EQ(first.m_strName, L"P2");
            EXPECT_NE(first.m_strId, L"P2") << "an identifier of its own";
            EXPECT_EQ(grid.GetCells().GetValue(p4 + 1, grid.GetPropertyColumns(kPropActivityTeachers)), L"T-P2");
            // The copies count as their texts read in this institution.
            CActivityTotals totals{12, 0};
            CActivityTotals load{8, 0};
            for (CObj* made : {&first, &second}) {
                totals.AddActivity(dynamic_cast<CObjActivity&>(*made));
                load.AddActivity(dynamic_cast<CObjActivity&>(*made));
            }
            // Makes sure that the copies count something; copies of no periods would make the next
            // checks hold without any counting.
            EXPECT_NE(totals, (CActivityTotals{12, 0}));
            EXPECT_EQ(grid.GetTotals(), totals);
            EXPECT_EQ(grid.GetShownLoad(), load);
            EXPECT_NE(page.GetTotalsText(), before) << "the totals pane follows";

            // Inside a block, activities without a set join the block's set; the copy of a set
            // comes after the block as a new set of copied members.
            grid.SetCurrentCell(RowOf(grid, school, L"A1"), 2);
            // A1 is in row 2, so the copies of P2 and P3 take rows 3 and 4 and A2 moves to row 5.
            grid.OnPaste();
            CObj* const set = school.FindObjectById(L"S1");
            EXPECT_EQ(RowIds(grid, 1, 3), L"[S1] A1 " + grid.GetRowObject(3)->m_strId + L" ");
            EXPECT_EQ(grid.GetRowObject(3)->GetParent().m_pObj, set);
            EXPECT_EQ(grid.GetRowObject(4)->GetParent().m_pObj, set);
            EXPECT_EQ(RowIds(grid, 5, 5), L"A2 ");

            // Without a selection the current row alone is copied. A head row brings its set: S2
            // and its three members, 4 rows.
            grid.ClearSelection();
            grid.SetCurrentCell(RowOf(grid, school, L"S2"), 2);
            grid.OnCopy();
            ASSERT_EQ(grid.GetClipboard().GetRowCount(), 4) << "a head row alone brings its members";
            grid.SetCurrentCell(RowOf(grid, school, L"B2"), 2);
            // The load from before the paste; the new set is added to it further down, after the
            // paste has made it.
            CActivityTotals withCopy = grid.GetLoad();
            grid.OnPaste();
            CVantorDbActivitiesList::SetBlock block;
            ASSERT_TRUE(grid.GetSetBlock(RowOf(grid, school, L"S2"), block));
            CVantorDbActivitiesList::SetBlock copy;
            ASSERT_TRUE(grid.GetSetBlock(block.last + 1, copy)) << "right after the block";
            EXPECT_NE(copy.set, block.set);
            EXPECT_EQ(copy.head, block.last + 1);
            EXPECT_EQ(copy.last, copy.head + 3) << "three members";
            EXPECT_EQ(copy.set->m_strName, L"S2");
            EXPECT_EQ(RefIds(*grid.GetRowObject(copy.head + 3), kPropActivityTeachers), L"T-B3 ");
            EXPECT_EQ(RowIds(grid, copy.last + 1, copy.last + 1), L"P1 ");
            withCopy.AddSet(*copy.set);
            EXPECT_EQ(grid.GetLoad(), withCopy) << "the new set counts once";
        },
        IDOK);
    // Counts the activities in the document that are not marked deleted. The inner loop takes the
    // top node itself first, then its first child and the child's neighbours, so members count as
    // well; sets are passed over by their kind.
    const auto live = [this] {
        int count = 0;
        for (CDataTreeNode* node = Activities().m_tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
            for (CDataTreeNode* each = node; each != nullptr; each = each == node ? node->GetFirstChild() : each->GetNext()) {
                CObj* object = each->GetItem().GetObject();
                count += object->m_kind == kKindActivity && !object->IsDeleted() ? 1 : 0;
            }
        }
        return count;
    };
    // The fixture's nine, two copies after P4, two in S1 and three in the copy of S2: 16.
    EXPECT_EQ(live(), 9 + 2 + 2 + 3);
    // The pastes reached the document in the dialog's one step.
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 1);
    m_document->GetUndo().UndoLastStep();
    EXPECT_EQ(RefIds(*School().FindObjectById(L"P4"), kPropActivityTeachers), L"T-P4 ");
    EXPECT_EQ(live(), 9) << "one Undo took the pasted activities back";
}

TEST_F(VantorDbActivitiesListTest, PasteOneByOneGivesEachPairOfReferencesARowAndInAdditionJoinsThem)
{
    auto& p1 = dynamic_cast<CObjActivity&>(*School().FindObjectById(L"P1"));
    auto& p2 = dynamic_cast<CObjActivity&>(*School().FindObjectById(L"P2"));
    // P1 gets two teachers and, below, three groups, so that the one-by-one paste has 2 x 3 = 6
    // pairs to make.
    p1.m_teachers.Add(School().FindObjectById(L"T-P2")->m_selfRef);
    for (const wchar_t* id : {L"G1", L"G2", L"G3"}) {
        CObj* group = CObj::CreateObj(kKindGroup).release();
        group->m_strId = id;
        School().GetObjs(kKindGroup)->Add(group, true, nullptr, false);
        p1.m_groups.Add(group->m_selfRef);
    }
    // P2 and P3 now share T-P3, so joining their teachers must also drop a duplicate.
    p2.m_teachers.Add(School().FindObjectById(L"T-P3")->m_selfRef);
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        const int groups = grid.GetPropertyColumns(kPropActivityTeachers + 1);
        ASSERT_NE(groups, 0);
        const int p1Row = RowOf(grid, school, L"P1");
        SelectRows(grid, school, L"P1", L"P1");
        grid.OnCopy();
        grid.OnPasteOneByOne();
        std::set<CString> pairs;
        for (int row = p1Row + 1; row <= p1Row + 6; ++row) {
            CObj& made = *grid.GetRowObject(row);
            pairs.insert(RefIds(made, kPropActivityTeachers) + L"/ " + RefIds(made, kPropActivityTeachers + 1));
            EXPECT_NE(made.m_strName, L"P1") << "only the references";
        }
        // Compared as a set, so the order of the six rows is left open, but a pair that came twice
        // would leave one missing.
        EXPECT_EQ(pairs, (std::set<CString>{L"T-P1 / G1 ", L"T-P1 / G2 ", L"T-P1 / G3 ", L"T-P2 / G1 ",
                                            L"T-P2 / G2 ", L"T-P2 / G3 "}));
        EXPECT_EQ(RowIds(grid, p1Row + 7, p1Row + 7), L"P2 ");

        grid.ClearSelection();
        const int p2Row = RowOf(grid, school, L"P2");
        // The selection covers P2 and P3, so the joined row comes after P3, in p2Row + 2, with
        // T-P3 named once.
        SelectRows(grid, school, L"P2", L"P3");
        grid.OnCopy();
        const int rows = grid.GetRowCount();
        grid.OnPasteInAddition();
        ASSERT_EQ(grid.GetRowCount(), rows + 1) << "one row for the two";
        EXPECT_EQ(RefIds(*grid.GetRowObject(p2Row + 2), kPropActivityTeachers), L"T-P2 T-P3 ");
    });
}

TEST_F(VantorDbActivitiesListTest, TheKeysCopyAndPasteAndNothingIsCopiedWithoutASelection)
{
    // The keys go through the dialog's loop, which hands them to the grid before its window.
    ActivitiesListDialog dialog(*m_document, nullptr, CVantorDbDlg::kActivities);
    CVantorDbActivitiesList* grid = nullptr;
    // The Control key goes down before the key and up after it, all sent to the dialog's top
    // window rather than the grid's.
    const auto press = [&grid](WPARAM key) {
        HWND top = grid->GetTopLevelParent()->m_hWnd;
        Key(top, {VK_CONTROL, true});
        Tap(top, key);
        Key(top, {VK_CONTROL, false});
    };
    const auto row = [&grid](const wchar_t* id) { return grid->GetObjectRow(*grid->GetSchool().FindObjectById(id)); };
    // Keys pressed at the end of one step are checked in the next, which gives the dialog's loop
    // time to handle them.
    dialog.Run({[&](ActivitiesListDialog& shown) {
                    shown.GetSheet().SetActivePage(CVantorDbDlg::kActivities);
                    grid = dynamic_cast<CVantorDbActivitiesView&>(*shown.GetPageView(CVantorDbDlg::kActivities)).GetGrid();
                    grid->SetFocus();
                    // Both must go: a current cell alone is enough for a copy, as the next step
                    // shows with P3.
                    grid->ResetCurrentCell();
                    grid->ClearSelection();
                    press('C');
                },
                [&](ActivitiesListDialog&) {
                    EXPECT_EQ(grid->GetClipboard().GetRowCount(), 0);
                    // The balloon does not show at once, so a second passes and its messages run
                    // before its text is read.
                    Pass(1000);
                    PumpUntilIdle();
                    EXPECT_EQ(TipText(), L"Please make a selection here.");
                    HideTip();
                    grid->SetCurrentCell(row(L"P3"), CVantorDbActivitiesList::kFirstDataColumn);
                    press('C');
                },
                [&](ActivitiesListDialog&) {
                    EXPECT_EQ(grid->GetClipboard().GetRowCount(), 1);
                    press('V');
                },
                [&](ActivitiesListDialog& shown) {
                    ASSERT_EQ(grid->GetRowCount(), 12);
                    // P3 is row 10, its copy goes into row 11 and P4 moves on to 12.
                    EXPECT_EQ(RowIds(*grid, 10, 12), L"P3 " + grid->GetRowObject(11)->m_strId + L" P4 ");
                    EXPECT_EQ(RefIds(*grid->GetRowObject(11), kPropActivityTeachers), L"T-P3 ");
                    shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
                }});
}

// The commands it is sent, in their order.
class CommandLog final : public CWnd {
public:
    // Returns TRUE so that a command ends here and does not reach the page; the low word of wParam
    // is the command's number.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

TEST_F(VantorDbActivitiesListTest, TheViewKeysSendTheirCommandsAndThePageRemovesAndAddsByThem)
{
    struct Case {
        WPARAM key;
        bool control;
        bool shift;
        UINT command;
    };
    const std::vector<Case> cases = {
        {VK_UP, true, false, 3688},     {VK_DOWN, true, false, 3687},   {VK_DELETE, false, true, 3674},
        {VK_DELETE, true, false, 5589}, {'M', true, false, 6230},       {VK_RETURN, true, false, 5339},
        {'E', true, false, 5316},       {VK_INSERT, false, true, 3877}, {VK_INSERT, true, false, 3877},
        {VK_INSERT, false, false, kListCommandInsert},
    };
    ActivitiesListDialog dialog(*m_document, nullptr, CVantorDbDlg::kActivities);
    // Null until the first step finds the page. The lambdas hold it by reference, so they may be
    // called from then on.
    CVantorDbActivitiesList* grid = nullptr;
    CommandLog log;
    const auto press = [&grid](WPARAM key, bool control, bool shift) {
        HWND top = grid->GetTopLevelParent()->m_hWnd;
        for (const auto& [held, modifier] : {std::pair{control, VK_CONTROL}, std::pair{shift, VK_SHIFT}}) {
            if (held)
                Key(top, {static_cast<WPARAM>(modifier), true});
        }
        Tap(top, key);
        // Both are let go whether or not they were pressed, so that none is still held for the
        // next key.
        Key(top, {VK_SHIFT, false});
        Key(top, {VK_CONTROL, false});
    };
    const auto row = [&grid](const wchar_t* id) { return grid->GetObjectRow(*grid->GetSchool().FindObjectById(id)); };
    const auto quantity = [&grid] { return grid->GetPropertyColumns(kPropQuantityText); };
    dialog.Run({[&](ActivitiesListDialog& shown) {
                    shown.GetSheet().SetActivePage(CVantorDbDlg::kActivities);
                    grid = dynamic_cast<CVantorDbActivitiesView&>(*shown.GetPageView(CVantorDbDlg::kActivities)).GetGrid();
                    // Made a child of the page, so that GetParent leads back to it later, when the
                    // owner is restored.
                    ASSERT_TRUE(log.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, grid->GetOwner()->m_hWnd, nullptr));
                    // From here the grid's commands go to the log instead of the page, so the keys
                    // can be checked without their effects.
                    grid->SetOwner(&log);
                    grid->SetFocus();
                    grid->SetCurrentCell(row(L"P2"), CVantorDbActivitiesList::kFirstDataColumn);
                    for (const Case& entry : cases)
                        press(entry.key, entry.control, entry.shift);
                },
                [&](ActivitiesListDialog&) {
                    std::vector<UINT> expected;
                    for (const Case& entry : cases)
                        expected.push_back(entry.command);
                    EXPECT_EQ(log.commands, expected);
                    EXPECT_EQ(grid->GetRowCount(), 11) << "the keys reached no row by themselves";
                    // The order counts: the page is asked for through the log's parent, which is
                    // gone once the log's window is destroyed.
                    grid->SetOwner(log.GetParent());
                    log.DestroyWindow();
                    press(VK_DELETE, false, true);
                    press(VK_INSERT, false, false);
                },
                [&](ActivitiesListDialog&) {
                    EXPECT_TRUE(grid->GetSchool().FindObjectById(L"P2")->IsDeleted()) << "Shift+Delete: the page's Remove";
                    // P2 is marked deleted but keeps its row, so 11 rows and the new one make 12.
                    EXPECT_EQ(grid->GetRowCount(), 12) << "Insert: one activity more";
                    // In a cell's editor Backspace and Delete edit its text.
                    grid->SetCurrentCell(row(L"P4"), quantity());
                    // The editor holds 75; Left puts the caret between the digits, Backspace takes
                    // the 7 and Delete the 5, which leaves nothing.
                    grid->ProcessChar(L'7');
                    grid->ProcessChar(L'5');
                    press(VK_LEFT, false, false);
                    press(VK_BACK, false, false);
                    press(VK_DELETE, false, false);
                },
                [&](ActivitiesListDialog& shown) {
                    const int p4 = row(L"P4");
                    // Still open, so the keys stayed with the editor and worked on its text.
                    EXPECT_TRUE(grid->GetControl(p4, quantity()).IsActive());
                    EXPECT_EQ(grid->GetControl(p4, quantity()).GetCurrentText(p4, quantity()), L"");
                    shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
                }});
}

TEST_F(VantorDbActivitiesListTest, TheCaptionStripsCopyAndPasteButtonsGoToTheGrid)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        CCtrlCaption& caption = page.GetCaption();
        EXPECT_TRUE(caption.GetElementRect(ID_DB_COLORS).IsRectNull()) << "no Colors button";
        const CRect copy = caption.GetElementRect(CVantorDbActivitiesView::kCommandCopy);
        const CRect paste = caption.GetElementRect(CVantorDbActivitiesView::kCommandPaste);
        EXPECT_GT(copy.left, caption.GetElementRect(ID_DB_MOVE_DOWN).right) << "after the moves";
        EXPECT_GT(paste.left, copy.right);
        // The focus is taken from the grid first, so that finding it there after the command is
        // the command's doing.
        page.SetFocus();
        grid.SetCurrentCell(RowOf(grid, school, L"P4"), CVantorDbActivitiesList::kFirstDataColumn);
        page.SendMessage(WM_COMMAND, CVantorDbActivitiesView::kCommandCopy, 0);
        EXPECT_EQ(grid.GetClipboard().GetRowCount(), 1);
        EXPECT_EQ(::GetFocus(), grid.m_hWnd);
        page.SendMessage(WM_COMMAND, CVantorDbActivitiesView::kCommandPaste, 0);
        EXPECT_EQ(grid.GetRowCount(), 12);
    });
}

TEST_F(VantorDbActivitiesListTest, TabStoresTheEditedCellAndGivesTheGridThePagesWholeHeight)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        CWnd& lower = *ActivitiesPage(grid).GetSplit().GetPane(1, 0);
        CRect before;
        lower.GetWindowRect(&before);
        ASSERT_GT(before.Height(), 0);
        const int quantity = grid.GetPropertyColumns(kPropQuantityText);
        grid.SetCurrentCell(RowOf(grid, school, L"P2"), quantity);
        grid.ProcessChar(L'3');
        grid.SendMessage(WM_KEYDOWN, VK_TAB, 0);
        EXPECT_FALSE(grid.GetControl(RowOf(grid, school, L"P2"), quantity).IsActive());
        EXPECT_EQ(dynamic_cast<CObjActivity&>(*school.FindObjectById(L"P2")).GetQuantityText(), L"3:00");
        CRect after;
        lower.GetWindowRect(&after);
        EXPECT_LE(after.Height(), 1) << "the properties tree and the totals pane give way";
    });
}

// The reporter captures nothing, so the points it receives are kept here rather than in the test,
// which empties the list before and after use.
std::vector<CTutorialCheckPoint> g_pageCheckPoints;

TEST_F(VantorDbActivitiesListTest, ThePagesTutorialCheckPointsPointAtTheGridOrAtNothing)
{
    SetTutorialCheckPointReporter([](const CTutorialCheckPoint& point) { g_pageCheckPoints.push_back(point); });
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool&) {
        CVantorDbActivitiesView& page = ActivitiesPage(grid);
        // The dialog's own, as it opened.
        g_pageCheckPoints.clear();
        // The queue is run after each command, so the points come in the order of the commands:
        // two, two and one.
        for (const UINT command : {60157u, 60154u, 60144u}) {
            page.GetDbDlg()->SendMessage(WM_COMMAND, command, 0);
            PumpUntilIdle();
        }
        ASSERT_EQ(g_pageCheckPoints.size(), 5u);
        struct Expected {
            UINT from, to;
            HWND target;
            CRect offsets;
        };
        // A null target with an empty rectangle is a point at nothing.
        const Expected expected[] = {
            {60157, 60158, grid.m_hWnd, grid.CalcRectFromRowCol(0, 0)},
            {60157, 60159, nullptr, CRect()},
            {60154, 60155, grid.m_hWnd, CRect()},
            {60154, 60156, nullptr, CRect()},
            {60144, 60145, grid.m_hWnd, grid.CalcRectFromRowCol(0, 1)},
        };
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            const CTutorialCheckPoint& point = g_pageCheckPoints[i];
            EXPECT_EQ(point.fromStep, expected[i].from);
            EXPECT_EQ(point.toStep, expected[i].to);
            EXPECT_EQ(point.view, &page);
            EXPECT_EQ(point.target, expected[i].target);
            EXPECT_EQ(CRect(point.offsets), expected[i].offsets);
        }
    });
    // The reporter is global and would go on filling the list from later dialogs.
    SetTutorialCheckPointReporter(nullptr);
    g_pageCheckPoints.clear();
}

TEST_F(VantorDbActivitiesListTest, ASetsTypeCellDropsTheSetTypesWithItsOwnCheckedAndTheTypeChosenCountsTheLoadAgain)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        auto& s1 = dynamic_cast<CObjSet&>(*school.FindObjectById(L"S1"));
        const int head = RowOf(grid, school, L"S1");
        CCtrlTreeDrop* const tree = OpenDropDown(grid, head, grid.GetSetRowLayout().type.first);
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->GetChoices().GetCount(), 1);
        // Items of this list carry the number of a set type as their data, so the checked one must
        // match the set's own.
        EXPECT_EQ(static_cast<int>(tree->GetChoices().GetPtrAt(0)->item->GetItem().GetData()), s1.m_setType);
        // The other type, whose load counts every member: A1's 2 periods beside A2's 3.
        ASSERT_EQ(s1.m_setType, 0);
        const HTREEITEM every = tree->FindItemByData(1, TVI_ROOT, true);
        ASSERT_NE(every, nullptr);
        // S1 counts 3 here as its longest member; as type 1 it counts 2 + 3 = 5, hence the 2 more
        // below.
        const int load = grid.GetShownLoad().periods;
        // Checked as a click checks it: the set takes the type at once.
        EXPECT_TRUE(ClickCheck(*tree, every));
        EXPECT_EQ(s1.m_setType, 1);
        EXPECT_EQ(tree->GetChoices().GetCount(), 1) << "one type at a time";
        EXPECT_EQ(grid.GetShownLoad().periods, load + 2);
        grid.TransferCurrentCell(false);
    });
}

TEST_F(VantorDbActivitiesListTest, ATeachersCellDropsTheTeachersWithTheActivitysCheckedAndAnotherCheckedJoinsThem)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        const int row = RowOf(grid, school, L"P2");
        CCtrlTreeDrop* const tree = OpenDropDown(grid, row, grid.GetPropertyColumns(kPropActivityTeachers));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->GetChoices().GetCount(), 1);
        CObj* const own = school.FindObjectById(L"T-P2");
        EXPECT_EQ(tree->GetChoices().GetPtrAt(0)->object, own);
        // The drop-down shows a data tree, and its items are that tree's nodes, so the node found
        // there serves as the item.
        const auto other =
            reinterpret_cast<HTREEITEM>(tree->GetDataTree()->FindItemByObject(school.FindObjectById(L"T-P3"), nullptr, true));
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(ClickCheck(*tree, other));
        EXPECT_EQ(RefIds(*school.FindObjectById(L"P2"), kPropActivityTeachers), L"T-P2 T-P3 ");
        grid.TransferCurrentCell(false);
    });
}

TEST_F(VantorDbActivitiesListTest, ACellOfAnotherDepartmentRefusesItsEdit)
{
    // Given to the document before the dialog opens, so the working copy has both. P1 belongs to
    // North while South is current; P2 belongs to no department and stays open to edits.
    School().FindObjectById(L"P1")->m_departments.Add(CDataObjStr(L"North"));
    School().SetCurrentDepartment(L"South");
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        const int quantity = grid.GetPropertyColumns(kPropQuantityText);
        ASSERT_NE(quantity, 0);
        EXPECT_FALSE(grid.OnStartEditing(RowOf(grid, school, L"P1"), quantity));
        Pass(1000);
        PumpUntilIdle();
        EXPECT_EQ(TipText(), GetPhrase(6552));
        HideTip();
        EXPECT_TRUE(grid.OnStartEditing(RowOf(grid, school, L"P2"), quantity)) << "an activity without departments";
    });
}

class VantorDbActivitiesListReadOnlyTest : public VantorDbActivitiesListTest {
protected:
    // The flag has to reach the base constructor, as the document is opened there.
    VantorDbActivitiesListReadOnlyTest() : VantorDbActivitiesListTest(true) {}
};

TEST_F(VantorDbActivitiesListReadOnlyTest, AFileThatMayOnlyBeViewedTakesNoPasteAndSaysWhy)
{
    OnGrid([&](CVantorDbActivitiesList& grid, CObjSchool& school) {
        grid.SetCurrentCell(RowOf(grid, school, L"P2"), CVantorDbActivitiesList::kFirstDataColumn);
        // Copying stays allowed, so there is something to paste and the refusal cannot be taken
        // for an empty clipboard.
        grid.OnCopy();
        ASSERT_EQ(grid.GetClipboard().GetRowCount(), 1);
        const int rows = grid.GetRowCount();
        grid.OnPaste();
        EXPECT_EQ(grid.GetRowCount(), rows);
        Pass(1000);
        PumpUntilIdle();
        // Ten characters, View Only and the line end after it: the balloon's first line.
        EXPECT_EQ(TipText().Left(10), L"View Only\r");
    });
}

// A grid of n data columns, none of them Scheduled, Unscheduled or a number of days.
class LayoutList final : public CVantorDbActivitiesList {
public:
    explicit LayoutList(int columns) : m_columns(columns) {}
    // Data columns begin at 2, so three of them are columns 2 to 4 and the last is 3 + 1.
    int GetLastTreeColumn() const override { return m_columns + 1; }
    // Each data column passes for the short name, which keeps special columns out of the layout;
    // head rows and the two fixed columns are left to the real grid.
    int GetColumnProperty(int col, bool setRow, int* subProperty) const override
    {
        return setRow || col < kFirstDataColumn ? CVantorDbActivitiesList::GetColumnProperty(col, setRow, subProperty)
                                                : kPropShortName;
    }

private:
    int m_columns;
};

TEST(VantorDbActivitiesListLayoutTest, AHeadRowLaysItsSetFieldsOverTheDataColumnsByTheirNumber)
{
    using Range = CVantorDbActivitiesList::SetRowLayout::Range;
    struct Case {
        int columns;
        Range name, type, triangle, filler;
    };
    // A first of 0 marks a field that is left out. Up to six columns the last one stays free: 6
    // are columns 2 to 7, and the filler ends at 6. From seven on the filler runs to the last, so
    // with 8, columns 2 to 9, it is 7 to 9.
    const Case cases[] = {
        {0, {}, {}, {}, {}},
        {1, {}, {}, {}, {}},
        {2, {2, 2}, {}, {}, {}},
        {3, {2, 2}, {3, 3}, {}, {}},
        {4, {2, 2}, {3, 3}, {4, 4}, {}},
        {5, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
        {6, {2, 3}, {4, 4}, {5, 5}, {6, 6}},
        {7, {2, 3}, {4, 5}, {6, 6}, {7, 8}},
        {8, {2, 3}, {4, 5}, {6, 6}, {7, 9}},
    };
    const auto same = [](const Range& a, const Range& b) { return a.first == b.first && a.last == b.last; };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.columns);
        const LayoutList list(test.columns);
        const CVantorDbActivitiesList::SetRowLayout layout = list.GetSetRowLayout();
        EXPECT_TRUE(same(layout.name, test.name));
        EXPECT_TRUE(same(layout.type, test.type));
        EXPECT_TRUE(same(layout.triangle, test.triangle));
        EXPECT_TRUE(same(layout.filler, test.filler));
    }
}

}  // namespace
}  // namespace test
