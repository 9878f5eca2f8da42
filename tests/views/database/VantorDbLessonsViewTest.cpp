/*
 * Runs the database dialog's periods page on a small school built in memory and checks what its
 * add commands and its property headings do. The fixture puts objects into the document; a script
 * passed to Run then works on the dialog's own copy of the school, reached through GetSchool(). A
 * script brings up the page, selects an object, calls AddObjects with a command id and looks at
 * the trees. It ends the dialog with IDOK where the copy has to reach the document, and with
 * IDCANCEL otherwise.
 */
#include "views/database/VantorDbLessonsView.h"

#include "controls/tree/CtrlTree.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/LeadingNumber.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/database/VantorDbDlg.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The class passes itself to ScriptedModal, so a script receives this type and can call the
// dialog's members on it directly.
class DbLessonsDialog : public ScriptedModal<CVantorDbDlg, DbLessonsDialog> {
public:
    using ScriptedModal::ScriptedModal;
};

// Ids handed to AddObjects: the first adds one period, the second five at once, the third a list
// of periods for all days.
constexpr UINT kLessonsPeriod = 3616;
constexpr UINT kLessonsPeriods = 2503;
constexpr UINT kLessonsDays = 3765;

class VantorDbLessonsViewTest : public DialogsTest {
protected:
    VantorDbLessonsViewTest()
    {
        m_document = GetOrCreateDocument(TimetableDesc(L"", L""), nullptr);
        // Add dereferences the collection of the object's kind, so the collections have to be
        // there before a test adds anything.
        School().CreateCollections();
    }
    ~VantorDbLessonsViewTest() override
    {
        // The journal is reached through the document, so it is emptied before LeaveDocument;
        // m_document is not used after that call.
        m_document->GetUndo().ClearAll();
        LeaveDocument(m_owner.m_thread);
    }

    CObjSchool& School() { return *m_document->GetSchool(); }
    // Files the object in the collection chosen by its m_kind, which its constructor must have
    // set. Id and name are filled in first, so the object is complete when the collection receives
    // it. The same pointer comes back, so that callers can build children on its m_selfRef.
    CObj* Add(CObj* obj, const wchar_t* id, const wchar_t* name)
    {
        obj->m_strId = id;
        obj->m_strName = name;
        School().GetObjs(obj->m_kind)->Add(obj, true, nullptr, false);
        return obj;
    }
    // A time scale T with the periods list L of the periods 1, 2, 3 and Break, and the empty list E.
    void AddDay()
    {
        // Parents come first, because each child is constructed with the m_selfRef of its parent:
        // time scale, then list, then period.
        CObj* timeScale = Add(new CObjObjectLessons(), L"T", L"");
        CObj* list = Add(new CObjDayLessons(timeScale->m_selfRef), L"L", L"Periods");
        Add(new CObjDayLessons(timeScale->m_selfRef), L"E", L"Empty");
        int id = 0;
        // Ids count on regardless of the names, so Break gets P4. The cast is needed because L'1'
        // + 3 is an int; as a wchar_t it is L'4'.
        for (const wchar_t* name : {L"1", L"2", L"3", L"Break"})
            Add(new CObjLesson(list->m_selfRef), CString(L"P") + static_cast<wchar_t>(L'1' + id++), name);
    }
    // The page is made active before its view is asked for. The cast is to a reference, so a view
    // of another type throws std::bad_cast rather than giving null.
    static CVantorDbLessonsView& Page(CVantorDbDlg& dialog)
    {
        dialog.GetSheet().SetActivePage(CVantorDbDlg::kPeriods);
        return dynamic_cast<CVantorDbLessonsView&>(*dialog.GetPageView(CVantorDbDlg::kPeriods));
    }
    // The working object selected in the objects tree, as a click selects it; none for null.
    static void Select(CVantorDbDlg& dialog, CVantorDbView& page, const wchar_t* id)
    {
        CDataArrMap<HTREEITEM> items;
        if (id != nullptr) {
            // The lookup goes through the dialog's school, since the rows of the tree stand for
            // the copy's objects and not for those of the document.
            CObj* obj = dialog.GetSchool().FindObjectById(id);
            ASSERT_NE(obj, nullptr);
            items.Add(page.GetObjectsTree()->GetDataTree()->GetObjectItem(obj));
        }
        // An empty map clears the selection. UpdateProperties then fills the properties for the
        // new selection, which the headings test reads straight afterwards.
        page.GetObjectsTree()->SetSelectedItems(items, true);
        page.UpdateProperties();
    }
    // Each name is followed by a space, the last one too, so three periods give "1 2 3 " and an
    // empty list gives an empty string. The object must be a list of periods, as the cast is
    // unchecked.
    static CString Names(CObj& list)
    {
        CString names;
        for (const CObjLesson* period : static_cast<CObjDayLessons&>(list).GetLivePeriods())
            names += period->m_strName + L" ";
        return names;
    }
    static CObj* Selected(CVantorDbView& page)
    {
        const HTREEITEM item = page.GetObjectsTree()->GetSelectedItem(false);
        return item != nullptr ? page.GetObjectsTree()->GetItemObject(item) : nullptr;
    }

    CVantorDoc* m_document = nullptr;
};

TEST_F(VantorDbLessonsViewTest, PeriodsAreNumberedAfterTheListsHighestNumberBreaksNotCounted)
{
    AddDay();
    DbLessonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kPeriods);
    dialog.Run({[&](DbLessonsDialog& shown) {
        CVantorDbLessonsView& page = Page(shown);
        CObj& list = *shown.GetSchool().FindObjectById(L"L");
        Select(shown, page, L"L");
        // L holds four periods, but its highest number is 3, so the new one is called 4 and not 5.
        CObj* fourth = page.AddObjects(kLessonsPeriod);
        ASSERT_NE(fourth, nullptr);
        EXPECT_EQ(fourth->m_strName, L"4");
        EXPECT_EQ(fourth->GetParent().m_pObj, &list);
        EXPECT_EQ(Selected(page), fourth);

        Select(shown, page, L"P2");
        CObj* fifth = page.AddObjects(kLessonsPeriod);
        ASSERT_NE(fifth, nullptr);
        EXPECT_EQ(fifth->GetParent().m_pObj, &list) << "into the selected period's list";
        CDataTree& tree = *page.GetObjectsTree()->GetDataTree();
        // The new row comes directly after P2, not at the end of the list.
        EXPECT_EQ(tree.GetObjectItem(shown.GetSchool().FindObjectById(L"P2"))->GetNext(), tree.GetObjectItem(fifth));

        CObj& empty = *shown.GetSchool().FindObjectById(L"E");
        Select(shown, page, L"E");
        // One call adds five periods and returns the first of them, which is also the one left
        // selected.
        CObj* first = page.AddObjects(kLessonsPeriods);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Names(empty), L"1 2 3 4 5 ");
        EXPECT_EQ(Selected(page), first);
        EXPECT_EQ(first->m_strName, L"1");
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    // This looks up E in the document's school; the object used inside the script belonged to the
    // dialog's copy.
    EXPECT_EQ(Names(*School().FindObjectById(L"E")), L"1 2 3 4 5 ") << "the new periods reach the document";
}

TEST_F(VantorDbLessonsViewTest, WithoutATimeScaleAPeriodMakesTheTimeScaleItsListAndThePeriod)
{
    School().GetObjs(kKindPeriod)->RemoveAll();
    // Only with no time scale at all does the command have to create the whole chain, so this is
    // checked before the dialog opens.
    ASSERT_TRUE(School().GetObjs(kKindTimeScale)->m_list.IsEmpty());
    DbLessonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kPeriods);
    dialog.Run({[&](DbLessonsDialog& shown) {
        CVantorDbLessonsView& page = Page(shown);
        Select(shown, page, nullptr);
        CObj* period = page.AddObjects(kLessonsPeriod);
        ASSERT_NE(period, nullptr);
        CObj* list = period->GetParent().m_pObj;
        ASSERT_NE(list, nullptr);
        // After the periods that a new time scale is made with.
        const auto periods = static_cast<CObjDayLessons*>(list)->GetLivePeriods();
        // No fixed count is assumed: if the new list came with five periods, the added one would
        // be the sixth and its name would start with 6.
        EXPECT_EQ(ReadLeadingInt(period->m_strName), static_cast<int>(periods.size()));
        EXPECT_EQ(periods.back(), period);
        EXPECT_EQ(list->m_kind, kKindPeriodList);
        ASSERT_NE(list->GetParent().m_pObj, nullptr);
        EXPECT_EQ(list->GetParent().m_pObj->m_kind, kKindTimeScale);
        EXPECT_EQ(shown.GetSchool().GetObjs(kKindTimeScale)->m_list.GetCount(), 1);
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbLessonsViewTest, DaysWithAPeriodSelectedAddsAListForAllDaysToThePeriodsTimeScale)
{
    AddDay();
    DbLessonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kPeriods);
    dialog.Run({[&](DbLessonsDialog& shown) {
        CVantorDbLessonsView& page = Page(shown);
        Select(shown, page, L"P3");
        CObj* list = page.AddObjects(kLessonsDays);
        ASSERT_NE(list, nullptr);
        // P3 lies in L and L in T, so the new list becomes a sibling of L.
        EXPECT_EQ(list->GetParent().m_pObj, shown.GetSchool().FindObjectById(L"T"));
        EXPECT_EQ(static_cast<CObjDayLessons*>(list)->m_allDays, CObjDayLessons::kAllDays);
        // Find gives -1 when the text is missing, so the words may stand anywhere in the name.
        EXPECT_GE(list->m_strName.Find(L"All Days"), 0);
        EXPECT_EQ(Selected(page), list);
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbLessonsViewTest, ATimeScalesSettingsGoUnderBoldHeadingsOfTheFillingShownOnly)
{
    AddDay();
    DbLessonsDialog dialog(*m_document, nullptr, CVantorDbDlg::kPeriods);
    dialog.Run({[&](DbLessonsDialog& shown) {
        CVantorDbLessonsView& page = Page(shown);
        CCtrlTree& properties = *page.GetPropertiesTree();
        // Rows carry their property id as item data, and the search covers all levels. Null means
        // that the present filling has no such row.
        const auto row = [&](int propId) {
            return properties.FindItemByData(static_cast<DWORD>(propId), TVI_ROOT, true);
        };
        // An empty string stands both for a missing row and for a row at the top level, so the row
        // itself is asserted before its heading is compared.
        const auto headingOf = [&](int propId) {
            const HTREEITEM item = row(propId);
            const HTREEITEM parent = item != nullptr ? CCtrlTree::GetParentItem(item) : nullptr;
            return parent != nullptr ? properties.GetItemText(parent, 0) : CString();
        };
        // Twice in a row, and after a period's filling, each time under the headings now shown.
        for (const wchar_t* between : {L"T", L"P1"}) {
            Select(shown, page, between);
            Select(shown, page, L"T");
            ASSERT_NE(row(kPropScaleAllObjects), nullptr);
            EXPECT_EQ(headingOf(kPropScaleAllObjects), L"Resources");
            EXPECT_EQ(headingOf(kPropScaleTimeUnits), L"Time Scale");
            const HTREEITEM resources = CCtrlTree::GetParentItem(row(kPropScaleAllObjects));
            EXPECT_TRUE(properties.IsItemBold(resources, 0));
            EXPECT_EQ(properties.GetItemSpan(resources, 0), 1);
            EXPECT_EQ(CCtrlTree::GetParentItem(resources), nullptr);
            // Every row with rows below it is a bold heading of this filling.
            for (HTREEITEM top = properties.GetRootItem(); top != nullptr; top = CCtrlTree::GetNextSiblingItem(top, false)) {
                if (CCtrlTree::ItemHasChildren(top)) {
                    // Headings carry 0 instead of a property id.
                    EXPECT_EQ(properties.GetItemData(top), 0u);
                    EXPECT_TRUE(properties.IsItemBold(top, 0));
                }
            }
            // This row may be absent, so its heading is checked only if it is shown.
            const HTREEITEM lastResource = row(kPropScaleObjsFirst + 4);
            if (lastResource != nullptr) {
                EXPECT_EQ(headingOf(kPropScaleObjsFirst + 4), L"Resources");
            }
        }
        // A period's settings of the grouped ids have no heading of their own in its filling.
        Select(shown, page, L"P1");
        // Ids that P1 does not show are passed over; those it shows must lie at the top level.
        for (const int propId : {kPropSelectionDays, kPropScaleObjsFirst, kPropScaleStartTime}) {
            if (const HTREEITEM item = row(propId)) {
                EXPECT_EQ(CCtrlTree::GetParentItem(item), nullptr) << propId;
            }
        }
        shown.EndDialog(IDCANCEL);
    }});
}

}  // namespace
}  // namespace test
