#pragma once
// Texts that mix fonts, colours and small symbols: a list of sections that are laid out together in a
// rectangle, and the results of the last layout.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataArrMap.h"
#include "graphics/GrfxFormattedTextSection.h"

#include <list>

class CGrfxFormattedText {
public:
    CGrfxFormattedText() = default;
    // The other's sections, default flags, angles and last rectangle.
    CGrfxFormattedText(const CGrfxFormattedText& other);
    CGrfxFormattedText& operator=(const CGrfxFormattedText& other);

    // An equal section is dropped; a section that is not standalone joins the last one when neither has a
    // background; any other is added at the end.
    void AppendFormattedTextSection(const CGrfxFormattedTextSection& section);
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
};
