#pragma once
// The properties pane with its property tree over the program's sample, opened as the user opens it,
// with the stand-in panes beside it; the tree read and told as the user's clicks and typing would.

#include "tests/views/panes/TestPaneBars.h"

#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorDoc.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "views/panes/properties/VantorBarMiniProperties.h"

#include <filesystem>
#include <vector>

namespace test {

inline const CVantorPaneCreators kRowsPanes{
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
    // The tree's notice; false when the pane asked for the old state back.
    bool Notify(UINT code, CCtrlTreeNotify& record) const
    {
        record.control = &Tree();
        record.header.hwndFrom = Tree().m_hWnd;
        record.header.idFrom = CVantorBarMiniProperties::kTreeId;
        record.header.code = code;
        Pane().SendMessage(WM_NOTIFY, CVantorBarMiniProperties::kTreeId, reinterpret_cast<LPARAM>(&record));
        DrainMessages();
        return !record.revert;
    }
    // An edited value cell.
    bool Edit(HTREEITEM row, const CString& text) const
    {
        CCtrlTreeNotify edited;
        edited.item = row;
        edited.column = 2;
        edited.text = text;
        return Notify(TREEN_ITEMEDITED, edited);
    }
};

// The program's sample, opened as the user opens it.
class SamplePropertyRowsTest : public PropertyRowsTest {
protected:
    void SetUp() override
    {
        g_told.clear();
        SetVantorViewCreators(&kViewCreators);
        SetVantorPaneCreators(m_panes);
        std::filesystem::copy_file(VANTOR_SAMPLE, m_folder.Native("Sample.plorx8"));
        CVantorFileDesc desc(m_folder.Path(L"Sample.plorx8").c_str(), CString(), -1);
        desc.SetPassword(CString());
        desc.m_bReadOnly = m_readOnly;
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        m_mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        ASSERT_NE(m_mini, nullptr);
    }
    CObj* First(int kind) const { return School().GetObjs(kind)->FindFirstObj(false, nullptr, true); }

    const CVantorPaneCreators* m_panes = &kRowsPanes;
    bool m_readOnly = false;
};

}  // namespace test
