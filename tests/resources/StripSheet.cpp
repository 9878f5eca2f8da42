/*
 * Draws captioned pictures one below the other in two passes over the entries. The first writes
 * the captions with GDI on a memory canvas. The second blends the pictures straight into a copy of
 * the canvas's pixels, so the copy has to be taken after the captions. Both passes and the height
 * computed before them must advance by the same amounts, or captions and pictures drift apart.
 */
#include "tests/resources/StripSheet.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <algorithm>

namespace {

constexpr LONG kStripMargin = 12;
constexpr LONG kStripCaptionHeight = 18;

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The picture laid over the ground colour by its alpha: an opaque pixel of the sheet.
std::uint32_t OverGround(std::uint32_t argb, COLORREF ground)
{
    // Adding 127 rounds to the nearest value instead of down. Alpha 0 gives exactly the ground and
    // 255 exactly the picture; black of alpha 128 over 255 gives (255 * 127 + 127) / 255 = 127.
    const std::uint32_t alpha = Channel(argb, 24);
    const auto mix = [alpha](std::uint32_t picture, std::uint32_t ground) {
        return (picture * alpha + ground * (255 - alpha) + 127) / 255;
    };
    return 0xFF000000 | mix(Channel(argb, 16), GetRValue(ground)) << 16
        | mix(Channel(argb, 8), GetGValue(ground)) << 8 | mix(Channel(argb, 0), GetBValue(ground));
}

}  // namespace

PixelImage DrawStripSheet(const std::vector<StripSheetEntry>& entries)
{
    LONG width = 400;
    LONG height = kStripMargin;
    for (const StripSheetEntry& entry : entries) {
        width = std::max<LONG>(width, entry.picture->width + 2 * kStripMargin);
        height += kStripCaptionHeight + entry.picture->height + kStripMargin;
    }
    const MemoryCanvas canvas(width, height);
    canvas.Fill(RGB(255, 255, 255));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    const HFONT captionFont = CreateDialogFont(L"Tahoma", 8);
    const HGDIOBJ fontBefore = SelectObject(canvas.Dc(), captionFont);
    LONG top = kStripMargin;
    for (const StripSheetEntry& entry : entries) {
        RECT caption{kStripMargin, top, width - kStripMargin, top + kStripCaptionHeight};
        DrawTextW(canvas.Dc(), entry.caption.c_str(), -1, &caption, DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM);
        top += kStripCaptionHeight + entry.picture->height + kStripMargin;
    }
    // A font must not be deleted while a device context has it selected, so the earlier one goes
    // back first.
    SelectObject(canvas.Dc(), fontBefore);
    DeleteObject(captionFont);
    PixelImage sheet = GdiHandleTable::Find<const ::Bitmap>(canvas.Bitmap())->Surface()->Copy(RECT{0, 0, width, height});
    top = kStripMargin;
    for (const StripSheetEntry& entry : entries) {
        top += kStripCaptionHeight;
        for (int y = 0; y < entry.picture->height; ++y) {
            for (int x = 0; x < entry.picture->width; ++x)
                sheet.At(kStripMargin + x, top + y) = OverGround(entry.picture->At(x, y), entry.ground);
        }
        top += entry.picture->height + kStripMargin;
    }
    return sheet;
}
