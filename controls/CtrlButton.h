#pragma once
// The program's push button: an owner-drawn button in the theme's colours with an image and a
// caption, a hover highlight that lights at once as the mouse enters and fades out after it leaves,
// and a checked state for toggles. In painter mode (the default) a drawn button element paints it
// whole; in the classic mode it paints a flat face, the image where the layout puts it and a
// single-line caption itself. The button holds the capture while the mouse is over it, so that it
// sees the mouse leave, and tells its parent of every move, press and release. It may carry a hover
// tip of its own.
//
// The owner sets the public settings after construction and before the button is shown.

#include "controls/CtrlTip.h"
#include "graphics/GrfxButton.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/mfc/controls/Button.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

// To the parent as the checked state is set: wParam the checked flag, lParam 0; the reply is
// SetCheck's.
inline constexpr UINT WM_APP_BUTTON_NOTIFY = 1213;
// To the parent at every mouse move, left press and left release on the button: wParam points to
// the mouse message's record (MSG: the client point in lParam, the cursor in screen coordinates).
inline constexpr UINT WM_APP_BUTTON_STATE_CHANGED = 1214;
// To the parent at a right press: wParam the button, lParam the client point.
inline constexpr UINT WM_APP_BUTTON_RBUTTONDOWN = 1215;

// The cursor shown over buttons with the hand cursor.
inline constexpr WORD kHandCursorId = 20640;
// That cursor, loaded once for the process.
HCURSOR HandCursor();

class CCtrlButton : public CButton {
    DECLARE_DYNAMIC(CCtrlButton)

public:
    CCtrlButton();

    // Where image and caption sit in the classic mode.
    enum ImageLayout {
        kImageRight = 0,         // the image at the right end, the caption before it
        kImageLeading = 1,       // the image at the leading edge, the caption after it
        kImageAboveCaption = 2,  // the image at the top left, the caption along the bottom
        kImageBelowCaption = 3,  // the caption along the top, the image below it
        kImageOnly = 4,          // the image at the top left, no caption
    };

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // Tells the parent (WM_APP_BUTTON_NOTIFY) and returns its reply, 0 without a parent. With
    // selectPainter the painter's caption turns bold for a check of exactly 1.
    virtual LRESULT SetCheck(int check, bool redraw, bool selectPainter);
    virtual int GetCheck() const;

    // A size class other than 0 replaces the image's own; a class still 0 becomes 2.
    void SetImage(const CGrfxImage& image, int sizeClass);
    void SetImageLayout(int layout);
    // The width of the square image, as of the last SetImage.
    int GetImageSize() const { return m_imageSize; }
    // The classic-mode font. Callers pass a font weight (600 or more) as value, which makes the font
    // bold and keeps the size; another value is the size percent. A font already made is kept.
    void SetFont(const CString& faces, int value, int bold);
    // In painter mode what the painter needs; in the classic mode the caption in the button font and
    // 6 by 2 pixels more, the image not counted.
    CSize GetIdealSize();
    // The cursor's position handled as a mouse move without keys.
    void UpdateHover();
    // Fades the painter's badge out, then in and out again count more times in all.
    void Flash(int count);
    // The command to the command window, or to the parent, then the hover updated, so that a button
    // that its command hid, moved or disabled loses its highlight.
    void SendClick();
    // The button's hover tip, its window made on the first call.
    void SetTip(const CDataStringID& text);
    // Hands every message to the tip first.
    BOOL PreTranslateMessage(MSG* message) override;

    bool painterMode = true;
    int imageLayout = kImageBelowCaption;
    bool noHoverEffects = false;  // no highlight, no fades, no pressed look in painter mode, no double clicks
    bool noHoverWhileChecked = false;  // painter mode
    bool commandOnPress = false;  // the command goes as the left button goes down
    bool transparent = false;     // the parent's background instead of the face colour
    // Either makes a transparent classic button that is checked or not in the normal state take the
    // pressed text colour.
    bool pressedColorWhenTransparent[2] = {false, false};
    COLORREF faceColor;
    COLORREF textColor;
    COLORREF hoverFillColor = static_cast<COLORREF>(-1);  // -1: the highlight's own
    COLORREF disabledShadowColor = RGB(255, 255, 255);
    COLORREF pressedTextColor = RGB(0, 0, 255);
    bool handCursor = false;  // the hand cursor over the button, and never a highlight
    CWnd* commandWindow = nullptr;  // the receiver of WM_COMMAND; none is the parent
    CGrfxButton painter{nullptr};

protected:
    // What the window's creation would give it: its disabled style, and its text and the image for
    // the painter; the framework subclasses controls once they are made.
    void PreSubclassWindow() override;

    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnEnable(BOOL enable);
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnCaptureChanged(CWnd* capturing);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnFadeStep(WPARAM element, LPARAM value);

    DECLARE_MESSAGE_MAP()

private:
    enum VisualState { kNormal = 0, kPressed = 1, kHover = 2 };

    void MouseEnter();
    void MouseLeave();
    // Ends tracking and lets the capture go.
    void StopTracking();
    void Repaint();
    // The window text, while there is a window, and the image.
    void UpdatePainter();
    // The record of the mouse message to the parent, while there is one.
    void TellParent(UINT message, UINT flags, CPoint point);
    // Turns the badge's pulse at either end while turns are left.
    void ContinueFlash();
    // The parent's background behind the button, for a transparent one.
    void PaintParentBackground(CGrfxDC& dc, const CRect& rect);
    void DrawClassic(CGrfxDC& dc, CRect rect);
    CFont* ButtonFont();
    COLORREF CaptionColor() const;

    int m_hoverLevel = 0;  // 0 to 10
    int m_pulseCount = 0;  // turns of the badge's pulse still to come
    bool m_inClick = false;
    CGrfxImage m_image;
    int m_imageSize = 0;  // the width of the square image
    bool m_disabled = false;
    bool m_pressed = false;
    VisualState m_visualState = kNormal;
    bool m_tracking = false;
    bool m_checked = false;
    CGrfxFontDesc m_fontDesc;  // the UI language's face list and size until SetFont
    bool m_fontMade = false;   // the font is kept from its first use on
    CCtrlTip m_tip{false};     // last, so that it goes first
};
