// What the tree tells its owner window, else its parent, and what it hears from its header and child
// trees; and the update batches, whose ends tell the parent too.

#include "controls/tree/CtrlTree.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>

namespace {

// A second click on the sorted column within this time turns the order round.
constexpr DWORD kSortReverseMilliseconds = 5000;

}  // namespace

LRESULT CCtrlTree::SendNotify(UINT code, CCtrlTreeNotify& record)
{
    CWnd* const target = GetSafeHwnd() ? GetOwner() : nullptr;
    if (target == nullptr)
        return 0;
    record.header.hwndFrom = m_hWnd;
    record.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.header.code = code;
    return target->SendMessage(WM_NOTIFY, record.header.idFrom, reinterpret_cast<LPARAM>(&record));
}

void CCtrlTree::NotifySelChanged()
{
    m_changeMarks.selection = true;
    CCtrlTreeNotify changed;
    SendNotify(TVN_SELCHANGEDW, changed);
}

void CCtrlTree::EndUpdate(bool notify)
{
    m_nUpdateDepth = std::max(m_nUpdateDepth - 1, 0);
    if (m_nUpdateDepth == 0 && m_bChoicesTextShown) {
        m_strTypeAhead.Empty();
        UpdateSearchText();
        UpdateChoiceRows();
    }
    if (m_nUpdateDepth == 0 && m_bMergePending && m_bCheckListMode)
        UpdateAutoSpans();
    if (notify) {
        m_changeMarks.updateNotified = true;
        CCtrlTreeNotify updated;
        updated.control = this;
        SendNotify(TREEN_UPDATED, updated);
    }
}

BOOL CCtrlTree::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* const notification = reinterpret_cast<const NMHDR*>(lParam);
    if (notification != nullptr && notification->idFrom == kTreeHeaderId
        && notification->hwndFrom == m_header.GetSafeHwnd()) {
        const int column = reinterpret_cast<const NMHEADERW*>(lParam)->iItem;
        switch (notification->code) {
        case HDN_ITEMCLICKW:
            if (m_bSortable)
                SortByHeaderColumn(column);
            break;
        case HDN_ITEMCHANGEDW:
            ++m_nHeaderBusy;
            RefreshLayout();
            --m_nHeaderBusy;
            break;
        case kHeaderDividerDoubleClick: AutoSizeColumns(nullptr); break;
        case kHeaderRightButton: {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            OnRButtonDown(0, cursor);
            break;
        }
        case kHeaderExpandAllClick: ExpandAll(m_header.GetExpandAllState() ? kExpand : kCollapse); break;
        case kHeaderCheckMarkClick:
            OnItemCheckClicked(TVI_ROOT, m_header.GetCheckFlags(column), m_header.IsColumnChecked(column));
            break;
        default: break;
        }
    } else if (notification != nullptr && notification->code >= kTreeNotifyFirst
               && notification->code <= kTreeNotifyLast && notification->idFrom != kTreeDropTreeId) {
        if (CWnd* const target = GetOwner())
            target->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CCtrlTree::SortByHeaderColumn(int column)
{
    const DWORD now = MessageClock::Ticks();
    const bool reverse = column == m_nSortColumn && now - m_dwSortTime <= kSortReverseMilliseconds;
    const bool ascending = reverse ? !m_bSortAscending : true;
    CRect place;
    m_header.GetWindowRect(&place);
    if (!m_pTree->SortItems(column, nullptr, nullptr, true, ascending, false, &place))
        return;
    m_changeMarks.sorted = true;
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    m_dwSortTime = now;
}

void CCtrlTree::OnRButtonDown(UINT flags, CPoint point)
{
    CWnd* const parent = GetParent();
    if (parent == nullptr)
        return;
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}
