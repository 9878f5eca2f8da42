#include "platform/ui/windows/WindowProcedure.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"

#include <optional>
#include <string>

namespace {

LRESULT SetText(HWND window, LPCTSTR text)
{
    return WindowTable::WithWindow(window, FALSE, [&](Window& found) {
        found.SetText(text ? text : L"");
        return TRUE;
    });
}

// A top-level window's text is its title on the display.
LRESULT ChangeText(HWND window, LPCTSTR text)
{
    if (!SetText(window, text))
        return FALSE;
    if (WindowTable::WithWindow(window, false, [](const Window& found) { return found.IsTopLevel(); }))
        BackEnd::Current().TopLevelChanged(window);
    return TRUE;
}

LRESULT CopyText(HWND window, std::size_t capacity, LPTSTR buffer)
{
    if (capacity == 0 || !buffer)
        return 0;
    return WindowTable::WithWindow(window, LRESULT(0), [&](const Window& found) {
        return static_cast<LRESULT>(CopyToBuffer(found.Text(), buffer, capacity));
    });
}

LRESULT ReportPlacement(HWND window, const WINDOWPOS* position)
{
    const auto client = ClientPlacement(window);
    if (!position || !client)
        return 0;
    if ((position->flags & SWP_NOMOVE) == 0)
        SendClientMove(window, *client);
    if ((position->flags & SWP_NOSIZE) == 0)
        SendClientSize(window, *client);
    return 0;
}

LRESULT PaintNothing(HWND window)
{
    PAINTSTRUCT paint;
    if (BeginPaint(window, &paint))
        EndPaint(window, &paint);
    return 0;
}

// Edits and lists draw in the window colours, other controls in the dialog's face colour, unless
// their parent answers otherwise.
LRESULT ControlColourByDefault(UINT message, HDC dc)
{
    const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = window ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// The word's value, or nothing for an index that names none.
std::optional<LONG_PTR> Word(const Window& window, int index)
{
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window.Procedure());
    case GWLP_ID: return static_cast<LONG_PTR>(window.Id());
    case GWL_STYLE: return static_cast<LONG_PTR>(window.Style());
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window.ExStyle());
    case GWLP_USERDATA: return window.UserData();
    default: return std::nullopt;
    }
}

bool IsStyleWord(int index)
{
    return index == GWL_STYLE || index == GWL_EXSTYLE;
}

void SetWord(Window& window, int index, LONG_PTR value)
{
    switch (index) {
    case GWLP_WNDPROC: window.SetProcedure(reinterpret_cast<WNDPROC>(value)); break;
    case GWLP_ID: window.SetId(static_cast<UINT_PTR>(value)); break;
    case GWL_STYLE: window.SetStyle(static_cast<DWORD>(value)); break;
    case GWL_EXSTYLE: window.SetExStyle(static_cast<DWORD>(value)); break;
    case GWLP_USERDATA: window.SetUserData(value); break;
    }
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        const auto* const creation = reinterpret_cast<const CREATESTRUCT*>(lParam);
        return SetText(window, creation ? creation->lpszName : nullptr);
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SETTEXT:
        return ChangeText(window, reinterpret_cast<LPCTSTR>(lParam));
    case WM_GETTEXT:
        return CopyText(window, wParam, reinterpret_cast<LPTSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return WindowTable::WithWindow(
            window, LRESULT(0), [](const Window& found) { return static_cast<LRESULT>(found.Text().size()); });
    case WM_PAINT:
        return PaintNothing(window);
    case WM_ERASEBKGND:
        return EraseWithClassBrush(window, reinterpret_cast<HDC>(wParam));
    case WM_NCCALCSIZE:
        return CalcSizeByDefault(window, wParam, lParam);
    case WM_NCPAINT:
        PaintFrameByDefault(window);
        return 0;
    case WM_NCACTIVATE:
        PaintFrame(window);
        return TRUE;
    case WM_SETREDRAW:
        SetRedrawByDefault(window, wParam != FALSE);
        return 0;
    case WM_WINDOWPOSCHANGED:
        return ReportPlacement(window, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColourByDefault(message, reinterpret_cast<HDC>(wParam));
    default:
        return InputByDefault(window, message, wParam, lParam).value_or(0);
    }
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!procedure) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return procedure(window, message, wParam, lParam);
}

LONG_PTR GetWindowLongPtr(HWND window, int index)
{
    return WindowTable::WithWindow(window, LONG_PTR(0), [&](const Window& found) {
        const auto word = Word(found, index);
        if (!word)
            SetLastError(ERROR_INVALID_INDEX);
        return word.value_or(0);
    });
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    if (index == GWLP_WNDPROC && value == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!IsStyleWord(index)) {
        return WindowTable::WithWindow(window, LONG_PTR(0), [&](Window& found) {
            const auto before = Word(found, index);
            if (!before) {
                SetLastError(ERROR_INVALID_INDEX);
                return LONG_PTR(0);
            }
            SetWord(found, index, value);
            return *before;
        });
    }
    const auto before = WindowTable::WithWindow(
        window, std::optional<LONG_PTR>(), [&](const Window& found) { return Word(found, index); });
    if (!before)
        return 0;
    STYLESTRUCT change{static_cast<DWORD>(*before), static_cast<DWORD>(value)};
    const auto which = static_cast<WPARAM>(index);
    SendMessage(window, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&change));
    // The extended styles tell the back end how to show the window, and whether files may be dropped
    // on it or on a window inside it (BackEnd.h).
    const bool acceptanceChanged = ((change.styleOld ^ change.styleNew) & WS_EX_ACCEPTFILES) != 0;
    const auto told = WindowTable::WithWindow(window, std::optional<HWND>(), [&](Window& found) {
        SetWord(found, index, change.styleNew);
        const bool tells = index == GWL_EXSTYLE && (found.IsTopLevel() || acceptanceChanged);
        return std::optional(tells ? found.Root().Handle() : HWND());
    });
    if (!told)
        return 0;
    if (*told)
        BackEnd::Current().TopLevelChanged(*told);
    SendMessage(window, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&change));
    return *before;
}

LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC procedure =
        WindowTable::WithWindow(window, WNDPROC(nullptr), [](const Window& found) { return found.Procedure(); });
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}
