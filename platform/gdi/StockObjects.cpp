/*
 * Makes the stock brushes, pens, palette and fonts, and looks their handles up by index. Each
 * helper builds one shared object and opens it in GdiHandleTable, which gives the handle.
 * GetStockObject keeps the handles in function-local statics, so its first call makes the whole
 * set, whatever the index, and later calls only choose among them.
 */
#include "platform/gdi/StockObjects.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"

#include <cwchar>

namespace {

HGDIOBJ MakeStockBrush(std::optional<COLORREF> colour)
{
    return GdiHandleTable::Open(std::make_shared<Brush>(colour, true));
}

HGDIOBJ MakeStockPen(int style, COLORREF colour)
{
    return GdiHandleTable::Open(std::make_shared<Pen>(style, 1, colour, true));
}

HGDIOBJ MakeStockFont(LONG height, LONG weight)
{
    LOGFONTW description;
    description.lfHeight = height;
    description.lfWeight = weight;
    std::wcscpy(description.lfFaceName, L"MS Shell Dlg");
    return GdiHandleTable::Open(std::make_shared<Font>(description, true));
}

}  // namespace

HGDIOBJ GetStockObject(int index)
{
    // Statics of a function are initialised once even when threads race to the first call, so a
    // caller gets the same handle for an index each time.
    static const HGDIOBJ white = MakeStockBrush(RGB(255, 255, 255));
    static const HGDIOBJ black = MakeStockBrush(RGB(0, 0, 0));
    static const HGDIOBJ hollow = MakeStockBrush(std::nullopt);
    static const HGDIOBJ whitePen = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
    static const HGDIOBJ blackPen = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
    static const HGDIOBJ nullPen = MakeStockPen(PS_NULL, RGB(0, 0, 0));
    static const HGDIOBJ palette = GdiHandleTable::Open(std::make_shared<Palette>(
        std::vector<PALETTEENTRY>(), true));
    // The system font is the dialogs' face in bold at its cell height: no program draws with the
    // bitmap face it once was.
    static const HGDIOBJ systemFont = MakeStockFont(16, FW_BOLD);
    // A negative height is a character height: 11 pixels without the internal leading, which the
    // 16 above includes.
    static const HGDIOBJ guiFont = MakeStockFont(-11, FW_NORMAL);
    switch (index) {
    case WHITE_BRUSH: return white;
    case BLACK_BRUSH: return black;
    // HOLLOW_BRUSH has the same value, so this case serves both names.
    case NULL_BRUSH: return hollow;
    case WHITE_PEN: return whitePen;
    case BLACK_PEN: return blackPen;
    case NULL_PEN: return nullPen;
    case DEFAULT_PALETTE: return palette;
    case SYSTEM_FONT: return systemFont;
    case DEFAULT_GUI_FONT: return guiFont;
    default: return nullptr;
    }
}
