/*
 * Draws and measures text in a device context's current font. The output calls all end in PutText,
 * which lays the text out as a TextLine, records it when a metafile recorder is attached, fills
 * the opaque rectangle and then hands a TextPlacement to PaintTextLine. Measuring takes its layout
 * from TextLine::Of too, but stops at the widths. The alignment lives in the context's state, so
 * SetTextAlign changes later output and leaves measuring alone.
 */
#include "platform/gdi/TextOutput.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"
#include "platform/gdi/TextPainter.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

namespace {

// TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8). The
// masked value must therefore be compared whole: a test of single bits would take centred text for
// right-aligned.
constexpr UINT kHorizontalAlignment = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr UINT kVerticalAlignment = TA_TOP | TA_BOTTOM | TA_BASELINE;

std::wstring_view TextOf(LPCWSTR text, int count)
{
    // Null text or a count of zero or less becomes an empty view, so the layout is never given a
    // null pointer with a length.
    return text && count > 0 ? std::wstring_view(text, static_cast<std::size_t>(count)) : std::wstring_view();
}

// Of the box's top left corner from the reference point.
POINT AlignedBoxOffset(UINT align, int width, const TEXTMETRICW& metrics)
{
    POINT offset;
    // A box 101 wide gets -101 for TA_RIGHT and -50 for TA_CENTER, as the integer division drops
    // the half.
    switch (align & kHorizontalAlignment) {
    case TA_RIGHT: offset.x = -width; break;
    case TA_CENTER: offset.x = -width / 2; break;
    default: break;
    }
    switch (align & kVerticalAlignment) {
    case TA_BASELINE: offset.y = -metrics.tmAscent; break;
    case TA_BOTTOM: offset.y = -metrics.tmHeight; break;
    default: break;
    }
    return offset;
}

// The advance of each character: the line's own, a cluster's whole advance on its first character.
std::vector<int> OwnAdvances(const TextLine& line)
{
    std::vector<int> advances(line.Cumulative().size());
    // Cumulative widths of 7, 15, 15 give 7, 8, 0: the later characters of a cluster add nothing.
    std::adjacent_difference(line.Cumulative().begin(), line.Cumulative().end(), advances.begin());
    return advances;
}

// The page pixels that advances in logical units take from x on, character by character.
std::vector<int> PageAdvances(const DeviceContext& context, int x, int y, std::span<const INT> advances)
{
    std::vector<int> page(advances.size());
    int logical = x;
    // Each advance is the difference of two converted positions, not a converted length, so
    // rounding does not pile up and the sum is exactly the page distance from the first position
    // to the last.
    LONG previous = context.ToPage(POINT{x, y}).x;
    for (std::size_t index = 0; index < advances.size(); ++index) {
        logical += advances[index];
        const LONG next = context.ToPage(POINT{logical, y}).x;
        page[index] = next - previous;
        previous = next;
    }
    return page;
}

// ExtTextOutW, with the advances read when they are given and placing is asked for.
BOOL PutText(HDC dc, int x, int y, UINT options, const RECT* rect, std::wstring_view text, const INT* advances,
    bool placeByAdvances)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    // Checked before anything is recorded or drawn, so a refused call leaves no trace; the fill
    // below also relies on the rectangle being there.
    if ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ResolvedFont& font = context->CurrentFont().Resolved();
    const UINT align = context->State().textAlign;
    const auto line = TextLine::Of(font, text,
        TextLine::Options{.rightToLeft = (align & TA_RTLREADING) != 0, .tabStop = 0, .underline = std::nullopt});
    // The recorder gets the logical position and rectangle, before any conversion to the page.
    // Advances given must hold one entry for each character, as the span is as long as the text.
    if (MetafileRecorder* const recorder = context->Recorder()) {
        const std::vector<int> own = advances ? std::vector<int>() : OwnAdvances(*line);
        recorder->Text(POINT{x, y}, options, rect, text,
            advances ? std::span<const int>(advances, text.size()) : std::span<const int>(own));
    }
    const std::optional<RECT> pageRect = rect ? std::optional(context->ToPage(*rect)) : std::nullopt;
    // The fill has to come before the glyphs, or it would cover them.
    if (options & ETO_OPAQUE)
        context->Fill(PixelRegion(*pageRect), context->State().background);
    std::vector<int> spacing =
        placeByAdvances && advances ? PageAdvances(*context, x, y, std::span(advances, text.size())) : std::vector<int>();
    // Alignment needs the width the text will really take: spacings of 10, 12 and 8 put
    // right-aligned text 30 pixels left of the reference point.
    const int width = placeByAdvances && advances ? std::accumulate(spacing.begin(), spacing.end(), 0) : line->Width();
    // The text's own box is filled only in opaque background mode without ETO_OPAQUE, since that
    // option has already filled the rectangle. An empty spacing makes the painter use the line's
    // own advances.
    TextPlacement place{context->ToPage(POINT{x, y}), AlignedBoxOffset(align, width, font.Metrics()),
        (options & ETO_CLIPPED) ? pageRect : std::nullopt,
        !(options & ETO_OPAQUE) && context->State().backgroundMode == OPAQUE, std::move(spacing)};
    PaintTextLine(*context, font, line, place);
    return TRUE;
}

}  // namespace

UINT SetTextAlign(HDC dc, UINT align)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return GDI_ERROR;
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Value(EMR_SETTEXTALIGN, align);
    return std::exchange(context->State().textAlign, align);
}

UINT GetTextAlign(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    return context ? context->State().textAlign : GDI_ERROR;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    return ExtTextOutW(dc, x, y, 0, nullptr, text, count > 0 ? static_cast<UINT>(count) : 0, nullptr);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* advances)
{
    // With placing off, the advances reach the recorder but not the drawing.
    return PutText(dc, x, y, options, rect, TextOf(text, static_cast<int>(count)), advances, false);
}

BOOL ExtTextOutWithAdvances(
    HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* advances)
{
    return PutText(dc, x, y, options, rect, TextOf(text, static_cast<int>(count)), advances, true);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size)
{
    // The maximum extent of 0 has no effect here, because it is read only when a fit count is
    // asked for.
    return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT advances, LPSIZE size)
{
    const auto context = DeviceContext::Of(dc);
    // Null text is accepted with a count of 0, which measures an empty line.
    if (!context || !size || count < 0 || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ResolvedFont& font = context->CurrentFont().Resolved();
    const auto line = TextLine::Of(font, TextOf(text, count), TextLine::Options{});
    *size = SIZE{line->Width(), font.Metrics().tmHeight};
    if (fit)
        *fit = static_cast<int>(line->FitCount(maxExtent));
    // Every cumulative advance is copied, however few characters fit, so the buffer needs room for
    // the whole text.
    if (advances)
        std::copy(line->Cumulative().begin(), line->Cumulative().end(), advances);
    return TRUE;
}
