#include "platform/grid/controls/GridCheckListComboBox.h"

#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridCheckComboListBox.h"
#include "platform/ui/controls/ListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGXCheckListComboBox, CGXComboBox)

CString CGXCheckListComboBox::GetCurrentText(int row, int col) const
{
    const CListBox* const list = GetDropList();
    if (!list)
        return CGXComboBox::GetCurrentText(row, col);
    CString text;
    for (int entry = 0; entry < list->GetCount(); ++entry) {
        if (!list->GetItemData(entry))
            continue;
        if (!text.IsEmpty())
            text += L'\n';
        text += EntryText(*list, entry);
    }
    return text;
}

void CGXCheckListComboBox::OnListClicked()
{
    CListBox* const list = GetDropList();
    const int entry = list ? list->GetCurSel() : -1;
    if (entry < 0)
        return;
    list->SetItemData(entry, !list->GetItemData(entry));
    list->Invalidate();
}

std::unique_ptr<CGXComboListBox> CGXCheckListComboBox::CreateDropList(CWnd* parent, UINT)
{
    auto list = std::make_unique<CGXCheckComboListBox>(*this);
    list->CreateDrop(parent, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    return list;
}

BOOL CGXCheckListComboBox::DropList(int row, int col)
{
    return DropCheckList(row, col);
}

BOOL CGXCheckListComboBox::DropCheckList(int row, int col)
{
    const std::vector<CString> ticked = SplitLines(Grid()->GetCells().GetValue(row, col));
    if (!CGXComboBox::DropList(row, col))
        return FALSE;
    CListBox* const list = GetDropList();
    for (int entry = 0; entry < list->GetCount(); ++entry) {
        const bool named = std::find(ticked.begin(), ticked.end(), EntryText(*list, entry)) != ticked.end();
        list->SetItemData(entry, named);
    }
    return TRUE;
}

BOOL CGXCheckListComboBox::StoreSelection(int row, int col)
{
    return ValidateControl(row, col) && SetCurrentText(row, col, GetCurrentText(row, col));
}
