#pragma once
// The open-file tabs bar of the main frame: a bar docked at the bottom (or the top, or floating) that
// holds one owner-drawn tab per document window, in the order the windows came. A tab shows its child
// frame's caption and window class icon, tells by its colour whether the document is modified, shows
// the document's path as its tip, and activates its window when clicked. The frame's MDI client makes
// the bar; the child frames add and remove their views as they come and go, and the idle update
// brings the captions and the selection up to date.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/controls/TabCtrl.h"

class CDataFont;
class CVantorMainFrame;
class CView;

class CVantorWindowTabCtrl : public CTabCtrl {
    DECLARE_DYNAMIC(CVantorWindowTabCtrl)

public:
    CVantorWindowTabCtrl() = default;
    ~CVantorWindowTabCtrl() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    bool m_bShowIcons = true;
    CDataFont* m_pFont = nullptr;
    COLORREF m_selectedTextColor = RGB(0, 0, 255);
    COLORREF m_textColor = RGB(50, 50, 50);
    COLORREF m_modifiedTextColor = RGB(0, 0, 0);

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCT* creation);
    // The new tab's child frame becomes the active document window.
    void OnSelChange(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};

class CVantorViewManager : public CControlBar {
    DECLARE_DYNAMIC(CVantorViewManager)

public:
    // The tab control inside the bar.
    static constexpr UINT kTabsId = 1005;

    CVantorViewManager() = default;
    ~CVantorViewManager() override;

    // Docked at the frame's bottom, dockable at the top too; false when the window is not made.
    bool Create(CVantorMainFrame* frame, UINT id);
    virtual bool CreateBar(const CString& title, CWnd* parent, CSize size, UINT id, DWORD style);

    // A view comes with the caption its tab shows, and goes with its tab.
    void AddView(const CString& title, CView* view);
    void RemoveView(CView* view);
    void SetViewName(const CString& title, CView* view);
    int GetViewCount() const { return static_cast<int>(m_views.GetSize()); }

    CVantorWindowTabCtrl& GetTabs() { return m_tabs; }

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    // The tab control shown only while the frame has an active view, the captions of the views' child
    // frames, and the active view's tab selected.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(CDC* dc) override;

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT type, int cx, int cy);
    // The tabs go to the bottom of the strip docked at the bottom, to its top elsewhere.
    void OnWindowPosChanging(WINDOWPOS* position);
    // The tab under the mouse shows its document's whole path.
    BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    // Made through its own Create; the window's is kept out of reach.
    using CWnd::Create;

    // At the bar's right edge, as wide as the tabs.
    void LayoutTabs();
    void DrawGripper(CDC* dc) const;
    // -1 when the view has no tab.
    int TabOfView(const CView* view) const;

    CSize m_sizeHorz{0, 0};
    CSize m_sizeLast{0, 0};
    int m_nRightMargin = 10;
    UINT m_nDockSide = 0;
    CArray<CView*, CView*> m_views;
    CStringArray m_titles;
    // Before the tabs, which go first.
    CImageList m_images;
    CVantorWindowTabCtrl m_tabs;
    // The tip's text, which the tip reads after the notification returns.
    CString m_strTip;
};
