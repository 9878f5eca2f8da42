#pragma once
// The status bar at the bottom of every main window. It paints its panes itself in theme colours,
// laid out from the last one by their texts, cross-fades a pane's text as it changes, carries three
// hidden progress controls for long operations, and tells its frame to lay itself out again
// whenever the room of its panes may have changed (WM_APP_RECALC_FRAME_LAYOUT). Labels inside it
// paint it behind themselves with DrawPanes.

#include "controls/status/CtrlProgress.h"
#include "controls/status/CtrlProgressIndefinite.h"
#include "platform/mfc/frames/StatusBar.h"
#include "vocabulary/GrfxImage.h"

#include <vector>

class CGrfxDC;

class CCtrlStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CCtrlStatusBar)

public:
    static constexpr UINT kProgressId = 104;
    static constexpr UINT kSecondProgressId = 123;
    static constexpr UINT kIndefiniteProgressId = 20511;
    static constexpr UINT_PTR kFadeTimer = 150;

    CCtrlStatusBar() = default;

    // The panes' extra widths and fades start cleared.
    BOOL SetIndicators(const UINT* ids, int count);
    // A changed text fades in over the one it replaces. The image becomes the message pane's icon,
    // whichever pane the text is for.
    BOOL SetPaneText(int index, const CString& text, BOOL update = TRUE, const CGrfxImage& image = CGrfxImage());
    // The same at once.
    BOOL SetPaneTextNow(int index, const CString& text, BOOL update = TRUE, const CGrfxImage& image = CGrfxImage());
    // As last painted; empty for an index out of range.
    CRect GetPaneRect(int index) const;
    // Room kept at the trailing end of the pane, outside its text, for a child placed there.
    void SetPaneExtraWidth(int index, int pixels);
    // The background and the panes; true when a pane's rectangle changed since the last paint.
    bool DrawPanes(CGrfxDC* dc);

    // One UI text line high.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;

    CCtrlProgress m_progress;
    CCtrlProgressIndefinite m_indefiniteProgress;
    CCtrlProgress m_secondProgress;  // 0 to 100

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnSize(UINT type, int width, int height);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(CDC* dc);
    // The message pane's text at once, painted at once.
    int OnSetText(LPCTSTR text);
    // No room is taken while the thread's timetable view fills the screen.
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        CRect rect;          // as last painted
        int extraWidth = 0;  // at the trailing end
        CString previous;    // the text fading out
        int fade = 0;        // 0 to 100: how much of the previous text still shows
    };

    bool IsPane(int index) const { return index >= 0 && static_cast<size_t>(index) < m_panes.size(); }
    // The first visible of the progress controls, null when none is.
    const CWnd* VisibleProgress() const;
    void NotifyFrame();
    // Left to right, before any mirroring; used is the width the panes after it took.
    CRect MessagePaneRect(const CRect& client, int used, const CWnd* progress) const;
    // Sized by its text; the last one ends a gap short of the bar's end.
    CRect IndicatorRect(CDC& dc, const CRect& client, int used, int index) const;
    // For a message pane that shows a text.
    CGrfxImage MessageIcon(const CWnd* progress) const;
    void DrawTopLine(CGrfxDC& dc, const CRect& client) const;
    void DrawPaneText(CDC& dc, int index, const CRect& area, UINT format, COLORREF colour) const;

    std::vector<Pane> m_panes;
    CGrfxImage m_messageImage;
};
