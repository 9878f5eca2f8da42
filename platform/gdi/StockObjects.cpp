#include "platform/gdi/StockObjects.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiHandleTable.h"

namespace {

HGDIOBJ MakeStockBrush(std::optional<COLORREF> colour)
{
    return GdiHandleTable::Open(std::make_shared<Brush>(colour, true));
}

}  // namespace

HGDIOBJ GetStockObject(int index)
{
    static const HGDIOBJ white = MakeStockBrush(RGB(255, 255, 255));
    static const HGDIOBJ black = MakeStockBrush(RGB(0, 0, 0));
    static const HGDIOBJ hollow = MakeStockBrush(std::nullopt);
    switch (index) {
    case WHITE_BRUSH: return white;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return hollow;
    default: return nullptr;
    }
}
