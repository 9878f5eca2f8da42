// The cells edited through a drop field: yes or no, a choice of rows of a tree, dates, several
// choices. The field lies over the cell; what the popup's page chose is committed as the field's text.

#include "controls/tree/CtrlTree.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <memory>

namespace {

constexpr UINT kYesPhrase = 2616;
constexpr UINT kNoPhrase = 2617;
constexpr DWORD kYesData = 1;
constexpr DWORD kNoData = 0;
constexpr int kYesNoDropWidth = 300;
constexpr int kChoiceDropWidth = 340;
// The drop's text is never smaller than this size value.
constexpr int kSmallestDropFontSize = 75;

// The rows "Yes" and "No" that every yes-or-no cell of the thread offers.
CDataTree& YesNoTree()
{
    thread_local const std::unique_ptr<CDataTree> tree = [] {
        auto made = std::make_unique<CDataTree>(nullptr, 0);
        made->AddColumn(0, CDataStringID());
        for (const auto& [phrase, data] : {std::pair{kYesPhrase, kYesData}, std::pair{kNoPhrase, kNoData}}) {
            CDataTreeNode* const row = made->InsertItem(CDataStringID(phrase), TVI_ROOT, TVI_LAST, nullptr, false);
            row->GetItem().SetData(data);
            row->GetItem().SetStyle(CCtrlTree::kRadioKind);
        }
        return made;
    }();
    return *tree;
}

}  // namespace

void CCtrlTree::EnsureDropEditor(int kind)
{
    if (!m_pEditDrop) {
        m_pEditDrop = std::make_unique<CCtrlDrop>();
        m_pEditDrop->Create(0, 0, 0, 0, this);
        m_pEditDrop->ShowWindow(true);
    }
    const int id = kind == kEditDate ? static_cast<int>(kTreeDropCalendarId) : static_cast<int>(kTreeDropTreeId);
    if (const CCtrlDropCtrl* const page = m_pEditDrop->GetCurCtrl(); page != nullptr && page->m_nID == id)
        return;
    m_pEditDrop->RemoveAllCtrls(false);
    if (kind == kEditDate) {
        m_pEditDrop->AddCtrl(new CCtrlCalendarDrop(id));
    } else {
        auto* const tree = new CCtrlTreeDrop(id);
        CopyStyleTo(*tree);
        m_pEditDrop->AddCtrl(tree);
    }
    m_pEditDrop->SetFont(m_strFaceName, std::max(m_nFontSize, kSmallestDropFontSize));
}

void CCtrlTree::OpenDropEditor(HTREEITEM item, int column, int kind, bool keepClosed)
{
    EnsureDropEditor(kind);
    CCtrlDrop& drop = *m_pEditDrop;
    const CString text = GetItemText(item, column, true);
    PlaceEditor(item, column);
    CCtrlTree* const tree = kind == kEditDate ? nullptr : drop.GetDropTree();
    if (kind == kEditYesNo) {
        tree->SetDataTree(&YesNoTree(), true, false, true);
        tree->SetImageList(nullptr, 0, false);
        const HTREEITEM yes = tree->FindItemByData(kYesData, TVI_ROOT, false);
        const HTREEITEM no = tree->FindItemByData(kNoData, TVI_ROOT, false);
        const HTREEITEM chosen = text == GetPhrase(kYesPhrase) ? yes : text == GetPhrase(kNoPhrase) ? no : nullptr;
        if (chosen != nullptr)
            tree->SetCheck(chosen, true, 1, false);
        drop.SetDropSize(std::max(GetColumnWidth(column), kYesNoDropWidth), drop.GetDropSize().cy);
    } else {
        if (tree != nullptr)
            tree->SetImageList(nullptr, 0, false);
        drop.SetDropSize(std::max(GetColumnWidth(column), kChoiceDropWidth), drop.GetDropSize().cy);
        if (CDataTreeOwner* const owner = m_pTree->GetOwner())
            owner->OnBeginEdit(this, GetNode(item), &drop);
    }
    if (kind != kEditChoices)
        drop.GetField().SetWindowText(text);
    drop.ShowWindow(false);
    drop.GetField().SetCapture();
    if (!keepClosed)
        drop.ShowDropDown(true, 0, 0, 0, 0, false);
}

void CCtrlTree::OnDropSelChange()
{
    if (m_hEditItem == nullptr || !IsDropEditKind(m_nEditKind) || !m_pEditDrop)
        return;
    CString text;
    m_pEditDrop->GetField().GetWindowText(text);
    CCtrlTree* const content = m_nEditKind == kEditDate ? nullptr : m_pEditDrop->GetDropTree();
    CommitEdit(m_hEditItem, m_nEditColumn, m_nEditKind, text, true, false, nullptr, content);
    EndEdit(false, false, false, false);
}

void CCtrlTree::OnDropCancelled()
{
    if (m_hEditItem != nullptr)
        EndEdit(true, false, false, false);
}

void CCtrlTree::OnDropClosed()
{
    NotifyEditChange();
}

void CCtrlTree::NotifyEditChange()
{
    if (m_hEditItem == nullptr)
        return;
    if (CDataTreeOwner* const owner = m_pTree->GetOwner())
        owner->OnEditChange(this, GetNode(m_hEditItem), m_pEditDrop.get());
}
