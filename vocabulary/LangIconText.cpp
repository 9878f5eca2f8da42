#include "vocabulary/LangIconText.h"

#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"
#include "vocabulary/LangGraphics.h"

namespace {

constexpr int kIconSizeClass = 2;

}  // namespace

std::optional<std::vector<CGrfxImage>> ImagesFromIconText(const CString& iconText)
{
    CLangGraphics* graphics = GetLangGraphics();
    CGrfxImageList* imageList = graphics ? graphics->GetImageListBySource(GetTextField(iconText, L':', 0)) : nullptr;
    if (!imageList)
        return std::nullopt;
    const int count = StringCountChar(iconText, L':') - 1;
    std::vector<CGrfxImage> images;
    images.reserve(count);
    for (int i = 1; i <= count; ++i)
        images.emplace_back(imageList, ReadLeadingInt(GetTextField(iconText, L':', i)), kIconSizeClass);
    return images;
}

CString IconTextFromImages(const std::vector<CGrfxImage>& images)
{
    const CLangGraphics* graphics = GetLangGraphics();
    if (images.empty() || !images.front().GetImageList() || !graphics)
        return CString();
    CString text = graphics->GetImageListSource(*images.front().GetImageList());
    for (const CGrfxImage& image : images)
        text.AppendFormat(L":%d", image.GetIndex());
    return text;
}
