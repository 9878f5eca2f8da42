#pragma once
// A run of formatted text in one font and colour, with an optional background, that remembers which
// items its text came from and keeps the results and pieces of its last layout.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataArrMap.h"
#include "graphics/GrfxFormattedRenderedLine.h"
#include "graphics/GrfxFormattedTextSubSection.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

#include <vector>

class CDC;
class CDataFont;
class CGrfxFont;

class CGrfxFormattedTextSection {
public:
    // No font, no text, black on no background, word wrap, standalone.
    CGrfxFormattedTextSection();
    // Word wrap for wrap mode 1 unless shrinkable; the item's sub-section is (key, text, "", "").
    CGrfxFormattedTextSection(const CString& text, CGrfxFont* font, CDataColor textColor, int wrapMode, int key,
        CDataColor backColor, int weight, bool standalone, bool separatorLine, bool shrinkable, bool rightToLeft);
    // The text is prefix + text + suffix; the sub-section keeps the three apart.
    CGrfxFormattedTextSection(const CString& prefix, const CString& text, const CString& suffix, CGrfxFont* font,
        CDataColor textColor, int wrapMode, int key, CDataColor backColor, int weight, bool standalone,
        bool separatorLine, bool shrinkable, bool rightToLeft);

    // With DT_CALCRECT the size of a layout of the key, reused while the key and the font's size stay the
    // same on a screen DC; otherwise drawn.
    CSize DrawOrMeasure(CDC* dc, const CRect& rect, UINT flags, int angle, int maxLines);
    // The pieces of the text in the rectangle, in fitFont or else font, at most maxLines lines (-1: any).
    void Layout(CDC* dc, const CRect& rect, UINT flags, int angle, int maxLines);
    // The pieces placed in the rectangle by the flags and angle they were laid out with.
    void Draw(CDC* dc, CRect rect);

    // The active font for the DC, one point larger when it is bold at 9 points or less; null without one.
    CDataFont* GetSectionFont(CDC* dc) const;
    bool HasBackground() const { return !backColor.EqualsRgb(kNoBackground); }
    // A sub-section's key has the kind in its high 16 bits.
    bool HasSubSectionOfKind(int kind) const;
    // One blank between two non-empty texts, unless the text ends or the addition starts with a blank,
    // "-", ",", ";", "\", "/" or "@".
    void AppendText(const CString& more);

    static constexpr COLORREF kNoBackground = static_cast<COLORREF>(-1);

    CGrfxFont* font = nullptr;
    CGrfxFont* fitFont = nullptr;
    CGrfxFont* activeFont = nullptr;
    CString text;
    CDataColor textColor;
    CDataColor backColor{kNoBackground};
    bool separatorLine = false;
    bool wordWrap = true;
    bool shrinkable = false;
    bool standalone = true;
    bool rightToLeft = false;
    CDataArrMap<CGrfxFormattedTextSubSection> subSections;
    int weight = 0;

    bool fitsAll = false;
    bool complete = false;
    int charCount = 0;
    int lineCount = 0;
    RECT drawnRect{};
    bool hot = false;

    RECT layoutRect{-1, -1, -1, -1};
    int layoutAngle = 0;
    UINT layoutFlags = 0;
    int layoutMaxLines = -1;
    CSize measuredSize;
    std::vector<CGrfxFormattedRenderedLine> lines;
    bool needsLayout = false;

private:
    void LayOutInActiveFont(CDC* dc, const CRect& rect, UINT flags, int angle, int maxLines);
    // Fills and frames the box of the measured size; the rectangle shrinks inside the frames.
    void DrawBackground(CDC* dc, CRect& rect) const;
    // One piece at the place the flags and angle give it in the rectangle, whose line is lineWidth wide.
    void DrawPiece(CDC* dc, const CRect& rect, const CGrfxFormattedRenderedLine& piece, int lineWidth, bool last);
    // Un-mirrors a mirrored DC for the output, or takes TA_RTLREADING from an unmirrored one.
    void DrawRightToLeftPiece(CDC* dc, CPoint at, const CString& output, int boxWidth);
};
