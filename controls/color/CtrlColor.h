#pragma once
// The colour picker: an owner-drawn push button that shows a swatch of its colour and opens the
// palette popup under itself when clicked. It tells its parent as the popup opens, of every colour
// previewed and of how the popup ended. It holds the mouse capture while the mouse is over it, so
// that it sees the mouse leave, and gives it back to whoever held it before.
//
// The owner sets the public settings after construction and before the button is shown.

#include "controls/color/CtrlColorPopup.h"
#include "platform/mfc/controls/Button.h"
#include "platform/mfc/values/Rect.h"

// Values that owners store in the button to show no swatch.
inline constexpr COLORREF kColorNoSwatch = 0x11000000;
inline constexpr COLORREF kColorNoSwatchOther = 0x22000000;

class CCtrlColor : public CButton {
    DECLARE_DYNAMIC(CCtrlColor)

public:
    CCtrlColor();
    ~CCtrlColor() override;

    COLORREF GetColor() const { return m_color; }
    // Redrawn at once while there is a window.
    void SetColor(COLORREF colour);
    // Null is the empty text, which leaves the box out of the popup.
    void SetDefaultText(LPCWSTR text);
    void SetCustomText(LPCWSTR text);
    void SetRandomBrightText(LPCWSTR text);
    void SetRandomDarkText(LPCWSTR text);
    void SetNoColorText(LPCWSTR text);
    // Opens the popup at the button's bottom-left corner (bottom-right in a right-to-left layout);
    // nothing while it is open.
    void OpenPopup();

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // No swatch for black and white; the popup offers near-black and near-white instead.
    bool blackWhiteNoColor = false;
    // The button takes every colour previewed while the popup is open.
    bool trackSelection = false;
    COLORREF background;
    CRect swatchMargins{5, 5, 5, 5};  // left, top, right, bottom
    int swatchWidth = -1;             // -1: the width inside the margins

protected:
    // Owner-drawn, at least as wide as two drop arrows and as high as a button.
    void PreSubclassWindow() override;

    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnKeyUp(UINT key, UINT repeats, UINT flags);
    UINT OnGetDlgCode();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    LRESULT OnColorPreview(WPARAM colour, LPARAM);
    LRESULT OnColorSelectOk(WPARAM colour, LPARAM);
    LRESULT OnColorSelectCancel(WPARAM colour, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void SetWindowSize();
    void SetText(CString& text, LPCWSTR value);
    bool ShowsSwatch() const;
    void Repaint();
    // Hot and holding the capture while the point is over the button, else neither.
    void TrackHover(CPoint point);
    void UpdateHover();
    void GiveCaptureBack();
    void NotifyParent(UINT code);
    void PopupEnded(bool ok, COLORREF colour);

    bool m_open = false;
    COLORREF m_color;
    CCtrlColorTexts m_texts;
    bool m_hot = false;
    bool m_pressed = false;
    HWND m_previousCapture = nullptr;
    CCtrlColorPopup* m_popup = nullptr;  // while open; it deletes itself
};
