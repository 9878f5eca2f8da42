#pragma once
// The tutorials' dimming layer over the whole main window: black at a constant alpha everywhere but
// the places the user should look at, which are white, the layer's key colour, and so holes through
// which the controls below show and take the mouse; a place may carry a thin red frame. It never
// takes the focus.

#include "controls/BaseDialog.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"

#include <initializer_list>
#include <vector>

class CVantorDlgHighlight : public CBaseDialog {
public:
    static constexpr UINT kTemplate = 20580;
    static constexpr COLORREF kHoleColour = RGB(255, 255, 255);
    static constexpr COLORREF kFrameColour = RGB(255, 0, 0);
    static constexpr BYTE kAlpha = 92;
    static constexpr int kFrameWidth = 2;

    // One place to show, in the layer's client coordinates; the region, when made, wins over the
    // rectangle. A copy has a region of its own.
    struct CHighlightRect {
        CHighlightRect() = default;
        CHighlightRect(const CHighlightRect& other);
        CHighlightRect& operator=(const CHighlightRect& other);

        CRect rect;
        CRgn region;
        bool framed = false;
    };

    explicit CVantorDlgHighlight(CWnd* parent);

    void ClearHighlights();
    void AddHighlightRect(RECT screenRect, bool framed);
    // A region in screen coordinates; none gives an empty one.
    void AddHighlightRegion(CRgn* region);
    // In place of the list: a tab strip's selected tab and a button framed, any other window plain;
    // a window of no size adds nothing.
    void HighlightWindows(std::initializer_list<CWnd*> windows);

    const std::vector<CHighlightRect>& GetHighlights() const { return m_highlights; }

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    void AddClientRect(const CRect& rect, bool framed);
    CRect WindowRectInClient(const CWnd& window) const;

    std::vector<CHighlightRect> m_highlights;
};
