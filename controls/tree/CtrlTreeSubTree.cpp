// The second tree in the band below the rows, and the choice rows it shows for resource choices:
// "Any", "All", "Any available" and "All available", each standing for a bit of the choices flags.

#include "controls/tree/CtrlTree.h"

#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"

#include <utility>

namespace {

constexpr UINT kAnyOfTheSelectedPhrase = 5353;

// A row's data word is the flag it chooses; the rows are checked in this order.
struct ChoiceRow {
    WORD flag;
    int modeBit;            // the choice mode shows the row
    bool needsItems;        // and only while the main tree has items
    UINT phrase;
    UINT tipPhrase;         // 0: none
};

constexpr ChoiceRow kChoiceRows[] = {
    {CCtrlTree::kAnyChosen, 0x10, false, 5356, 5683},
    {CCtrlTree::kAllChosen, 0x04, false, 5221, 0},
    {0x20, 0x40, true, 5898, 6209},
    {0x40, 0x80, true, 5905, 6210},
};

// The rows in the order they are shown.
constexpr int kShownOrder[] = {2, 3, 0, 1};

const ChoiceRow* FindChoiceRow(DWORD data)
{
    for (const ChoiceRow& row : kChoiceRows)
        if (row.flag == data)
            return &row;
    return nullptr;
}

}  // namespace

void CCtrlTree::CopyStyleTo(CCtrlTree& other) const
{
    other.m_nTheme = m_nTheme;
}

void CCtrlTree::ShowSubTree(bool show, CDataTree* tree, int imageSize, int mostRows)
{
    const int reserved = std::exchange(m_nReservedHeight, 0);
    m_nSubTreeRows = mostRows;
    if (show && GetSafeHwnd()) {
        if (!m_pSubTree) {
            m_pSubTree = std::make_unique<CCtrlTree>();
            CCtrlTree& sub = *m_pSubTree;
            CopyStyleTo(sub);
            sub.m_nHeaderHeight = 0;
            sub.m_background = m_background;
            sub.m_textColor = m_textColor;
            sub.m_linkColor = m_linkColor;
            sub.m_linkButtonColor = m_linkButtonColor;
            sub.m_bFullRowMode = true;
            sub.Create(WS_CHILD, CRect(0, 0, 0, 0), this, kTreeSubTreeId);
            sub.SetOwner(this);
        }
        m_pSubTree->SetImageSize(imageSize);
        if (m_pSubTree->GetDataTree() != tree)
            m_pSubTree->SetDataTree(tree, true, false, true);
        m_pSubTree->OnTreeChanged(true, false);
        m_pSubTree->m_bCheckListMode = m_bCheckListMode;
        m_pSubTree->m_bStatusHint = true;
        m_nReservedHeight = GetSubTreeHeight();
        m_pSubTree->ShowWindow(SW_SHOWNA);
    } else if (m_pSubTree) {
        m_pSubTree->ShowWindow(SW_HIDE);
    }
    if (m_nReservedHeight != reserved)
        ApplyReservedHeight();
}

int CCtrlTree::GetSubTreeHeight() const
{
    int rows = m_pSubTree->GetDataTree()->GetRoot()->GetRowsBelow();
    if (m_nSubTreeRows >= 1 && m_nSubTreeRows < rows)
        rows = m_nSubTreeRows;
    return m_pSubTree->GetRowsHeight(rows) + 1;
}

void CCtrlTree::ApplyReservedHeight()
{
    UpdateScrolling();
    if (m_pSubTree)
        m_pSubTree->Invalidate(FALSE);
}

void CCtrlTree::PlaceSubTree(const CRect& items)
{
    if (!m_pSubTree || !m_pSubTree->GetSafeHwnd())
        return;
    if (m_nReservedHeight == 0) {
        m_pSubTree->MoveWindow(CRect(0, 0, 0, 0), FALSE);
        return;
    }
    m_pSubTree->MoveWindow(CRect(items.left, items.bottom, items.right, items.bottom + m_nReservedHeight), FALSE);
    m_pSubTree->Invalidate(FALSE);
}

void CCtrlTree::OnSubTreeItemClick(NMHDR*, LRESULT* result)
{
    *result = 1;
}

void CCtrlTree::SetChoiceMode(int column, int mode)
{
    m_header.SetCheckMode(column, mode & 0x02);
    if ((mode & 0xD4) == 0) {
        m_nChoiceMode = 0;
        ShowSubTree(false, nullptr, 0, 0);
        return;
    }
    m_nChoiceMode = mode & 0xD4;
    CreateChoiceRows();
    ShowSubTree(true, m_pChoiceRows.get(), 0, 0);
    UpdateChoiceRows();
}

void CCtrlTree::CreateChoiceRows()
{
    if (m_pChoiceRows)
        return;
    m_pChoiceRows = std::make_unique<CDataTree>(this, 0);
    m_pChoiceRows->AddColumn(0, CDataStringID());
    for (const int shown : kShownOrder) {
        const ChoiceRow& row = kChoiceRows[shown];
        CDataTreeNode* const node =
            m_pChoiceRows->InsertItem(CDataStringID(row.phrase), TVI_ROOT, TVI_LAST, nullptr, false);
        node->GetItem().SetData(row.flag);
        node->GetItem().SetStyle(kRadioKind);
    }
}

void CCtrlTree::UpdateChoiceRows()
{
    if (!m_pChoiceRows)
        return;
    const bool hasItems = GetItemCount() > 0;
    for (CDataTreeNode* node = m_pChoiceRows->GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        const ChoiceRow& row = *FindChoiceRow(node->GetItem().GetData());
        if (row.flag == kAnyChosen)
            node->GetItem().SetText(CDataStringID(GetCheckCount() > 1 ? kAnyOfTheSelectedPhrase : row.phrase));
        m_pChoiceRows->SetHidden(node, (m_nChoiceMode & row.modeBit) == 0 || (row.needsItems && !hasItems));
    }
    if (!m_pSubTree || m_pSubTree->GetDataTree() != m_pChoiceRows.get())
        return;
    CCtrlTreeChoices checked;
    for (const ChoiceRow& row : kChoiceRows)
        if ((m_choices.GetFlags() & row.flag) != 0)
            checked.Add(CCtrlTreeChoice(m_pChoiceRows->FindItemByData(row.flag, nullptr, false), 1));
    m_pSubTree->SetChoices(checked, false);
    m_pSubTree->Invalidate(FALSE);
    if (m_pSubTree->IsWindowVisible()) {
        const int reserved = std::exchange(m_nReservedHeight, GetSubTreeHeight());
        if (m_nReservedHeight != reserved)
            ApplyReservedHeight();
    }
}

void CCtrlTree::OnSubTreeNotify(NMHDR*, LRESULT*)
{
    if (!m_pSubTree || !m_pChoiceRows || m_pSubTree->GetDataTree() != m_pChoiceRows.get()) {
        CCtrlTreeNotify updated;
        updated.control = this;
        SendNotify(TREEN_SUBTREEUPDATED, updated);
        return;
    }
    BeginUpdate();
    const CCtrlTreeChoices& rows = m_pSubTree->GetChoices();
    const WORD chosen = rows.IsEmpty() || rows.GetAt(0).item == nullptr
        ? kSpecificChosen
        : static_cast<WORD>(rows.GetAt(0).item->GetItem().GetData());
    const WORD flags = static_cast<WORD>((m_choices.GetFlags() & kKeptFlags) | chosen);
    SetChoicesFlags(flags, false);
    const int count = GetCheckCount();
    if (((flags & kAnyChosen) != 0 && count == 1) || ((flags & kAvailableChosen) != 0 && count > 0)
        || (flags & kAllChosen) != 0) {
        CCtrlTreeChoices none;
        none.SetFlags(flags);
        SetChoices(none, false);
    }
    EndUpdate(true);
}

CString CCtrlTree::GetToolTip(CCtrlTree*, CDataTreeNode* item, DWORD data, CObj*, int)
{
    const ChoiceRow* const row = item != nullptr && item->GetTree() == m_pChoiceRows.get() ? FindChoiceRow(data) : nullptr;
    return row != nullptr && row->tipPhrase != 0 ? GetPhrase(row->tipPhrase) : CString();
}
