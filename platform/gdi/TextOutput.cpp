#include "platform/gdi/TextOutput.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"
#include "platform/gdi/TextPainter.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr UINT kHorizontalAlignment = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr UINT kVerticalAlignment = TA_TOP | TA_BOTTOM | TA_BASELINE;

std::wstring_view TextOf(LPCWSTR text, int count)
{
    return text && count > 0 ? std::wstring_view(text, static_cast<std::size_t>(count)) : std::wstring_view();
}

// Of the box's top left corner from the reference point.
POINT AlignedBoxOffset(UINT align, int width, const TEXTMETRICW& metrics)
{
    POINT offset;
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

}  // namespace

UINT SetTextAlign(HDC dc, UINT align)
{
    const auto context = DeviceContext::Of(dc);
    return context ? std::exchange(context->State().textAlign, align) : GDI_ERROR;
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

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT*)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    if ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::optional<RECT> pageRect = rect ? std::optional(context->ToPage(*rect)) : std::nullopt;
    if (options & ETO_OPAQUE)
        context->Fill(PixelRegion(*pageRect), context->State().background);
    const ResolvedFont& font = context->CurrentFont().Resolved();
    const UINT align = context->State().textAlign;
    const auto line = TextLine::Of(font, TextOf(text, static_cast<int>(count)),
        TextLine::Options{.rightToLeft = (align & TA_RTLREADING) != 0, .tabStop = 0, .underline = std::nullopt});
    TextPlacement place{context->ToPage(POINT{x, y}), AlignedBoxOffset(align, line->Width(), font.Metrics()),
        (options & ETO_CLIPPED) ? pageRect : std::nullopt,
        !(options & ETO_OPAQUE) && context->State().backgroundMode == OPAQUE};
    PaintTextLine(*context, font, *line, place);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size)
{
    return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT advances, LPSIZE size)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !size || count < 0 || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ResolvedFont& font = context->CurrentFont().Resolved();
    const auto line = TextLine::Of(font, TextOf(text, count), TextLine::Options{});
    *size = SIZE{line->Width(), font.Metrics().tmHeight};
    if (fit)
        *fit = static_cast<int>(line->FitCount(maxExtent));
    if (advances)
        std::copy(line->Cumulative().begin(), line->Cumulative().end(), advances);
    return TRUE;
}
