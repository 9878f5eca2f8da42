#pragma once
// The grid kit's combo box control: an edit control with a drop button (CGXComboBoxButton) at the
// cell's right (its left in a right-to-left grid), shown in the current cell, or in every cell
// whose style asks for it. A press on the button, F4 or Alt+Down starts editing and drops a list
// (CGXComboListBox) of the cell's entries at the drop rectangle, the entry equal to the value
// selected. The entries come from the fill callback in the cell's item data (item data of another
// kind leaves the list empty), or else from its choice list, one a line. While the list is down
// the keys of the edit go to it; Enter or a press on an entry stores the selection, Escape, a
// press elsewhere in the grid and a move of the current cell close it without storing. The list
// is destroyed as it closes and when the control goes; a message that reaches it after that finds
// no window and does nothing. With the text-fit flag a typed text is completed to the first entry
// of the cell's choice list that begins with it, without regard to case, the completed part
// selected so that typing on replaces it.

#include "platform/grid/controls/GridEditControl.h"

#include <memory>
#include <vector>

class CGXComboBoxButton;
class CGXComboListBox;
class CListBox;

class CGXComboBox : public CGXEditControl {
    DECLARE_DYNAMIC(CGXComboBox)

public:
    static constexpr UINT kTextFit = 1;

    // The ids of the edit window and the drop list, and the flags above.
    CGXComboBox(CGXGridCore* grid, UINT editId = 0, UINT listId = 0, UINT flags = 0);
    ~CGXComboBox() override;

    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    CRect GetTextRect(int row, int col, const CRect* rect = nullptr, const CGXStyle* style = nullptr) override;
    BOOL OnLButtonDown(int row, int col, UINT flags, CPoint point, bool wasCurrent) override;
    BOOL OnKeyDown(int row, int col, UINT key, UINT flags) override;
    BOOL OnSysKeyDown(int row, int col, UINT key, UINT flags) override;
    BOOL OnChar(int row, int col, UINT character) override;
    BOOL OnEditKey(UINT key) override;
    BOOL OnEditSysKey(UINT key) override;
    void OnEditCharTyped(UINT character) override;
    // The focus that a press takes to the list stays within the cell.
    void OnEditFocusLost(CWnd* next) override;
    void OnClickedButton(int row, int col) override;
    void Hide() override;

    // The button takes the place of the one before; null is refused.
    void SetButton(std::unique_ptr<CGXComboBoxButton> button);

    bool IsDropped() const;
    // The list's: its selection is picked (Enter), an entry was pressed (by default a pick), or it
    // closes without a pick.
    void OnListPicked();
    virtual void OnListClicked();
    void CloseDropList();
    // The list while it is down, null otherwise.
    CListBox* GetDropList() const;
    static CString EntryText(const CListBox& list, int entry);

protected:
    // The drop button in the rectangle of the cell less its borders.
    virtual CRect GetButtonRect(const CRect& rect) const;
    // The list to drop, not yet made: a subclass gives its own.
    virtual std::unique_ptr<CGXComboListBox> CreateDropList(CWnd* parent, UINT id);
    // The entries of the cell's list.
    virtual void FillDropList(CListBox* list, int row, int col, const CGXStyle& style);
    // Where the list drops, in screen coordinates: below the cell, as wide, aligned with its
    // right edge in a right-to-left grid.
    virtual CRect GetDropRect(int row, int col, int height) const;
    // The selection goes into the cell through the store path.
    virtual BOOL StoreSelection(int row, int col);
    // Drops the list over the cell being edited.
    virtual BOOL DropList(int row, int col);

    // The lines of a text, an empty last one left out.
    static std::vector<CString> SplitLines(const CString& text);

    static constexpr int kButtonWidth = 16;
    static constexpr int kDropEntries = 8;

private:
    // The text-fit completion of the edit's text, typed up to its end.
    void CompleteTypedText();

    UINT m_listId;
    UINT m_flags;
    // Kept past its window's end until the next drop or the control's, as the list may close
    // itself from one of its own handlers.
    std::unique_ptr<CGXComboListBox> m_list;
    std::unique_ptr<CGXComboBoxButton> m_button;
};
