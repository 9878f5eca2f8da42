/*
 * Breaks a section's text into positioned pieces and later draws them with the alignment and angle
 * they were laid out with. A measuring call goes through Layout to LayOutInActiveFont, which
 * selects the font, takes the cumulative extents of the whole text and lets SectionLineWalk fill
 * in the lines, the counts and the fit flags. A drawing call only places the stored pieces, so a
 * section has to be measured before it is drawn. Both halves get their font from GetSectionFont
 * and take off the same margins, which keeps the drawn text in step with the measured size.
 */
#include "graphics/GrfxFormattedTextSection.h"

#include "graphics/GrfxColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxSymbols.h"
#include "graphics/GrfxTextSettings.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/TextOutput.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr int kUnlimitedExtent = 10000000;
constexpr wchar_t kEllipsis = 0x2026;

bool IsSectionBreak(wchar_t character, bool blanksSuspended)
{
    if (character == L' ')
        return !blanksSuspended;
    // wcschr also finds the terminator of the list, so a null character has to be ruled out first.
    return character != 0 && std::wcschr(L"\n&,-/;\\|", character) != nullptr;
}

bool EndsHardLine(wchar_t character)
{
    return character == L'\n' || character == L'|';
}

bool IsRotated(int angle)
{
    return angle == 90 || angle == 270;
}

// The margins around a section's text: 1 pixel at the sides, and the frames of a background.
CSize SectionMargins(bool background)
{
    // Must agree with what DrawBackground and Draw take off the rectangle. With frameThickness 2
    // the margins are 4 at the sides and 3 above and below: one pixel and two rings all round,
    // plus Draw's own pixel at the sides.
    const int frame = background ? GetGrfxTextSettings().frameThickness + 1 : 0;
    return CSize(1 + frame, frame);
}

// The walk over one section's text that breaks it into lines of pieces, with the cumulative extents of
// its characters in the section font that is selected into the DC.
class SectionLineWalk {
public:
    SectionLineWalk(CGrfxFormattedTextSection& section, CDC* dc, std::span<const int> extents, int textHeight,
        CSize room, bool wrap, int maxLines)
        : m_section(section)
        , m_text(section.text)
        , m_length(section.text.GetLength())
        , m_dc(dc)
        , m_extents(extents)
        , m_textHeight(textHeight)
        , m_room(room)
        , m_wrap(wrap)
        , m_maxLines(maxLines)
        , m_lineHeight(textHeight)
    {
    }

    // The widest line (at most the room's width) and the height of the lines.
    CSize Run();

private:
    // With cumulative extents 7, 12, 20, Extent(1, 3) is 20 - 7 = 13.
    int Extent(int from, int to) const { return Before(to) - Before(from); }
    int Before(int index) const { return index == 0 ? 0 : m_extents[index - 1]; }
    void AddPiece(CGrfxFont* font, int start, int count, int y, int width, wchar_t symbol, int hyphenWidth);
    // The run from its start to the symbol, then the symbol, which the position skips.
    void PlaceSymbol(const GrfxSymbol& symbol, wchar_t code, int matched, int& position);
    // The line's run up to the position that ended it; false when the layout stops.
    bool EndLine(int position, bool hardEnd);
    CSize SymbolSize(const GrfxSymbol& symbol, wchar_t code);

    CGrfxFormattedTextSection& m_section;
    const CString& m_text;
    const int m_length;
    CDC* const m_dc;
    const std::span<const int> m_extents;
    const int m_textHeight;
    const CSize m_room;
    const bool m_wrap;
    const int m_maxLines;

    int m_lineStart = 0;
    // First character not yet in a piece; it runs ahead of the line start once a symbol has been
    // placed.
    int m_runStart = 0;
    // Width placed in the current line so far; 0 also stands for a line that has no piece yet.
    int m_x = 0;
    int m_y = 0;
    int m_lineHeight;
    int m_lastBreak = -1;
    // Set when a word is split. Blanks then do not count as breaks until one has been passed.
    bool m_blanksSuspended = false;
    bool m_firstLine = true;
    size_t m_lineFirstPiece = 0;
    int m_widest = 0;
};

CSize SectionLineWalk::Run()
{
    // The end of the text is visited too, as a hard line end, because EndLine is what places the
    // last run.
    for (int position = 0; position <= m_length;) {
        const bool atLineStart = position == m_lineStart && m_x == 0;
        // Text that ends in a line break stops here, so "a\n" gives one line and no empty second
        // one.
        if (position == m_length && atLineStart && position == m_runStart)
            break;
        // Height is tested once per line, before anything is placed in it. Running out of height
        // clears complete but leaves fitsAll as it is.
        if (atLineStart && position < m_length && m_y + m_textHeight > m_room.cy) {
            m_section.complete = false;
            break;
        }
        const wchar_t character = position < m_length ? m_text[position] : 0;
        int matched = 0;
        wchar_t code = 0;
        const GrfxSymbol* symbol =
            position < m_length ? FindGrfxSymbol(static_cast<const wchar_t*>(m_text) + position, m_length - position, matched, code)
                                : nullptr;
        if (position < m_length && position != m_lineStart) {
            // Recorded before the width test, so a blank that no longer fits can itself be the
            // place where the line ends.
            if (IsSectionBreak(character, m_blanksSuspended))
                m_lastBreak = position;
            if (character == L' ')
                m_blanksSuspended = false;
        } else if (atLineStart && position < m_length && !symbol && !m_firstLine &&
                   IsSectionBreak(character, m_blanksSuspended) && !EndsHardLine(character)) {
            // Lines after the first skip blanks and other break characters at their start, one per
            // pass; charCount does not include them.
            m_lineStart = m_runStart = ++position;
            continue;
        }
        // A symbol takes precedence: a line-break character that begins a symbol's code does not
        // end the line.
        const bool hardEnd = position == m_length || (!symbol && EndsHardLine(character));
        const int width =
            hardEnd ? 0 : (symbol ? SymbolSize(*symbol, code).cx : Extent(position, position + 1));
        // With 30 already placed, a run of 45 and a next character of 8, the total is 83: it stays
        // on the line in a room of 83, but not in one of 82.
        if (!hardEnd && m_x + Extent(m_runStart, position) + width <= m_room.cx) {
            if (symbol)
                PlaceSymbol(*symbol, code, matched, position);
            else
                ++position;
            continue;
        }
        if (!EndLine(position, hardEnd))
            break;
        // The line may have ended before the position reached, so the characters after the break
        // are walked again for the next line.
        position = m_lineStart;
    }
    return CSize(m_widest, m_y);
}

CSize SectionLineWalk::SymbolSize(const GrfxSymbol& symbol, wchar_t code)
{
    CSize size = GetGrfxSymbolFont(symbol, *m_section.activeFont)->GetCharSize(m_dc, code);
    // The blank is measured in the DC's selected font, so the section font must stay selected
    // during the walk. It only widens the piece; DrawPiece puts out the symbol alone.
    if (symbol.blankAfter)
        size.cx += m_dc->GetTextExtent(L" ", 1).cx;
    return size;
}

void SectionLineWalk::AddPiece(CGrfxFont* font, int start, int count, int y, int width, wchar_t symbol,
    int hyphenWidth)
{
    // The height is provisional here, as a later symbol can still raise it; EndLine writes the
    // final one.
    m_section.lines.push_back(
        CGrfxFormattedRenderedLine{font, start, count, m_x, y, width, width, m_lineHeight, symbol, hyphenWidth});
    m_x += width;
}

void SectionLineWalk::PlaceSymbol(const GrfxSymbol& symbol, wchar_t code, int matched, int& position)
{
    if (position > m_runStart) {
        AddPiece(m_section.activeFont, m_runStart, position - m_runStart, m_y, Extent(m_runStart, position), 0, 0);
        m_section.charCount += position - m_runStart;
    }
    const CSize size = SymbolSize(symbol, code);
    m_lineHeight = std::max(m_lineHeight, static_cast<int>(size.cy));
    // Centres the symbol in the line as it stands: a symbol 11 high in a line of 16 starts (16 -
    // 11 + 1) / 2 = 3 below the line's top.
    AddPiece(GetGrfxSymbolFont(symbol, *m_section.activeFont), 0, 1, m_y + (m_lineHeight - size.cy + 1) / 2, size.cx,
        code, 0);
    // Counts the characters the code takes up in the text, although the piece shows a single one.
    m_section.charCount += matched;
    position += matched;
    m_runStart = position;
}

// Two positions are chosen separately: end, where the placed run stops, and next, where the
// following line starts. Characters between them, such as a blank or a line break, are not placed.
bool SectionLineWalk::EndLine(int position, bool hardEnd)
{
    int end = position;
    int next = position;
    int hyphenWidth = 0;
    if (hardEnd) {
        next = std::min(position + 1, m_length);
    } else if (!m_wrap) {
        // Without wrapping, the rest up to the next hard line end is left out, and the text after
        // it continues on a new line.
        m_section.fitsAll = false;
        while (next < m_length && !EndsHardLine(m_text[next]))
            ++next;
        // The break must lie at least two characters into the line and in the current run, since
        // text before a symbol is already a piece and cannot be taken back.
        next = std::min(next + 1, m_length);
    } else if (m_lastBreak >= m_lineStart + 2 && m_lastBreak >= m_runStart) {
        // A blank disappears at the break, other characters stay on the upper line: "one two" ends
        // at 3 and goes on at 4, while "one-two" ends and goes on at 4, after the hyphen.
        if (m_text[m_lastBreak] == L' ') {
            end = m_lastBreak;
            next = m_lastBreak + 1;
        } else if (m_lastBreak != position) {
            end = next = m_lastBreak + 1;
        }
    } else {
        // Splits inside a word. The last fitting character moves down and its width is reserved
        // for the hyphen: when a run from 0 overflows at 8, seven characters and the hyphen get
        // the width of eight, which is known to fit.
        if (position - m_runStart >= 2) {
            end = next = position - 1;
            const wchar_t last = m_text[end - 1];
            const wchar_t moved = m_text[end];
            if (last != L' ' && last != L'-' && moved != L' ' && !m_section.rightToLeft)
                hyphenWidth = Extent(end, end + 1);
        }
        // A split with fewer than five characters on the line is still laid out, but reported as
        // not fitting.
        if (end - m_lineStart < 5)
            m_section.fitsAll = false;
        m_blanksSuspended = true;
    }
    // No progress was made, so going on would bring Run back to the same position endlessly.
    if (m_x == 0 && next == m_lineStart && !hardEnd) {
        // Not even one character fits the width: no line ever will.
        m_section.fitsAll = false;
        m_section.complete = false;
        return false;
    }
    const int runWidth = Extent(m_runStart, end) + hyphenWidth;
    if (end > m_runStart && m_x + runWidth <= m_room.cx) {
        AddPiece(m_section.activeFont, m_runStart, end - m_runStart, m_y, runWidth, 0, hyphenWidth);
        m_section.charCount += end - m_runStart;
    }
    // An empty line takes up height but is not counted, so it uses up none of maxLines.
    if (m_x > 0)
        ++m_section.lineCount;
    // Pieces placed before a tall symbol still carry the lower height, so the whole line is
    // brought to its final one.
    for (size_t piece = m_lineFirstPiece; piece < m_section.lines.size(); ++piece)
        m_section.lines[piece].height = m_lineHeight;
    m_widest = std::max(m_widest, std::min(m_x, static_cast<int>(m_room.cx)));
    m_y += m_lineHeight;
    m_x = 0;
    m_lineHeight = m_textHeight;
    m_lastBreak = -1;
    m_firstLine = false;
    m_lineFirstPiece = m_section.lines.size();
    m_lineStart = m_runStart = next;
    // Reaching the line limit counts as not fitting only when text is left over; complete is not
    // touched here.
    if (m_maxLines != -1 && m_section.lineCount >= m_maxLines) {
        if (next < m_length)
            m_section.fitsAll = false;
        return false;
    }
    return true;
}

bool JoinsWithoutBlank(wchar_t character)
{
    return character != 0 && std::wcschr(L" -,;\\/@", character) != nullptr;
}

}  // namespace

CGrfxFormattedTextSection::CGrfxFormattedTextSection() = default;

CGrfxFormattedTextSection::CGrfxFormattedTextSection(const CString& sectionText, CGrfxFont* sectionFont,
    CDataColor sectionTextColor, int wrapMode, int key, CDataColor sectionBackColor, int sectionWeight,
    bool isStandalone, bool hasSeparatorLine, bool isShrinkable, bool isRightToLeft)
    : CGrfxFormattedTextSection(CString(), sectionText, CString(), sectionFont, sectionTextColor, wrapMode, key,
          sectionBackColor, sectionWeight, isStandalone, hasSeparatorLine, isShrinkable, isRightToLeft)
{
}

CGrfxFormattedTextSection::CGrfxFormattedTextSection(const CString& prefix, const CString& itemText,
    const CString& suffix, CGrfxFont* sectionFont, CDataColor sectionTextColor, int wrapMode, int key,
    CDataColor sectionBackColor, int sectionWeight, bool isStandalone, bool hasSeparatorLine, bool isShrinkable,
    bool isRightToLeft)
    : font(sectionFont)
    , text(prefix + itemText + suffix)
    , textColor(sectionTextColor)
    , backColor(sectionBackColor)
    , separatorLine(hasSeparatorLine)
    , wordWrap(wrapMode == 1 && !isShrinkable)
    , shrinkable(isShrinkable)
    , standalone(isStandalone)
    , rightToLeft(isRightToLeft)
    , weight(sectionWeight)
{
    // The sub-section lists the item's own text before prefix and suffix, unlike the order in
    // which the section text joins them.
    subSections.Add(CGrfxFormattedTextSubSection{key, itemText, prefix, suffix});
}

CDataFont* CGrfxFormattedTextSection::GetSectionFont(CDC* dc) const
{
    if (!activeFont)
        return nullptr;
    // A bold font of size 90 is still enlarged, one of 91 is not. Layout and drawing both come
    // through here, so the extents match the output.
    const bool smallBold = activeFont->desc.bold && activeFont->desc.size <= 90;
    return activeFont->GetScaledFontForDC(smallBold ? 10 : 0, dc);
}

bool CGrfxFormattedTextSection::HasSubSectionOfKind(int kind) const
{
    for (int i = 0; i < subSections.GetCount(); ++i) {
        // The unsigned shift fills with zeros, so a key of 0x00030007 has kind 3 and a negative
        // key still gives a kind within 16 bits.
        if ((static_cast<unsigned>(subSections.GetAt(i).key) >> 16) == static_cast<unsigned>(kind))
            return true;
    }
    return false;
}

void CGrfxFormattedTextSection::AppendText(const CString& more)
{
    // The emptiness tests come first because the last and first characters are read next. "Room"
    // and "12" become "Room 12"; "Room" and "/12" become "Room/12".
    if (!text.IsEmpty() && !more.IsEmpty() && !JoinsWithoutBlank(text[text.GetLength() - 1]) &&
        !JoinsWithoutBlank(more[0]))
        text += L' ';
    text += more;
}

CSize CGrfxFormattedTextSection::DrawOrMeasure(CDC* dc, const CRect& rect, UINT flags, int angle, int maxLines)
{
    // Drawing ignores the flags, angle and line limit passed in; those of the last layout apply,
    // and the size returned is that layout's.
    if ((flags & DT_CALCRECT) == 0) {
        Draw(dc, rect);
        return measuredSize;
    }
    const CGrfxFont* chosen = fitFont ? fitFont : font;
    // Neither the text nor any font property but the size is compared, so other changes are
    // noticed only through needsLayout.
    const bool cached = CRect(layoutRect) == rect && layoutFlags == flags && layoutAngle == angle &&
                        layoutMaxLines == maxLines && activeFont && chosen && activeFont->desc.size == chosen->desc.size &&
                        !needsLayout && !dc->IsPrinting();
    if (!cached)
        Layout(dc, rect, flags, angle, maxLines);
    return measuredSize;
}

void CGrfxFormattedTextSection::Layout(CDC* dc, const CRect& rect, UINT flags, int angle, int maxLines)
{
    // Chosen only here: when Draw repeats a layout, it stays in the font that is already active.
    activeFont = fitFont ? fitFont : font;
    LayOutInActiveFont(dc, rect, flags, angle, maxLines);
}

void CGrfxFormattedTextSection::LayOutInActiveFont(CDC* dc, const CRect& rect, UINT flags, int angle, int maxLines)
{
    layoutRect = rect;
    layoutFlags = flags;
    layoutAngle = angle;
    layoutMaxLines = maxLines;
    // Results are reset before the early return, so a section without font or text reports zero
    // size with fitsAll and complete set.
    needsLayout = false;
    fitsAll = true;
    complete = true;
    charCount = 0;
    lineCount = 0;
    lines.clear();
    measuredSize = CSize(0, 0);
    CDataFont* const sectionFont = GetSectionFont(dc);
    const int length = text.GetLength();
    if (!sectionFont || length == 0)
        return;

    const CGrfxTextSettings& settings = GetGrfxTextSettings();
    const CSize margins = SectionMargins(HasBackground());
    CSize room(rect.Width() - 2 * margins.cx, rect.Height() - 2 * margins.cy);
    // Lines are broken along the text, so a rotated section swaps the sides: 40 by 200 without
    // background leaves 38 by 200, and lines up to 200 long.
    if (IsRotated(angle))
        std::swap(room.cx, room.cy);
    const bool wrap = settings.wordWrapOverride ? settings.wordWrap : wordWrap;

    CFont* const previousFont = dc->SelectObject(sectionFont);
    std::span<int> extents = GetGrfxExtentBuffer();
    std::vector<int> longExtents;
    // Text longer than the provided buffer gets a vector of its own, which must live as long as
    // the walk reads the extents.
    if (static_cast<size_t>(length) > extents.size()) {
        longExtents.resize(length);
        extents = longExtents;
    }
    int fit = 0;
    SIZE whole{};
    // One call gives the extent up to and including each character. If it fails, there are no
    // pieces and the size stays zero.
    if (GetTextExtentExPointW(dc->m_hAttribDC ? dc->m_hAttribDC : dc->GetSafeHdc(), text, length, kUnlimitedExtent, &fit,
            extents.data(), &whole)) {
        SectionLineWalk walk(*this, dc, extents, whole.cy, room, wrap, maxLines);
        const CSize used = walk.Run();
        if (charCount > 0 && lineCount == 0)
            lineCount = 1;
        if (!lines.empty()) {
            measuredSize = CSize(used.cx + 2 * margins.cx, used.cy + 2 * margins.cy);
            if (IsRotated(angle))
                std::swap(measuredSize.cx, measuredSize.cy);
        }
    }
    dc->SelectObject(previousFont);
}

void CGrfxFormattedTextSection::Draw(CDC* dc, CRect rect)
{
    if (rect.Width() < 3 || rect.Height() < 1)
        return;
    // Repeats the last layout with its own rectangle and flags, not with the rectangle to draw in.
    if (needsLayout)
        LayOutInActiveFont(dc, layoutRect, layoutFlags, layoutAngle, layoutMaxLines);
    drawnRect = RECT{};
    CDataFont* const sectionFont = GetSectionFont(dc);
    if (!sectionFont)
        return;
    CFont* const previousFont = dc->SelectObject(sectionFont);
    const COLORREF previousColour = dc->SetTextColor(textColor.GetRgb());
    if (HasBackground())
        DrawBackground(dc, rect);
    rect.DeflateRect(1, 0);
    // A piece at x 0 starts a new line. The advances of the whole line are summed first, because
    // alignment needs its full width before the first piece is placed.
    for (size_t first = 0; first < lines.size();) {
        size_t end = first + 1;
        int lineWidth = lines[first].advance;
        for (; end < lines.size() && lines[end].x != 0; ++end)
            lineWidth += lines[end].advance;
        for (size_t piece = first; piece < end; ++piece)
            DrawPiece(dc, rect, lines[piece], lineWidth, piece + 1 == lines.size());
        first = end;
    }
    dc->SetTextColor(previousColour);
    dc->SelectObject(previousFont);
}

void CGrfxFormattedTextSection::DrawBackground(CDC* dc, CRect& rect) const
{
    // Only the direction in which lines stack is cut to the measured size: rightwards from the
    // left edge at 90, leftwards from the right edge at 270, otherwise down from the top.
    CRect box = rect;
    if (layoutAngle == 90)
        box.right = box.left + measuredSize.cx;
    else if (layoutAngle == 270)
        box.left = box.right - measuredSize.cx;
    else
        box.bottom = box.top + measuredSize.cy;
    rect.DeflateRect(1, 1);
    box.DeflateRect(1, 1);
    const COLORREF previousBack = dc->GetBkColor();
    // FillSolidRect leaves its colour as the DC's background colour, so the previous one is put
    // back.
    dc->FillSolidRect(&box, backColor.GetRgb());
    dc->SetBkColor(previousBack);
    const COLORREF frame = BlendColor(backColor.GetRgb(), RGB(0, 0, 0), 50);
    // The text rectangle shrinks along with each ring, which leaves the text inside the innermost
    // one.
    for (int ring = 0; ring < GetGrfxTextSettings().frameThickness; ++ring) {
        dc->Draw3dRect(&box, frame, frame);
        box.DeflateRect(1, 1);
        rect.DeflateRect(1, 1);
    }
}

void CGrfxFormattedTextSection::DrawPiece(CDC* dc, const CRect& rect,
    const CGrfxFormattedRenderedLine& piece, int lineWidth, bool last)
{
    CString output = piece.symbol ? CString(piece.symbol) : text.Mid(piece.start, piece.count);
    // The ellipsis goes on the section's last piece whenever the flag is set, and takes the place
    // of a hyphen there.
    if (last && (layoutFlags & DT_END_ELLIPSIS))
        output += kEllipsis;
    else if (piece.hyphenWidth)
        output += L'-';
    const int d = g_bRightToLeft ? 1 : 0;
    // Along a rotated line: where its first piece starts, before the piece's offset.
    const int w = (IsRotated(layoutAngle) ? rect.top + rect.bottom : rect.left + rect.right) - lineWidth;
    // An odd remainder rounds up, or down when g_bRightToLeft is set: from 0 to 101 with a line of
    // 50, w is 51 and the start is 26 or 24.
    const int centred = w / 2 + (1 - 2 * d) * (w % 2);
    const int bottom = rect.bottom - lineWidth - 1;
    CPoint at;
    CRect box;
    if (layoutAngle == 90) {
        const int base = (layoutFlags & DT_BOTTOM) ? bottom : (layoutFlags & DT_VCENTER) ? centred : rect.top + 1;
        // At 90 the line runs upwards, so its first piece starts at the far end: with base 10 and
        // a line of 60, the piece at x 0 starts at 70 and the one at x 40 at 30.
        at = CPoint(rect.left + piece.y - 1 - d, base - piece.x + lineWidth);
        box = CRect(at.x, at.y - piece.boxWidth, at.x + piece.height, at.y);
    } else if (layoutAngle == 270) {
        const int base = (layoutFlags & DT_BOTTOM) ? bottom : (layoutFlags & DT_VCENTER) ? centred : rect.top + d;
        // At 270 the line runs downwards and further lines move left from the right edge.
        at = CPoint(rect.right - piece.y + 2 - d, base + piece.x);
        box = CRect(at.x - piece.height, at.y, at.x, at.y + piece.boxWidth);
    } else {
        int x = piece.x + rect.left - d;
        if (layoutFlags & DT_RIGHT)
            x = piece.x + rect.right - d - lineWidth;
        else if (layoutFlags & DT_CENTER)
            x = piece.x + w / 2 - d * (1 - w % 2);
        at = CPoint(x, piece.y + rect.top);
        box = CRect(at.x, at.y, at.x + piece.boxWidth, at.y + piece.height);
    }
    // Text pieces use the section font that Draw has selected; only a symbol brings its own.
    CFont* const previousFont = piece.symbol ? dc->SelectObject(piece.font->GetFontForDC(dc)) : nullptr;
    if (rightToLeft && g_bRightToLeft && layoutAngle == 0)
        DrawRightToLeftPiece(dc, at, output, piece.boxWidth);
    else
        dc->TextOut(at.x, at.y, output);
    if (previousFont)
        dc->SelectObject(previousFont);
    CRect united;
    // UnionRect ignores an empty rectangle, so the first piece's box replaces the cleared
    // drawnRect.
    united.UnionRect(&drawnRect, &box);
    drawnRect = united;
}

void CGrfxFormattedTextSection::DrawRightToLeftPiece(CDC* dc, CPoint at, const CString& output, int boxWidth)
{
    const DWORD layout = dc->GetLayout();
    if ((layout & LAYOUT_RTL) == 0) {
        // Right-to-left text on a plain DC already reads in its own order.
        const UINT align = dc->GetTextAlign();
        dc->SetTextAlign(align & ~TA_RTLREADING);
        dc->TextOut(at.x, at.y, output);
        dc->SetTextAlign(align);
        return;
    }
    // A mirrored DC would turn the text's own order round again. Mirrored, the point is the box's last
    // column; plain, the text starts at the box's first.
    dc->LPtoDP(&at);
    // The point goes to device units before the layout changes and back afterwards, so it keeps
    // its place on the device under the other mapping.
    dc->SetLayout(layout & ~LAYOUT_RTL);
    dc->DPtoLP(&at);
    // With the last column at 99 and a box 40 wide, the text starts at 60.
    dc->TextOut(at.x + 1 - boxWidth, at.y, output);
    dc->SetLayout(layout);
}
