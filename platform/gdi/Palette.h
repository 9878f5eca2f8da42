#pragma once
// Logical palettes. The layer's device has 32 bits per pixel and no palette, so a palette is kept
// and selected only to be handed back: colours draw as they are given.

#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"

#include <vector>

struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

inline constexpr int DEFAULT_PALETTE = 15;

// On a device without a palette a palette-relative colour is the colour itself.
constexpr COLORREF PALETTERGB(BYTE red, BYTE green, BYTE blue)
{
    return RGB(red, green, blue);
}

class Palette final : public GdiObject {
public:
    Palette(std::vector<PALETTEENTRY> entries, bool stock);

    GdiObjectKind Kind() const override { return GdiObjectKind::Palette; }
    // The number of entries, as a WORD.
    int Describe(int size, void* out) const override;

private:
    const std::vector<PALETTEENTRY> m_entries;
};

// Null for a missing palette or one of version other than 0x300 (ERROR_INVALID_PARAMETER).
HPALETTE CreatePalette(const LOGPALETTE* palette);
// The palette selected before, or null for a handle that is not a context or not a palette.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// No entries change on this device: 0, or GDI_ERROR for a handle that is not a context.
UINT RealizePalette(HDC dc);
