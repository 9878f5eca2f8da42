#pragma once
// The side list of a bar sheet: one row per page that is not hidden, each a big image button drawn
// by the list. A click on a row activates that row's page in the sheet.

#include "controls/sheet/CtrlBarSheetSideItem.h"
#include "platform/mfc/View.h"

#include <memory>
#include <vector>

class CCtrlBarSheet;

class CCtrlBarSheetSideView : public CView {
    DECLARE_DYNCREATE(CCtrlBarSheetSideView)

public:
    CCtrlBarSheetSideView();

    // The new item's root entry.
    int AddItem(const CString& title, const CGrfxImage& image);
    // The row of item n, in client coordinates; hidden items before it take no row.
    CRect GetItemRect(int n) const;
    CRect GetItemScreenRect(int n) const;
    // Null past the end; with skipHidden, n counts only the items that are not hidden.
    CCtrlBarSheetSideItem* GetItem(int n, bool skipHidden) const;
    int GetCount() const { return m_nCount; }

    // Gives the item its hidden state, keeping the hidden count.
    void SetItemHidden(CCtrlBarSheetSideItem& item, bool hide);
    // Items are drawn a row height tall, 10 pixels taller than the item height.
    void SetItemHeight(int height);
    // Without erasing, once the list has its window.
    void Repaint();

    CCtrlBarSheet* m_pSheet = nullptr;
    COLORREF m_backgroundColor;
    COLORREF m_textColor = RGB(255, 255, 255);
    CString m_fontFaces;
    int m_nFontSize = 75;
    int m_nItemWidth = 70;
    int m_nMargin = 0;
    int m_nItemHeight = 70;
    int m_nRowHeight = 50;
    int m_nGap = 30;
    int m_nHidden = 0;
    bool m_bPressed = false;
    int m_nFirstPage = 0;
    int m_nHover = -1;
    int m_nSelected = -1;  // an item's position among all the list's items

protected:
    void OnDraw(CDC* dc) override;
    // The sheet holds its lists, so a list outlives its window.
    void PostNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    LRESULT OnFadeStep(WPARAM index, LPARAM level);

    DECLARE_MESSAGE_MAP()

private:
    // The row under a client point, counted over the items that are not hidden; -1 for none.
    int RowAt(CPoint point) const;
    void InvalidateItem(int n);

    int m_nCount = 0;
    // The root entries in order, each holding its item.
    std::vector<std::unique_ptr<CCtrlBarSheetSideItem>> m_items;
};
