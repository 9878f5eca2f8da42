/*
 * Breaks formatted text into lines of a given width, places each line's pieces from left to right,
 * and answers where carets, points and selections fall. The constructor goes through the
 * paragraphs in order, passing a running top along, and the queries read the lines it leaves.
 * Lines and pieces hold positions in the whole text, while a piece's own methods count characters
 * and pixels from its start and left edge. Pieces point at formats in the text's runs, so a layout
 * must not be used after the text has changed.
 */
#include "platform/richedit/RichLayout.h"

#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"
#include "platform/richedit/RichPicture.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// Serves three passes: a whole stretch between hard breaks to find where lines may break, a
// stretch of one format to measure its characters, and a finished piece to show.
std::shared_ptr<const TextLine> LaidOut(RichFonts& fonts, const RichCharFormat& format, std::wstring_view text, bool rightToLeft)
{
    return TextLine::Of(fonts.FontOf(format)->Resolved(), text,
        TextLine::Options{.rightToLeft = rightToLeft, .tabStop = 0, .underline = std::nullopt});
}

// The bidirectional embedding level of each character, in a paragraph of the direction.
std::vector<FriBidiLevel> EmbeddingLevels(std::wstring_view text, bool rightToLeft)
{
    std::vector<FriBidiLevel> levels(text.size(), rightToLeft ? 1 : 0);
    if (text.empty())
        return levels;
    // Characters are widened one for one, so a level's index is also its character's index in the
    // text.
    const std::vector<FriBidiChar> characters(text.begin(), text.end());
    const auto length = static_cast<FriBidiStrIndex>(characters.size());
    std::vector<FriBidiCharType> types(characters.size());
    std::vector<FriBidiBracketType> brackets(characters.size());
    fribidi_get_bidi_types(characters.data(), length, types.data());
    fribidi_get_bracket_types(characters.data(), length, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // Zero means failure, and the levels may then be half written; each falls back to the
    // paragraph's base level.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        std::ranges::fill(levels, rightToLeft ? 1 : 0);
    return levels;
}

// The pieces of a line, each at its level, from left to right: from the highest level down to the
// lowest odd one, each stretch of pieces at that level or above reverses.
void OrderVisually(std::vector<RichLayout::Piece>& pieces, const std::vector<FriBidiLevel>& levels)
{
    if (pieces.empty())
        return;
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    // The levels stay in text order and are read through the order array, so they follow the
    // pieces as those are reversed.
    const auto levelAt = [&](std::size_t place) { return levels[order[place]]; };
    FriBidiLevel lowestOdd = std::ranges::max(levels);
    for (const FriBidiLevel level : levels) {
        if (level % 2 == 1)
            lowestOdd = std::min(lowestOdd, level);
    }
    // With pieces A, B, C, D at levels 0, 1, 2, 1, level 2 reverses C alone and level 1 reverses B
    // to D, which gives A, D, C, B.
    for (FriBidiLevel level = std::ranges::max(levels); level >= std::max<FriBidiLevel>(1, lowestOdd); --level) {
        for (std::size_t from = 0; from < order.size();) {
            if (levelAt(from) < level) {
                ++from;
                continue;
            }
            std::size_t to = from;
            while (to < order.size() && levelAt(to) >= level)
                ++to;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(from), order.begin() + static_cast<std::ptrdiff_t>(to));
            from = to;
        }
    }
    std::vector<RichLayout::Piece> ordered;
    ordered.reserve(pieces.size());
    for (const std::size_t index : order)
        ordered.push_back(std::move(pieces[index]));
    pieces = std::move(ordered);
}

// Spreads the room over the spaces of the line's pieces, the first spaces taking what does not
// divide evenly.
void Justify(std::vector<RichLayout::Piece>& pieces, std::wstring_view text, int room)
{
    std::size_t spaces = 0;
    for (const RichLayout::Piece& piece : pieces)
        spaces += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(piece.start),
            text.begin() + static_cast<std::ptrdiff_t>(piece.end), L' '));
    // Leaves the extras empty, which the piece's methods take as no added room.
    if (spaces == 0 || room <= 0)
        return;
    const auto count = static_cast<int>(spaces);
    int given = 0;
    for (RichLayout::Piece& piece : pieces) {
        // Sized by the piece's characters even if it has no space, so that an index into the piece
        // is also an index into its extras.
        piece.extra.assign(piece.end - piece.start, 0);
        for (std::size_t position = piece.start; position < piece.end; ++position) {
            // A room of 10 over 4 spaces gives 3, 3, 2 and 2. The count runs on from piece to
            // piece, in the order they stand on the line.
            if (text[position] == L' ')
                piece.extra[position - piece.start] = room / count + (given++ < room % count ? 1 : 0);
        }
    }
}

// The format of each character of [start, end), by the runs.
std::vector<const RichCharFormat*> FormatsOf(const RichText& text, std::size_t start, std::size_t end)
{
    std::vector<const RichCharFormat*> formats;
    formats.reserve(end - start);
    std::size_t runStart = 0;
    for (const RichRun& run : text.Runs()) {
        const std::size_t runEnd = runStart + run.length;
        for (std::size_t position = std::max(start, runStart); position < std::min(end, runEnd); ++position)
            formats.push_back(&run.format);
        runStart = runEnd;
    }
    return formats;
}

}  // namespace

RichLayout::RichLayout(const RichText& text, RichFonts& fonts, const RichCharFormat& empty, int width)
{
    int top = 0;
    // A width below 1 is laid out as 1. The top after the last paragraph's spacing is the height
    // of the whole.
    for (std::size_t index = 0; index < text.Paragraphs().size(); ++index)
        LayOutParagraph(text, index, fonts, empty, std::max(1, width), top);
    m_height = top;
}

// Cuts the paragraph at its hard breaks, measures the characters of each stretch once, and fills
// lines from those widths. A line's pieces are shaped again after its ends are known, since a
// piece may be shorter than the stretch measured and run in another direction. The top comes in at
// the paragraph's start and goes out below it.
void RichLayout::LayOutParagraph(
    const RichText& text, std::size_t index, RichFonts& fonts, const RichCharFormat& empty, int width, int& top)
{
    const RichParaFormat& format = text.Paragraphs()[index];
    const auto [start, end] = text.ParagraphSpan(index);
    const std::wstring_view all = text.Text();
    const bool rightToLeft = format.rightToLeft;
    const int rightIndent = fonts.Pixels(format.rightIndent);
    top += fonts.Pixels(format.spaceBefore);
    bool firstLine = true;
    std::size_t hardStart = start;
    for (;;) {
        // With no break left, find gives npos and the minimum is the paragraph's end; a break in a
        // later paragraph is cut off the same way.
        const std::size_t hardEnd = std::min(end, all.find(kLineBreak, hardStart));
        const std::wstring_view hard = all.substr(hardStart, hardEnd - hardStart);
        const std::vector<const RichCharFormat*> formats = FormatsOf(text, hardStart, hardEnd);
        // Break opportunities hardly depend on the font: the first run's stands for all.
        const auto whole = LaidOut(fonts, formats.empty() ? empty : *formats.front(), hard, rightToLeft);
        const std::vector<FriBidiLevel> levels = EmbeddingLevels(hard, rightToLeft);
        // Indexed from the start of the hard stretch, as are the formats, the levels and the line
        // ends below.
        std::vector<int> advances(hard.size(), 0);
        for (std::size_t from = 0; from < hard.size();) {
            std::size_t to = from;
            while (to < hard.size() && formats[to] == formats[from])
                ++to;
            if (const auto& picture = formats[from]->picture) {
                std::fill(advances.begin() + static_cast<std::ptrdiff_t>(from),
                    advances.begin() + static_cast<std::ptrdiff_t>(to), picture->Pixels(fonts.PixelsPerInch()).cx);
                from = to;
                continue;
            }
            const auto piece = LaidOut(fonts, *formats[from], hard.substr(from, to - from), rightToLeft);
            for (std::size_t at = from; at < to; ++at)
                advances[at] = piece->Extent(at - from + 1) - piece->Extent(at - from);
            from = to;
        }
        std::size_t lineStart = 0;
        // Runs at least once, so that an empty stretch still gets a line for the caret to stand
        // on.
        do {
            // The offset applies from the paragraph's second line on, also after a hard break. A
            // start indent of 720 twips with an offset of -360 puts the first line at 48 pixels
            // and the others at 24, at 96 per inch.
            const int indent = fonts.Pixels(firstLine ? format.startIndent : format.startIndent + format.offset);
            const int room = std::max(1, width - indent - rightIndent);
            std::size_t lineEnd = lineStart;
            std::size_t lastBreak = lineStart;
            int used = 0;
            while (lineEnd < hard.size()) {
                if (lineEnd > lineStart && whole->BreakBefore(lineEnd))
                    lastBreak = lineEnd;
                // White space may run past the room, so it does not start a new line. The last
                // condition lets one character through however narrow the room is; without it the
                // line would be empty and the loop would not advance.
                if (!whole->White(lineEnd) && used + advances[lineEnd] > room && lineEnd > lineStart) {
                    // With characters 10 wide and room for 50, "aaa bbb" overflows at the second b
                    // and goes back to the break before the first. A word with no break in it is
                    // cut where it overflows.
                    if (lastBreak > lineStart)
                        lineEnd = lastBreak;
                    break;
                }
                used += advances[lineEnd];
                ++lineEnd;
            }
            // Trailing white space belongs to the line but gets no piece, so it adds nothing to
            // the width that alignment and justification work with.
            const std::size_t shownEnd = whole->EndWithoutWhite(lineStart, lineEnd);
            const bool last = lineEnd >= hard.size();
            Line line;
            line.start = hardStart + lineStart;
            line.shownEnd = hardStart + shownEnd;
            // The last line of a stretch takes in the break or paragraph mark behind it, except at
            // the end of the text, where there is none.
            line.end = last ? std::min(all.size(), hardStart + hard.size() + 1) : hardStart + lineEnd;
            line.rightToLeft = rightToLeft;
            line.top = top;
            int lineWidth = 0;
            // A piece is a stretch of one format at one level, shaped in that level's direction.
            std::vector<FriBidiLevel> pieceLevels;
            for (std::size_t from = lineStart; from < shownEnd;) {
                const auto& picture = formats[from]->picture;
                std::size_t to = from + 1;
                // A picture's character is a piece by itself, even next to another of the same
                // format.
                while (!picture && to < shownEnd && formats[to] == formats[from] && levels[to] == levels[from])
                    ++to;
                Piece piece;
                piece.start = hardStart + from;
                piece.end = hardStart + to;
                piece.format = formats[from];
                piece.font = fonts.Of(*piece.format);
                piece.rightToLeft = levels[from] % 2 == 1;
                // Kept in step with the pieces, one level for each, as OrderVisually needs both.
                pieceLevels.push_back(levels[from]);
                const TEXTMETRICW& metrics = fonts.FontOf(*piece.format)->Resolved().Metrics();
                if (picture) {
                    piece.picture = picture->Pixels(fonts.PixelsPerInch());
                    // A picture stands on the baseline with its whole height as ascent, and the
                    // font's descent is left below it: 40 pixels over a descent of 4 need a line
                    // of 44.
                    piece.ascent = piece.picture.cy;
                    line.height = std::max(line.height, piece.picture.cy + metrics.tmDescent);
                } else {
                    piece.text = LaidOut(fonts, *piece.format, hard.substr(from, to - from), piece.rightToLeft);
                    piece.ascent = metrics.tmAscent;
                    line.height = std::max(line.height, metrics.tmHeight);
                }
                lineWidth += piece.Width();
                line.ascent = std::max(line.ascent, piece.ascent);
                line.pieces.push_back(std::move(piece));
                from = to;
            }
            if (line.pieces.empty()) {
                // A line that shows nothing takes its height from the format of the character it
                // starts at, such as the mark itself, or from the empty format if there is none.
                const RichCharFormat* const mark = text.FormatAt(line.start);
                const TEXTMETRICW& metrics = fonts.FontOf(mark ? *mark : empty)->Resolved().Metrics();
                line.ascent = metrics.tmAscent;
                line.height = metrics.tmHeight;
            }
            OrderVisually(line.pieces, pieceLevels);
            // Start and end are the paragraph's own sides: the right ones of a right-to-left paragraph.
            const int startSide = rightToLeft ? width - indent : indent;
            const int endSide = rightToLeft ? rightIndent : width - rightIndent;
            const int leftSide = std::min(startSide, endSide);
            const int rightSide = std::max(startSide, endSide);
            // The last line before a hard break or the paragraph's end is not stretched.
            if (format.alignment == PFA_JUSTIFY && !last) {
                Justify(line.pieces, all, rightSide - leftSide - lineWidth);
                // Summed again from the pieces, because Justify may have added nothing.
                lineWidth = 0;
                for (const Piece& piece : line.pieces)
                    lineWidth += piece.Width();
            }
            // Left and justified text lies at the paragraph's start side, so in a right-to-left
            // paragraph PFA_LEFT is flush right and PFA_RIGHT flush left.
            int left = rightToLeft ? rightSide - lineWidth : leftSide;
            if (format.alignment == PFA_CENTER)
                left = leftSide + (rightSide - leftSide - lineWidth) / 2;
            else if (format.alignment == PFA_RIGHT)
                left = rightToLeft ? leftSide : rightSide - lineWidth;
            // The side where reading starts, which is where CaretX puts the caret on a line
            // without pieces.
            line.startX = rightToLeft ? left + lineWidth : left;
            for (Piece& piece : line.pieces) {
                piece.left = left;
                left += piece.Width();
            }
            top += line.height;
            m_lines.push_back(std::move(line));
            firstLine = false;
            lineStart = lineEnd;
        } while (lineStart < hard.size());
        if (hardEnd >= end)
            break;
        // A break that is the paragraph's last character leads to one more round over an empty
        // stretch, which gives the empty line after it.
        hardStart = hardEnd + 1;
    }
    top += fonts.Pixels(format.spaceAfter);
}

std::size_t RichLayout::LineOf(std::size_t position) const
{
    // Finds the last line that starts at or before the position. With starts of 0, 10 and 20,
    // position 10 is on the second line, so a caret at a wrap shows at the start of the lower
    // line.
    const auto after = std::ranges::upper_bound(m_lines, position, {}, &Line::start);
    return after == m_lines.begin() ? 0 : static_cast<std::size_t>(after - m_lines.begin()) - 1;
}

int RichLayout::CaretX(const Line& line, std::size_t position) const
{
    for (const Piece& piece : line.pieces) {
        if (position >= piece.start && position < piece.end)
            return piece.left + piece.CaretX(position - piece.start);
    }
    if (line.pieces.empty())
        return line.startX;
    // Past the shown characters the caret goes to the far edge of the piece that is last in the
    // text, which need not be the rightmost one.
    const Piece& last = *std::ranges::max_element(line.pieces, {}, &Piece::start);
    return last.left + last.CaretX(last.end - last.start);
}

POINT RichLayout::CaretPoint(std::size_t position) const
{
    const Line& line = m_lines[LineOf(position)];
    // In trailing white space the caret stays at the end of what is shown.
    return POINT{CaretX(line, std::min(position, line.shownEnd)), line.top};
}

std::size_t RichLayout::PositionAt(POINT point) const
{
    // A point above the text falls on the first line, and one below it on the last.
    const auto below = std::ranges::find_if(m_lines, [&](const Line& line) { return point.y < line.top + line.height; });
    const Line& line = below == m_lines.end() ? m_lines.back() : *below;
    for (const Piece& piece : line.pieces) {
        if (point.x >= piece.left && point.x < piece.left + piece.Width())
            return piece.start + piece.CaretIndexAt(point.x - piece.left);
    }
    const bool leftOfAll = line.pieces.empty() || point.x < line.pieces.front().left;
    // Beside the pieces the answer is the end of the line on that side: the left is the start from
    // left to right, and the end of what is shown from right to left.
    return leftOfAll != line.rightToLeft ? line.start : line.shownEnd;
}

std::optional<std::size_t> RichLayout::MovedVisually(std::size_t position, bool rightwards) const
{
    // Tries each caret position of the line and takes the nearest one strictly beyond the present
    // place, since neighbours on the screen may be far apart in the text where directions mix.
    // Positions at the same place are passed over, and at the line's edge there is no answer.
    const Line& line = m_lines[LineOf(position)];
    const int from = CaretX(line, std::min(position, line.shownEnd));
    std::optional<std::size_t> nearest;
    int nearestX = 0;
    for (std::size_t stop = line.start; stop <= line.shownEnd; ++stop) {
        const int x = CaretX(line, stop);
        const bool beyond = rightwards ? x > from : x < from;
        if (beyond && (!nearest || (rightwards ? x < nearestX : x > nearestX))) {
            nearest = stop;
            nearestX = x;
        }
    }
    return nearest;
}

// A range that is unbroken in the text may show as several stretches where directions mix, so the
// characters' spans are collected, sorted and joined.
std::vector<std::pair<int, int>> RichLayout::Spans(const Line& line, std::size_t from, std::size_t to) const
{
    std::vector<std::pair<int, int>> spans;
    for (const Piece& piece : line.pieces) {
        for (std::size_t position = std::max(from, piece.start); position < std::min(to, piece.end); ++position) {
            const auto [left, right] = piece.Span(position - piece.start);
            spans.emplace_back(piece.left + left, piece.left + right);
        }
    }
    std::ranges::sort(spans);
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        // Spans that touch are joined as well as those that overlap: 0 to 5, 5 to 9 and 20 to 26
        // become 0 to 9 and 20 to 26.
        if (!merged.empty() && span.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

int RichLayout::Piece::Width() const
{
    return text ? text->Width() + ExtraOf(0, extra.size()) : picture.cx;
}

int RichLayout::Piece::ExtraOf(std::size_t from, std::size_t to) const
{
    // Bounding the end makes the sum 0 for a piece without extras, so callers need not ask whether
    // it was justified.
    to = std::min(to, extra.size());
    int sum = 0;
    for (std::size_t index = from; index < to; ++index)
        sum += extra[index];
    return sum;
}

int RichLayout::Piece::CaretX(std::size_t index) const
{
    if (!text)
        return (index > 0) != rightToLeft ? picture.cx : 0;
    // The extra of the characters on the caret's left: those before it, or after it right to left.
    const int shift = rightToLeft ? ExtraOf(index, extra.size()) : ExtraOf(0, index);
    return text->CaretX(index) + shift;
}

std::pair<int, int> RichLayout::Piece::Span(std::size_t index) const
{
    if (!text)
        return {0, picture.cx};
    const auto [left, right] = text->Span(index);
    // Right to left, the characters on the left are those after this one, so its own extra is not
    // part of the shift.
    const int shift = rightToLeft ? ExtraOf(index + 1, extra.size()) : ExtraOf(0, index);
    // A character's own extra widens it on the right: with 3 added to a space at 5 to 9, it spans
    // 5 to 12 and what follows on its right moves by 3.
    return {left + shift, right + shift + ExtraOf(index, index + 1)};
}

std::size_t RichLayout::Piece::CaretIndexAt(int x) const
{
    if (!text)
        return (x >= picture.cx / 2) != rightToLeft ? 1 : 0;
    if (extra.empty())
        return text->CaretIndexAt(x);
    // The shaped text knows nothing of the extras, so each caret place is compared with them
    // counted in. Of two equally near, the lower index stays.
    std::size_t nearest = 0;
    for (std::size_t index = 1; index <= end - start; ++index) {
        if (std::abs(CaretX(index) - x) < std::abs(CaretX(nearest) - x))
            nearest = index;
    }
    return nearest;
}

std::vector<int> RichLayout::Piece::Advances() const
{
    // No advances means that the text can be drawn with its own widths.
    if (extra.empty() || !text)
        return {};
    std::vector<int> advances(extra.size());
    for (std::size_t index = 0; index < advances.size(); ++index)
        advances[index] = text->Extent(index + 1) - text->Extent(index) + extra[index];
    return advances;
}
