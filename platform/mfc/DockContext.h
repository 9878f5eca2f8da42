#pragma once
// The drag of a bar to another side of its frame, or out of it: made per bar by its EnableDocking.
// A press on the bar starts the drag (StartDrag), whose loop (Track) keeps the capture and follows
// the mouse: an outline shows the rectangle the bar would take, docked in the dock bar that the
// drag rectangle touches (CanDock) or floating. Ctrl held keeps it from docking (m_bFlip). The
// release docks or floats the bar there (EndDrag); Esc, the right button or the loss of the
// capture leave it where it was. Program classes replace the steps and call the ones here.

#include "platform/mfc/DragFeedbackWnd.h"
#include "platform/mfc/values/Rect.h"

class CControlBar;
class CDockBar;
class CFrameWnd;

class CDockContext {
public:
    explicit CDockContext(CControlBar* bar);
    virtual ~CDockContext() = default;
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // The screen point where the button went down on the bar.
    virtual void StartDrag(CPoint point);
    // The drag's loop; TRUE when it ended with the release, FALSE when it was cancelled.
    virtual BOOL Track();
    // Docks the bar in the dock bar under the drag, or floats it at the drag rectangle when none
    // takes it and its frame floats bars; a release where the drag began leaves the bar.
    virtual void EndDrag();
    // The drag rectangles moved with the mouse to the screen point, the outline after them.
    virtual void Move(CPoint point);
    // Ctrl down or up turns docking off or on.
    virtual void OnKey(int character, BOOL down);
    virtual void CancelLoop();
    // Floats a docked bar at its last floating place, docks a floating one at its last docking
    // place (or where its frame docks it first).
    virtual void ToggleDocking();

    // The loop's state reset, from the point of the message that starts it.
    void InitLoop();
    // Each drag rectangle moved the least distance that puts the screen point inside it.
    void MoveDragRectsOver(CPoint point);
    // The CBRS_ALIGN_ side of the dock bar whose rectangle the screen rectangle touches, among the
    // sides of the style that the bar allows; 0 for none. The dock bar is given back when asked.
    DWORD CanDock(CRect rect, DWORD style, CDockBar** dockBar = nullptr) const;
    // The side under the drag, horizontal rectangle first; 0 while Ctrl keeps it from docking.
    DWORD CanDock() const;
    // The frame the bar docks in: its dock site.
    CFrameWnd* GetDockingFrame() const;

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    // Where the bar would go, on the screen: docked along a top or bottom side, along a left or
    // right one, and floating in a frame.
    CRect m_rectDragHorz;
    CRect m_rectDragVert;
    CRect m_rectFrameDragHorz;
    CRect m_rectFrameDragVert;
    CPoint m_ptLast;
    BOOL m_bDragging = FALSE;
    BOOL m_bFlip = FALSE;
    DWORD m_dwOverDockStyle = 0;
    DWORD m_dwDockStyle = 0;
    // The bar's last docking place: its dock bar's id and its rectangle in that dock bar's client
    // area; and its last floating place on the screen.
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;

protected:
    // The rectangle the outline shows for the side under the drag.
    CRect FeedbackRect() const;
    // Remembers the dock bar and the screen rectangle as the bar's last docking place.
    void RememberDockPlace(const CDockBar* dockBar, const CRect& screen);

    CDragFeedbackWnd m_feedback;

private:
    CPoint m_ptStart;
};
