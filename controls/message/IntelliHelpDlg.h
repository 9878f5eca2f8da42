#pragma once
// The message window: a borderless, self-painted dialog around one message view, with its own
// caption strip (title, caption animation or progress pie, close button), an optional pointer
// towards an anchor rectangle that the window region follows, a fade-in, a height fitted to the
// content, moving by the caption and sizing by the edges. The view's answers end a modal window, or
// tell a modeless one's answer window and delete it.

#include "controls/BaseDialog.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

#include <vector>

class CGrfxDC;
class CIntelliHelpView;

class CIntelliHelpDlg : public CBaseDialog {
public:
    static constexpr UINT kTemplateId = 20102;
    static constexpr int kPointerLength = 17;
    static constexpr int kMinWidth = 200;
    static constexpr int kMinHeight = 170;

    // The pause between two steps of the fade-in; tests look at each step through it.
    static void (*FadePause)(DWORD milliseconds);

    CIntelliHelpDlg(const CString& markup, CWnd* parent);
    ~CIntelliHelpDlg() override;

    // Tenths of a point, 0 or less the user's setting; the caption follows the view's title font.
    void SetFontSize(int size);
    // Whether the placement changed anything.
    bool UpdatePosition(bool reposition);
    void UpdateWindowShape(bool reposition);
    // The body rectangle, OR the pointer triangle when there is a pointer; null when the body itself
    // cannot be made.
    HRGN CreateShapeRegion();
    CRect GetViewRect() const;
    void FadeIn();
    void UpdateColors();

    CIntelliHelpView* GetView() const { return m_view; }
    int GetPointerSide() const { return m_pointerSide; }
    int GetPointerOffset() const { return m_pointerOffset; }
    const CRect& GetAnimationRect() const { return m_animationRect; }
    int GetAnimationFrame() const { return m_animationFrame; }
    bool IsClosing() const { return m_closing; }

    BOOL OnInitDialog() override;

    int captionHeight = 0;  // 0: no caption strip
    bool modal = true;
    bool footerChecked = false;
    bool closeOnDeactivate = false;
    int closeAnswer = 0;  // 0: no close button
    CString closeTip;
    bool autoHeight = true;
    int showDelay = 0;  // milliseconds before the first showing
    UINT animationBitmap = 0;
    std::vector<int> frameDurations;  // ticks of the 17-millisecond timer
    int dataValue = 0;
    int width = 0;  // the body, without the pointer
    int height = 0;
    RECT anchorRect{};  // on the screen
    int preferredSide = 0;
    CWnd* answerWnd = nullptr;
    int* answerOut = nullptr;
    HWND disabledWindow = nullptr;

protected:
    // Enter and Escape are the view's: its answers end the window, not the dialog keys.
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnClose();
    HICON OnQueryDragIcon();
    LRESULT OnHelpLayout(WPARAM, LPARAM);
    LRESULT OnHelpAnswer(WPARAM answer, LPARAM);
    LRESULT OnHelpClose(WPARAM, LPARAM);
    LRESULT OnHelpFocusLost(WPARAM focus, LPARAM);
    LRESULT OnHelpKey(WPARAM key, LPARAM flags);
    LRESULT OnHelpSetText(WPARAM text, LPARAM refit);
    LRESULT OnStopAnimation(WPARAM, LPARAM);
    LRESULT OnStartAnimation(WPARAM, LPARAM);
    LRESULT OnTipCommand(WPARAM command, LPARAM);
    LRESULT OnDestroyLater(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // The edge under the screen point, against the body with 3-pixel zones; 0 none.
    int SizingEdgeAt(POINT screen) const;
    // Where the mouse message happened: the cursor may have gone on since.
    POINT OnScreen(CPoint client) const;
    void DragEdge(POINT screen);
    CRect BodyRect() const;  // in window coordinates
    void PaintTitle(CGrfxDC& dc, const CRect& strip);
    // Re-enables the disabled window, then the window goes once the message under way has returned.
    void CloseModeless();

    CString m_markup;
    bool m_hasMarkup = false;
    bool m_laidOut = false;
    bool m_shown = false;
    bool m_closing = false;
    CImageList m_animationImages;
    int m_animationTicks = 0;
    int m_animationFrame = 0;
    CRect m_animationRect;
    int m_pointerSide = 0;
    int m_pointerOffset = 0;
    POINT m_pointer[3] = {};
    CRect m_lastWindowRect;
    bool m_sizing = false;
    CPoint m_grabOffset;
    int m_sizingEdge = 0;
    CIntelliHelpView* m_view = nullptr;
    bool m_viewMade = false;  // from then on the view's window deletes it
    HICON m_icon = nullptr;
};
