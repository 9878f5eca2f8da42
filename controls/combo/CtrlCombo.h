#pragma once
// The themed check-list combo box: a standard combo box, owner-drawn with variable heights, whose
// open list takes its mouse from the combo's check-list handling and shows the themed scroll bars.
// It paints its closed face itself and answers the display text as its window text. The list
// reports a change of checks to the parent as CBN_SELCHANGE once it has closed.

#include "controls/scroll/CtrlScrollBars.h"
#include "controls/combo/CtrlComboBase.h"
#include "platform/mfc/controls/ComboBox.h"

class CCtrlCombo;

// The combo of the calling user-interface thread whose list is open, or null.
extern thread_local CCtrlCombo* g_pDroppedCombo;

class CCtrlCombo : public CComboBox, public CCtrlComboBase {
    DECLARE_DYNAMIC(CCtrlCombo)

public:
    CCtrlCombo() = default;
    // The scroll bars let go of the list before the window goes.
    ~CCtrlCombo() override;

    int GetCount() const override { return CComboBox::GetCount(); }
    DWORD_PTR GetItemData(int index) const override { return CComboBox::GetItemData(index); }
    int SetItemData(int index, DWORD_PTR data) override { return CComboBox::SetItemData(index, data); }
    int InsertString(int index, LPCTSTR text) override { return CComboBox::InsertString(index, text); }
    int DeleteString(UINT index) override { return CComboBox::DeleteString(index); }
    void ResetContent() override { CComboBox::ResetContent(); }
    void GetText(int index, CString& text) const override { GetItemText(index, text); }
    void ShowDropDown(BOOL show) override { CComboBox::ShowDropDown(show); }
    BOOL IsEnabled() const override { return IsWindowEnabled(); }
    DWORD GetStyle() const override { return CComboBox::GetStyle(); }
    void GetClientRect(LPRECT rect) const override { CComboBox::GetClientRect(rect); }

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL PreTranslateMessage(MSG* message) override;

    // Null until the list first asks for its colours.
    HWND GetListWindow() const { return m_list; }
    const CCtrlScrollBars& GetScrollBars() const { return m_scrollBars; }

protected:
    // The owner-draw styles, and the extended keyboard interface off.
    void PreSubclassWindow() override;

    void OnSysChar(UINT character, UINT repeats, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    void OnDropDown();
    void OnCloseUp();
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcPaint();
    void OnPaint();
    int OnGetText(int capacity, LPTSTR buffer);
    UINT OnGetTextLength();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    static LRESULT ListWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    void TakeOverList(HWND list);

    CCtrlScrollBars m_scrollBars;
    HWND m_list = nullptr;
};
