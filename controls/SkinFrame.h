#pragma once
// The self-drawn frame of the program's top-level windows: a caption band in the theme's frame
// colour with the title, up to seven caption buttons drawn from the caption strip, a thin border,
// and its own hit-testing and mouse handling, so that no system caption ever shows. A window keeps
// its skin's state in a CSkinFrame and forwards its non-client and mouse messages to the functions
// below (SkinWindowMessage does the whole wiring). Rectangles are in window coordinates unless said.
//
// The caption band is painted and sized only for windows with WS_CAPTION; the buttons, the tracking,
// the clicks and the hit-testing act on those or on a skin with a fixed caption height. For other
// windows each reports that it did nothing (the hit-test HTCLIENT).

#include "platform/mfc/values/String.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/win/BaseTypes.h"

class CDC;
class CWnd;

// Sent by the caption-menu button to its window: the button's screen rectangle, its top and left in
// wParam's high and low words, its bottom and right in lParam's.
inline constexpr UINT WM_APP_CAPTION_MENU = 1487;

// The commands that the configuration and new-window buttons post.
inline constexpr UINT ID_SKIN_CONFIGURATION = 3973;
inline constexpr UINT ID_SKIN_NEW_WINDOW = 5333;

// The image list of the caption glyphs ("Icons\Functions.png").
inline constexpr UINT kSkinGlyphListId = 20988;

enum SkinButton {
    SKIN_LOGO = 0,
    SKIN_CONFIGURATION = 1,
    SKIN_NEW_WINDOW = 2,
    SKIN_CAPTION_MENU = 3,
    SKIN_MINIMIZE = 4,
    SKIN_MAXIMIZE = 5,
    SKIN_CLOSE = 6,
};

enum SkinButtonState {
    SKIN_HIDDEN = 0,
    SKIN_NORMAL = 1,
    SKIN_HOT = 2,
    SKIN_PRESSED = 3,
};

// Copied by value: a click compares the states before and after tracking.
class CSkinFrame {
public:
    static constexpr int kButtons = 7;

    explicit CSkinFrame(CWnd* owner);

    // Any index outside the seven buttons gives the spare entry.
    int& ButtonState(int index);
    int ButtonState(int index) const;

    CWnd* owner;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;  // nothing reads it: the band keeps the top and the sides
    int captionHeight = -1;  // -1: from the border and the UI text height
    COLORREF backColor;       // behind each button
    COLORREF glyphColor = static_cast<COLORREF>(-1);  // -1: the glyphs' own colours
    int buttonState[kButtons + 1] = {};
};

// The button's glyph in the caption strip; -1 for the logo, the caption menu and any other number.
int GetSkinButtonGlyph(CWnd* window, CSkinFrame& skin, int button);
// The frame's thickness: the thread's main window 6 under Wine, else 8 maximised, else 3; any other
// window 4 under Wine, else 8 maximised, else 2.
int GetSkinBorderWidth(CWnd* window);
int GetSkinCaptionHeight(CSkinFrame& skin);
RECT GetSkinCaptionRect(CSkinFrame& skin);
// All zero for a button that is not shown; mirrored inside the band in a right-to-left layout.
RECT GetSkinButtonRect(CWnd* window, CSkinFrame& skin, int button);

// The shown buttons, or only those flagged in which (seven flags); with a null DC through a window
// DC of its own.
void PaintSkinButtons(CWnd* window, CSkinFrame& skin, CDC* dc, const int* which);
// The client area: the window rectangle less the caption at the top and the border at the other
// sides. Without calcValidRects params is a plain RECT shrunk in place; with it the first rectangle
// is made from the block's WINDOWPOS. False for a window without WS_CAPTION.
bool SkinNcCalcSize(CWnd* window, CSkinFrame& skin, bool calcValidRects, NCCALCSIZE_PARAMS* params);
// False for a window without WS_CAPTION.
bool SkinNcPaint(CWnd* window, CSkinFrame& skin);
// For a screen point.
LRESULT SkinNcHitTest(CWnd* window, CSkinFrame& skin, int x, int y);

// The buttons' states from the pointer and the left button: the changed ones repainted, the capture
// held exactly while a button is hot or pressed. Whether any state changed.
bool TrackSkinButtons(CWnd* window, CSkinFrame& skin);
bool SkinMouseMove(CWnd* window, CSkinFrame& skin);
// Gives the window the focus first.
bool SkinButtonDown(CWnd* window, CSkinFrame& skin);
// The click of each button released after a press on it.
bool SkinButtonUp(CWnd* window, CSkinFrame& skin);

// The wiring of a skinned window's messages: WM_NCCALCSIZE, WM_NCPAINT, WM_NCACTIVATE (repaints,
// answers TRUE), WM_ACTIVATE (repaints, then the default), WM_NCHITTEST, the non-client and client
// left-button and move messages. True, with the answer, when the skin handled the message; false
// leaves it to the window's default processing.
bool SkinWindowMessage(CWnd* window, CSkinFrame& skin, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The maker's web address that the logo button shows: the installation's setting "MakerWebAddress".
CString GetSkinLogoAddress();
