#pragma once
// The ground of the list's cells that pick their value in a drop-down page (the calendar and the
// tree cells): the value shown as text over the static control TStatic, and in the current cell
// the list's drop button, whose click starts editing and opens the page under the cell. The drop
// and its page are made once, at the first editing, and live as long as the control; the text that
// the page chooses becomes the cell's value.

#include "grid/list/ListCtrlDrop.h"
#include "platform/grid/GridStyle.h"
#include "platform/mfc/values/Rect.h"

#include <memory>

class CCtrlDropCtrl;
class CDC;
class CGXGridCore;
class CListCtrlComboButton;

template <class TStatic>
class CListDropCell : public TStatic, private CListCtrlDrop::Owner {
public:
    CListDropCell(CGXGridCore* grid, int pageId);
    ~CListDropCell() override;

    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    // 18 pixels narrower at the right in the current cell, which shows the button there.
    CRect GetTextRect(int row, int col, const CRect* rect = nullptr, const CGXStyle* style = nullptr) override;
    CString GetCurrentText(int row, int col) const override;
    BOOL OnLButtonDown(int row, int col, UINT flags, CPoint point, bool wasCurrent) override;
    // Starts editing, which opens the page; while the cell is being edited, opens the page again.
    void OnClickedButton(int row, int col) override;
    void Hide() override;

    // The button in the cell's rectangle (less its borders).
    CRect GetButtonRect(const CRect& rect) const;
    // A 200 x 200 rectangle under the cell, from its left.
    CRect GetDropRect(const CRect& cell) const;
    void MarkModified() { this->SetModified(true); }
    // The drop, null before the first editing.
    CListCtrlDrop* GetDrop() const { return m_drop.get(); }
    CCtrlDropCtrl* GetPage() const { return m_page; }

protected:
    // Editing refused by the grid or by a read-only cell leaves the page closed.
    virtual BOOL StartEditing(int row, int col);
    // Opens or closes the page under the cell, widened by a pixel each side.
    virtual BOOL ShowDropDown(bool open);
    // Just before the page opens.
    virtual void BeforeDrop() {}
    // The drop over the parent's client area, its field hidden, with the page NewPage makes.
    virtual CCtrlDropCtrl* CreateDropDown(CWnd* parent, int pageId);
    virtual CCtrlDropCtrl* NewPage(CWnd* parent, int pageId) = 0;
    // The button's top a pixel higher.
    virtual bool IsButtonRaised(const CGXStyle&) const { return false; }

private:
    void OnDropText(const CString& text) override;

    int m_pageId;
    std::unique_ptr<CListCtrlComboButton> m_button;
    std::unique_ptr<CListCtrlDrop> m_drop;
    CCtrlDropCtrl* m_page = nullptr;
    int m_row = -1;
    int m_col = -1;
};
