#pragma once
// The grid kit's sizing by the user: a press on a row's bottom border in the row headers (or a
// column's right border in the column headers) starts a resize, the drag follows the pointer and
// the release sets the size, unzoomed; Escape while dragging cancels, leaving the size as it was.
// Each step has its hook. A change of the zoom has its hook after it, where a list refits.

#include "platform/grid/components/GridPrintImp.h"

#include <optional>

enum : int {
    kGridTrackResizing = 4,
};

class CGXGridUserResizeCellsImp : public CGXGridPrintImp {
public:
    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    BOOL OnGridMouseMove(UINT flags, CPoint point) override;
    BOOL OnGridLButtonUp(UINT flags, CPoint point) override;
    BOOL ProcessKeys(UINT message, WPARAM key, LPARAM keyData) override;
    BOOL SetZoom(int percent, UINT redraw = kGridInvalidate) override;
    // kGridTrackResizing while a resize is dragged, else what the selection tracks.
    int GetResizeTracking() const { return m_resizing ? kGridTrackResizing : GetMouseTracking(); }

protected:
    // rows tells a row's height from a column's width. FALSE refuses the resize.
    virtual BOOL OnStartResize(bool /*rows*/, int /*line*/) { return TRUE; }
    // After the size, unzoomed, is set.
    virtual void OnEndResize(bool /*rows*/, int /*line*/, int /*size*/) {}
    virtual void OnCancelResize(bool /*rows*/, int /*line*/) {}
    virtual void OnZoomChanged() {}

private:
    struct Resizing {
        bool rows = true;
        int line = 0;
        // Where the line starts, and its size as dragged so far, in the grid's pixels.
        int start = 0;
        int size = 0;
    };

    std::optional<Resizing> m_resizing;
};
