#pragma once
// The framework's image list: an object that owns the HIMAGELIST it creates or is attached to and
// destroys it when it goes.

#include "platform/gdi/images/ImageList.h"
#include "platform/mfc/runtime/Object.h"

class CBitmap;
class CDC;

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // FALSE when the object has a list already or the list cannot be made.
    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    // A masked list of the bitmap resource's images, `width` pixels wide and as high as the bitmap,
    // pixels of the mask colour transparent.
    BOOL Create(UINT bitmapId, int width, int grow, COLORREF maskColour);
    // FALSE when the object has a list already or the handle is null.
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    // Destroys the list; FALSE without one.
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    int GetImageCount() const;
    // Each the index of the first image added, or -1.
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF maskColour);
    int Add(HICON icon);
    int Replace(int index, HICON icon);
    BOOL Remove(int index);
    COLORREF SetBkColor(COLORREF colour);
    BOOL GetImageInfo(int index, IMAGEINFO* info) const;
    BOOL Draw(CDC* dc, int index, POINT at, UINT style);

    HIMAGELIST m_hImageList = nullptr;
};
