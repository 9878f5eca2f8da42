/*
 * Sets up a side-list button with a vertical layout and no reflection; the size class is set on a
 * local copy, since the caller's image is const.
 */
#include "controls/sheet/CtrlBarSheetSideItem.h"

namespace {

constexpr int kSideImageSizeClass = 4;

}  // namespace

CCtrlBarSheetSideItem::CCtrlBarSheetSideItem(CWnd* owner, const CString& title, const CGrfxImage& image)
    : CGrfxButton(owner)
{
    m_verticalLayout = true;
    m_measureBold = true;
    m_reflectionHeight = 0;
    SetSideImage(image);
    SetText(CDataStringID(title));
}

void CCtrlBarSheetSideItem::SetSideImage(const CGrfxImage& image)
{
    CGrfxImage sized = image;
    sized.SetSizeClass(kSideImageSizeClass);
    SetImage(sized);
}
