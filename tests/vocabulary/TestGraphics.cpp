/*
 * Hands out pointers to its own strings as image lists, so a strip can be told apart by address
 * and turned back into its source. The two casts must stay inverse, and no such pointer may be
 * used as a real CGrfxImageList.
 */
#include "tests/vocabulary/TestGraphics.h"

#include <algorithm>

TestGraphics::TestGraphics(std::initializer_list<const wchar_t*> strips, std::initializer_list<const wchar_t*> fonts)
    : m_fonts(fonts.begin(), fonts.end())
{
    for (const wchar_t* source : strips)
        m_strips.push_back(std::make_unique<CString>(source));
    SetLangGraphics(this);
}

TestGraphics::~TestGraphics()
{
    SetLangGraphics(nullptr);
}

CGrfxImageList* TestGraphics::GetImageListBySource(const CString& source)
{
    const auto found = std::ranges::find_if(m_strips, [&source](const auto& strip) { return *strip == source; });
    // A source the constructor was not given yields null.
    return found == m_strips.end() ? nullptr : reinterpret_cast<CGrfxImageList*>(found->get());
}

CString TestGraphics::GetImageListSource(const CGrfxImageList& imageList) const
{
    return *reinterpret_cast<const CString*>(&imageList);
}

CGrfxImageList* TestGraphics::Strip(const wchar_t* source)
{
    return GetImageListBySource(source);
}
