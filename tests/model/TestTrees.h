#pragma once
// What the tree tests of collections stand on, each installed while it lives: a document that keeps
// the undo depths, sort messages and changed kinds it is told of (it can refuse a depth, be shared
// and disable commands), a timetable view whose quantity columns show the objects' scheduled and
// unscheduled quantities over its selection, a control that writes down what its tree tells it,
// schema rows with a column width, and trees written out as indented names.

#include "foundation/data/DataObjStr.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeControl.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ObjQuantityView.h"
#include "model/seams/ObjTreeDocument.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test {

class TestTreeDocument final : public CObjTreeDocument {
public:
    struct ListSort {
        int kind;
        int propId;
        bool ascending;
        int subPropId;
        bool operator==(const ListSort&) const = default;
    };

    TestTreeDocument()
    {
        s_current = this;
        SetTreeDocumentLookup([]() -> CObjTreeDocument* { return s_current; });
    }
    ~TestTreeDocument()
    {
        SetTreeDocumentLookup(nullptr);
        s_current = nullptr;
    }
    TestTreeDocument(const TestTreeDocument&) = delete;
    TestTreeDocument& operator=(const TestTreeDocument&) = delete;

    bool IsCommandEnabled(UINT command) override { return !m_disabledCommands.contains(command); }
    bool IsSharedWritable() override { return m_shared; }
    bool BeginUndoDepth(const CString& title, bool shared, const RECT*) override
    {
        m_log.push_back(L"begin " + std::wstring(static_cast<LPCTSTR>(title)) + (shared ? L" shared" : L""));
        return !m_refuseDepth;
    }
    void EndUndoDepth() override { m_log.push_back(L"end"); }
    void SendListSort(int kind, int propId, bool ascending, int subPropId) override
    {
        m_sorts.push_back({kind, propId, ascending, subPropId});
    }
    void OnKindsChanged(const CDataArrMap<int>& kinds) override
    {
        for (int i = 0; i < kinds.GetCount(); ++i)
            m_changedKinds.push_back(kinds.GetAt(i));
    }

    std::set<UINT> m_disabledCommands;
    bool m_shared = false;
    bool m_refuseDepth = false;
    std::vector<std::wstring> m_log;
    std::vector<ListSort> m_sorts;
    std::vector<int> m_changedKinds;

private:
    static inline TestTreeDocument* s_current = nullptr;
};

// Scheduled (268) and unscheduled (269) quantities over the view's terms and days, the percentage
// after a line feed unless plain; the number is the percentage. Other properties show nothing.
class TestQuantityView final : public CObjQuantityView {
public:
    TestQuantityView()
    {
        s_current = this;
        SetQuantityViewLookup([]() -> CObjQuantityView* { return s_current; });
    }
    ~TestQuantityView()
    {
        SetQuantityViewLookup(nullptr);
        s_current = nullptr;
    }
    TestQuantityView(const TestQuantityView&) = delete;
    TestQuantityView& operator=(const TestQuantityView&) = delete;

    CDataObjStr FormatObjectQuantities(CObj& obj, int propId, bool plainText, int countingMode, int) override
    {
        m_countingModes.push_back(countingMode);
        CDataObjStr text;
        CObjQuantity quantity;
        int percent = -1;
        if (propId == kPropScheduled) {
            obj.GetScheduledQuantity(quantity, m_terms, m_days, &text, nullptr, &percent, nullptr, -1);
        } else if (propId == kPropUnscheduled) {
            obj.GetUnscheduledQuantity(quantity, m_terms, m_days, &text.m_strText, nullptr, nullptr, &percent,
                                       nullptr, -1);
        } else {
            return CDataObjStr();
        }
        if (!plainText)
            text.m_strText.Format(L"%s\n%d", static_cast<LPCTSTR>(text.m_strText), percent);
        text.m_number = percent;
        return text;
    }
    bool DrawObjectQuantities(CObj&, int propId, const CString& text, CGrfxDC*, const RECT&, int) override
    {
        m_drawn.push_back(text);
        return propId == kPropScheduled;
    }

    CDataObjs m_terms;
    CDataObjs m_days;
    std::vector<int> m_countingModes;
    std::vector<CString> m_drawn;

private:
    static inline TestQuantityView* s_current = nullptr;
};

// Writes down the rows it is told were changed or hidden, by their first cell's text.
class TestTreeControl final : public CDataTreeControl {
public:
    explicit TestTreeControl(CDataTree& tree) : m_tree(tree) { tree.GetControls().Add(this); }
    ~TestTreeControl() { m_tree.GetControls().Remove(this); }
    TestTreeControl(const TestTreeControl&) = delete;
    TestTreeControl& operator=(const TestTreeControl&) = delete;

    void OnTreeItemInserted(CDataTreeNode*, bool) override {}
    void OnTreeItemRemoved(CDataTreeNode*, bool) override {}
    void OnTreeItemHidden(CDataTreeNode* node) override { Note(L"hidden", node); }
    void OnTreeItemChanged(CDataTreeNode* node) override { Note(L"changed", node); }
    void OnTreeChanged(bool, bool) override { ++m_treeChanges; }
    void OnTreeDeleted(CDataTree*) override {}
    void UpdateHeaderExpandState() override {}
    void ReattachDataTree(CDataTree*) override {}
    bool IsControlVisible() const override { return true; }

    std::vector<std::wstring> m_log;
    int m_treeChanges = 0;

private:
    void Note(const wchar_t* what, CDataTreeNode* node)
    {
        m_log.push_back(std::wstring(what) + L" " + static_cast<LPCTSTR>(node->GetItem().GetText()));
    }

    CDataTree& m_tree;
};

// A row of the collection's schema that objects do not store.
inline CObjPropertyInfo& AddSchemaRow(CObjs& objs, int propId, const wchar_t* caption, int refKind,
                                      const wchar_t* width, bool hidden = false)
{
    return *objs.m_infos.Add(std::make_unique<CObjPropertyInfo>(propId, objs.m_nItemKind, L"", caption, L"",
                                                                refKind, 0, nullptr, width, hidden));
}

// The rows below the parent (null: the whole tree) in pre-order, each as its first cell's text
// indented by two blanks a level, with "(hidden)" after a row that is not visible.
inline std::vector<std::wstring> Outline(const CDataTree& tree, const CDataTreeNode* parent = nullptr)
{
    if (parent == nullptr)
        parent = tree.GetRoot();
    std::vector<std::wstring> rows;
    for (const CDataTreeNode* node = parent->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(parent, true, false)) {
        std::wstring row(static_cast<std::size_t>(2 * node->GetLevel()), L' ');
        row += static_cast<LPCTSTR>(node->GetItem().GetText());
        if (!node->IsVisible())
            row += L" (hidden)";
        rows.push_back(row);
    }
    return rows;
}

}  // namespace test
