#include "platform/mfc/controls/ImageList.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

#include <utility>

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow)
{
    return !m_hImageList && Attach(ImageList_Create(width, height, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF maskColour)
{
    CBitmap bitmap;
    BITMAP description;
    if (m_hImageList || !bitmap.LoadBitmap(bitmapId) || !bitmap.GetBitmap(&description))
        return FALSE;
    const int initial = width > 0 ? description.bmWidth / width : 0;
    if (!Create(width, description.bmHeight, ILC_COLORDDB | ILC_MASK, initial, grow))
        return FALSE;
    if (Add(&bitmap, maskColour) < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    if (m_hImageList || !list)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    return std::exchange(m_hImageList, nullptr);
}

BOOL CImageList::DeleteImageList()
{
    const HIMAGELIST list = Detach();
    return list && ImageList_Destroy(list);
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    return bitmap ? ImageList_Add(m_hImageList, *bitmap, mask ? static_cast<HBITMAP>(*mask) : nullptr) : -1;
}

int CImageList::Add(CBitmap* bitmap, COLORREF maskColour)
{
    return bitmap ? ImageList_AddMasked(m_hImageList, *bitmap, maskColour) : -1;
}

int CImageList::Add(HICON icon)
{
    return ImageList_AddIcon(m_hImageList, icon);
}

int CImageList::Replace(int index, HICON icon)
{
    return ImageList_ReplaceIcon(m_hImageList, index, icon);
}

BOOL CImageList::Remove(int index)
{
    return ImageList_Remove(m_hImageList, index);
}

COLORREF CImageList::SetBkColor(COLORREF colour)
{
    return ImageList_SetBkColor(m_hImageList, colour);
}

BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const
{
    return ImageList_GetImageInfo(m_hImageList, index, info);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style)
{
    return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style);
}
