#pragma once
// One of the program's icon strips as the images that a list's picture cells draw from their item
// data: square images, drawn through the strip at the cell's size.

#include "platform/grid/GridItemData.h"

class CGrfxImageList;

class CListImageStrip : public CGXItemImages {
public:
    // The strip stays the caller's and must outlive the cells that name this.
    explicit CListImageStrip(CGrfxImageList& strip) : m_strip(strip) {}

    int GetImageWidth(int height) const override { return height; }
    void DrawImage(HDC dc, int index, int x, int y, int size, COLORREF tint) const override;

private:
    CGrfxImageList& m_strip;
};
