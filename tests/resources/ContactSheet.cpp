/*
 * Draws many dialog templates onto one bitmap of fixed width and returns a copy of its pixels.
 * LayOut measures the dialogs first and gives each a place, which also yields the height that the
 * canvas needs. Only then is the canvas made, and DrawEntry paints each entry at the place with
 * the same index. Measuring and drawing both convert through a TemplateFont of the same template,
 * so the frames fit their places.
 */
#include "tests/resources/ContactSheet.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/Rectangles.h"
#include "tests/resources/TemplateFont.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <algorithm>

namespace {

constexpr LONG kSheetWidth = 1600;
constexpr LONG kSheetMargin = 12;
constexpr LONG kCaptionHeight = 18;

struct SheetCell {
    POINT at;  // the dialog's top left; its caption stands above it
    SIZE size;
};

SIZE DialogPixels(const DialogTemplate& made)
{
    const TemplateFont font(made);
    // The rectangle starts at 0,0, so its right and bottom are the width and the height.
    const RECT frame = font.Pixels(0, 0, made.cx, made.cy);
    return SIZE{frame.right, frame.bottom};
}

// Cells left to right, a new row when one would pass the sheet's width; the height of all of them.
std::vector<SheetCell> LayOut(const std::vector<ContactSheetEntry>& entries, LONG& height)
{
    std::vector<SheetCell> cells;
    POINT at{kSheetMargin, kSheetMargin + kCaptionHeight};
    LONG rowHeight = 0;
    for (const ContactSheetEntry& entry : entries) {
        const SIZE size = DialogPixels(entry.made);
        // The first dialog of a row never moves on, so one wider than the sheet does not leave an
        // empty row behind. Dialogs of 500 pixels stand at 12, 524 and 1036; a fourth would end at
        // 1548 + 500 + 12 = 2060, beyond 1600, and opens a new row.
        if (at.x > kSheetMargin && at.x + size.cx + kSheetMargin > kSheetWidth) {
            at = POINT{kSheetMargin, at.y + rowHeight + kSheetMargin + kCaptionHeight};
            rowHeight = 0;
        }
        cells.push_back(SheetCell{at, size});
        at.x += size.cx + kSheetMargin;
        rowHeight = std::max(rowHeight, size.cy);
    }
    // Without entries this is still 12 + 18 + 0 + 12 = 42, so the canvas always has a height.
    height = at.y + rowHeight + kSheetMargin;
    return cells;
}

void DrawEntry(HDC dc, const ContactSheetEntry& entry, const SheetCell& cell, HFONT captionFont,
    const ContactSheetText& textOf)
{
    const HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
    const HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
    const HBRUSH control = CreateSolidBrush(RGB(70, 110, 180));
    // A caption gets at least 200 pixels, so that a narrow dialog's name is not cut to its width.
    RECT caption{cell.at.x, cell.at.y - kCaptionHeight, cell.at.x + std::max<LONG>(cell.size.cx, 200), cell.at.y};
    SelectObject(dc, captionFont);
    DrawTextW(dc, entry.caption.c_str(), -1, &caption, DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM);
    const RECT dialog{cell.at.x, cell.at.y, cell.at.x + cell.size.cx, cell.at.y + cell.size.cy};
    FillRect(dc, &dialog, face);
    FrameRect(dc, &dialog, frame);
    const TemplateFont font(entry.made);
    SelectObject(dc, font.Handle());
    for (const DialogItemTemplate& item : entry.made.items) {
        // Items are placed relative to their dialog in its units; they are converted first and
        // then moved by pixels.
        RECT place = font.Pixels(item.x, item.y, item.cx, item.cy);
        OffsetRect(&place, cell.at.x, cell.at.y);
        FrameRect(dc, &place, control);
        std::wstring text = textOf(item.id);
        if (text.empty())
            text = item.text.empty() ? std::to_wstring(item.id) : item.text;
        DrawTextW(dc, text.c_str(), -1, &place, DT_WORDBREAK);
    }
    // Takes the template's font out of the device context before the font object goes out of
    // scope.
    SelectObject(dc, captionFont);
    for (const HBRUSH brush : {face, frame, control})
        DeleteObject(brush);
}

}  // namespace

PixelImage DrawContactSheet(const std::vector<ContactSheetEntry>& entries, const ContactSheetText& textOf)
{
    LONG height = 0;
    const std::vector<SheetCell> cells = LayOut(entries, height);
    const MemoryCanvas canvas(kSheetWidth, height);
    canvas.Fill(RGB(255, 255, 255));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    const HFONT captionFont = CreateDialogFont(L"Tahoma", 8);
    const HGDIOBJ fontBefore = SelectObject(canvas.Dc(), captionFont);
    for (size_t at = 0; at < entries.size(); ++at)
        DrawEntry(canvas.Dc(), entries[at], cells[at], captionFont, textOf);
    // The earlier font goes back first, because a font must not be deleted while it is selected.
    SelectObject(canvas.Dc(), fontBefore);
    DeleteObject(captionFont);
    return GdiHandleTable::Find<const ::Bitmap>(canvas.Bitmap())->Surface()->Copy(RECT{0, 0, kSheetWidth, height});
}
