/*
 * Builds the arrow image list by recolouring a bitmap resource, and hands out two cursors kept in
 * function statics.
 */
#include "controls/scroll/ScrollBarResources.h"

#include "platform/gdi/images/BitmapResource.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/input/Cursor.h"
#include "platform/win/Resources.h"

namespace {

constexpr int kArrowGlyphSize = 16;
constexpr COLORREF kGlyphBlack = RGB(0, 0, 0);
constexpr COLORREF kGlyphGrey = RGB(128, 128, 128);
constexpr COLORREF kArrowMask = RGB(192, 192, 192);

}  // namespace

void BuildScrollArrowImages(CImageList& images, COLORREF glyph, COLORREF grey)
{
    // Dropping the old list first lets one list be rebuilt whenever the colours change.
    images.DeleteImageList();
    images.Create(kArrowGlyphSize, kArrowGlyphSize, ILC_COLORDDB | ILC_MASK, 0, 2);
    COLORMAP map[] = {{kGlyphBlack, glyph}, {kGlyphGrey, grey}};
    CBitmap strip;
    // Adding copies the pixels, so the local bitmap can go at the end of the function.
    if (strip.Attach(CreateMappedBitmap(nullptr, kScrollArrowsBitmapId, 0, map, 2)))
        images.Add(&strip, kArrowMask);
}

HCURSOR ScrollThumbCursor()
{
    // The static keeps the first result, and the cursor is shared, so callers must not destroy it.
    static const HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCE(kScrollThumbCursorId));
    return cursor;
}

HCURSOR ScrollDragCursor()
{
    static const HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCE(kScrollDragCursorId));
    return cursor;
}
