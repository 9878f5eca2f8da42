#pragma once
// A form along the bottom of the timetable view, a child of the view, whose top edge is a grip band in
// its non-client area: dragging the band changes the form's height between the view's grid above and
// the form's own least height. Collapsed, the form has no band and keeps only its least height.

#include "controls/views/BaseFormView.h"
#include "platform/ui/input/Activation.h"

#include <algorithm>

class CVantorView;

class CVantorBarBottom : public CBaseFormView {
public:
    // Once: the form view's own, then SetUp.
    void OnInitialUpdate() override;
    // When notify, the view lays itself out again and a collapsed bar gives the focus back to the grid of
    // the view's active browse.
    virtual void UpdateCollapsed(bool notify);

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsCollapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed) { m_collapsed = collapsed; }
    // The collapsed height while collapsed, else the expanded one.
    int GetLayoutHeight() const { return m_collapsed ? m_collapsedHeight : m_wantedHeight; }
    int GetWantedHeight() const { return m_wantedHeight; }
    int GetDraggedHeight() const { return m_draggedHeight; }
    int GetBandHeight() const { return m_bandHeight; }
    // The least height a drag leaves.
    int GetDragMinimum() const { return std::max(m_minHeight, m_collapsedHeight); }
    bool IsDragging() const { return m_dragging; }

protected:
    CVantorBarBottom(CVantorView& view, UINT templateId);
    // The window's own; the owner keeps the object.
    void PostNcDestroy() override {}
    virtual void SetUp();

    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    int OnSetText(LPCTSTR text);
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_ACTIVATE; }
    void OnNcLButtonDown(UINT, CPoint) {}
    void OnNcLButtonUp(UINT, CPoint) {}
    void OnClose() {}

    DECLARE_MESSAGE_MAP()

    bool m_initialized = false;
    int m_bandHeight = 8;
    int m_minHeight = 0;
    int m_collapsedHeight = 0;
    int m_draggedHeight = 0;
    bool m_visible = false;
    bool m_collapsed = false;
    bool m_armed = false;
    bool m_dragging = false;
    int m_wantedHeight = 0;
    CVantorView& m_view;

private:
    // Screen coordinates.
    CRect GetBandRect() const;
    void Track(CPoint screenPoint);
    void DragTo(int screenY);
    void LayOutView();
};
