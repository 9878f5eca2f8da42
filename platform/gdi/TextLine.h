#pragma once
// One line of text laid out by pango in one font: its clusters with their whole-pixel advances, in
// the text's logical order, and where each lies on the line. The base direction is left to right
// unless asked for, whatever the text, as on Windows. Lines are kept per thread in a cache keyed by
// everything that shapes them, so that measuring a text again costs no layout.

#include "platform/gdi/FontLibrary.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ResolvedFont;
using PangoLayout = struct _PangoLayout;
using cairo_t = struct _cairo;

class TextLine {
public:
    struct Options {
        bool rightToLeft = false;
        int tabStop = 0;                      // pixels between tab stops; 0 leaves pango's own
        std::optional<std::size_t> underline;  // the character that a prefix underlines
    };

    // The line of the calling thread's cache, laid out on first use.
    static std::shared_ptr<const TextLine> Of(const ResolvedFont& font, std::wstring_view text, const Options& options);
    // How many lines were laid out since the process started, for tests of the cache.
    static long LayoutsMade();

    TextLine(const ResolvedFont& font, std::wstring_view text, const Options& options);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    std::size_t Length() const { return m_clusterStart.size(); }
    int Width() const { return m_width; }
    // The advance of the first count characters; a count inside a cluster counts the whole cluster.
    int Extent(std::size_t count) const { return count == 0 ? 0 : m_cumulative[count - 1]; }
    const std::vector<int>& Cumulative() const { return m_cumulative; }
    bool ClusterStart(std::size_t index) const { return index >= Length() || m_clusterStart[index]; }
    // The most characters, ending at a cluster boundary, whose advance is at most the extent.
    std::size_t FitCount(int extent) const;

    // The caret before the character (the line's length: after the last), as an edit shows it:
    // where pango puts its strong cursor, from the line's left end.
    int CaretX(std::size_t index) const;
    // The caret position one cluster to the left or the right on the screen, whichever way the
    // runs read; none past the line's ends.
    std::optional<std::size_t> CaretMovedVisually(std::size_t index, bool rightwards) const;
    // The caret position nearest to the point on the line, from its left end.
    std::size_t CaretIndexAt(int x) const;
    // Whether a line may break before the character, and whether it is white space.
    bool BreakBefore(std::size_t index) const { return m_breakBefore[index]; }
    bool White(std::size_t index) const { return m_white[index]; }
    // The end of [from, to) with its trailing white space left out.
    std::size_t EndWithoutWhite(std::size_t from, std::size_t to) const
    {
        while (to > from && White(to - 1))
            --to;
        return to;
    }
    // Where the character's cluster lies on the line, from its left end: [left, right).
    std::pair<int, int> Span(std::size_t index) const;

    // Draws the line's glyphs with its left end at x and its baseline at y; given an advance for each
    // character, each cluster takes the advances of its characters instead of its own.
    void Paint(cairo_t* cairo, double x, double y, std::span<const int> advances = {}) const;

private:
    std::size_t CharacterAt(int byte) const
    {
        return static_cast<std::size_t>(
            std::upper_bound(m_byteOffset.begin(), m_byteOffset.end(), byte) - m_byteOffset.begin() - 1);
    }

    GObjectRef<PangoLayout> m_layout;
    std::vector<int> m_byteOffset;  // of each character in the UTF-8 text, and of the end
    std::vector<int> m_cumulative;
    std::vector<bool> m_clusterStart;
    std::vector<bool> m_breakBefore;
    std::vector<bool> m_white;
    int m_width = 0;
};

// Where a greedy wrap of the line to the width breaks it: [start, end) of each piece, each taking the
// most words that fit, its trailing white space left out. A word wider than the width stands alone
// or, when cutWords, is cut after the most clusters that fit.
std::vector<std::pair<std::size_t, std::size_t>> WrappedPieces(const TextLine& line, int width, bool cutWords);
