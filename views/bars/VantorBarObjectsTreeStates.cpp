// The objects tree's availability marks: computed on the tree's image thread under the document's read
// lock, each object's conflict flags asked of the bar's own thread, each marked row repainted there.

#include "views/bars/VantorBarObjectsTree.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/Obj.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/bars/UpdateTreeStatesData.h"
#include "views/bars/VantorBarObjects.h"
#include "views/panes/model/VantorConflictStates.h"

CVantorBarObjects* CVantorBarObjectsTree::GetObjectsBar() const
{
    return dynamic_cast<CVantorBarObjects*>(GetParent());
}

// The filter, the availability mode and the window handles are gathered into the request here, and
// the walk on the image thread reads them from there instead of from the bar.
void CVantorBarObjectsTree::UpdateStates(HTREEITEM item, bool force)
{
    CVantorBarObjects* const bar = GetObjectsBar();
    if (bar == nullptr || m_tree.m_hWnd == nullptr)
        return;
    const CSchedFilter& selected = bar->GetSelectionFilter();
    // An expanded item's rows have no marks yet, whatever the time range.
    if (item == nullptr && !force && selected.IsEqual(m_statesFilter, false))
        return;
    // Recorded before the request goes out, so that a later whole-tree call with an equal filter
    // and no force returns early.
    m_statesFilter = selected;
    auto request = std::make_unique<CUpdateTreeStatesData>();
    request->school = GetSchool();
    request->barWindow = m_hWnd;
    request->treeWindow = m_tree.m_hWnd;
    request->dataTree = m_tree.GetDataTree();
    request->availability = bar->IsAvailabilityMode();
    request->filter = selected;
    if (item != nullptr)
        request->items.Add(item);
    m_tree.UpdateImages(&UpdateTreeStatesCallback, std::move(request), false);
}

// Reached from the image thread through OnThreadCall. The mode is tested again because the bar may
// have left availability mode since the request was built.
int CVantorBarObjectsTree::GetAvailabilityState(CObj& obj, const CSchedFilter& filter)
{
    CVantorBarObjects* const bar = GetObjectsBar();
    CVantorDoc* const document = GetCurrentDoc();
    if (bar == nullptr || !bar->IsAvailabilityMode() || document == nullptr)
        return 0;
    return document->GetConflicts().GetCellConflicts(obj.m_selfRef, filter, CDataObj(), nullptr, nullptr);
}

// Marks each listed item, then its descendants depth first. For an item with children A and B,
// where A holds A1, the order is item, A, A1, B; the item's own siblings are not visited.
void CVantorBarObjectsTree::UpdateTreeStatesCallback(CDataTree* model, CCtrlTreeUpdateImagesParam* request,
                                                     int generation, const std::atomic<bool>* stop)
{
    auto* const data = dynamic_cast<CUpdateTreeStatesData*>(request);
    if (model == nullptr || data == nullptr || data->barWindow == nullptr)
        return;
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    const auto mark = [&](CDataTreeNode* node) {
        CObj* const obj = node->GetItem().GetItemObject();
        if (obj == nullptr)
            return;
        // Stays -1 when nothing is asked, outside availability mode or for a disabled cell, which
        // keeps that case apart from an answer of 0.
        int state = -1;
        if (data->availability && !node->GetItem().IsCellDisabled(0)) {
            // The record and the result live on this stack frame. That works because SendMessage
            // returns only after the bar's thread has handled the call; a posted message would
            // outlive them. The bar's thread must keep handling messages while the walk runs.
            CUtilWorkingThreadMessageData asked(false, 0);
            asked.m_slots[0] = obj;
            asked.m_slots[1] = &data->filter;
            asked.m_result = &state;
            ::SendMessage(data->barWindow, WM_APP_THREAD_CALL, kCallAvailabilityState, reinterpret_cast<LPARAM>(&asked));
        }
        node->GetItem().SetImageOptions(static_cast<DWORD>(ConflictFlagsToState(state)));
        node->GetItem().SetImageStamp(generation);
        // Sent after the state and the stamp are stored, so that the repaint finds the new mark.
        // The model goes along for the bar to compare with the rows its tree shows now.
        CUtilWorkingThreadMessageData repaint(false, 0);
        repaint.m_slots[0] = node;
        repaint.m_slots[1] = model;
        ::SendMessage(data->barWindow, WM_APP_THREAD_CALL, kCallRepaintItem, reinterpret_cast<LPARAM>(&repaint));
    };
    // The stop flag is read before each row, so a cancelled walk leaves the remaining rows as they
    // were.
    const auto walk = [&](const auto& self, CDataTreeNode* node) -> void {
        for (; node != nullptr && !stopped(); node = node->GetNext()) {
            mark(node);
            self(self, node->GetFirstChild());
        }
    };
    for (int index = 0; index < data->items.GetCount() && !stopped(); ++index) {
        // Item handles are the addresses of data tree nodes, here and in the repaint call.
        auto* const node = static_cast<CDataTreeNode*>(data->items.GetAt(index));
        if (node == nullptr)
            continue;
        // The root stands for no object: its rows are the tree's.
        if (node != model->GetRoot())
            mark(node);
        walk(walk, node->GetFirstChild());
    }
}

LRESULT CVantorBarObjectsTree::OnThreadCall(WPARAM code, LPARAM record)
{
    auto* const data = reinterpret_cast<CUtilWorkingThreadMessageData*>(record);
    if (data == nullptr)
        return 0;
    switch (static_cast<int>(code)) {
    case kCallAvailabilityState:
        // With a slot or the result pointer missing nothing is written, and the asker keeps its
        // initial value.
        if (auto* const state = static_cast<int*>(data->m_result);
            state != nullptr && data->m_slots[0] != nullptr && data->m_slots[1] != nullptr)
            *state = GetAvailabilityState(*static_cast<CObj*>(data->m_slots[0]),
                                          *static_cast<const CSchedFilter*>(data->m_slots[1]));
        break;
    case kCallRepaintItem:
        // A row of rows the tree no longer shows is left alone.
        if (data->m_slots[1] == m_tree.GetDataTree() && m_tree.m_hWnd != nullptr)
            m_tree.InvalidateItem(static_cast<HTREEITEM>(data->m_slots[0]));
        break;
    default:
        break;
    }
    return 0;
}
