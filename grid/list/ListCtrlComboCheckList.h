#pragma once
// The drop list of the list's check-list combo (CListCtrlComboCheck): a "COMBOLBOX" whose items
// are the program's check-list items (CCtrlComboBase), drawn and clicked by that mix-in in the UI
// font at three quarters of its size, with themed scroll bars.

#include "controls/combo/CtrlComboBase.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "platform/grid/controls/GridComboListBox.h"

class CListCtrlComboCheck;

class CListCtrlComboCheckList : public CGXComboListBox, public CCtrlComboBase {
public:
    explicit CListCtrlComboCheckList(CListCtrlComboCheck& combo);
    ~CListCtrlComboCheckList() override;

    // Dropped owned by the owner's top-level window, with the scroll bar at the left in a
    // right-to-left language.
    BOOL CreateDrop(CWnd* owner);

    int GetCount() const override { return CListBox::GetCount(); }
    DWORD_PTR GetItemData(int index) const override { return CListBox::GetItemData(index); }
    int SetItemData(int index, DWORD_PTR data) override { return CListBox::SetItemData(index, data); }
    int InsertString(int index, LPCTSTR text) override { return CListBox::InsertString(index, text); }
    int DeleteString(UINT index) override { return CListBox::DeleteString(index); }
    void ResetContent() override { CListBox::ResetContent(); }
    void GetText(int index, CString& text) const override { GetItemText(index, text); }
    // Closing stores the ticks through the combo.
    void ShowDropDown(BOOL show) override;
    BOOL IsEnabled() const override { return IsWindowEnabled(); }
    DWORD GetStyle() const override { return CListBox::GetStyle(); }
    void GetClientRect(LPRECT rect) const override { CListBox::GetClientRect(rect); }

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // The texts of the ticked items, one a line, in the list's order.
    CString GetTickedText() const;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CListCtrlComboCheck& m_combo;
    CCtrlScrollBars m_scrollBars;
};
