#pragma once
// The framework's combo box: a window of the system class "ComboBox"
// (platform/ui/controls/ComboBox.h) subclassed by the object, whose members send the combo box's
// messages. An owner-drawn combo box measures and draws its items and its selection field
// (ODS_COMBOBOXEDIT) in MeasureItem and DrawItem, which its parent's requests reach by reflection.

#include "platform/mfc/Wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    CComboBox() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // As CEdit::Create, with the combo box styles (CBS_).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The indexes and answers are the combo box's, CB_ERR for an index outside the items.
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int item);
    DWORD_PTR GetItemData(int item) const;
    int SetItemData(int item, DWORD_PTR data);
    int GetLBText(int item, LPTSTR buffer) const;
    void GetLBText(int item, CString& text) const;
    int GetLBTextLen(int item) const;
    int AddString(LPCTSTR text);
    int InsertString(int item, LPCTSTR text);
    int DeleteString(UINT item);
    void ResetContent();
    int FindStringExact(int after, LPCTSTR text) const;
    // -1 for the selection field.
    int SetItemHeight(int item, UINT height);
    int GetItemHeight(int item) const;
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    int SetDroppedWidth(UINT width);
    int SetExtendedUI(BOOL extended = TRUE);

    // For owner-drawn combo boxes: the item's height, and its drawing. Neither does anything here.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
