#include "platform/ui/LayeredWindows.h"

#include "platform/ui/BackEnd.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTable.h"

BYTE LayeredAttributes::OpacityOf(COLORREF colour) const
{
    if ((flags & LWA_COLORKEY) && (colour & 0xFFFFFF) == (key & 0xFFFFFF))
        return 0;
    return (flags & LWA_ALPHA) ? alpha : BYTE{255};
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags)
{
    if ((flags & ~(LWA_COLORKEY | LWA_ALPHA)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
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
