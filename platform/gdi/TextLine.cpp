/*
 * Lays a text out once with pango and reads from it what measuring, wrapping, drawing and caret
 * movement need. TextLine::Of looks in the thread's cache and constructs a line on a miss; the
 * constructor turns pango's runs into arrays indexed by character. Widths, fitting and wrapping
 * are answered from those arrays, while spans, carets and painting go back to the kept layout.
 * Pango speaks in UTF-8 bytes and its own units, so m_byteOffset and CharacterAt translate
 * positions, and PANGO_PIXELS and PANGO_SCALE translate distances.
 */
#include "platform/gdi/TextLine.h"

#include "platform/gdi/ResolvedFont.h"
#include "platform/win/NativeText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string_view>
#include <tuple>

namespace {

// Atomic because the caches are per thread but this count is shared by them.
std::atomic<long> g_textLayoutsMade = 0;

// UTF-8 of the text, with the offset of each character and of the end.
std::string Utf8WithOffsets(std::wstring_view text, std::vector<int>& offsets)
{
    // The offsets get one entry more than the text has characters: "aéb" gives 0, 1, 3, 4. The
    // last lets a character's end be read as the next entry, even for the last character.
    std::string bytes;
    offsets.clear();
    for (const wchar_t character : text) {
        offsets.push_back(static_cast<int>(bytes.size()));
        AppendUtf8(bytes, character);
    }
    offsets.push_back(static_cast<int>(bytes.size()));
    return bytes;
}

using TextLineKey = std::tuple<std::string, std::wstring, bool, int, std::size_t>;
// Found through views, so that measuring a text again copies nothing.
using TextLineProbe = std::tuple<std::string_view, std::wstring_view, bool, int, std::size_t>;

// Keys and probes compare as views: tuples of strings and of views have no ordering between them.
struct TextLineLess {
    using is_transparent = void;
    // With is_transparent, the map's find takes a probe as it is, without building a key from it.
    static TextLineProbe View(const TextLineKey& key)
    {
        return {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key)};
    }
    static const TextLineProbe& View(const TextLineProbe& probe) { return probe; }
    template <typename Left, typename Right>
    bool operator()(const Left& left, const Right& right) const
    {
        return View(left) < View(right);
    }
};

// Bounded: a thread that measures many different texts starts over rather than grow without end.
constexpr std::size_t kTextLinesKept = 4096;

}  // namespace

std::shared_ptr<const TextLine> TextLine::Of(const ResolvedFont& font, std::wstring_view text, const Options& options)
{
    thread_local std::map<TextLineKey, std::shared_ptr<const TextLine>, TextLineLess> lines;
    // No underline is keyed as the text's size + 1, which is no character's index, so it cannot
    // share an entry with a line that underlines one.
    const TextLineProbe probe{font.Key(), text, options.rightToLeft, options.tabStop,
        options.underline.value_or(text.size() + 1)};
    if (const auto found = lines.find(probe); found != lines.end())
        return found->second;
    // The probe only views the caller's text and the font's key; the stored key must own copies,
    // made only on a miss.
    TextLineKey key(probe);
    if (lines.size() >= kTextLinesKept)
        lines.clear();
    // Callers share ownership, so a line they still hold outlives a clearing of the cache.
    auto line = std::make_shared<const TextLine>(font, text, options);
    lines.emplace(std::move(key), line);
    return line;
}

long TextLine::LayoutsMade()
{
    return g_textLayoutsMade;
}

TextLine::TextLine(const ResolvedFont& font, std::wstring_view text, const Options& options)
    : m_layout(pango_layout_new(FontLibrary::ThreadContext(options.rightToLeft)))
{
    ++g_textLayoutsMade;
    PangoLayout* const layout = m_layout.get();
    // The offsets are those of the displayed text but are indexed by positions in the original,
    // which relies on Displayed giving one character for each.
    const std::string bytes = Utf8WithOffsets(font.Displayed(text), m_byteOffset);
    pango_layout_set_font_description(layout, font.PangoDescription());
    // Otherwise pango would take the base direction from the text's first strong character rather
    // than from the context chosen above.
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, bytes.data(), static_cast<int>(bytes.size()));
    if (options.tabStop > 0) {
        PangoTabArray* const tabs = pango_tab_array_new_with_positions(1, TRUE, PANGO_TAB_LEFT, options.tabStop);
        pango_layout_set_tabs(layout, tabs);
        // The layout keeps its own copy of the tabs. The attribute list below is reference-counted
        // instead, and it takes over the attributes inserted into it.
        pango_tab_array_free(tabs);
    }
    PangoAttrList* const attributes = pango_attr_list_new();
    if (font.Underlined())
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.StruckOut())
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    if (options.underline && *options.underline < text.size()) {
        PangoAttribute* const underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = static_cast<guint>(m_byteOffset[*options.underline]);
        underline->end_index = static_cast<guint>(m_byteOffset[*options.underline + 1]);
        pango_attr_list_insert(attributes, underline);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    const std::size_t length = text.size();
    // A cluster's whole width goes to its first character and its others keep 0. For a letter with
    // a combining accent, 7 pixels wide, then a letter of 6, the widths are 7, 0, 6 and the sums
    // 7, 7, 13.
    std::vector<int> clusterWidth(length, 0);
    m_clusterStart.assign(length, false);
    PangoLayoutLine* const line = pango_layout_get_line_readonly(layout, 0);
    for (GSList* run = line ? line->runs : nullptr; run; run = run->next) {
        auto* const item = static_cast<PangoGlyphItem*>(run->data);
        PangoGlyphItemIter cluster;
        for (gboolean more = pango_glyph_item_iter_init_start(&cluster, item, bytes.c_str()); more;
             more = pango_glyph_item_iter_next_cluster(&cluster)) {
            // A right-to-left run counts its glyphs down: end_glyph is before the cluster then.
            const bool forward = cluster.start_glyph < cluster.end_glyph;
            // For example, start 4 and end 2 cover glyphs 3 and 4, so first is 3 and last is 5.
            const int first = forward ? cluster.start_glyph : cluster.end_glyph + 1;
            const int last = forward ? cluster.end_glyph : cluster.start_glyph + 1;
            int width = 0;
            for (int glyph = first; glyph < last; ++glyph)
                width += item->glyphs->glyphs[glyph].geometry.width;
            const std::size_t character = CharacterAt(cluster.start_index);
            // Rounding each cluster keeps the sums in whole pixels: three clusters of 7.4 pixels
            // make 21, not 22. Runs come in visual order, but indexing by character puts the
            // widths in logical order.
            clusterWidth[character] += PANGO_PIXELS(width);
            m_clusterStart[character] = true;
        }
    }
    m_cumulative.resize(length);
    int sum = 0;
    for (std::size_t index = 0; index < length; ++index)
        m_cumulative[index] = sum += clusterWidth[index];
    m_width = sum;

    int attributeCount = 0;
    const PangoLogAttr* const logAttributes = pango_layout_get_log_attrs_readonly(layout, &attributeCount);
    m_breakBefore.assign(length, false);
    m_white.assign(length, false);
    for (std::size_t index = 0; index < length && static_cast<int>(index) < attributeCount; ++index) {
        m_breakBefore[index] = logAttributes[index].is_line_break;
        m_white[index] = logAttributes[index].is_white;
    }
}

TextLine::~TextLine() = default;

std::size_t TextLine::FitCount(int extent) const
{
    std::size_t fit = 0;
    for (std::size_t count = 1; count <= Length(); ++count) {
        if (m_cumulative[count - 1] > extent)
            break;
        // With sums 7, 7, 13 and an extent of 12, count 1 fits but ends inside the cluster, so the
        // result is 2. It is 0 when the first cluster is already too wide.
        if (ClusterStart(count))
            fit = count;
    }
    return fit;
}

std::pair<int, int> TextLine::Span(std::size_t index) const
{
    PangoRectangle box;
    pango_layout_index_to_pos(m_layout.get(), m_byteOffset[index], &box);
    // Pango gives a right-to-left character its leading edge and a negative width: x 20 and width
    // -7 pixels become 13 to 20.
    const int left = std::min(box.x, box.x + box.width);
    const int right = std::max(box.x, box.x + box.width);
    return {PANGO_PIXELS(left), PANGO_PIXELS(right)};
}

void TextLine::Paint(cairo_t* cairo, double x, double y, std::span<const int> advances) const
{
    cairo_move_to(cairo, x, y);
    if (advances.size() < Length()) {
        pango_cairo_show_layout_line(cairo, pango_layout_get_line_readonly(m_layout.get(), 0));
        return;
    }
    // A copy of the layout lays its line out again, which this drawing alone then widens or narrows:
    // the last glyph of each cluster takes what the cluster's advances differ by from its own.
    const GObjectRef<PangoLayout> spaced(pango_layout_copy(m_layout.get()));
    const char* const bytes = pango_layout_get_text(spaced.get());
    PangoLayoutLine* const line = pango_layout_get_line(spaced.get(), 0);
    for (GSList* run = line ? line->runs : nullptr; run; run = run->next) {
        auto* const item = static_cast<PangoGlyphItem*>(run->data);
        PangoGlyphItemIter cluster;
        for (gboolean more = pango_glyph_item_iter_init_start(&cluster, item, bytes); more;
             more = pango_glyph_item_iter_next_cluster(&cluster)) {
            const bool forward = cluster.start_glyph < cluster.end_glyph;
            const int first = forward ? cluster.start_glyph : cluster.end_glyph + 1;
            const int last = forward ? cluster.end_glyph : cluster.start_glyph + 1;
            // A cluster without glyphs has none to carry the difference.
            if (first >= last)
                continue;
            int own = 0;
            for (int glyph = first; glyph < last; ++glyph)
                own += item->glyphs->glyphs[glyph].geometry.width;
            int wanted = 0;
            for (std::size_t character = CharacterAt(cluster.start_index);
                 character < CharacterAt(cluster.end_index) && character < Length(); ++character)
                wanted += advances[character];
            // Advances of 5 and 4 pixels for a cluster 7 wide add 2 pixels, in pango's units.
            item->glyphs->glyphs[last - 1].geometry.width += wanted * PANGO_SCALE - own;
        }
    }
    pango_cairo_show_layout_line(cairo, line);
}

std::vector<std::pair<std::size_t, std::size_t>> WrappedPieces(const TextLine& line, int width, bool cutWords)
{
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    std::size_t from = 0;
    // Runs once even for an empty line, which gives the single piece [0, 0).
    do {
        std::size_t taken = from;
        for (std::size_t to = from + 1; to <= line.Length(); ++to) {
            if (to < line.Length() && !line.BreakBefore(to))
                continue;
            // White space before a break does not count towards the width. With characters of 5
            // pixels and a width of 25, "ab cd ef" gives [0, 5) and [6, 8): the space at 5 belongs
            // to neither piece.
            if (line.Extent(line.EndWithoutWhite(from, to)) - line.Extent(from) <= width) {
                taken = to;
                continue;
            }
            if (taken == from && cutWords) {
                // Takes at least one character, so that the wrap advances even when no cluster
                // fits; the loop below then completes a cluster that this would split.
                taken = std::max(line.FitCount(line.Extent(from) + width), from + 1);
                while (!line.ClusterStart(taken))
                    ++taken;
            } else if (taken == from) {
                taken = to;
            }
            break;
        }
        pieces.emplace_back(from, line.EndWithoutWhite(from, taken));
        from = taken;
    } while (from < line.Length());
    return pieces;
}

namespace {

// The caret position after the clusters that pango counts as trailing the position.
std::size_t PastTrailingClusters(const TextLine& line, std::size_t position, int trailing)
{
    for (int step = 0; step < trailing && position < line.Length(); ++step) {
        do
            ++position;
        while (!line.ClusterStart(position));
    }
    return position;
}

}  // namespace

int TextLine::CaretX(std::size_t index) const
{
    PangoRectangle strong;
    // An index past the end counts as the end, whose offset is the array's last entry.
    pango_layout_get_cursor_pos(m_layout.get(), m_byteOffset[std::min(index, Length())], &strong, nullptr);
    return PANGO_PIXELS(strong.x);
}

std::optional<std::size_t> TextLine::CaretMovedVisually(std::size_t index, bool rightwards) const
{
    int byte = 0;
    int trailing = 0;
    pango_layout_move_cursor_visually(m_layout.get(), TRUE, m_byteOffset[std::min(index, Length())], 0,
        rightwards ? 1 : -1, &byte, &trailing);
    // Pango reports -1 before the line's start and G_MAXINT past its end. Neither is a byte of the
    // text, so they must be caught before CharacterAt.
    if (byte < 0 || byte == G_MAXINT)
        return std::nullopt;
    return PastTrailingClusters(*this, CharacterAt(byte), trailing);
}

std::size_t TextLine::CaretIndexAt(int x) const
{
    int byte = 0;
    int trailing = 0;
    // The return value only says whether the point was inside the layout; outside it, pango still
    // gives the nearest position.
    pango_layout_xy_to_index(m_layout.get(), x * PANGO_SCALE, 0, &byte, &trailing);
    return PastTrailingClusters(*this, CharacterAt(byte), trailing);
}
