/*
 * Turns a text and its DT_ flags into laid-out lines, then measures or draws them. DrawTextW
 * strips the prefix marks, and a TextFormatter splits the result at line ends, wraps it on request
 * and shortens lines wider than the rectangle. Measuring and drawing share that list of lines and
 * part only afterwards, which keeps their sizes equal. Everything between the mapping of the
 * rectangle and the recording of a line is counted in page pixels. Offsets into the text refer to
 * it without its prefix marks.
 */
#include "platform/gdi/DrawText.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/TextLine.h"
#include "platform/gdi/TextOutput.h"
#include "platform/gdi/TextPainter.h"

#include <algorithm>
#include <numeric>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::wstring_view kEllipsis = L"...";
constexpr int kTabStopCharacters = 8;

// The text without its prefix marks, and the character the last of them underlines.
struct PrefixedText {
    std::wstring text;
    std::optional<std::size_t> underline;
};

// The underline is an offset into the stripped text, taken just before its character is appended:
// "a&bc" gives "abc" and 1. With several marks the last wins, "&&" adds a plain "&" without
// touching the underline, and a lone "&" at the end is dropped.
PrefixedText WithoutPrefixes(std::wstring_view text)
{
    PrefixedText shown;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == L'&') {
            if (++index == text.size())
                break;
            if (text[index] != L'&')
                shown.underline = shown.text.size();
        }
        shown.text += text[index];
    }
    return shown;
}

// A line to draw: a piece of the text, with the character its prefix underlines.
struct DrawnLine {
    std::wstring text;
    std::optional<std::size_t> underline;
    // Belongs to exactly this text and underline, so a change to either needs a new pass through
    // Laid; null only until then.
    std::shared_ptr<const TextLine> layout;
};

// Keeps a reference to the font, which must outlive the formatter. The width is in the same pixels
// as the layouts' widths.
class TextFormatter {
public:
    TextFormatter(const ResolvedFont& font, UINT format, int width)
        : m_font(font)
        , m_format(format)
        , m_width(width)
        , m_options{(format & DT_RTLREADING) != 0,
              (format & DT_EXPANDTABS) ? kTabStopCharacters * font.Metrics().tmAveCharWidth : 0, std::nullopt}
    {
    }

    // Takes the text by value because Paragraphs may rewrite its line ends in place. That swaps
    // character for character, so the underline's offset still holds when the pieces are cut.
    std::vector<DrawnLine> Lines(PrefixedText text) const
    {
        std::vector<DrawnLine> lines;
        for (const auto& [start, end] : Paragraphs(text.text)) {
            if (m_format & DT_WORDBREAK && !(m_format & DT_SINGLELINE))
                BreakParagraph(text, start, end, lines);
            else
                lines.push_back(Piece(text, start, end));
        }
        // Counts over the whole text, not per paragraph: of three wrapped lines only the third may
        // be shortened, even if the first holds an overlong word.
        const bool lastOnly = (m_format & DT_WORDBREAK) && !(m_format & DT_WORD_ELLIPSIS);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (lines[index].layout->Width() > m_width && (!lastOnly || index + 1 == lines.size()))
                lines[index] = Shortened(lines[index]);
        }
        return lines;
    }

private:
    // Half-open ranges without their line ends: "a\r\nb" gives [0, 1) and [3, 4), the pair
    // counting as one end. The loop runs one step past the last character to close the final
    // range, so an empty text, or one after a closing line end, still yields an empty paragraph.
    std::vector<std::pair<std::size_t, std::size_t>> Paragraphs(std::wstring& text) const
    {
        std::vector<std::pair<std::size_t, std::size_t>> paragraphs;
        if (m_format & DT_SINGLELINE) {
            std::replace_if(text.begin(), text.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
            paragraphs.emplace_back(0, text.size());
            return paragraphs;
        }
        std::size_t start = 0;
        for (std::size_t index = 0; index <= text.size(); ++index) {
            if (index == text.size() || text[index] == L'\n' || text[index] == L'\r') {
                paragraphs.emplace_back(start, index);
                if (index + 1 < text.size() && text[index] == L'\r' && text[index + 1] == L'\n')
                    ++index;
                start = index + 1;
            }
        }
        return paragraphs;
    }

    DrawnLine Piece(const PrefixedText& text, std::size_t start, std::size_t end) const
    {
        DrawnLine line{text.text.substr(start, end - start), std::nullopt, nullptr};
        // The underline goes to the one piece that holds its character, counted from that piece's
        // start: 7 in the piece [5, 9) becomes 2.
        if (text.underline && *text.underline >= start && *text.underline < end)
            line.underline = *text.underline - start;
        return Laid(std::move(line));
    }

    DrawnLine Laid(DrawnLine line) const
    {
        TextLine::Options options = m_options;
        options.underline = line.underline;
        line.layout = TextLine::Of(m_font, line.text, options);
        return line;
    }

    void BreakParagraph(const PrefixedText& text, std::size_t start, std::size_t end, std::vector<DrawnLine>& lines) const
    {
        // This layout serves only to find the breaks. Its offsets count from the paragraph, hence
        // the added start, and each piece is laid out anew.
        const auto layout = TextLine::Of(m_font, std::wstring_view(text.text).substr(start, end - start), m_options);
        for (const auto& [from, to] : WrappedPieces(*layout, m_width, false))
            lines.push_back(Piece(text, start + from, start + to));
    }

    DrawnLine Shortened(const DrawnLine& line) const
    {
        // The path flag goes first; a line without a separator falls through to the other flags,
        // and with none of them stays as wide as it is, for the clip to cut. The separator itself
        // stays in the tail: "C:\dir\file.txt" may become "C:\d...\file.txt".
        if (m_format & DT_PATH_ELLIPSIS) {
            const std::size_t separator = line.text.find_last_of(L"\\/");
            if (separator != std::wstring::npos)
                return Cut(line, separator, separator, false);
        }
        if (m_format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            return Cut(line, line.text.size(), line.text.size(), (m_format & DT_WORD_ELLIPSIS) != 0);
        return line;
    }

    // The line with the ellipsis in place of the end of text[0, end): the most of its beginning that
    // leaves room for the ellipsis and text[kept, ...), at a cluster or, by words, at a word's end.
    DrawnLine Cut(const DrawnLine& line, std::size_t end, std::size_t kept, bool byWords) const
    {
        const TextLine& layout = *line.layout;
        const std::wstring tail = std::wstring(kEllipsis) + line.text.substr(kept);
        // Each candidate is laid out together with its tail, so the width tested is the width
        // drawn. An underline survives only if it lies before the cut.
        auto cutAt = [&](std::size_t count) {
            return Laid(DrawnLine{line.text.substr(0, count) + tail,
                line.underline && *line.underline < count ? line.underline : std::nullopt, nullptr});
        };
        std::optional<DrawnLine> byCluster;
        // Tries the longest beginning first, so the first that fits is the best. Zero is left to
        // the fallback after the loop, which also keeps the unsigned count from wrapping.
        for (std::size_t count = end; count > 0; --count) {
            if (!layout.ClusterStart(count))
                continue;
            const bool wordEnd = count == layout.Length() || layout.BreakBefore(count);
            // By words, the first fit inside a word is kept in reserve; from then on only word
            // ends are worth laying out, as a shorter cut inside a word would never be chosen.
            if (byWords && !wordEnd && byCluster)
                continue;
            DrawnLine cut = cutAt(byWords && wordEnd ? layout.EndWithoutWhite(0, count) : count);
            if (cut.layout->Width() > m_width)
                continue;
            if (!byWords || wordEnd)
                return cut;
            byCluster = std::move(cut);
        }
        // With no room even for one cluster, the ellipsis and the kept part stand alone, whether
        // or not they fit.
        return byCluster ? std::move(*byCluster) : cutAt(0);
    }

    const ResolvedFont& m_font;
    const UINT m_format;
    const int m_width;
    const TextLine::Options m_options;
};

// A recording context keeps the line as the text record that ExtTextOutW would keep, placed by its
// top left corner whatever the context's own alignment, and clipped to the rectangle.
void RecordLine(MetafileRecorder& recorder, const DeviceContext& context, const DrawnLine& line, POINT pageAt,
    const RECT& rect)
{
    const UINT align = context.State().textAlign;
    // Clearing all but the reading order leaves left, top and no current-position update, whose
    // flags are zero. The old alignment is recorded again after the text so that later records
    // play back under it.
    const UINT placed = align & TA_RTLREADING;
    if (align != placed)
        recorder.Value(EMR_SETTEXTALIGN, placed);
    // Turns running widths into one advance per entry: 5, 12, 20 become 5, 7, 8.
    std::vector<int> advances(line.layout->Cumulative().size());
    std::adjacent_difference(line.layout->Cumulative().begin(), line.layout->Cumulative().end(), advances.begin());
    recorder.Text(context.State().mapping.FromPage(pageAt), ETO_CLIPPED, &rect, line.text, advances);
    if (align != placed)
        recorder.Value(EMR_SETTEXTALIGN, align);
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !rect)
        return 0;
    // A null text counts as empty whatever the count; unless it is wrapped, it still makes one
    // empty line.
    const std::wstring_view whole = !text ? std::wstring_view()
                                    : count < 0 ? std::wstring_view(text)
                                                : std::wstring_view(text, static_cast<std::size_t>(count));
    const ResolvedFont& font = context->CurrentFont().Resolved();
    const RECT page = context->ToPage(*rect);
    const TextFormatter formatter(font, format, page.right - page.left);
    const PrefixedText prefixed = (format & DT_NOPREFIX) ? PrefixedText{std::wstring(whole), std::nullopt}
                                                          : WithoutPrefixes(whole);
    const std::vector<DrawnLine> lines = formatter.Lines(prefixed);

    const int lineHeight = font.Metrics().tmHeight;
    const int height = lineHeight * static_cast<int>(lines.size());
    int top = page.top;
    // The vertical flags need DT_SINGLELINE, and bottom wins over centre. In a rectangle 40 high a
    // 16-pixel line is centred at 12; a line taller than the rectangle starts above it.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            top = page.bottom - height;
        else if (format & DT_VCENTER)
            top = page.top + (page.bottom - page.top - height) / 2;
    }
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const DrawnLine& line : lines)
            widest = std::max(widest, line.layout->Width());
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextLine& layout = *lines[index].layout;
        // Right wins over centre. A line wider than the rectangle gets a start left of it: 120
        // pixels centred in 100 begin at -10, and the clip takes both overhangs.
        int left = page.left;
        if (format & DT_RIGHT)
            left = page.right - layout.Width();
        else if (format & DT_CENTER)
            left = page.left + (page.right - page.left - layout.Width()) / 2;
        const TextPlacement place{POINT{left, top + lineHeight * static_cast<int>(index)}, POINT{}, page,
            context->State().backgroundMode == OPAQUE, {}};
        if (MetafileRecorder* const recorder = context->Recorder())
            RecordLine(*recorder, *context, lines[index], place.reference, *rect);
        PaintTextLine(*context, font, lines[index].layout, place);
    }
    // For a placed single line the distance above it counts too: the centred line at 12 with
    // height 16 answers 28.
    return (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? top - page.top + height : height;
}
