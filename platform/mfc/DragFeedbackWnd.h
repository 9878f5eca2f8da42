#pragma once
// The outline that a bar's drag shows where the bar would go: a window of its own rather than
// pixels inverted on the screen, which neither the headless back end nor X11 shares between
// programs. It is a topmost, non-activating popup that the mouse passes through; only its border
// of the halftone checker shows, the inside being its layered key colour.

#include "platform/mfc/Wnd.h"

class CDragFeedbackWnd : public CWnd {
public:
    // Shows the outline at the screen rectangle with a border of the thickness, made on first use.
    void ShowAt(const CRect& rect, int border);
    void Hide();

    int Border() const { return m_nBorder; }

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    BOOL Make();

    int m_nBorder = 1;
};
