#include "tests/views/panes/TestPaneBars.h"

#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "views/panes/properties/VantorBarMiniProperties.h"

#include <filesystem>
#include <vector>

namespace test {
namespace {

const CVantorPaneCreators kRowsPanes{
    kAllPanes.objects, kAllPanes.activities, kAllPanes.conflicts, kAllPanes.changes, nullptr, nullptr, nullptr,
    &MakeVantorBarMiniProperties, kAllPanes.miniSchedule, kAllPanes.calendar, nullptr,
};

// The pane's tree, read and told as the user's clicks and typing would.
class PropertyRowsTest : public PaneBarsTest {
protected:
    CVantorBarMiniProperties& Pane() const
    {
        auto* const pane = dynamic_cast<CVantorBarMiniProperties*>(m_mini->GetPage(CVantorBarMini::kTabProperties));
        EXPECT_NE(pane, nullptr);
        return *pane;
    }
    CCtrlTree& Tree() const { return Pane().m_tree; }
    CObjSchool& School() const { return *m_view->GetDoc()->GetSchool(); }
    void Show(int selectionKind, const CDataObjs& objects) const
    {
        Pane().ShowProperties(CSchedPropBrowse(selectionKind, objects), true, true, false);
    }
    // The property ids of the rows under the parent, in order.
    std::vector<int> RowIds(HTREEITEM parent = nullptr) const
    {
        std::vector<int> ids;
        for (HTREEITEM row = parent == nullptr ? Tree().GetRootItem() : CCtrlTree::GetChildItem(parent); row != nullptr;
             row = CCtrlTree::GetNextSiblingItem(row, false))
            ids.push_back(static_cast<int>(Tree().GetItemData(row)));
        return ids;
    }
    HTREEITEM Row(int propId) const { return Tree().FindItemByData(static_cast<DWORD>(propId), TVI_ROOT, true); }
    CString Value(int propId) const { return Tree().GetItemText(Row(propId), 2); }
    CString Caption(int propId) const { return Tree().GetItemText(Row(propId), 0); }
    // The tree's notice of an edited value cell; false when the pane asked for the old value back.
    bool Edit(HTREEITEM row, const CString& text) const
    {
        CCtrlTreeNotify edited;
        edited.item = row;
        edited.column = 2;
        edited.text = text;
        edited.control = &Tree();
        edited.header.hwndFrom = Tree().m_hWnd;
        edited.header.idFrom = CVantorBarMiniProperties::kTreeId;
        edited.header.code = TREEN_ITEMEDITED;
        Pane().SendMessage(WM_NOTIFY, CVantorBarMiniProperties::kTreeId, reinterpret_cast<LPARAM>(&edited));
        DrainMessages();
        return !edited.revert;
    }
    // The schema rows of the kind that stand at the top level for any object of it.
    static bool IsTopLevelRow(const CObjPropertyInfo& info)
    {
        const int id = info.GetPropertyId();
        return info.m_bEnabled && !info.m_deleted && !info.m_bHidden && id != kPropId && id != kPropDeleted;
    }
};

// The program's sample, opened as the user opens it.
class SamplePropertyRowsTest : public PropertyRowsTest {
protected:
    void SetUp() override
    {
        g_told.clear();
        SetVantorViewCreators(&kViewCreators);
        SetVantorPaneCreators(&kRowsPanes);
        std::filesystem::copy_file(VANTOR_SAMPLE, m_folder.Native("Sample.plorx8"));
        CVantorFileDesc desc(m_folder.Path(L"Sample.plorx8").c_str(), CString(), -1);
        desc.SetPassword(CString());
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        m_mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        ASSERT_NE(m_mini, nullptr);
    }
    CObj* First(int kind) const { return School().GetObjs(kind)->FindFirstObj(false, nullptr, false); }
};

TEST_F(SamplePropertyRowsTest, ATeacherShowsItsSchemaRowsWithItsValues)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    EXPECT_EQ(Value(kPropName), teacher->GetName());
    EXPECT_EQ(Tree().GetItemObject(Row(kPropName)), teacher);
    int kind = 0;
    EXPECT_TRUE(Tree().GetItemEditKind(Row(kPropName), 2, kind, false));
    EXPECT_EQ(kind, 2) << "a single object's name is typed";

    // Every top-level row stands in the schema's order.
    const CObjPropertyInfos& schema = School().GetObjs(kKindTeacher)->m_infos;
    int last = -1;
    for (const int id : RowIds()) {
        if (id == static_cast<int>(CVantorBarMiniProperties::kMorePropertiesPhrase))
            continue;
        const int index = schema.IndexOf(id);
        ASSERT_GE(index, 0) << id;
        EXPECT_GT(index, last) << id;
        last = index;
    }
    EXPECT_GT(last, 0);
}

TEST_F(SamplePropertyRowsTest, ALessonShowsItsResourcesAndItsTimes)
{
    CObj* const activity = First(kKindActivity);
    ASSERT_NE(activity, nullptr);
    Show(6, CDataObjs(activity->m_selfRef));
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindActivity);
    const std::vector<int> ids = RowIds();
    ASSERT_FALSE(ids.empty());
    const HTREEITEM teachers = Tree().FindItemByData(kPropActivityTeachers, TVI_ROOT, true) != nullptr
        ? Row(kPropActivityTeachers)
        : Row(kPropMainTeachers);
    ASSERT_NE(teachers, nullptr);
    CObjProperty value;
    activity->GetPropertyValue(value, static_cast<int>(Tree().GetItemData(teachers)));
    EXPECT_EQ(Tree().GetItemText(teachers, 2), value.Format(CObjTextFormat()));
}

TEST_F(SamplePropertyRowsTest, ATypedNameReachesTheDocumentAsOneUndoableStep)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    const CString before = teacher->GetName();
    Show(3, CDataObjs(teacher->m_selfRef));
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    ASSERT_TRUE(Edit(Row(kPropName), L"Renamed Teacher"));
    EXPECT_EQ(teacher->GetName(), CString(L"Renamed Teacher"));
    EXPECT_EQ(journal.GetUndoCount(), steps + 1);
    m_mini->RefreshPanes();
    EXPECT_EQ(Value(kPropName), CString(L"Renamed Teacher")) << "the rows show the new value";

    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ(teacher->GetName(), before);
}

}  // namespace
}  // namespace test
