#pragma once
// The drop list of a combo box cell (CGXComboBox): a "ComboLBox" popup that never takes the
// focus, whose keys the combo hands to HandleKey while the edit has the focus, and whose press on
// an entry is a click of it (CGXComboBox::OnListClicked). A subclass whose message map takes WM_KEYDOWN itself forwards it to HandleKey.

#include "platform/mfc/controls/ListBox.h"

class CGXComboBox;

class CGXComboListBox : public CListBox {
public:
    explicit CGXComboListBox(CGXComboBox& combo);

    // Made owned by the owner's top-level window, hidden until placed, with the list styles (LBS_)
    // given.
    BOOL CreateDrop(CWnd* owner, DWORD style = 0);
    // Up, Down, Page Up, Page Down, Home and End move the selection; Enter picks it, Escape closes
    // the list. TRUE when the key was one of these.
    BOOL HandleKey(UINT key);

protected:
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The entries that a page holds, at least one.
    int PageEntries() const;

    CGXComboBox& m_combo;
};
