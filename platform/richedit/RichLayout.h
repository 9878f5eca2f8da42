#pragma once
// Where a rich-edit control's text stands: each paragraph laid out in its own direction, broken
// into lines at its break opportunities to the width, each line's runs cut where their
// bidirectional levels (FriBidi's) change and placed in the visual order of those levels, each
// piece shaped by pango in its own font and direction, the line aligned inside the paragraph's
// indents; a justified paragraph's lines but its last are widened at their spaces. An embedded object
// stands on the line's base line as high as it is. Points are in
// the text's own pixels, at the fonts' resolution: x from the text area's left edge, y from the top of the first line.

#include "platform/richedit/RichFonts.h"
#include "platform/richedit/RichText.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TextLine;

class RichLayout {
public:
    struct Piece {
        std::size_t start = 0;
        std::size_t end = 0;
        const RichCharFormat* format = nullptr;
        HFONT font = nullptr;
        std::shared_ptr<const TextLine> text;  // none for an embedded object's character
        SIZE picture{};                          // the object's size, its piece being that character alone
        bool rightToLeft = false;  // its direction, by its bidirectional level
        std::vector<int> extra;    // pixels after each character of a justified line; empty for none
        int left = 0;
        int ascent = 0;

        int Width() const;
        // Of the caret before the character, and of the character, from the piece's left end.
        int CaretX(std::size_t index) const;
        std::pair<int, int> Span(std::size_t index) const;
        std::size_t CaretIndexAt(int x) const;
        // Each character's advance with its extra, to draw it by; empty without extra.
        std::vector<int> Advances() const;

    private:
        // The extra of the characters of [from, to).
        int ExtraOf(std::size_t from, std::size_t to) const;
    };
    struct Line {
        std::size_t start = 0;
        std::size_t shownEnd = 0;  // without the blanks where it wraps and its break
        std::size_t end = 0;       // where the next line starts, or the end of the text
        bool rightToLeft = false;
        int top = 0;
        int height = 0;
        int ascent = 0;
        int startX = 0;               // where the caret stands on an empty line
        std::vector<Piece> pieces;  // from left to right
    };

    // Lines wrap to the width; an empty paragraph is as high as the given format's line.
    RichLayout(const RichText& text, RichFonts& fonts, const RichCharFormat& empty, int width);

    const std::vector<Line>& Lines() const { return m_lines; }
    int Height() const { return m_height; }
    std::size_t LineOf(std::size_t position) const;
    // The caret's top-left corner at the position, and its line's height.
    POINT CaretPoint(std::size_t position) const;
    std::size_t PositionAt(POINT point) const;
    // One place to the left or right on the screen, within the position's line; none past its ends.
    std::optional<std::size_t> MovedVisually(std::size_t position, bool rightwards) const;
    // The left and right ends of the characters of [from, to) on the line.
    std::vector<std::pair<int, int>> Spans(const Line& line, std::size_t from, std::size_t to) const;

private:
    void LayOutParagraph(const RichText& text, std::size_t index, RichFonts& fonts, const RichCharFormat& empty,
        int width, int& top);
    int CaretX(const Line& line, std::size_t position) const;

    std::vector<Line> m_lines;
    int m_height = 0;
};
