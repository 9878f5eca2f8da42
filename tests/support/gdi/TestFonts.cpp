/*
 * Builds font descriptions, keeps a font selected while an object lives, and finds the box around
 * drawn pixels. A SelectedFont must go before its context does, because its destructor still
 * selects into that context.
 */
#include "tests/support/gdi/TestFonts.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/handles/GdiHandleTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

LOGFONTW TestLogFont(const wchar_t* face, LONG height, LONG weight, bool italic, LONG escapement)
{
    LOGFONTW description;
    description.lfHeight = height;
    description.lfWeight = weight;
    description.lfItalic = italic ? 1 : 0;
    description.lfEscapement = escapement;
    // Tilts the characters with the line of text, by the same angle in tenths of a degree.
    description.lfOrientation = escapement;
    std::wcsncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    return description;
}

SelectedFont::SelectedFont(HDC dc, const LOGFONTW& description)
    : m_dc(dc)
    , m_font(CreateFontIndirectW(&description))
    , m_previous(SelectObject(dc, m_font))
{
}

SelectedFont::SelectedFont(HDC dc, const wchar_t* face, LONG height, LONG weight, bool italic, LONG escapement)
    : SelectedFont(dc, TestLogFont(face, height, weight, italic, escapement))
{
}

SelectedFont::~SelectedFont()
{
    // The old font goes back first, so that the new one is no longer in use when it is deleted.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_font);
}

std::optional<RECT> InkBounds(const MemoryCanvas& canvas)
{
    const BITMAP size = [&] {
        BITMAP bitmap{};
        GetObject(canvas.Bitmap(), sizeof bitmap, &bitmap);
        return bitmap;
    }();
    const std::vector<std::uint32_t> pixels = canvas.Pixels();
    std::optional<RECT> bounds;
    for (int y = 0; y < size.bmHeight; ++y) {
        for (int x = 0; x < size.bmWidth; ++x) {
            // Zero is a pixel nobody drew on; after a Fill of the canvas the bounds would be the
            // whole canvas.
            if (pixels[static_cast<std::size_t>(y * size.bmWidth + x)] == 0)
                continue;
            if (!bounds)
                bounds = RECT{x, y, x + 1, y + 1};
            // Right and bottom are exclusive: a pixel at (3, 5) gives {3, 5, 4, 6}, and a further
            // one at (1, 6) widens that to {1, 5, 4, 7}.
            bounds = RECT{std::min<LONG>(bounds->left, x), std::min<LONG>(bounds->top, y),
                std::max<LONG>(bounds->right, x + 1), std::max<LONG>(bounds->bottom, y + 1)};
        }
    }
    return bounds;
}
