#pragma once
// Where an edit's text stands: its lines (broken at "\r\n", and wrapped at words when asked), each
// laid out in the font, with the base direction asked for, and aligned in the text area. Points are
// in the text's own coordinates: x from the text area's left edge before any scrolling, y from the
// top of the first line. The text laid out is the one shown, which for a password edit is a row of
// its character.

#include "platform/gdi/Font.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TextLine;

class EditLayout {
public:
    enum class Alignment { Left, Centre, Right };
    struct Options {
        bool wrap = false;
        bool rightToLeft = false;
        Alignment alignment = Alignment::Left;
        int width = 0;  // the text area's
    };
    struct Line {
        std::size_t start = 0;
        std::size_t shownEnd = 0;  // without the blanks where it wraps
        std::size_t end = 0;       // before its line break, or where the next line starts
        std::shared_ptr<const TextLine> text;
        int left = 0;  // of the aligned line
    };

    // A font that is not one (null among them) is the system font.
    EditLayout(HFONT font, std::wstring shown, const Options& options);

    const std::vector<Line>& Lines() const { return m_lines; }
    std::size_t LineOf(std::size_t position) const;
    int LineHeight() const { return m_lineHeight; }
    int AverageCharWidth() const;
    // The font laid out in, to select for drawing.
    HFONT FontHandle() const { return m_fontHandle; }
    const std::wstring& Shown() const { return m_shown; }
    bool RightToLeft() const { return m_rightToLeft; }

    // The caret's top-left corner at the position.
    POINT CaretPoint(std::size_t position) const;
    // The position nearest to the point, on the line at its height (the first or last beyond them).
    std::size_t PositionAt(POINT point) const;
    // One place to the left or right on the screen, within the position's line; none past its ends.
    std::optional<std::size_t> MovedVisually(std::size_t position, bool rightwards) const;
    // Where the characters of [from, to) of the line stand: the left and right ends of each run of
    // them that lie side by side, from the line's left end.
    std::vector<std::pair<int, int>> Spans(const Line& line, std::size_t from, std::size_t to) const;

private:
    void AddLine(std::size_t start, std::size_t shownEnd, std::size_t end, const Options& options);

    HFONT m_fontHandle;
    std::shared_ptr<const Font> m_font;
    std::wstring m_shown;
    bool m_rightToLeft;
    int m_lineHeight = 0;
    std::vector<Line> m_lines;
};
