// The picture of the dragged lessons that follows the pointer over the side pane's activities list,
// where the grid cannot show them.

#include "views/VantorView.h"

#include "app/VantorAppThreadGlobals.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridRectMap.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cell/GridTextSettingsScope.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/images/ImageListDrag.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr int kDragImageMargin = 2;
// Passed in both directions as the area for MeasureContent when BuildDragImage has to find the
// size itself.
constexpr int kDragImageMeasureArea = 200;
// The two minimums serve twice: as a floor for the image, and as the least value at which a
// maximum is heeded at all.
constexpr int kDragImageMinWidth = 50;
constexpr int kDragImageMinHeight = 25;
// The list's own frame and scroll bar edge are left free.
constexpr int kDragImageListInset = 16;
constexpr int kDragImageFrameSlot = 6;
// Right to left the image keeps clear of the mirrored pointer.
constexpr int kDragImageRtlShift = 3;
// The grid's own defaults while it paints: shrink to fit, down to 65 per cent, no turned texts.
constexpr int kDragImageSmallestText = 65;

}  // namespace

// A width or height of -1 has both measured from the content. A maxWidth of -1 takes the bound
// from the activities list, while a maxHeight of -1 falls below the minimum and so sets no bound.
// Every early return leaves m_drag as it was, so an image already being dragged stays in use.
void CVantorView::BuildDragImage(CGridTextCell& textCell, int width, int height, int maxWidth, int maxHeight)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    if (g_bRightToLeft)
        dc.SetLayout(LAYOUT_RTL);
    CFont* const font = dc.SelectObject(GetGrfxFontByDesc(CGrfxFontDesc())->GetFontForDC(&dc));
    const CRect margins(kDragImageMargin, kDragImageMargin, kDragImageMargin, kDragImageMargin);
    if (width == -1 || height == -1) {
        const CSize ideal = textCell.MeasureContent(&dc, true, margins, 0,
                                                    CSize(kDragImageMeasureArea, kDragImageMeasureArea), true);
        width = ideal.cx;
        height = ideal.cy;
    }
    // The floor comes before the bounds, and a bound under the minimum is ignored, so the result
    // never drops below 50 by 25. With a list client width of 180 the bound is 180 - 16 = 164, and
    // a measured width of 200 becomes 164. Without a list it is -1 - 16 = -17, which bounds
    // nothing.
    width = std::max(width, kDragImageMinWidth);
    height = std::max(height, kDragImageMinHeight);
    if (maxWidth == -1)
        maxWidth = ActivitiesListClientWidth() - kDragImageListInset;
    // A list too narrow for the smallest image sets no bound.
    if (maxWidth >= kDragImageMinWidth)
        width = std::min(width, maxWidth);
    if (maxHeight >= kDragImageMinHeight)
        height = std::min(height, maxHeight);

    auto images = std::make_shared<CImageList>();
    CBitmap bitmap;
    if (!images->Create(width, height, ILC_COLORDDB, 1, 0) || !bitmap.CreateCompatibleBitmap(&dc, width, height)) {
        dc.SelectObject(font);
        return;
    }
    CBitmap* const before = dc.SelectObject(&bitmap);
    dc.SetBkMode(TRANSPARENT);
    {
        // The braces end both scope objects as soon as the cell is drawn, before the frame and the
        // mirroring.
        const CVantorAppThreadGlobalsSave savedGlobals;
        const CGridTextSettingsScope settings(true, kDragImageSmallestText, false);
        const CRect whole(0, 0, width, height);
        textCell.Draw(nullptr, &dc, whole, CGridRectMap(whole, textCell.GetSpanBounds(true, true)), margins, CRect());
    }
    const COLORREF frame = GetThemeColor(kDragImageFrameSlot);
    // Two nested one-pixel rectangles make a frame as thick as the margin of 2. For a 50 by 25
    // image the inner one starts at 1, 1 and measures 48 by 23.
    dc.Draw3dRect(0, 0, width, height, frame, frame);
    dc.Draw3dRect(1, 1, width - 2, height - 2, frame, frame);
    // A bitmap can be selected into only one context at a time, so it must leave this one before
    // MirrorDragBitmap selects it and the image list copies it.
    dc.SelectObject(before);
    dc.SelectObject(font);
    if (g_bRightToLeft)
        MirrorDragBitmap(bitmap, width, height);
    // The list is new, so its first image gets index 0; anything else means that the copy failed.
    if (images->Add(&bitmap, nullptr) != 0)
        return;
    // The system runs one image list drag at a time. The former one has to end before the new list
    // is stored, because EndDragImage resets m_drag.image.
    EndDragImage(m_drag);
    m_drag.image = std::move(images);
    ::ImageList_BeginDrag(*m_drag.image, 0, 0, 0);
    ::ImageList_SetDragCursorImage(*m_drag.image, 0, 1, 0);
}

// Flips the bitmap left to right in place by way of a scratch bitmap. The bitmap must not be
// selected into a context on entry, and is free again on return. If a context or the scratch
// bitmap can't be created it stays unflipped.
void CVantorView::MirrorDragBitmap(CBitmap& bitmap, int width, int height)
{
    CDC source;
    CDC mirror;
    CBitmap mirrored;
    if (!source.CreateCompatibleDC(nullptr) || !mirror.CreateCompatibleDC(nullptr)
        || !mirrored.CreateCompatibleBitmap(&source, width, height))
        return;
    CBitmap* const sourceBefore = source.SelectObject(&bitmap);
    CBitmap* const mirrorBefore = mirror.SelectObject(&mirrored);
    // A copy into a right-to-left context lands mirrored.
    mirror.SetLayout(LAYOUT_RTL);
    mirror.BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
    // The copy back has to be straight: with the layout still set it would mirror a second time
    // and cancel the first.
    mirror.SetLayout(0);
    source.BitBlt(0, 0, width, height, &mirror, 0, 0, SRCCOPY);
    mirror.SelectObject(mirrorBefore);
    source.SelectObject(sourceBefore);
}

// Gives -1 when there is no list window or its size can't be read.
int CVantorView::ActivitiesListClientWidth() const
{
    const HWND list = ActivitiesListWindow();
    RECT client{};
    return list != nullptr && ::GetClientRect(list, &client) ? client.right - client.left : -1;
}

HWND CVantorView::ActivitiesListWindow() const
{
    const CVantorActivitiesList* const list = GetActivitiesList();
    return list != nullptr ? list->GetDropWindow() : nullptr;
}

// Keeps m_drag.overActivitiesList in step with the system's drag state: entering the list shows
// the image, further calls move it, and the first call outside the list takes it away.
void CVantorView::TrackDragImage(HWND under, POINT screen)
{
    if (m_drag.image == nullptr)
        return;
    const HWND list = ActivitiesListWindow();
    // The list's child windows count as the list, otherwise the image would vanish while the
    // pointer crosses one of them.
    const bool overList = list != nullptr && (under == list || ::IsChild(list, under));
    if (!overList) {
        if (m_drag.overActivitiesList)
            ::ImageList_DragLeave(list);
        m_drag.overActivitiesList = false;
        return;
    }
    CRect bounds;
    ::GetWindowRect(list, &bounds);
    IMAGEINFO info{};
    m_drag.image->GetImageInfo(0, &info);
    const int imageWidth = info.rcImage.right - info.rcImage.left;
    // Capping the span at the list's width keeps bounds.right - span from falling left of the
    // list. For a list from 100 to 300 and an image 164 wide, a pointer at 250 puts the left edge
    // at 300 - 164 = 136. Right to left it would be 250 - 3 - 164 = 83, which is raised to 100.
    const int span = std::min(bounds.Width(), imageWidth);
    // The image stays inside the list across it.
    POINT at = screen;
    if (g_bRightToLeft) {
        at.x = std::min<int>(std::max<int>(at.x - kDragImageRtlShift - imageWidth, bounds.left), bounds.right - span);
    } else {
        at.x = std::max<int>(std::min<int>(at.x, bounds.right - span), bounds.left);
    }
    // ImageList_DragEnter and ImageList_DragMove count from the window's corner, not the client
    // area's, hence the window rectangle above.
    const POINT inList{at.x - bounds.left, at.y - bounds.top};
    // On entry the list paints whatever is pending while the image is hidden, so that the painting
    // doesn't run through the image.
    if (!m_drag.overActivitiesList) {
        ::ImageList_DragShowNolock(FALSE);
        ::ImageList_DragEnter(list, inList.x, inList.y);
        ::UpdateWindow(list);
        ::ImageList_DragShowNolock(TRUE);
        m_drag.overActivitiesList = true;
    } else {
        ::ImageList_DragMove(inList.x, inList.y);
    }
}

// Does nothing without an image, so it can be called again after a drag has ended. The window is
// left first, then the drag ends, and only then is the image list released.
void CVantorView::EndDragImage(CLessonDrag& drag)
{
    if (drag.image == nullptr)
        return;
    if (drag.overActivitiesList)
        ::ImageList_DragLeave(ActivitiesListWindow());
    ::ImageList_EndDrag();
    drag.image.reset();
    drag.overActivitiesList = false;
}
