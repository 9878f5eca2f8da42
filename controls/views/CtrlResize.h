#pragma once
// Keeps the children of a dialog or form in place as their parent is resized. Each child has four
// anchors in the resizer's scale: the parts of the parent's width and height change that move it and
// that grow it. The resizer replaces the parent's procedure while attached and is found through a
// window property, so only one resizer can be attached to a window. Anchors are written for a
// right-to-left dialog; in left-to-right layout the horizontal move is mirrored.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/runtime/Object.h"
#include "platform/ui/WindowTypes.h"

class CWnd;

struct CRPItemState {
    HWND hWnd = nullptr;
    // The parts of earlier changes that made no whole pixel, carried to the next layout.
    int nRemainderX = 0;
    int nRemainderY = 0;
    int nRemainderWidth = 0;
    int nRemainderHeight = 0;
    int nMoveX = 0;
    int nMoveY = 0;
    int nGrowX = 0;
    int nGrowY = 0;
};

class CCtrlResizeArray : public CArray<CRPItemState>, public CObject {};

// A row of CCtrlResize::AddDlgItems; a row whose id is 0 or less ends the table.
struct CCtrlResizeRow {
    int nId;
    int nMoveX;
    int nMoveY;
    int nGrowX;
    int nGrowY;
};

class CCtrlResize {
public:
    CCtrlResize() = default;
    CCtrlResize(const CCtrlResize&) = delete;
    CCtrlResize& operator=(const CCtrlResize&) = delete;
    virtual ~CCtrlResize();

    // False when already initialised, or for a null window.
    bool Init(HWND parent, bool attachNow, int scale);
    bool Init(CWnd* parent, bool attachNow = false, int scale = 100);
    // False when already in the asked state. A top-level parent without a sizing border has one while
    // attached.
    bool Attach(bool attach);

    // False for a missing child or anchors out of range.
    bool AddWindow(CWnd* child, int moveX, int moveY, int growX, int growY);
    bool AddWindowHandle(HWND child, int moveX, int moveY, int growX, int growY);
    bool AddDlgItem(int id, int moveX, int moveY, int growX, int growY);
    // Stops at the first failure.
    bool AddDlgItems(const CCtrlResizeRow* rows);

    void SetMinSize(SIZE size);
    // The parent's outer size now; owners call it so the window cannot be made smaller than designed.
    void SetMinSizeToCurrent();

    // For a new client size; ignored for a size past the screen and while busy.
    void Layout(int width, int height);

    // The bottom-right square of the client area, a scroll bar wide and high.
    void GetGripRect(RECT& rect, bool invalidate) const;

    // While a border of the lent frame is held.
    bool IsDraggingBorder() const { return m_nDragHit != 0; }

private:
    static LRESULT ResizeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallSaved(UINT message, WPARAM wParam, LPARAM lParam) const;
    void LayoutToClient();
    void SetThickFrame(bool on);
    void BeginBorderDrag(LRESULT hit);
    void FollowBorderDrag();
    // Moves the value by its part of the change and carries what makes no whole pixel.
    void Accumulate(int change, int part, int& remainder, int& value, bool clamp) const;

    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    bool m_bParentResizable = false;
    WNDPROC m_pSavedProc = nullptr;
    bool m_bAttached = false;
    int m_nScale = 100;
    bool m_bBusy = false;
    CCtrlResizeArray* m_pItems = nullptr;
    // -1: the system's value, taken the first time WM_GETMINMAXINFO is answered.
    int m_nMaxTrackWidth = -1;
    int m_nMaxTrackHeight = -1;
    int m_nMinTrackWidth = -1;
    int m_nMinTrackHeight = -1;
    // The border being dragged by hand (0: none) and the offsets from the cursor to its edges.
    LRESULT m_nDragHit = 0;
    int m_nDragOffsetX = 0;
    int m_nDragOffsetY = 0;
    bool m_bInDrag = false;
    HWND m_hParent = nullptr;
    RECT m_rcParent{};
};
