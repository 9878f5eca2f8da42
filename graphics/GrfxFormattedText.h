#pragma once
// Texts that mix fonts, colours and small symbols: a list of sections that are laid out together in a
// rectangle, and the results of the last layout.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataArrMap.h"
#include "graphics/GrfxFormattedTextSection.h"

#include <list>
#include <vector>

class CGrfxFormattedText {
public:
    CGrfxFormattedText() = default;
    // The other's sections, default flags, angles and last rectangle.
    CGrfxFormattedText(const CGrfxFormattedText& other);
    CGrfxFormattedText& operator=(const CGrfxFormattedText& other);

    // An equal section is dropped; a section that is not standalone joins the last one when neither has a
    // background; any other is added at the end.
    void AppendFormattedTextSection(CGrfxFormattedTextSection section);
    void Clear();
    bool IsEmpty() const { return sections.empty(); }

    void SetAngle(int newAngle) { angle = newAngle; }
    int GetAngle() const { return angle; }
    void SetAngleOverride(int newOverride) { angleOverride = newOverride; }
    int GetEffectiveAngle() const { return angleOverride != -1 ? angleOverride : angle; }

    void SetTextColor(CDataColor color);
    // In the texts of the sections from the index on.
    void ReplaceText(const CString& what, const CString& with, int fromSection);
    // The smallest active font, at maxSize when that is smaller (-1: no cap); null before a layout.
    CGrfxFont* GetSmallestFont(int maxSize) const;
    // The non-empty sections' texts, a standalone one on a line of its own. With keys, a section whose
    // every sub-section key is among them, or that has none, is left out.
    CString GetPlainText(const CDataArrMap<int>& filter) const;

    // DrawAll into (0, 0, width, height), measuring only.
    CSize Measure(CDC* dc, int width, int height, UINT flags);
    // Where the measured text stands in the rectangle by the flags; vertically centred on a non-empty
    // anchor's middle when that lies inside the rectangle.
    CRect GetTextRect(CDC* dc, const CRect& rect, UINT flags, const CRect& anchor);
    // Lays out and draws, or with DT_CALCRECT measures, the sections from the leading edge; measuring
    // tries smaller fonts and fewer lines until the sections fit. The section under the hit point, if
    // any ((-1, -1): none), is drawn hot. The extent of everything laid out.
    CSize DrawAll(CDC* dc, CRect rect, UINT flags, CPoint hit);

    // Measures in one pass, at exactly the thread's minimum size when it sets one, and records the
    // sections shown as the limit.
    static constexpr UINT kSinglePass = 0x10000000;
    // A complete layout counts as fitting even where a section could not show all its text.
    static constexpr UINT kCompleteFits = 0x20000000;

    std::list<CGrfxFormattedTextSection> sections;
    UINT defaultFlags = 0;
    RECT resultRect{};
    bool allFit = false;
    bool allComplete = false;
    int shownSections = 0;
    int sectionLimit = -1;
    int totalChars = 0;
    int angle = 0;
    int angleOverride = -1;
    RECT lastRect{};

private:
    // What the fitting passes change between attempts.
    struct FitCaps {
        int sizeCap = -1;
        int shrinkCap = -1;
        std::vector<int> lineCaps;  // per section, -1: any number of lines
    };
    struct Attempt {
        bool shrinkFit = true;
        int laidOut = 0;
        int largestSize = 0;
        CSize extent;
    };

    // One pass over the sections; sets the last result.
    Attempt LayOutSections(CDC* dc, const CRect& rect, UINT flags, CPoint hit, int limit, const FitCaps& caps);
    CSize FitSections(CDC* dc, const CRect& rect, UINT flags, int limit);
    // The section's font adjusted by the thread's settings and the caps; null when nothing applies.
    CGrfxFont* FitFontFor(const CGrfxFormattedTextSection& section, const FitCaps& caps, bool singlePass) const;
    // The hot colours, the drawing and the separator line at the section's leading edge.
    void DrawSection(CDC* dc, CGrfxFormattedTextSection& section, const CRect& remaining, UINT flags, CPoint hit);
};
