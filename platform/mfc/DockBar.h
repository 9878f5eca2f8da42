#pragma once
// The framework's dock bar: the bar along one side of a frame that holds the bars docked there, in
// rows. m_arrBars lists them: entry 0 is null, and a null entry ends each row. Its layout places
// each row's bars along the side from -2, each overlapping the one before by 2 pixels, so that
// their borders meet; the rows follow each other the same way across the side, each as thick as
// its thickest shown bar. Hidden bars take no room, and a bar that passes the end of the side is
// cut there.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/ControlBar.h"

#include <vector>

// The frame's dock bars, one per side, and the floating frames' own.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)

public:
    explicit CDockBar(BOOL floating = FALSE);

    // A child bar of the frame with the style's side and borders.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id);

    // Lays the rows out; stretched, the dock bar is as long as the side the frame's layout leaves.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    // Dock bars have no items of their own.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    // Docks the bar: without a rectangle in a new last row, else in the row that the rectangle's
    // middle across the side falls in, before the first bar that starts after it, or in a
    // new row after the others. The bar takes the dock bar's side and becomes its child; a
    // floating dock bar takes its text as well.
    void DockControlBar(CControlBar* bar, LPCRECT rect = nullptr);
    // Docks the bar at the end of the last row, or of a new row.
    void AppendControlBar(CControlBar* bar, BOOL newRow);
    // Docks the bars first, in the order given, a null entry ending a row; those docked already,
    // here or in another dock bar, move. The dock bar's other bars follow in their rows.
    void ArrangeControlBars(const std::vector<CControlBar*>& bars);
    // Takes the bar out, with its row when the row is left empty; FALSE when it was not here. A
    // floating dock bar left empty closes its frame.
    BOOL RemoveControlBar(CControlBar* bar);
    // The docked bars, and those of them that are shown or are to be shown.
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;

    CArray<CControlBar*, CControlBar*> m_arrBars;
    BOOL m_bFloating = FALSE;

protected:
    // The size each bar of a row (the entries from first to the row's end) is placed at, 0 x 0 for
    // a hidden one, on a side of the length: the bar's own layout size.
    virtual std::vector<CSize> RowSizes(INT_PTR first, INT_PTR end, int length, BOOL horz);
    // Where the rows' bars are cut: the side's end.
    virtual int RowEnd(int length) const { return length; }

private:
    // A bar is made through its own Create; the window's is kept out of reach, not hidden.
    using CWnd::Create;
    // Puts the bar in the list at the index, before a new row's end when asked.
    void Insert(CControlBar* bar, INT_PTR index, bool newRow);
    // The bar, listed already, takes the dock bar's side and becomes its child.
    void Adopt(CControlBar* bar);
    // The index in m_arrBars at which a bar with the rectangle, in this window's client
    // coordinates, is inserted; a new row is needed when it is past the last row.
    INT_PTR InsertIndexOf(const CRect& rect, bool& newRow) const;
};
