#include "platform/gdi/Palette.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/win/ErrorCodes.h"

#include <utility>

Palette::Palette(std::vector<PALETTEENTRY> entries, bool stock)
    : GdiObject(stock)
    , m_entries(std::move(entries))
{
}

int Palette::Describe(int size, void* out) const
{
    return CopyDescription(static_cast<WORD>(m_entries.size()), size, out);
}

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palVersion != 0x300) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(GdiHandleTable::Open(std::make_shared<Palette>(std::move(entries), false)));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    if (!context || !GdiHandleTable::Find<const Palette>(palette)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return static_cast<HPALETTE>(context->Select(palette));
}

UINT RealizePalette(HDC dc)
{
    return GdiHandleTable::Find<DeviceContext>(dc) ? 0 : GDI_ERROR;
}
