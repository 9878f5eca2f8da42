#pragma once
// A scrolling strip of equal tiles, one per item of its owner, flowing in rows (a vertical strip,
// scrolled up and down) or in columns (a horizontal strip, scrolled sideways), or a centred message
// instead of them, at once or after a delay. The strip lays the tiles out and paints their
// background, hover and selection frame, scrolls with one themed bar and takes the mouse; what a
// tile shows the owner draws, and the owner hears of hover, clicks and the context menu. There is no
// keyboard. Everything runs on the strip's user-interface thread.

#include "controls/scroll/CtrlScrollBars.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <vector>

class CCtrlThumbnail;
class CCtrlThumbnails;
class CGrfxDC;

// What the owner draws and hears; each operation does nothing unless overridden.
class CCtrlThumbnailsOwner {
public:
    // The tile's inner rectangle in the strip's client coordinates, after the tile's background and
    // before its selection frame.
    virtual void DrawThumbnail(CCtrlThumbnails*, CGrfxDC*, int, int, int, int, bool, void*) {}
    // Null once no tile is hovered.
    virtual void OnThumbnailHover(CCtrlThumbnail*) {}
    // Null after a deselection.
    virtual void OnThumbnailClick(CCtrlThumbnail*) {}
    virtual void OnThumbnailDblClick(CCtrlThumbnail*) {}
    // The selected tile and the press in screen coordinates.
    virtual void OnThumbnailContextMenu(CCtrlThumbnail*, int, int) {}

protected:
    ~CCtrlThumbnailsOwner() = default;
};

// One tile, owned by its strip.
class CCtrlThumbnail {
public:
    CCtrlThumbnail(CCtrlThumbnails* strip, int index, void* data, int sortKey);
    virtual ~CCtrlThumbnail() = default;

    // The background, the hover look, the owner's drawing inside, then the selection frame.
    void Draw(CGrfxDC* dc);

    CCtrlThumbnails* strip;
    int index;  // the strip's count when the tile came: the tie-break of sorting
    int hoverLevel = 0;  // 10 while the tile is hot
    CRect rect;  // in the strip's client coordinates, written by every paint
    bool selected = false;
    int selectionRing = 0;  // how much of the selection frame is drawn, 0-100
    void* data;  // the owner's item, not owned
    int sortKey;
};

class CCtrlThumbnails : public CWnd {
public:
    static constexpr UINT_PTR kMessageTimer = 100;

    CCtrlThumbnails();
    ~CCtrlThumbnails() override;

    // A child with one themed bar: vertical, or horizontal when not.
    BOOL Create(int id, CWnd* parent, bool vertical);
    bool IsHorizontal() const;

    // A key other than 0 sorts the tiles by key from then on, ties in the order they came.
    void AddThumbnail(void* data, int sortKey);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_tiles.size()); }
    CCtrlThumbnail* GetHotThumbnail() const { return m_pHot; }

    // Shown instead of the tiles until a tile comes.
    void ShowMessage(const CString& text);
    // Shown after the delay, unless a tile comes first.
    void ShowMessageDelayed(const CString& text, UINT delay);

    // Null clears the selection; animated, the selection frame fades in.
    void SelectThumbnail(CCtrlThumbnail* tile, bool animate);
    // The tile under the cursor while the strip holds the capture becomes the hot one.
    void UpdateHover();
    CSize GetThumbnailSize() const;
    // True when the bar appeared or disappeared.
    bool UpdateScrollBars();
    // After a tile came: repaints only when the bar changed, the tiles are sorted or the strip may
    // show the new tile.
    void Refresh();

    CCtrlThumbnailsOwner* m_pOwner = nullptr;  // not owned; the user sets it

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnNcPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    void OnTimer(UINT_PTR id);
    LRESULT OnFadeStep(WPARAM element, LPARAM level);

    DECLARE_MESSAGE_MAP()

private:
    // A strip is made with its bar only.
    using CWnd::Create;

    int Bar() const { return IsHorizontal() ? SB_HORZ : SB_VERT; }
    void PaintMessage(CGrfxDC& dc, const CRect& client);
    void PaintTiles(CGrfxDC& dc, CRect client);
    // The selected tile's rectangle moved inside the client area when it lies outside.
    static bool KeepInView(CRect& rect, const CRect& client);
    void Scroll(UINT code);

    static constexpr int kNominalWidth = 150;
    static constexpr int kNominalHeight = 100;

    int m_nLines = 1;  // rows of a horizontal strip, columns of a vertical one
    int m_nFirstVisible = 0;
    int m_nLastVisible = -1;
    bool m_bSorted = false;
    CCtrlThumbnail* m_pHot = nullptr;
    CCtrlThumbnail* m_pSelected = nullptr;
    CCtrlThumbnail* m_pLastClicked = nullptr;
    CCtrlScrollBars m_scrollBars;
    std::vector<std::unique_ptr<CCtrlThumbnail>> m_tiles;
    CString m_strMessage;
    bool m_bMessageShown = false;
    CString m_strPendingMessage;
};
