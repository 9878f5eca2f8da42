#pragma once
// The framework's bars: windows along a side of a frame's client area that take their part of it in
// the frame's layout (WM_SIZEPARENT) and bring their commands' state up to date at the thread's idle
// time (WM_IDLEUPDATECMDUI, OnUpdateCmdUI). A bar docked in one of the frame's dock bars is laid out
// by its dock bar; any other bar of the frame takes its size on its own side.
//
// A bar may be shown or hidden at once or at the frame's next layout (DelayShow): until then it
// counts as already shown or hidden (IsVisible), and the layout that places it applies the change
// (RecalcDelayShow).
//
// The controls in a bar report to its owner through it: what a control tells the bar (WM_COMMAND,
// WM_NOTIFY, the owner-drawn items' WM_DRAWITEM, WM_MEASUREITEM and WM_DELETEITEM) is offered to
// the control itself first, then to the bar's map, and what neither takes goes on to the bar's
// owner (its parent unless another is set) as if the controls were the owner's own; a bar docked
// in a dock bar reaches its frame through the dock bar. A tip's question is not passed on: the
// bar's frame has been asked it already.

#include "platform/mfc/Wnd.h"

#include <memory>

class CDC;
class CDockBar;
class CDockContext;

// The bar styles (m_dwStyle): the side it lies along, the borders it draws, its tips and fly-by
// prompts, how it is sized, whether it floats.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_FLOATING = 0x0001;
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;

// The modes of CalcDynamicLayout.
inline constexpr DWORD LM_STRETCH = 0x01;
inline constexpr DWORD LM_HORZ = 0x02;
inline constexpr DWORD LM_MRUWIDTH = 0x04;
inline constexpr DWORD LM_HORZDOCK = 0x08;
inline constexpr DWORD LM_VERTDOCK = 0x10;
inline constexpr DWORD LM_LENGTHY = 0x20;
inline constexpr DWORD LM_COMMIT = 0x40;

// The length of a bar stretched along its side whatever the side's length.
inline constexpr int kStretchedBarLength = 32767;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)

public:
    enum StateFlags : UINT { delayHide = 1, delayShow = 2 };

    // Stretched, the bar is as long as its side; horz, it lies along the top or bottom. The base is
    // the borders' size, the full length when stretched.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    // The fixed layout of the mode's stretch and orientation.
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    // The rectangle without the bar's borders.
    virtual void CalcInsideRect(CRect& rect, BOOL horz) const;
    // The commands' state of the bar's items, routed through the target frame.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;
    // The bar's painting: the base draws its borders.
    virtual void DoPaint(CDC* dc);
    void DrawBorders(CDC* dc, CRect& rect);

    // Only the CBRS_ALL bits are the bar's.
    void SetBarStyle(DWORD style);
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0);
    // The sides (CBRS_ALIGN_ bits) the bar may be docked at; the first sides make its dock
    // context, through which the user drags it.
    void EnableDocking(DWORD dockStyle);

    BOOL IsFloating() const;
    // Shown, or to be shown at the next layout, and not to be hidden then.
    BOOL IsVisible() const;
    // Shows or hides the bar at the frame's next layout.
    void DelayShow(BOOL show);
    // Applies a pending DelayShow, unless the layout is a query (no batch).
    void RecalcDelayShow(AFX_SIZEPARENTPARAMS* layout);
    // The bar's own size for the layout on its side: its fixed or its dynamic layout.
    CSize LayoutSize(BOOL stretch, BOOL horz);

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    std::unique_ptr<CDockContext> m_pDockContext;
    UINT m_nStateFlags = 0;
    int m_cxLeftBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 0;
    int m_cyBottomBorder = 0;
    // The width the bar last had floating, which the saved docking state keeps for it.
    int m_nMRUWidth = 32767;
    // The bar deletes itself when its window goes: the bars that the framework makes itself.
    BOOL m_bAutoDelete = FALSE;

protected:
    CControlBar();
    ~CControlBar() override;

    // The size, as long as the side when stretched along it.
    static CSize Stretched(CSize size, BOOL stretch, BOOL horz);
    // Makes the bar a child window of the parent: the CBRS_ALL bits of the style are the bar's,
    // the others the window's.
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id);

    // The layout the bar takes part in now, null outside WM_SIZEPARENT.
    AFX_SIZEPARENTPARAMS* CurrentLayout() const { return m_pLayout; }

    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnPaint();
    // A press on the bar itself drags it, a double click floats or docks it.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // A floating bar's text is its floating frame's title.
    int OnSetText(LPCTSTR text);
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    AFX_SIZEPARENTPARAMS* m_pLayout = nullptr;
};
