/*
 * Fits a stretch of text into a rectangle measured for one device and draws the lines that fitted
 * on the same or another device. Format lays the text out in the target's pixels and keeps the
 * context, resolution, width and fitted range; Display lays it out again from those, so it needs a
 * Format with a context before it. Draw turns target pixels into the drawing context's own, which
 * keeps the line breaks of the target on a device of another resolution.
 */
#include "platform/richedit/RichFormatRange.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextOutput.h"
#include "platform/richedit/RichPicture.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <vector>

LONG RichFormatRange::Format(const Look& look, FORMATRANGE& range, bool render)
{
    const HDC target = range.hdcTarget ? range.hdcTarget : range.hdc;
    const int targetPixels = target ? GetDeviceCaps(target, LOGPIXELSY) : 0;
    if (targetPixels <= 0 || (render && !range.hdc))
        return 0;
    m_dc = range.hdc;
    m_targetPixels = targetPixels;
    // From here lengths are in target pixels: 9360 twips at 600 per inch are 3900. LaidOut reads
    // both members, so they must be set before it is called.
    m_width = MulDiv(range.rc.right - range.rc.left, m_targetPixels, kTwipsPerInch);
    const std::size_t length = look.text.Text().size();
    const std::size_t from = std::min<std::size_t>(std::max<LONG>(range.chrg.cpMin, 0), length);
    // A negative cpMax stands for the end of the text; a cpMax before the start gives an empty
    // range.
    const std::size_t to = range.chrg.cpMax < 0 ? length : std::clamp<std::size_t>(range.chrg.cpMax, from, length);
    const int room = MulDiv(range.rc.bottom - range.rc.top, m_targetPixels, kTwipsPerInch);

    const RichLayout layout = LaidOut(look);
    const std::vector<RichLayout::Line>& lines = layout.Lines();
    m_start = from;
    m_end = from;
    int used = 0;
    const int top = lines[layout.LineOf(from)].top;
    // Whole lines are taken until one would pass the bottom. With lines of 100 pixels and room for
    // 250, two fit and used is 200; if not even the first fits, m_end stays at the start.
    for (std::size_t index = layout.LineOf(from); index < lines.size() && lines[index].start < to; ++index) {
        const int bottom = lines[index].top + lines[index].height - top;
        if (bottom > room)
            break;
        used = bottom;
        m_end = std::min(lines[index].end, to);
    }
    // The caller's rectangle shrinks to the height used: 200 pixels at 600 per inch come back as
    // 480 twips.
    range.rc.bottom = range.rc.top + MulDiv(used, kTwipsPerInch, m_targetPixels);
    if (render) {
        const int drawnPixels = GetDeviceCaps(m_dc, LOGPIXELSY);
        const POINT origin{MulDiv(range.rc.left, drawnPixels, kTwipsPerInch), MulDiv(range.rc.top, drawnPixels, kTwipsPerInch)};
        Draw(look, layout, origin);
    }
    return static_cast<LONG>(m_end);
}

BOOL RichFormatRange::Display(const Look& look, const RECT& band)
{
    if (!m_dc)
        return FALSE;
    Draw(look, LaidOut(look), POINT{band.left, band.top});
    return TRUE;
}

RichFonts& RichFormatRange::FontsAt(int pixelsPerInch)
{
    // A map's entries stay where they are when others are added, so the reference for one
    // resolution holds while another's fonts are made.
    return m_fonts.try_emplace(pixelsPerInch, pixelsPerInch).first->second;
}

RichLayout RichFormatRange::LaidOut(const Look& look)
{
    return RichLayout(look.text, FontsAt(m_targetPixels), look.empty, m_width);
}

void RichFormatRange::Draw(const Look& look, const RichLayout& layout, POINT origin)
{
    const int drawnPixels = GetDeviceCaps(m_dc, LOGPIXELSY);
    if (drawnPixels <= 0)
        return;
    const auto scaled = [&](int pixels) { return MulDiv(pixels, drawnPixels, m_targetPixels); };
    RichFonts& fonts = FontsAt(drawnPixels);
    // The saved state puts back the caller's font, colours and alignment, and leaves none of these
    // fonts selected in the context.
    const int saved = SaveDC(m_dc);
    const std::vector<RichLayout::Line>& lines = layout.Lines();
    const int top = lines[layout.LineOf(m_start)].top;
    for (std::size_t index = layout.LineOf(m_start); index < lines.size() && lines[index].start < m_end; ++index) {
        const RichLayout::Line& line = lines[index];
        const int lineTop = origin.y + scaled(line.top - top);
        for (const RichLayout::Piece& piece : line.pieces) {
            const RichCharFormat& format = *piece.format;
            const int left = origin.x + scaled(piece.left);
            if (!piece.text) {
                // Pieces of different heights share a baseline, so each starts lower by the line's
                // ascent less its own.
                const int pictureTop = lineTop + scaled(line.ascent - piece.ascent);
                format.picture->Draw(m_dc,
                    RECT{left, pictureTop, left + scaled(piece.picture.cx), pictureTop + scaled(piece.picture.cy)});
                continue;
            }
            // The background spans the line's full height, not the piece's, so that a small font
            // beside a large one leaves no gap above or below.
            const RECT behind{left, lineTop, left + scaled(piece.Width()), lineTop + scaled(line.height)};
            SelectObject(m_dc, fonts.Of(format));
            SetTextAlign(m_dc, TA_LEFT | TA_TOP | (piece.rightToLeft ? TA_RTLREADING : 0));
            SetTextColor(m_dc, format.Has(CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : format.color);
            SetBkColor(m_dc, format.Has(CFE_AUTOBACKCOLOR) ? look.background : format.back);
            const LPCWSTR text = look.text.Text().c_str() + piece.start;
            const auto count = static_cast<UINT>(piece.end - piece.start);
            const int y = lineTop + scaled(line.ascent - piece.ascent);
            // Empty unless justification gave the piece extra room; then the text is drawn with
            // the font's own widths.
            std::vector<int> advances = piece.Advances();
            std::ranges::transform(advances, advances.begin(), scaled);
            if (advances.empty())
                ExtTextOutW(m_dc, left, y, ETO_OPAQUE, &behind, text, count, nullptr);
            else
                ExtTextOutWithAdvances(m_dc, left, y, ETO_OPAQUE, &behind, text, count, advances.data());
        }
    }
    RestoreDC(m_dc, saved);
}
