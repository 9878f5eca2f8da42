/*
 * Keeps the colour key and constant alpha of layered windows and answers questions about them.
 * SetLayeredWindowAttributes stores the values in the window's table entry and then tells the back
 * end about a top-level window. OpacityOf and LayeredAttributesOf read them back, and KeyedAt
 * combines them with the back end's pixels to find windows that a point passes through. Calls to
 * the back end come after the window table has been released.
 */
#include "platform/ui/windows/LayeredWindows.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"

BYTE LayeredAttributes::OpacityOf(COLORREF colour) const
{
    // The key wins over the alpha, and the top byte of both colours is ignored. With both flags
    // and alpha 128, a key pixel gives 0 and another pixel 128.
    if ((flags & LWA_COLORKEY) && (colour & 0xFFFFFF) == (key & 0xFFFFFF))
        return 0;
    return (flags & LWA_ALPHA) ? alpha : BYTE{255};
}

std::optional<LayeredAttributes> LayeredAttributesOf(HWND window)
{
    return WindowTable::WithWindow(
        window, std::optional<LayeredAttributes>(), [](const Window& found) { return found.Layered(); });
}

std::vector<HWND> KeyedAt(POINT screen)
{
    struct Candidate {
        HWND window;
        POINT inWindow;
        std::optional<COLORREF> key;
    };
    std::vector<Candidate> candidates;
    {
        const auto guard = WindowTable::Lock();
        for (const Window* each : WindowTable::Desktop(guard).Children()) {
            const RECT& rect = each->Rect();
            if (!each->Layered() || !PtInRect(&rect, screen))
                continue;
            // A window without a key stays a candidate, since the back end may leave it out of the
            // display.
            const bool keyed = (each->Layered()->flags & LWA_COLORKEY) != 0;
            candidates.push_back(Candidate{each->Handle(), POINT{screen.x - rect.left, screen.y - rect.top},
                keyed ? std::optional(each->Layered()->key) : std::nullopt});
        }
    }
    // The back end and the pixels are asked with no lock of the layer held, as the back end expects.
    std::vector<HWND> keyed;
    for (const Candidate& each : candidates) {
        if (BackEnd::Current().LeavesOut(each.window)) {
            keyed.push_back(each.window);
            continue;
        }
        const auto surface = each.key ? BackEnd::Current().Surface(each.window) : nullptr;
        if (!surface)
            continue;
        const PixelImage pixel = surface->Copy(RECT{each.inWindow.x, each.inWindow.y, each.inWindow.x + 1, each.inWindow.y + 1});
        const std::uint32_t value = pixel.At(0, 0);
        // The pixel holds red in its high colour byte, a COLORREF in its low one: 0xFF8000 becomes
        // 0x0080FF before the comparison.
        if (RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) == (*each.key & 0xFFFFFF))
            keyed.push_back(each.window);
    }
    return keyed;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags)
{
    if ((flags & ~(LWA_COLORKEY | LWA_ALPHA)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Three outcomes: empty for failure, false for a child window, whose attributes are stored
    // without telling the back end, and true for a top-level one.
    const auto topLevel = WindowTable::WithWindow(window, std::optional<bool>(), [&](Window& found) -> std::optional<bool> {
        if ((found.ExStyle() & WS_EX_LAYERED) == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return std::nullopt;
        }
        found.SetLayered(LayeredAttributes{key, alpha, flags});
        return found.IsTopLevel();
    });
    if (!topLevel)
        return FALSE;
    if (*topLevel)
        BackEnd::Current().TopLevelChanged(window);
    return TRUE;
}
