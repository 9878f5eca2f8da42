/*
 * Splits a text into lines once, on construction, and then translates between text positions and
 * points in it. The lines lie in text order at one height, so LineOf finds a position's line by
 * the line starts, and the caret queries build on it. Points are measured from the top left of the
 * whole text, before any scrolling.
 */
#include "platform/ui/controls/EditLayout.h"

#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextLine.h"

#include <algorithm>
#include <string_view>

namespace {

HFONT FontOrSystemFont(HFONT font)
{
    // A null handle, or one that names no font, is replaced here, because the constructor uses the
    // font it looks up without a test.
    return GdiHandleTable::Find<Font>(font) ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int AlignedLeft(EditLayout::Alignment alignment, int width, int lineWidth)
{
    // A line wider than the area starts at 0 whatever the alignment. In an area of 96, a line of
    // 40 starts at 28 when centred and at 56 when right-aligned.
    const int room = std::max(0, width - lineWidth);
    switch (alignment) {
    case EditLayout::Alignment::Left: return 0;
    case EditLayout::Alignment::Centre: return room / 2;
    case EditLayout::Alignment::Right: return room;
    }
    return 0;
}

}  // namespace

EditLayout::EditLayout(HFONT font, std::wstring shown, const Options& options)
    : m_fontHandle(FontOrSystemFont(font)),
      m_font(GdiHandleTable::Find<Font>(m_fontHandle)),
      m_shown(std::move(shown)),
      m_rightToLeft(options.rightToLeft),
      m_lineHeight(m_font->Resolved().Metrics().tmHeight)
{
    // Views the member, as the parameter has been moved from.
    const std::wstring_view text = m_shown;
    std::size_t start = 0;
    for (;;) {
        // The text behind the last break is a line too, even when empty: "" gives one line and
        // "ab\r\n" gives two. Callers rely on there being at least one.
        const std::size_t lineBreak = text.find(L"\r\n", start);
        const std::size_t end = lineBreak == std::wstring_view::npos ? text.size() : lineBreak;
        if (options.wrap && options.width > 0 && end > start) {
            const auto paragraph = TextLine::Of(m_font->Resolved(), text.substr(start, end - start),
                TextLine::Options{.rightToLeft = options.rightToLeft, .tabStop = 0, .underline = std::nullopt});
            const auto pieces = WrappedPieces(*paragraph, options.width, true);
            // Every position of the paragraph lies on one of its lines: the first takes any blanks
            // before its first word, each the blanks after its last.
            std::size_t lineStart = start;
            for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
                // "one two" in pieces 0 to 3 and 4 to 7 gives a line that shows 0 to 3 and ends at
                // 4, then one from 4 to 7.
                const std::size_t next = piece + 1 < pieces.size() ? start + pieces[piece + 1].first : end;
                AddLine(lineStart, std::max(lineStart, start + pieces[piece].second), next, options);
                lineStart = next;
            }
        } else {
            AddLine(start, end, end, options);
        }
        if (lineBreak == std::wstring_view::npos)
            break;
        start = lineBreak + 2;
    }
}

void EditLayout::AddLine(std::size_t start, std::size_t shownEnd, std::size_t end, const Options& options)
{
    Line line{start, shownEnd, end,
        TextLine::Of(m_font->Resolved(), std::wstring_view(m_shown).substr(start, shownEnd - start),
            TextLine::Options{.rightToLeft = options.rightToLeft, .tabStop = 0, .underline = std::nullopt}),
        0};
    // Can be set only now, as it needs the measured width.
    line.left = AlignedLeft(options.alignment, options.width, line.text->Width());
    m_lines.push_back(std::move(line));
}

int EditLayout::AverageCharWidth() const
{
    return m_font->Resolved().Metrics().tmAveCharWidth;
}

std::size_t EditLayout::LineOf(std::size_t position) const
{
    std::size_t index = 0;
    while (index + 1 < m_lines.size() && position >= m_lines[index + 1].start)
        ++index;
    return index;
}

POINT EditLayout::CaretPoint(std::size_t position) const
{
    const std::size_t index = LineOf(position);
    const Line& line = m_lines[index];
    // Blanks dropped at a wrap have no place of their own, so the caret for them stands behind the
    // last character shown.
    const std::size_t shown = std::min(position, line.shownEnd) - line.start;
    return POINT{line.left + line.text->CaretX(shown), static_cast<LONG>(index) * m_lineHeight};
}

std::size_t EditLayout::PositionAt(POINT point) const
{
    const long row = m_lineHeight > 0 ? point.y / m_lineHeight : 0;
    // The sign is tested before the cast, which would turn a negative row into a huge one. Points
    // below the text count as on its last line.
    const std::size_t index =
        point.y < 0 ? 0 : std::min(static_cast<std::size_t>(row), m_lines.size() - 1);
    const Line& line = m_lines[index];
    return line.start + line.text->CaretIndexAt(point.x - line.left);
}

std::optional<std::size_t> EditLayout::MovedVisually(std::size_t position, bool rightwards) const
{
    const Line& line = m_lines[LineOf(position)];
    const std::size_t shown = std::min(position, line.shownEnd) - line.start;
    const auto moved = line.text->CaretMovedVisually(shown, rightwards);
    if (!moved)
        return std::nullopt;
    return line.start + *moved;
}

std::vector<std::pair<int, int>> EditLayout::Spans(const Line& line, std::size_t from, std::size_t to) const
{
    std::vector<std::pair<int, int>> spans;
    for (std::size_t at = std::max(from, line.start); at < std::min(to, line.shownEnd); ++at)
        spans.push_back(line.text->Span(at - line.start));
    // In mixed-direction text, neighbours in the text may lie apart on the screen, so the spans
    // are sorted by place and joined where they touch: 0-8, 30-38 and 8-15 become 0-15 and 30-38.
    std::ranges::sort(spans);
    std::vector<std::pair<int, int>> runs;
    for (const auto& span : spans) {
        if (!runs.empty() && span.first <= runs.back().second)
            runs.back().second = std::max(runs.back().second, span.second);
        else
            runs.push_back(span);
    }
    for (auto& run : runs) {
        run.first += line.left;
        run.second += line.left;
    }
    return runs;
}
