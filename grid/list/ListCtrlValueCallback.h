#pragma once
// A cell whose text the list computes as it is drawn or measured (CListBase::GetCallbackText),
// whatever value the cell holds; the list may change the cell's style or draw into it first
// (CListBase::OnBeforeDrawCallbackCell).

#include "platform/grid/controls/GridStatic.h"

class CListBase;

class CListCtrlValueCallback : public CGXStatic {
    DECLARE_DYNAMIC(CListCtrlValueCallback)

public:
    explicit CListCtrlValueCallback(CListBase& list);

    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;
    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    // Only while Draw has not painted the background itself.
    void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase) override;

private:
    CGXStyle WithListText(int row, int col, const CGXStyle& style) const;

    CListBase& m_list;
    bool m_bPaintBackground = true;
};
