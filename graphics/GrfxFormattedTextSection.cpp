#include "graphics/GrfxFormattedTextSection.h"

#include "graphics/GrfxFont.h"

#include <cwchar>

namespace {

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
    subSections.Add(CGrfxFormattedTextSubSection{key, itemText, prefix, suffix});
}

CDataFont* CGrfxFormattedTextSection::GetSectionFont(CDC* dc) const
{
    if (!activeFont)
        return nullptr;
    const bool smallBold = activeFont->desc.bold && activeFont->desc.size <= 90;
    return activeFont->GetScaledFontForDC(smallBold ? 10 : 0, dc);
}

bool CGrfxFormattedTextSection::HasSubSectionOfKind(int kind) const
{
    for (int i = 0; i < subSections.GetCount(); ++i) {
        if ((static_cast<unsigned>(subSections.GetAt(i).key) >> 16) == static_cast<unsigned>(kind))
            return true;
    }
    return false;
}

void CGrfxFormattedTextSection::AppendText(const CString& more)
{
    if (!text.IsEmpty() && !more.IsEmpty() && !JoinsWithoutBlank(text[text.GetLength() - 1]) &&
        !JoinsWithoutBlank(more[0]))
        text += L' ';
    text += more;
}
