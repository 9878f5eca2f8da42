#pragma once
// A sheet of pages switched by one or two side lists of big image buttons. Pages are numbered
// across both lists, the main list's first. The sheet owns its pages; their windows are made the
// first time they are needed.

#include "controls/sheet/CtrlBarSheetSideView.h"
#include "controls/sheet/CtrlBarSheetView.h"
#include "platform/mfc/Wnd.h"

#include <vector>

class CCtrlBarSheet : public CWnd {
    DECLARE_DYNCREATE(CCtrlBarSheet)

public:
    explicit CCtrlBarSheet(int lists = 1);
    ~CCtrlBarSheet() override;
    CCtrlBarSheet(const CCtrlBarSheet&) = delete;
    CCtrlBarSheet& operator=(const CCtrlBarSheet&) = delete;

    // One or two side lists; before Init.
    void SetListCount(int lists) { m_nLists = lists; }
    // Once the sheet has its window: makes the side lists.
    void Init();
    // List 0 is the main list, 1 the second. The page's index.
    int AddPage(CCtrlBarSheetView* view, const CString& title, const CGrfxImage& image, int list, int value);
    // Null for an index that is no page; with create, the page's window is made when it has none.
    CCtrlBarSheetView* GetPage(int index, bool create);
    void SetActivePage(int index);
    void ActivateItem(CCtrlBarSheetSideItem* item);
    int GetActivePage() const { return m_nActivePage; }
    int GetPageIndex(const CCtrlBarSheetView* view) const;

    void SetPageTitle(CCtrlBarSheetView* view, const CString& title);
    void SetPageImage(CCtrlBarSheetView* view, const CGrfxImage& image);
    void HidePage(CCtrlBarSheetView* view, bool hide);
    void SetSideWidth(int width);
    void SetItemHeight(int height);
    void SetItemGap(int gap);
    void SetSideFont(const CString& faces, int sizePercent);

    CCtrlBarSheetSideView& MainList() const { return *m_pMainList; }
    CCtrlBarSheetSideView& SecondList() const { return *m_pSecondList; }
    int GetSideWidth() const { return m_nSideWidth; }
    CRect GetPageArea() const { return m_rcPageArea; }

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // The list that shows the page, and the item's position in it; null for no page.
    CCtrlBarSheetSideView* ListOf(int index, int& position) const;
    CCtrlBarSheetSideItem* ItemOf(const CCtrlBarSheetView* view) const;
    static CCtrlBarSheetSideView& ListOfItem(const CCtrlBarSheetSideItem& item);
    // The client rectangle, its bottom lower by the given pixels, less each shown list's side.
    CRect PageAreaFor(int extraBottom) const;
    int PageCount() const;
    template <typename Visit>
    void ForEachPageWindow(Visit visit);

    CCtrlBarSheetSideView m_leftList;
    CCtrlBarSheetSideView m_rightList;
    CCtrlBarSheetSideView* m_pMainList;
    CCtrlBarSheetSideView* m_pSecondList;
    int m_nLists;
    int m_nSideWidth = 74;
    CRect m_rcPageArea;
    std::vector<CCtrlBarSheetView*> m_mainPages;
    std::vector<CCtrlBarSheetView*> m_secondPages;
    int m_nActivePage = -1;
};
