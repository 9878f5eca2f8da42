#pragma once
// One themed scroll bar laid over the strip where a target window draws its own: it reads the
// target's scroll state, paints itself in theme colours and answers the user by sending the target
// the WM_HSCROLL and WM_VSCROLL messages its own bar would send (lParam 0). The target keeps its
// position; the bar follows it through SyncWithTarget. Orientation is the style's bit 0 (set:
// vertical). Everything runs on the target's user-interface thread.

#include "controls/scroll/CtrlScrollBarColors.h"
#include "controls/scroll/ScrollBarResources.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/scrolling/ScrollBars.h"

#include <array>

class CGrfxDC;

// A bar's style: bit 0 makes it vertical.
inline constexpr DWORD kScrollBarVerticalStyle = 0x0001;

class CCtrlScrollBar : public CWnd {
public:
    // The hit codes, which are also the elements of the hover fades.
    enum Part { kNoPart = 0, kThumb = 1, kFirstArrow = 2, kSecondArrow = 3, kFirstPage = 4, kSecondPage = 5, kTrack = 6 };

    CCtrlScrollBar();
    ~CCtrlScrollBar() override;

    // WS_POPUP in style makes a pop-up (parent: its owner) of the orientation bit; otherwise a child.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The target is also the owner, which the scroll messages go to.
    void SetTarget(HWND target);
    HWND GetTarget() const { return m_target; }
    // The vertical bar exactly SM_CXVSCROLL wide instead of one pixel wider.
    void SetExactWidth(bool exact) { m_exactWidth = exact; }
    void SetColors(const CCtrlScrollBarColors& colors) { m_colors = colors; }
    const CCtrlScrollBarColors& GetColors() const { return m_colors; }
    // The arrow strip in the glyph colours of the moment.
    void RebuildArrowImages();

    int SetPos(int position);
    void SetRange(int minimum, int maximum);
    void SetTrackPos(int position);
    // True when a value changed (the bar is then invalidated).
    bool SetInfo(const SCROLLINFO& info);
    void GetInfo(SCROLLINFO& info, UINT mask) const;
    int GetMaxPos() const;
    void ClampPos();

    bool IsVertical() const;
    // Moves, shows, raises or hides the bar over the target's native strip; true when anything
    // visible changed. Nested calls on one thread do nothing.
    bool SyncWithTarget(CWnd* target);
    // True when the bar consumed the target's message.
    bool PreFilterTargetMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PostFilterTargetMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // A part code at a client point; none while the left button is down for a press elsewhere.
    int HitTest(int x, int y) const;
    // In client coordinates, as the last paint laid them out; all sides -1 when absent.
    CRect GetPartRect(int part) const;
    int GetHoverLevel(int part) const { return m_hoverLevels[part]; }
    bool IsDragging() const { return m_dragging; }
    bool HasLeftSide() const { return m_leftSide; }
    bool HasLeftCorner() const { return m_leftCorner; }
    bool HasRightCorner() const { return m_rightCorner; }
    bool HasBothBars() const { return m_bothBars; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnNcPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnTimer(UINT_PTR id);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnFadeStep(WPARAM part, LPARAM level);

    DECLARE_MESSAGE_MAP()

private:
    // Made through its own Create; the window's is kept out of reach, not hidden.
    using CWnd::Create;
    bool IsNeeded(CWnd* target, bool vertical) const;
    // The part under a client point where the bar is the window there.
    int PartAt(int x, int y) const;
    // The parts of the client rectangle, stored for hit testing and dragging.
    void LayOutParts(CRect r);
    void LayOutThumb();
    void Paint(CGrfxDC& dc);
    void PaintArrow(CGrfxDC& dc, const CRect& arrow, bool first);
    void PaintBorders(CGrfxDC& dc, const CRect& client);
    // Along the bar: top and bottom of a vertical one, left and right of a horizontal one.
    int Start(const CRect& rect) const { return IsVertical() ? rect.top : rect.left; }
    int End(const CRect& rect) const { return IsVertical() ? rect.bottom : rect.right; }
    bool MirroredThumb() const { return m_rightToLeft && !IsVertical(); }
    bool FirstArrowEnabled() const;
    bool SecondArrowEnabled() const;
    // The position that the thumb stands for with the cursor at the point.
    int ThumbPosition(CPoint point) const;
    void DoScrollAction(int action);
    void StartPress(int part, CPoint point);
    void CaptureMouse();
    void ReleaseMouse();
    void UpdateCursor() const;
    void FadeIn(int part);
    void FadeOut(int part);
    void Repaint();

    HWND m_target = nullptr;
    std::array<CRect, 7> m_parts;  // by part code; 0 is unused
    bool m_exactWidth = false;
    CCtrlScrollBarColors m_colors;
    bool m_leftSide = false;
    bool m_rightCorner = false;
    bool m_leftCorner = false;
    bool m_bothBars = false;
    bool m_dragging = false;
    CPoint m_grab;
    bool m_rightToLeft = false;
    HWND m_capturedBefore = nullptr;
    HCURSOR m_cursorBefore = nullptr;
    bool m_captureRemembered = false;
    int m_hoveredPart = kNoPart;
    std::array<int, 7> m_hoverLevels{};
    CImageList m_arrows;
    bool m_pressed = false;
    int m_minimum = 0;
    int m_maximum = 0;
    UINT m_page = 1;
    int m_position = 0;
    int m_trackPosition = 0;
};
