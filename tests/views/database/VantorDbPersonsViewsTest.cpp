/*
 * Checks the students and teachers pages of the database dialog on a copy of the sample timetable:
 * their two tabs, renaming, adding and the layout of the tab strip. Each test runs the dialog with
 * a script that brings up a page through ShowPersons, selects rows with SelectRow and compares the
 * page with the collections of the dialog's school. Those collections are separate from the
 * document's, which change only when the dialog is closed with OK. One page control shows either
 * the plain tree or the tree by groups.
 */
#include "views/database/VantorDbPersonsViews.h"

#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxFont.h"
#include "model/Obj.h"
#include "model/ObjStudent.h"
#include "model/Objs.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/database/VantorDbView.h"
#include "views/database/VantorDbDlg.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace test {
namespace {

class DbPersonsDialog : public ScriptedModal<CVantorDbDlg, DbPersonsDialog> {
public:
    using ScriptedModal::ScriptedModal;
};

// The database dialog on a copy of the program's sample.
class VantorDbPersonsViewsTest : public DialogsTest {
protected:
    VantorDbPersonsViewsTest()
    {
        // The tests open a copy, so the sample itself stays as it is. copy_file throws if the
        // target exists, so each fixture needs a folder without that file.
        std::filesystem::copy_file(VANTOR_SAMPLE, m_folder.Native("Sample.plorx8"));
        m_document = GetOrCreateDocument(TimetableDesc(m_folder.Path(L"Sample.plorx8").c_str(), L""), nullptr);
        // A fatal assertion cannot be used in a constructor because it returns a value-less
        // return, so this check is non-fatal and the tests assert their own preconditions.
        EXPECT_EQ(m_document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
        m_document->InitializeContents();
    }
    ~VantorDbPersonsViewsTest() override
    {
        // The journal is cleared while the document is still held. m_folder is destroyed only
        // after this body, so it outlives the call to LeaveDocument.
        m_document->GetUndo().ClearAll();
        LeaveDocument(m_owner.m_thread);
    }

    CObjSchool& School() { return *m_document->GetSchool(); }
    // Works for both persons pages, since they share one view class; any other page number makes
    // the reference cast throw.
    static CVantorDbPersonsView& ShowPersons(CVantorDbDlg& dialog, int page)
    {
        dialog.GetSheet().SetActivePage(page);
        return dynamic_cast<CVantorDbPersonsView&>(*dialog.GetPageView(page));
    }
    // The first live student in at least the number of groups.
    static CObjStudent* FirstGrouped(CObjs& students, int groups)
    {
        // GetNext returns the current student and moves the position on, so the loop header has no
        // step. Deleted students can still be in the list and are skipped.
        for (POSITION at = students.m_list.GetHeadPosition(); at != nullptr;) {
            auto* student = static_cast<CObjStudent*>(students.m_list.GetNext(at));
            if (!student->IsDeleted() && student->m_groups.GetCount() >= groups)
                return student;
        }
        return nullptr;
    }
    // An object can have nodes in several trees; only those in the given tree are counted. A
    // student in two groups has two rows by groups and one in the plain list.
    static int RowsOf(CDataTree& tree, CObj& obj)
    {
        CDataArrMap<CDataTreeNode*> nodes;
        obj.CollectTreeNodes(&tree, nodes);
        return nodes.GetCount();
    }
    static void SelectRow(CVantorDbView& page, HTREEITEM item)
    {
        CDataArrMap<HTREEITEM> items;
        items.Add(item);
        // The order matters: the tree gets its selection, CollectSelection takes it over into the
        // page, and UpdateProperties then shows the properties of what was collected.
        page.GetObjectsTree()->SetSelectedItems(items, true);
        page.CollectSelection();
        page.UpdateProperties();
    }

    FileTestFolder m_folder;
    CVantorDoc* m_document = nullptr;
};

TEST_F(VantorDbPersonsViewsTest, TheStudentsPageListsPlainlyAndByGroupsEachStudentUnderEachOfItsGroups)
{
    ASSERT_NE(m_document, nullptr);
    // With a student in a single group, one row per student and one row per group would look the
    // same.
    ASSERT_NE(FirstGrouped(*School().GetObjs(kKindStudent), 2), nullptr)
        << "a student of the sample in two groups";
    DbPersonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    dialog.Run({[&](DbPersonsDialog& shown) {
        CVantorDbPersonsView& page = ShowPersons(shown, CVantorDbDlg::kStudents);
        auto& students = dynamic_cast<CObjsStudents&>(*shown.GetSchool().GetObjs(kKindStudent));
        CCtrlTabs& tabs = page.GetTabs();
        ASSERT_EQ(tabs.GetTabCount(), 2);
        EXPECT_EQ(tabs.GetTabLabel(0), L"List");
        EXPECT_EQ(tabs.GetTabLabel(1), L"By Groups");
        // Starting from -1 makes the comparison fail if the call leaves the value untouched.
        int active = -1;
        EXPECT_TRUE(tabs.GetActiveTab(active));
        EXPECT_EQ(active, CVantorDbPersonsView::kListTab);
        // Addresses are compared: the control must show the collection's own tree, not an equal
        // one.
        EXPECT_EQ(page.GetObjectsTree()->GetDataTree(), &students.m_tree);
        EXPECT_NE(page.GetCaption().GetButton(ID_DB_COLORS), nullptr);

        CObjStudent* const student = FirstGrouped(students, 2);
        // A row is selected first, so that the empty selection after the change of tab proves
        // something.
        SelectRow(page, students.m_tree.GetObjectItem(student));
        ASSERT_EQ(page.GetSelection().GetCount(), 1);

        tabs.ActivateTabByUser(CVantorDbPersonsView::kByGroupsTab);
        EXPECT_EQ(page.GetObjectsTree()->GetDataTree(), &students.m_byGroups);
        EXPECT_EQ(RowsOf(students.m_byGroups, *student), student->m_groups.GetCount()) << "a row under each group";
        EXPECT_EQ(page.GetSelection().GetCount(), 0) << "the selection is the shown tree's";

        tabs.ActivateTabByUser(CVantorDbPersonsView::kListTab);
        EXPECT_EQ(page.GetObjectsTree()->GetDataTree(), &students.m_tree);
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbPersonsViewsTest, ATeacherRenamedOnItsPageReachesTheDocumentWithOkAsOneUndoStep)
{
    ASSERT_NE(m_document, nullptr);
    CObjs& documentTeachers = *School().GetObjs(kKindTeacher);
    ASSERT_FALSE(documentTeachers.m_list.IsEmpty());
    CObj* const teacher = documentTeachers.m_list.GetHead();
    const CString before = teacher->m_strName;
    DbPersonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kTeachers);
    const INT_PTR result = dialog.Run({[&](DbPersonsDialog& shown) {
        CVantorDbPersonsView& page = ShowPersons(shown, CVantorDbDlg::kTeachers);
        // The copy has the same id as the document's teacher but is another object; the pointer
        // from the document is kept to see when the change arrives there.
        CObj* const copy = shown.GetSchool().FindObjectById(teacher->m_strId, kKindTeacher);
        ASSERT_NE(copy, nullptr);
        SelectRow(page, shown.GetSchool().GetObjs(kKindTeacher)->m_tree.GetObjectItem(copy));
        HTREEITEM const row = page.GetPropertiesTree()->FindItemByData(static_cast<DWORD>(kPropName), TVI_ROOT, true);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(page.GetPropertiesTree()->GetItemText(row, 1), before);
        // One record plays both notifications of an edit. The end of editing comes first and may
        // refuse the text through accept; the second reports the edit as done and is sent only if
        // accept is still true. Column 1 holds the value, as the check of the old name above
        // shows.
        CCtrlTreeNotify record;
        record.header.code = TREEN_ENDEDIT;
        record.item = row;
        record.column = 1;
        record.text = L"Ms Renamed";
        record.accept = true;
        record.control = page.GetPropertiesTree();
        LRESULT answer = 0;
        page.OnPropertyEndEdit(&record.header, &answer);
        ASSERT_TRUE(record.accept);
        record.header.code = TREEN_ITEMEDITED;
        page.OnPropertyEdited(&record.header, &answer);
        EXPECT_EQ(teacher->m_strName, before) << "the document waits for OK";
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(teacher->m_strName, L"Ms Renamed");
    CSchedUndo& journal = m_document->GetUndo();
    // The rename must be exactly one step, so that a single undo brings the old name back.
    ASSERT_EQ(journal.GetUndoCount(), 1);
    journal.UndoLastStep();
    EXPECT_EQ(teacher->m_strName, before);
}

TEST_F(VantorDbPersonsViewsTest, AddOnEitherTabPutsThePersonsAfterTheSelectedOneAndSelectsTheFirstInTheTreeShown)
{
    ASSERT_NE(m_document, nullptr);
    DbPersonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kStudents);
    dialog.Run({[&](DbPersonsDialog& shown) {
        CVantorDbPersonsView& students = ShowPersons(shown, CVantorDbDlg::kStudents);
        CObjs& studentObjs = *shown.GetSchool().GetObjs(kKindStudent);
        // At least one group is needed, because the student must also have a row in the tree by
        // groups later on.
        CObj* const selected = FirstGrouped(studentObjs, 1);
        ASSERT_NE(selected, nullptr);
        const int count = static_cast<int>(studentObjs.m_list.GetCount());

        SelectRow(students, studentObjs.m_tree.GetObjectItem(selected));
        CObj* const listed = students.AddObjects(3441);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->m_strName, L"Student");
        EXPECT_EQ(studentObjs.m_tree.GetObjectItem(selected)->GetNext(), studentObjs.m_tree.GetObjectItem(listed));
        EXPECT_EQ(students.GetSelection().GetCount(), 1);

        students.GetTabs().ActivateTabByUser(CVantorDbPersonsView::kByGroupsTab);
        CDataTree& byGroups = *students.GetObjectsTree()->GetDataTree();
        // A student in several groups has several rows; the first is enough, as each stands for
        // the same student.
        CDataArrMap<CDataTreeNode*> rows;
        selected->CollectTreeNodes(&byGroups, rows);
        ASSERT_GT(rows.GetCount(), 0);
        SelectRow(students, rows.GetAt(0));
        CObj* const grouped = students.AddObjects(3441);
        ASSERT_NE(grouped, nullptr);
        // The second student also goes directly after the selected one, so it pushes the first
        // down: selected, grouped, listed.
        EXPECT_EQ(studentObjs.m_tree.GetObjectItem(selected)->GetNext(), studentObjs.m_tree.GetObjectItem(grouped))
            << "after the selected student in the plain list";
        // Two calls with this command add two students, one each.
        EXPECT_EQ(static_cast<int>(studentObjs.m_list.GetCount()), count + 2);

        CVantorDbPersonsView& teachers = ShowPersons(shown, CVantorDbDlg::kTeachers);
        CObjs& teacherObjs = *shown.GetSchool().GetObjs(kKindTeacher);
        const int teacherCount = static_cast<int>(teacherObjs.m_list.GetCount());
        teachers.GetTabs().ActivateTabByUser(CVantorDbPersonsView::kByGroupsTab);
        // Nothing is selected on this page by the script. The call returns one teacher, while the
        // count rises by five.
        CObj* const five = teachers.AddObjects(2504);
        ASSERT_NE(five, nullptr);
        EXPECT_EQ(five->m_strName, L"Teacher");
        EXPECT_EQ(static_cast<int>(teacherObjs.m_list.GetCount()), teacherCount + 5);
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbPersonsViewsTest, TheTabStripLiesUnderTheCaptionAsHighAsItsFontAndFollowsThePagesWidth)
{
    ASSERT_NE(m_document, nullptr);
    for (const int percent : {100, 120}) {
        SCOPED_TRACE(percent);
        // Set before the dialog is built, so that its fonts are made at this size, and restored
        // only after the dialog is destroyed, as locals go in reverse order.
        const ScopedValue<int> size(g_nFontSizePercent, percent);
        DbPersonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kTeachers);
        dialog.Run({[&](DbPersonsDialog& shown) {
            CVantorDbPersonsView& page = ShowPersons(shown, CVantorDbDlg::kTeachers);
            // The strip is two pixels higher than the letter A of its font: a letter height of 14
            // gives 16.
            const int height = GetGrfxFont(105, GetPhrase(258), false, false, false, false, 0)
                                   ->GetCharSize(nullptr, L'A').cy + 2;
            EXPECT_EQ(CVantorDbTabStrip::TabHeight(), height);
            // Screen coordinates are turned into the page's, so places of different child windows
            // can be compared.
            const auto placeOf = [&](CWnd& window) {
                CRect place;
                window.GetWindowRect(&place);
                page.ScreenToClient(&place);
                return place;
            };
            const CRect caption = placeOf(page.GetCaption());
            const CRect tabs = placeOf(page.GetTabs());
            // With a caption ending at 20 and a height of 16, the strip runs from 21 to 37 and the
            // split starts at 36.
            EXPECT_EQ(tabs.top, caption.bottom + 1);
            EXPECT_EQ(tabs.Height(), height);
            EXPECT_EQ(placeOf(page.GetSplit()).top, caption.bottom + height);

            CRect window;
            shown.GetWindowRect(&window);
            // SWP_NOMOVE makes the two zeros for the position ignored. The dialog grows by 80 and
            // 40; the strip must take up the width and keep its height.
            shown.SetWindowPos(nullptr, 0, 0, window.Width() + 80, window.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
            const CRect wider = placeOf(page.GetTabs());
            EXPECT_EQ(wider.Width(), tabs.Width() + 80);
            EXPECT_EQ(wider.Height(), height);
            shown.EndDialog(IDCANCEL);
        }});
    }
}

}  // namespace
}  // namespace test
