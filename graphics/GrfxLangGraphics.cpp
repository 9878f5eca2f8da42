#include "graphics/GrfxLangGraphics.h"

#include "graphics/GrfxCachedImage.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSize.h"

CGrfxImageList* CGrfxLangGraphics::GetImageListBySource(const CString& source)
{
    return ::GetImageListBySource(source, 2, 4, 0, 0);
}

CString CGrfxLangGraphics::GetImageListSource(const CGrfxImageList& imageList) const
{
    return imageList.GetSource();
}

CSize CGrfxLangGraphics::GetImageListCustomSize(const CGrfxImageList& imageList) const
{
    return imageList.GetCustomSize();
}

std::unique_ptr<CGrfxImageCache> CGrfxLangGraphics::RenderImage(const CGrfxImage& image, COLORREF background,
    COLORREF tint)
{
    const CSize size = image.GetSize();
    auto cache = std::make_unique<CGrfxCachedImage>();
    if (!cache->Create(size.cx, size.cy))
        return nullptr;
    cache->GetDC()->FillSolidRect(0, 0, size.cx, size.cy, background);
    if (CGrfxImageList* list = image.GetImageList())
        list->DrawOnDC(cache->GetDC(), image.GetIndex(), 0, 0, size.cx, false, tint, false, 0);
    return cache;
}

bool CGrfxLangGraphics::IsFontUsable(const CString& face)
{
    return ::IsFontUsable(face);
}

void CGrfxLangGraphics::ClearFontCache()
{
    DeleteAllFonts();
}
