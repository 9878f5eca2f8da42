#pragma once
// The resizable docking bar: a size for each orientation, sizing strips in its non-client area
// between the bars of a row, edge drags (live, or with an inverted tracker) that keep every bar of
// the row at its minimum, and the program's own drag and dock.

#include "controls/BaseDialogBar.h"

#include <vector>

class CCtrlBarBase : public CBaseDialogBar {
    DECLARE_DYNAMIC(CCtrlBarBase)

public:
    // The id of a bar made without one.
    static constexpr UINT kDefaultControlId = 20742;

    enum EdgeFlags : UINT {
        edgeLeft = 1,
        edgeRight = 2,
        edgeTop = 4,
        edgeBottom = 8,
        edgesShrunk = 0x10,
        stretchFirstChild = 0x20,
    };

    explicit CCtrlBarBase(UINT controlId = static_cast<UINT>(-1));

    // A child of the parent with the control-bar bits of the style; an id of -1 takes the bar's own.
    virtual BOOL Create(LPCTSTR title, CWnd* parent, UINT id, DWORD style);
    virtual BOOL Create(LPCTSTR title, CWnd* parent, CSize size, UINT id, DWORD style);
    // Moves the saved floating frames that hold this bar below the caption they gained since.
    virtual void FixFloatingStates(LPCTSTR profileName);
    // An edge drag from the screen point, on the edge of the hit-test code.
    virtual void BeginResize(UINT edge, CPoint point);
    virtual void EndResize();
    virtual void TrackResize(CPoint point);
    virtual void DrawResizeTracker();
    // The non-client area in window coordinates.
    virtual void PaintNonClient(CDC* dc, CRect rect);
    // Takes the borders and the sizing strips off the window rectangle.
    virtual void CalcNcClient(CRect& rect, UINT dockBarId);
    // The visible bars of the row stacked from the top at their stored sizes.
    virtual void AlignBarsInRow();
    virtual bool HasGripper() const { return true; }

    // The edges only change sizes: docking goes through the bar's own dock context.
    void EnableDocking(DWORD sides);
    BOOL IsFloating() const;
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    // The visible resizable bars of the bar's row, and this bar's index among them (-1 for none).
    void GetRowBars(std::vector<CCtrlBarBase*>& bars, int& index) const;

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;

    UINT m_controlId;
    UINT m_edgeFlags = 0;
    UINT m_trackedEdge = 0;
    CSize m_sizeHorz{200, 200};
    CSize m_sizeVert{200, 200};
    CSize m_sizeFloat{200, 200};
    CSize m_minHorz{22, 16};
    CSize m_minVert{2, 3};
    CSize m_minFloat{37, 32};
    int m_trackMin = 0;
    int m_trackMax = 0;
    int m_trackPos = 0;
    int m_trackOffset = 0;
    bool m_tracking = false;
    bool m_liveResize = true;
    UINT m_dockBarId = 0;
    int m_edgeWidth = 10;

protected:
    // The edge's rectangle on the screen, whether or not the bar has its strip.
    CRect EdgeRect(UINT edge) const;
    // The stored size of the orientation the bar is docked in.
    CSize& DockedSize();
    // Whether the edge lies between two bars of the row rather than along it.
    bool EdgeSplitsRow(UINT edge) const;

    int OnCreate(CREATESTRUCT* creation);
    int OnSetText(LPCTSTR text);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnNcPaint();
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* capturing);

    DECLARE_MESSAGE_MAP()

private:
    // The limits of a drag between bars of the row, and of one that changes the row's thickness.
    void LimitsAlongRow();
    void LimitsAcrossRow();
    // The length that crossing the edge by delta takes from the bars on one side and gives the other.
    void ShareAlongRow(int delta);
    int Length(const CCtrlBarBase& bar) const;
    int& StoredLength(CCtrlBarBase& bar) const;
    int MinimumLength(const CCtrlBarBase& bar) const;
    // Carries out the pending delayed shows of the row, unless its dock bar only measures.
    void ApplyRowDelayedShows();

    // A resizable bar is never made from a dialog template: FALSE, and no window.
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
};
