#pragma once
// The framework's list box: a window of the system class "ListBox" (platform/ui/controls/ListBox.h)
// subclassed by the object, whose members send the list's messages. An owner-drawn list measures
// and draws its items in MeasureItem and DrawItem, which its parent's requests reach by reflection.

#include "platform/mfc/Wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    CListBox() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // As CEdit::Create, with the list styles (LBS_).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The indexes and answers are the list's, LB_ERR for an index outside the items.
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int item);
    int GetTopIndex() const;
    DWORD_PTR GetItemData(int item) const;
    int SetItemData(int item, DWORD_PTR data);
    int GetItemRect(int item, LPRECT rect) const;
    int GetItemHeight(int item) const;
    int SetItemHeight(int item, UINT height);
    int AddString(LPCTSTR text);
    int InsertString(int item, LPCTSTR text);
    int DeleteString(UINT item);
    void ResetContent();
    int FindStringExact(int after, LPCTSTR text) const;

    // For owner-drawn lists: the item's height, and its drawing. Neither does anything here.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
