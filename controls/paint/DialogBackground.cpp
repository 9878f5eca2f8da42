/*
 * Paints the dialog background and picks text colours and brushes for child controls. One
 * process-wide record behind a mutex holds the window being resized and its starting client
 * rectangle, which the painting looks up to place the band. There is a single record, so a second
 * SetResizingWindow replaces the first.
 */
#include "controls/paint/DialogBackground.h"

#include "controls/paint/BaseBrushes.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"

#include <mutex>

namespace {

constexpr int kBandGradientHeight = 15;

struct ResizingRecord {
    std::mutex lock;
    HWND window = nullptr;
    RECT client{};
};

ResizingRecord g_resizing;

bool IsEditClass(HWND control)
{
    // A count of 9 copies at most eight characters and the terminator: "RichEdit20W" arrives as
    // "RichEdit" and does not match, while "Edit" in any case does.
    wchar_t name[16] = {};
    ::GetClassNameW(control, name, 9);
    CString lower(name);
    lower.MakeLower();
    return lower == L"edit";
}

}  // namespace

bool ResizingClient(HWND window, RECT& client)
{
    // Handle and rectangle are compared and copied under one lock, so a reader never pairs one
    // window with another's rectangle. On a miss, client is left untouched.
    std::lock_guard<std::mutex> held(g_resizing.lock);
    if (window == nullptr || window != g_resizing.window)
        return false;
    client = g_resizing.client;
    return true;
}

void SetResizingWindow(HWND window, const RECT& client)
{
    std::lock_guard<std::mutex> held(g_resizing.lock);
    g_resizing.window = window;
    g_resizing.client = client;
}

void ClearResizingWindow()
{
    std::lock_guard<std::mutex> held(g_resizing.lock);
    g_resizing.window = nullptr;
    g_resizing.client = RECT{};
}

void PaintDialogBackground(HWND window, bool drawBand, CDC* dc, RECT area, RECT offset)
{
    CGrfxDC context(window, false, dc, area, 0);
    const int saved = context.SaveDC();
    if (offset.left != 0 || offset.top != 0 || offset.right != 0 || offset.bottom != 0) {
        const POINT origin = context.GetViewportOrg();
        // With an offset of (30, 40) the child's pixel (0, 0) shows what the parent paints at (30,
        // 40).
        context.SetViewportOrg(origin.x - offset.left, origin.y - offset.top);
    }
    const COLORREF background = GetThemeColor(THEME_WINDOW);
    RECT recorded;
    if (ResizingClient(window, recorded)) {
        // The present area is filled before the recorded one replaces it, otherwise a window that
        // has grown would keep an unpainted strip beyond the old rectangle.
        context.FillRect(0, 0, area.right, area.bottom, background);
        area = recorded;
    }
    context.FillRect(0, 0, area.right, area.bottom, background);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a plain non-zero test would also
    // accept a window with just a border.
    if (drawBand && (::GetWindowLongPtr(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        const int top = area.bottom - UiHelpMargin;
        context.FillRect(0, top, area.right, top + 1, GetThemeColor(THEME_ACCENT));
        context.FillRect(0, top + 1, area.right, area.bottom - kBandGradientHeight, GetThemeColor(THEME_FRAME));
        context.GradientFill(RECT{0, area.bottom - kBandGradientHeight, area.right, area.bottom},
            GetThemeColor(THEME_ACCENT_DEEP), GetThemeColor(THEME_FRAME), 2, -1);
    }
    context.RestoreDC(saved);
}

HBRUSH BaseControlColor(CDC* dc, CWnd* control, UINT kind, bool staticEditsOnWhite)
{
    if (kind == CTLCOLOR_EDIT) {
        dc->SetTextColor(GetThemeColor(THEME_EDIT_TEXT));
        return GetEditBrush();
    }
    if (kind != CTLCOLOR_STATIC)
        return nullptr;
    dc->SetTextColor(GetThemeColor(THEME_TEXT));
    if (staticEditsOnWhite && control != nullptr && IsEditClass(control->m_hWnd))
        return GetEditBrush();
    return GetWindowBrush();
}
