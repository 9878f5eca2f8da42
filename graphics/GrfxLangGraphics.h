#pragma once
// The graphics layer's answer to what the vocabulary asks of it: the icon strips of the source
// registry, their pre-rendered images, and the fonts.

#include "vocabulary/LangGraphics.h"

class CGrfxLangGraphics : public CLangGraphics {
public:
    CGrfxImageList* GetImageListBySource(const CString& source) override;
    CString GetImageListSource(const CGrfxImageList& imageList) const override;
    CSize GetImageListCustomSize(const CGrfxImageList& imageList) const override;
    std::unique_ptr<CGrfxImageCache> RenderImage(const CGrfxImage& image, COLORREF background, COLORREF tint) override;
    bool IsFontUsable(const CString& face) override;
    void ClearFontCache() override;
};
