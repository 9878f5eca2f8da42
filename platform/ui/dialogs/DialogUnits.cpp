/*
 * Measures a font in a memory device context and scales dialog units by the result, with
 * MapDialogRect taking the base units from the dialog itself.
 */
#include "platform/ui/dialogs/DialogUnits.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/win/MulDiv.h"

SIZE DialogBaseUnitsOf(HFONT font)
{
    constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, font);
    SIZE letters{};
    GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    DeleteDC(dc);
    // The 52 widths divided by 26 are twice the average, so adding 1 before halving rounds it: 338
    // gives 13, then 14 / 2 = 7.
    return SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits)
{
    return RECT{MulDiv(units.left, baseUnits.cx, 4), MulDiv(units.top, baseUnits.cy, 8),
        MulDiv(units.right, baseUnits.cx, 4), MulDiv(units.bottom, baseUnits.cy, 8)};
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    const auto baseUnits = DialogBaseUnits(dialog);
    if (!baseUnits || !rect)
        return FALSE;
    *rect = DialogUnitsToPixels(*rect, *baseUnits);
    return TRUE;
}

HFONT CreateDialogFont(const wchar_t* face, int pointSize)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    DeleteDC(dc);
    LOGFONTW description;
    // A negative height asks for the character height without internal leading: 9 points at 96
    // pixels per inch give -12.
    description.lfHeight = -MulDiv(pointSize, pixelsPerInch, 72);
    description.lfWeight = FW_NORMAL;
    for (int at = 0; at < LF_FACESIZE - 1 && face[at]; ++at)
        description.lfFaceName[at] = face[at];
    return CreateFontIndirectW(&description);
}
