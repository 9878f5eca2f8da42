/*
 * Replaces a window's system caption and border with drawn ones and turns mouse messages into
 * button states and clicks. SkinWindowMessage routes the messages: sizing leaves room for the
 * frame, painting fills the band and borders, and tracking compares the pointer with the buttons.
 * GetSkinBorderWidth feeds GetSkinCaptionRect, and both feed GetSkinButtonRect, which painting,
 * hit-testing and tracking share, so a button reacts exactly where it is drawn. CSkinFrame carries
 * the button states between messages, and a click is recognised in SkinButtonUp as a button
 * leaving the pressed state. Fonts and the logo text are made once and then only read.
 */
#include "controls/SkinFrame.h"

#include "controls/ShellHelpers.h"
#include "controls/ThreadMainWindow.h"
#include "controls/TipBalloons.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "document/VantorAppThread.h"
#include "foundation/files/InstallationSettings.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxTextWithNote.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kButtonHeight = 24;
// The 24-pixel glyph is centred in the button, so a width of 40 leaves 8 pixels on either side of
// it.
constexpr int kButtonWidth = 24 + 16;
constexpr int kNewWindowGap = 4;
constexpr int kConfigurationWidth = 16 / 2 + 24;
constexpr int kGlyphSize = 24;
constexpr int kProductYear = 2024;
constexpr COLORREF kClosePressed = RGB(0x8B, 0x32, 0x5B);
constexpr wchar_t kProductTitle[] = L"Merova Quintara";
constexpr wchar_t kDefaultLogoAddress[] = L"www.merova.example";

// Made by the first caption that is painted or laid out, on whichever thread, once for the process.
// The fonts are kept as descriptions: the font cache may be emptied while a window lives.
struct SkinResources {
    CString productTitle;
    CString logoAddress;
    CGrfxFontDesc titleFont;
    CGrfxFontDesc logoFont;
    int logoWidth = 0;
};

// call_once makes a second thread wait until the first has filled everything in; after that
// nothing writes to the structure, so it is read without a lock. The address and its measured
// width belong together, and a setting changed later is not seen by the running process.
const SkinResources& Resources()
{
    static std::once_flag made;
    static SkinResources resources;
    std::call_once(made, [] {
        resources.productTitle = kProductTitle;
        resources.logoAddress = GetInstallationSetting(L"MakerWebAddress", kDefaultLogoAddress);
        resources.titleFont = GetUIFont(true)->desc;
        CGrfxFont* const logo = GetGrfxFont(90, L"Georgia", false, false, false, true, 0);
        resources.logoFont = logo->desc;
        resources.logoWidth = CalcTextSize(&logo->screenFont, resources.logoAddress, -1, nullptr).cx;
    });
    return resources;
}

bool IsMainWindow(const CWnd* window)
{
    // A thread may have no main window, and a CWnd may have no handle yet; without the first test
    // those two nulls would compare equal.
    return window->m_hWnd != nullptr && window->m_hWnd == GetThreadMainWnd();
}

bool IsMaximised(const CWnd* window)
{
    return (window->GetStyle() & WS_MAXIMIZE) != 0;
}

bool HasCaption(const CWnd* window)
{
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so a window with only a thin
    // border must fail: hence the comparison with the whole mask instead of with zero.
    return (window->GetStyle() & WS_CAPTION) == WS_CAPTION;
}

// The buttons, the tracking and the hit-testing also serve windows that draw their own caption.
bool HasSkinButtons(const CWnd* window, const CSkinFrame& skin)
{
    return HasCaption(window) || skin.captionHeight != -1;
}

int WindowWidth(const CWnd* window)
{
    RECT rect;
    window->GetWindowRect(&rect);
    return rect.right - rect.left;
}

POINT WindowOrigin(const CWnd* window)
{
    RECT rect;
    window->GetWindowRect(&rect);
    return POINT{rect.left, rect.top};
}

// Works on its own copy of the rectangle: a button at 954 to 994 in a window whose left edge is at
// 300 comes back as 1254 to 1294.
RECT ToScreen(const CWnd* window, RECT rect)
{
    const POINT origin = WindowOrigin(window);
    OffsetRect(&rect, origin.x, origin.y);
    return rect;
}

// These codes only tell the system what lies under the pointer. The skin's own clicks do not
// depend on them, because TrackSkinButtons finds the button again from the pointer's position.
LRESULT ButtonHitCode(int button)
{
    switch (button) {
    case SKIN_CAPTION_MENU:
        return HTNOWHERE;
    case SKIN_MINIMIZE:
        return HTMINBUTTON;
    case SKIN_MAXIMIZE:
        return HTMAXBUTTON;
    case SKIN_CLOSE:
        return HTSYSMENU;
    default:
        return HTOBJECT;
    }
}

COLORREF HotFill(int button)
{
    if (button == SKIN_CLOSE)
        return GetThemeColor(THEME_CLOSE_HOT);
    return DarkThemeActive ? BlendColor(GetThemeColor(THEME_WINDOW), RGB(255, 255, 255), 10)
                           : GetThemeColor(THEME_ACCENT);
}

COLORREF PressedFill(int button)
{
    if (button == SKIN_CLOSE)
        return kClosePressed;
    return DarkThemeActive ? GetThemeColor(THEME_WINDOW) : BlendColor(GetThemeColor(THEME_ACCENT), RGB(0, 0, 0), 20);
}

void PaintButton(CWnd* window, CSkinFrame& skin, CDC* dc, int button, CGrfxImageList* strip)
{
    const int state = skin.ButtonState(button);
    CRect rect = GetSkinButtonRect(window, skin, button);
    // The full rectangle is filled first to wipe out the previous state, since the hot and pressed
    // fills are inset by a pixel and would leave its edge behind.
    dc->FillSolidRect(&rect, skin.backColor);
    if (state == SKIN_HOT) {
        rect.DeflateRect(1, 1);
        dc->FillSolidRect(&rect, HotFill(button));
    } else if (state == SKIN_PRESSED) {
        // The pressed fill moves one pixel right and down, and the glyph follows because it is
        // centred in the changed rectangle. A button at 100 to 140 by 0 to 24 has its centre at
        // 120, 12; pressed, it becomes 102 to 140 by 2 to 24 with its centre at 121, 13.
        rect.DeflateRect(1, 1);
        rect.OffsetRect(1, 1);
        dc->FillSolidRect(&rect, PressedFill(button));
    }
    const bool active = state == SKIN_HOT || state == SKIN_PRESSED;
    if (button == SKIN_LOGO) {
        const SkinResources& resources = Resources();
        CFont* const previous = dc->SelectObject(&GetGrfxFontByDesc(resources.logoFont)->screenFont);
        const int mode = dc->SetBkMode(TRANSPARENT);
        const COLORREF colour = dc->SetTextColor(active ? RGB(255, 255, 255) : GetThemeColor(THEME_LINK));
        dc->DrawText(resources.logoAddress, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SetTextColor(colour);
        dc->SetBkMode(mode);
        dc->SelectObject(previous);
        return;
    }
    // The caption menu has no glyph and ends here with just its background, as does every other
    // button when the image list is not found.
    const int glyph = GetSkinButtonGlyph(window, skin, button);
    if (glyph < 0 || strip == nullptr)
        return;
    const CPoint centre = rect.CenterPoint();
    const bool tinted = skin.glyphColor != static_cast<COLORREF>(-1);
    strip->DrawOnDC(dc, glyph, centre.x - kGlyphSize / 2, centre.y - kGlyphSize / 2, kGlyphSize, active,
        skin.glyphColor, tinted, 0);
}

// The click of the table of buttons, after the button has gone back to normal.
void ClickButton(CWnd* window, CSkinFrame& skin, int button)
{
    const HWND handle = window->m_hWnd;
    switch (button) {
    case SKIN_LOGO:
        // RDW_UPDATENOW gets the frame repainted with the button back to normal before ShellOpen
        // starts, instead of at some later paint.
        window->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        ShellOpen(Resources().logoAddress, SW_SHOWMAXIMIZED);
        break;
    case SKIN_CONFIGURATION:
        // HideTip sends its message and waits, while the command is posted, so the balloon has
        // been told to close before the command is handled.
        HideTip();
        ::PostMessage(handle, WM_COMMAND, ID_SKIN_CONFIGURATION, 0);
        break;
    case SKIN_NEW_WINDOW:
        ::PostMessage(handle, WM_COMMAND, ID_SKIN_NEW_WINDOW, 0);
        break;
    case SKIN_CAPTION_MENU: {
        // Each coordinate is cut to 16 bits. On a monitor left of or above the primary one they
        // are negative, -8 travelling as 0xFFF8, so the receiver has to read the words as signed.
        const RECT screen = ToScreen(window, GetSkinButtonRect(window, skin, button));
        ::SendMessage(handle, WM_APP_CAPTION_MENU,
            MAKEWPARAM(static_cast<WORD>(screen.left), static_cast<WORD>(screen.top)),
            MAKELPARAM(static_cast<WORD>(screen.right), static_cast<WORD>(screen.bottom)));
        break;
    }
    // With the pointer still over the button, TrackSkinButtons has kept the mouse captured; the
    // capture is given up before the system command runs.
    case SKIN_MINIMIZE:
        ::ReleaseCapture();
        ::SendMessage(handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case SKIN_MAXIMIZE:
        ::ReleaseCapture();
        ::SendMessage(handle, WM_SYSCOMMAND, IsMaximised(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
        break;
    // Posted, where minimising and maximising are sent: the close begins only after SkinButtonUp
    // has returned, so it cannot destroy the window and its skin in the middle of that loop.
    case SKIN_CLOSE:
        ::ReleaseCapture();
        ::PostMessage(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default:
        break;
    }
}

// A horizontal GDI+ gradient of one colour between two alphas, over the rectangle.
void FillFade(CGrfxDC& context, const RECT& rect, int fromX, BYTE fromAlpha, int toX, BYTE toAlpha, COLORREF colour)
{
    if (Gdiplus::Graphics* const graphics = context.Graphics()) {
        // Both points have y 0, which makes the gradient run purely sideways whatever the
        // rectangle's height.
        const Gdiplus::LinearGradientBrush brush(Gdiplus::Point{fromX, 0}, Gdiplus::Point{toX, 0},
            Gdiplus::Color(ArgbFromColorRef(colour, fromAlpha)), Gdiplus::Color(ArgbFromColorRef(colour, toAlpha)));
        graphics->FillRectangle(&brush, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}

// Steps 6 to 9 of the caption: the title, and the product title over the main window's.
void PaintTitles(CWnd* window, CSkinFrame& skin, CGrfxDC& context, const CString& title, const RECT& band)
{
    CDC* const dc = context.m_pDC;
    const int border = GetSkinBorderWidth(window);
    const int width = WindowWidth(window);
    const bool main = IsMainWindow(window);
    CRect area(band.left + border + 4, band.top + border, band.right - border - 4, band.bottom);
    // Kept before room is taken for the configuration button, so that the product title is centred
    // on the band and does not shift when that button is shown or hidden.
    const CRect fullArea = area;
    if (skin.ButtonState(SKIN_CONFIGURATION) != SKIN_HIDDEN) {
        if (g_bRightToLeft)
            area.right -= kConfigurationWidth;
        else
            area.left += kConfigurationWidth;
    }
    const SkinResources& resources = Resources();
    CFont* const previous = dc->SelectObject(&GetGrfxFontByDesc(resources.titleFont)->screenFont);
    CRect titleRect = area;
    // The main window's title gets a rectangle of its measured width beside the configuration
    // button; another window's title may use the whole area.
    if (main) {
        const int titleWidth = dc->GetTextExtent(title).cx + 4;
        if (g_bRightToLeft) {
            titleRect.right = area.right - 4;
            titleRect.left = titleRect.right - titleWidth;
        } else {
            titleRect.left = area.left + 4;
            titleRect.right = titleRect.left + titleWidth;
        }
    }
    // A long title is held inside the frame: with a border of 3 and a width of 1000 it stays
    // between 7 and 993.
    titleRect.left = std::max(titleRect.left, static_cast<LONG>(border + 4));
    titleRect.right = std::min(titleRect.right, static_cast<LONG>(width - border - 4));
    titleRect.bottom -= 1;
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (g_bRightToLeft)
        flags |= DT_RIGHT | DT_RTLREADING;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetThemeColor(THEME_CAPTION_TEXT));
    DrawTextWithNote(dc, title, titleRect, flags, GetThemeColor(THEME_TEXT_ACCENT));

    // Drawn after the file title on purpose: the cover and its fades hide whatever part of a long
    // title reaches under the product title.
    if (main) {
        CString year;
        year.Format(L" %d", kProductYear);
        // Measured in the title font, which is still selected. For a 1000-pixel band with border 3
        // the centre is 500, so a product width of 200 gives 400 to 600, and the cover 393 to 607.
        const int productWidth = dc->GetTextExtent(resources.productTitle + year).cx + 3;
        CRect product(0, area.top, 0, titleRect.bottom);
        product.left = std::max(fullArea.CenterPoint().x - productWidth / 2, border + 4);
        product.right = std::min(static_cast<int>(product.left) + productWidth, static_cast<int>(area.right) - border - 4);
        CRect cover = product;
        cover.InflateRect(7, 0);
        const COLORREF frame = GetThemeColor(THEME_FRAME);
        dc->FillSolidRect(&cover, frame);
        // The fades soften the ends of the cover: with the cover at 393 to 607 the left one rises
        // from clear to solid over 379 to 393, and the right one falls off over 603 to 617.
        FillFade(context, RECT{cover.left - 14, cover.top, cover.left, cover.bottom}, cover.left - 15, 0, cover.left,
            255, frame);
        FillFade(context, RECT{cover.right - 4, cover.top, cover.right + 10, cover.bottom}, cover.right - 3, 255,
            cover.right + 12, 0, frame);
        DrawTextAndNote(dc, resources.productTitle, year, product, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
            GetThemeColor(THEME_LINK));
    }
    dc->SelectObject(previous);
}

// Step 11: the strips left, right and below the client area, and under Wine above it too.
void PaintBorders(CWnd* window, CDC* dc, const RECT& band)
{
    RECT windowRect;
    RECT client;
    window->GetWindowRect(&windowRect);
    window->GetClientRect(&client);
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    // The side strip is taken from the real client area, whose right edge equals its width: a
    // window of 1000 with a client of 994 gives 3.
    const int x = (width - client.right) / 2;
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    // Starts two rows above the band's lower edge, so the side strips overlap the caption and
    // leave no gap at the joint. A window no taller than that gets no strips here.
    const int top = band.bottom - 2;
    if (top < height) {
        dc->FillSolidRect(0, top, x, height - top, accent);
        dc->FillSolidRect(width - x, top, x, height - top, accent);
        dc->FillSolidRect(0, height - x, width, x, accent);
    }
    if (RunningOnWine) {
        dc->FillSolidRect(0, 0, width, x, accent);
        dc->FillSolidRect(0, 0, x, band.bottom, accent);
        dc->FillSolidRect(width - x, 0, x, band.bottom, accent);
    }
}

}  // namespace

// The button states start at zero, which is SKIN_HIDDEN, so no button shows until its state is set
// to SKIN_NORMAL. The background colour is read from the theme once, here, and does not follow a
// later theme change by itself.
CSkinFrame::CSkinFrame(CWnd* owner)
    : owner(owner)
    , backColor(GetThemeColor(THEME_FRAME))
{
}

// Indexes -1 and 7 both land on the last entry, so a wrong index never leaves the array; but what
// is written there stays and is read back by the next wrong index.
int& CSkinFrame::ButtonState(int index)
{
    return buttonState[index >= 0 && index < kButtons ? index : kButtons];
}

int CSkinFrame::ButtonState(int index) const
{
    return buttonState[index >= 0 && index < kButtons ? index : kButtons];
}

int GetSkinButtonGlyph(CWnd* window, CSkinFrame&, int button)
{
    switch (button) {
    case SKIN_CONFIGURATION:
        return 5;
    case SKIN_NEW_WINDOW:
        return 4;
    case SKIN_MINIMIZE:
        return 3;
    case SKIN_MAXIMIZE:
        // The same test decides between SC_RESTORE and SC_MAXIMIZE in ClickButton, so picture and
        // action agree.
        return IsMaximised(window) ? 1 : 2;
    case SKIN_CLOSE:
        return 0;
    default:
        return -1;
    }
}

// Layout, painting, hit-testing and the client area all take the thickness from here, so they
// change together. Being the main window is judged by the calling thread, so call it on the
// window's own thread.
int GetSkinBorderWidth(CWnd* window)
{
    const bool main = IsMainWindow(window);
    if (RunningOnWine)
        return main ? 6 : 4;
    if (IsMaximised(window))
        return 8;
    return main ? 3 : 2;
}

int GetSkinCaptionHeight(CSkinFrame& skin)
{
    if (skin.captionHeight != -1)
        return skin.captionHeight;
    // The border is part of the height, so the band grows when the window is maximised: with a
    // text height of 20 the main window has 3 + 20 + 4 = 27, and maximised 32. The minimum of 32
    // for other windows leaves room for the 24-pixel buttons.
    const int height = GetSkinBorderWidth(skin.owner) + UiTextHeight + 4;
    return IsMainWindow(skin.owner) ? height : std::max(height, 32);
}

RECT GetSkinCaptionRect(CSkinFrame& skin)
{
    return RECT{skin.marginLeft, skin.marginTop, WindowWidth(skin.owner) - skin.marginRight,
        skin.marginTop + GetSkinCaptionHeight(skin)};
}

// Lays the buttons out from the right edge until it reaches the one asked for. The band comes from
// skin.owner but the border and style from window, so both must be the same window.
RECT GetSkinButtonRect(CWnd* window, CSkinFrame& skin, int button)
{
    if (button < 0 || button >= CSkinFrame::kButtons || skin.ButtonState(button) == SKIN_HIDDEN)
        return RECT{};
    RECT band = GetSkinCaptionRect(skin);
    const int border = GetSkinBorderWidth(window);
    const bool maximised = IsMaximised(window);
    if (maximised) {
        band.left += border;
        band.right -= border;
    } else {
        band.left += 2 * border;
        band.right -= 2 * border;
        band.top += border;
    }
    // With a border of 8 the buttons of a maximised window start at 6; otherwise they start right
    // below the border.
    const int top = maximised ? band.top + border - 2 : band.top;
    RECT found{};
    int cursor = band.right;
    // The cursor is the left edge of the last button placed, and a hidden button takes no room. In
    // a 1000-pixel window with border 3 the close button is at 954 to 994, maximise at 914 to 954
    // and minimise at 874 to 914.
    for (int walked = SKIN_CLOSE; walked >= SKIN_LOGO; --walked) {
        if (skin.ButtonState(walked) == SKIN_HIDDEN)
            continue;
        RECT rect{};
        if (walked == SKIN_CONFIGURATION) {
            // Stands at the opposite end and leaves the cursor alone. It stops short of the band's
            // last row, where SkinNcPaint may draw the accent line.
            rect = RECT{band.left, band.top + (maximised ? border : 0), band.left + kConfigurationWidth,
                band.bottom - 1 - (maximised ? border : 0)};
        } else {
            if (walked == SKIN_NEW_WINDOW)
                cursor -= kNewWindowGap;
            const int buttonWidth = walked == SKIN_LOGO ? Resources().logoWidth + 16 : kButtonWidth;
            rect = RECT{cursor - buttonWidth, top, cursor, top + kButtonHeight};
            cursor -= buttonWidth;
        }
        if (walked == button) {
            found = rect;
            break;
        }
    }
    // The test at the top has already turned away hidden and unknown buttons, whose zero rectangle
    // would otherwise be mirrored to a place in the band. A close button at 954 to 994 in a band
    // from 6 to 994 moves to 6 to 46.
    if (g_bRightToLeft) {
        const RECT mirrored{band.right - (found.right - band.left), found.top, band.right - (found.left - band.left),
            found.bottom};
        found = mirrored;
    }
    return found;
}

void PaintSkinButtons(CWnd* window, CSkinFrame& skin, CDC* dc, const int* which)
{
    if (!HasSkinButtons(window, skin))
        return;
    // A window DC has its origin at the window's corner, so the button rectangles are used as they
    // are. Only a DC obtained here is released below.
    CDC* const target = dc ? dc : window->GetWindowDC();
    if (target == nullptr)
        return;
    CGrfxImageList* const strip = FindImageList(kSkinGlyphListId);
    for (int button = 0; button < CSkinFrame::kButtons; ++button) {
        if (skin.ButtonState(button) != SKIN_HIDDEN && (which == nullptr || which[button]))
            PaintButton(window, skin, target, button, strip);
    }
    if (dc == nullptr)
        window->ReleaseDC(target);
}

bool SkinNcCalcSize(CWnd* window, CSkinFrame& skin, bool calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (!HasCaption(window) || params == nullptr)
        return false;
    // Without calcValidRects the message's pointer leads to a bare RECT, so the other members of
    // the block must not be touched.
    RECT* rect = reinterpret_cast<RECT*>(params);
    if (calcValidRects) {
        rect = &params->rgrc[0];
        if (const WINDOWPOS* const position = params->lppos) {
            // A frame change that neither moves nor sizes keeps the rectangle the block names.
            if ((position->flags & SWP_NOMOVE) == 0)
                OffsetRect(rect, position->x - rect->left, position->y - rect->top);
            if ((position->flags & SWP_NOSIZE) == 0) {
                rect->right = rect->left + position->cx;
                rect->bottom = rect->top + position->cy;
            }
        }
    }
    // The top loses only the caption height, which already includes a border unless it is fixed. A
    // window at 100 to 1100 by 50 to 750 with border 3 and caption 27 gets the client area 103 to
    // 1097 by 77 to 747.
    const int border = GetSkinBorderWidth(window);
    rect->top += GetSkinCaptionHeight(skin);
    rect->left += border;
    rect->right -= border;
    rect->bottom -= border;
    return true;
}

bool SkinNcPaint(CWnd* window, CSkinFrame& skin)
{
    if (!HasCaption(window))
        return false;
    Resources();
    CString title;
    if (IsMainWindow(window)) {
        const CThreadMainWindow* const main = GetThreadMainWindow();
        if (main && main->HoldsFile())
            main->GetCaptionTitle(title);
    } else {
        window->GetWindowText(title);
    }
    CDC* const dc = window->GetWindowDC();
    // Still reported as handled: answering false would let the default processing draw the system
    // caption.
    if (dc == nullptr)
        return true;
    const RECT band = GetSkinCaptionRect(skin);
    const int saved = dc->SaveDC();
    // Keeps the caption painting off the client area and the side strips until RestoreDC.
    dc->IntersectClipRect(&band);
    {
        CGrfxDC context(window->m_hWnd, true, dc, band, 0);
        Gdiplus::Graphics* const graphics = new Gdiplus::Graphics(context.m_pDC->GetSafeHdc());
        Gdiplus::Graphics* const previous = context.SetGraphics(graphics);
        CDC* const paint = context.m_pDC;
        paint->FillSolidRect(&band, GetThemeColor(THEME_FRAME));
        const CThreadMainWindow* const main = IsMainWindow(window) ? GetThreadMainWindow() : nullptr;
        if (!IsMainWindow(window) || (main && main->IsViewFullScreen()))
            paint->FillSolidRect(band.left, band.bottom - 1, band.right - band.left, 1, GetThemeColor(THEME_ACCENT));
        // GetWindowRgn copies into an existing region, so an empty one is made first. It returns
        // ERROR for a window without a region, and then no outline is drawn.
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        if (!IsMaximised(window) && window->GetWindowRgn(region) != ERROR) {
            CBrush accent(GetThemeColor(THEME_ACCENT));
            const int stroke = std::min(GetSkinBorderWidth(window), 4);
            paint->FrameRgn(&region, &accent, stroke, stroke);
        }
        PaintTitles(window, skin, context, title, band);
        PaintSkinButtons(window, skin, paint, nullptr);
        // The earlier Graphics is put back and the one made above is deleted while the context and
        // its DC still exist; the block then ends the context before the clipping is undone.
        delete context.SetGraphics(previous);
    }
    dc->RestoreDC(saved);
    // Must follow RestoreDC, because the strips lie mostly outside the band and would be clipped
    // away.
    PaintBorders(window, dc, band);
    window->ReleaseDC(dc);
    return true;
}

LRESULT SkinNcHitTest(CWnd* window, CSkinFrame& skin, int x, int y)
{
    if (!HasSkinButtons(window, skin))
        return HTCLIENT;
    const POINT point{x, y};
    // Buttons are tested before the sizing edges, so a button near a corner stays clickable.
    for (int button = 0; button < CSkinFrame::kButtons; ++button) {
        if (skin.ButtonState(button) == SKIN_HIDDEN)
            continue;
        const RECT rect = ToScreen(window, GetSkinButtonRect(window, skin, button));
        if (PtInRect(&rect, point))
            return ButtonHitCode(button);
    }
    const int border = GetSkinBorderWidth(window);
    CRect band = ToScreen(window, GetSkinCaptionRect(skin));
    if (!IsMaximised(window) && (window->GetStyle() & WS_THICKFRAME)) {
        RECT windowRect;
        window->GetWindowRect(&windowRect);
        // The grip is at least 4 pixels even where the border is 2 or 3, and the upper corners
        // reach twice as far. In a window at 100, 50 the point 105, 55 is the top left corner,
        // while 110, 52 is the top edge; corners therefore come before edges.
        const int a = std::max(border, 4);
        const LONG left = band.left;
        const LONG top = band.top;
        const LONG right = band.right;
        const LONG bottom = windowRect.bottom;
        if (x < left + 2 * a && y < top + 2 * a)
            return HTTOPLEFT;
        if (x >= right - 2 * a && y < top + 2 * a)
            return HTTOPRIGHT;
        if (x < left + a && y >= bottom - a)
            return HTBOTTOMLEFT;
        if (x >= right - a && y >= bottom - a)
            return HTBOTTOMRIGHT;
        if (y < top + a)
            return HTTOP;
        if (y >= bottom - a)
            return HTBOTTOM;
        if (x < left + a)
            return HTLEFT;
        if (x >= right - a)
            return HTRIGHT;
    }
    band.DeflateRect(border, border);
    return band.PtInRect(point) ? HTCAPTION : HTCLIENT;
}

bool TrackSkinButtons(CWnd* window, CSkinFrame& skin)
{
    if (!HasSkinButtons(window, skin))
        return false;
    // The pointer is asked for directly instead of being taken from the message, so client and
    // non-client messages can share this code despite their different coordinates.
    POINT cursor;
    ::GetCursorPos(&cursor);
    const bool over = ::WindowFromPoint(cursor) == window->m_hWnd;
    // GetKeyState reflects the message being handled: during a button-up the left button already
    // reads as up, so a pressed button turns hot, the change SkinButtonUp looks for.
    const int target = (::GetKeyState(VK_LBUTTON) & 0x8000) ? SKIN_PRESSED : SKIN_HOT;
    int changed[CSkinFrame::kButtons] = {};
    bool anyChanged = false;
    bool anyActive = false;
    for (int button = 0; button < CSkinFrame::kButtons; ++button) {
        int& state = skin.ButtonState(button);
        if (state == SKIN_HIDDEN)
            continue;
        const RECT rect = ToScreen(window, GetSkinButtonRect(window, skin, button));
        const bool inside = over && PtInRect(&rect, cursor);
        if (inside && state != target) {
            state = target;
            changed[button] = 1;
        } else if (!inside && (state == SKIN_HOT || state == SKIN_PRESSED)) {
            state = SKIN_NORMAL;
            changed[button] = 1;
        }
        anyChanged = anyChanged || changed[button];
        anyActive = anyActive || state == SKIN_HOT || state == SKIN_PRESSED;
    }
    if (anyChanged)
        PaintSkinButtons(window, skin, nullptr, changed);
    // The capture keeps moves coming after the pointer leaves the window, without which a hot
    // button would stay lit. It is released only if this window holds it.
    if (over && anyActive && ::GetCapture() != window->m_hWnd)
        ::SetCapture(window->m_hWnd);
    else if (!anyActive && ::GetCapture() == window->m_hWnd)
        ::ReleaseCapture();
    return anyChanged;
}

bool SkinMouseMove(CWnd* window, CSkinFrame& skin)
{
    return TrackSkinButtons(window, skin);
}

bool SkinButtonDown(CWnd* window, CSkinFrame& skin)
{
    window->SetFocus();
    // False when no button changed, so a press on the caption or an edge goes on to the default
    // processing that moves or sizes the window.
    return TrackSkinButtons(window, skin);
}

bool SkinButtonUp(CWnd* window, CSkinFrame& skin)
{
    // The copy is needed because tracking overwrites the states, and the click shows only in the
    // difference between the two.
    const CSkinFrame before = skin;
    if (!TrackSkinButtons(window, skin))
        return false;
    for (int button = 0; button < CSkinFrame::kButtons; ++button) {
        if (before.ButtonState(button) != SKIN_PRESSED || skin.ButtonState(button) == SKIN_PRESSED)
            continue;
        skin.ButtonState(button) = SKIN_NORMAL;
        ClickButton(window, skin, button);
        // The state was set to normal without painting; tracking again makes the button hot if the
        // pointer is still on it and repaints it.
        if (button != SKIN_CONFIGURATION && button != SKIN_CLOSE)
            TrackSkinButtons(window, skin);
    }
    return true;
}

bool SkinWindowMessage(CWnd* window, CSkinFrame& skin, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_NCCALCSIZE:
        return SkinNcCalcSize(window, skin, wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
    case WM_NCPAINT:
        return SkinNcPaint(window, skin);
    // Handled completely here because the default processing would draw the system caption. The
    // sent WM_NCPAINT passes through the window's own procedure, and TRUE lets the activation
    // change proceed.
    case WM_NCACTIVATE:
        window->SendMessage(WM_NCPAINT);
        result = TRUE;
        return true;
    case WM_ACTIVATE:
        window->SendMessage(WM_NCPAINT);
        return false;
    case WM_NCHITTEST:
        result = SkinNcHitTest(window, skin, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return true;
    // Both kinds are needed: over the frame the messages are non-client ones, but once
    // TrackSkinButtons holds the capture they arrive as client messages.
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
        return SkinButtonDown(window, skin);
    case WM_NCLBUTTONUP:
    case WM_LBUTTONUP:
        return SkinButtonUp(window, skin);
    case WM_NCMOUSEMOVE:
        return SkinMouseMove(window, skin);
    // Always passed on, so the window's own handling of client moves keeps working while the
    // buttons are tracked.
    case WM_MOUSEMOVE:
        SkinMouseMove(window, skin);
        return false;
    default:
        return false;
    }
}

CString GetSkinLogoAddress()
{
    return Resources().logoAddress;
}
