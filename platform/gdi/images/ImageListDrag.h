#pragma once
// The image that follows the pointer while something is dragged, one per thread from
// ImageList_BeginDrag to ImageList_EndDrag. It shows in a topmost popup of its own that takes no
// activation and lets the mouse through, its transparent pixels showing what lies below, so that
// every back end composes it above the program's windows.

#include "platform/gdi/images/ImageList.h"
#include "platform/gdi/pixels/PixelImage.h"

#include <optional>

class ImageListDrag {
public:
    ImageListDrag(PixelImage image, POINT hotSpot);
    ~ImageListDrag();
    ImageListDrag(const ImageListDrag&) = delete;
    ImageListDrag& operator=(const ImageListDrag&) = delete;

    // The thread's drag, or null.
    static ImageListDrag* Current();
    static void Begin(PixelImage image, POINT hotSpot);
    static void End();

    const PixelImage& Image() const { return m_image; }
    POINT HotSpot() const { return m_hotSpot; }
    // The cursor's image laid under the drag image so that the point `cursorHotSpot` of it lies on the
    // drag image's hot spot; the hot spot follows the union's origin.
    void MergeCursor(const PixelImage& cursor, POINT cursorHotSpot);
    // The point is relative to the top left of the lock window (the screen for null).
    bool Enter(HWND lock, POINT point);
    bool Move(POINT point);
    void Show(bool show);
    void Leave();
    // The popup while the image is entered, else null.
    HWND Window() const { return m_entered ? m_window : nullptr; }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool MakeWindow();
    void Place();

    PixelImage m_image;
    POINT m_hotSpot;
    HWND m_window = nullptr;
    HWND m_lock = nullptr;
    POINT m_at{};
    bool m_entered = false;
    bool m_shown = true;
};

// FALSE for an index past the end of the list or a handle that is not one; a drag already going on
// is ended first.
BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int hotSpotX, int hotSpotY);
// The list's image joins the drag image as the pointer's own (ImageListDrag::MergeCursor); FALSE
// without a drag or for an index past the end.
BOOL ImageList_SetDragCursorImage(HIMAGELIST list, int index, int hotSpotX, int hotSpotY);
// Shows the image with its hot spot at the point, relative to the window's top left (the screen's for
// null); FALSE without a drag.
BOOL ImageList_DragEnter(HWND lock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
// Hides or shows the entered image without leaving; FALSE without a drag.
BOOL ImageList_DragShowNolock(BOOL show);
BOOL ImageList_DragLeave(HWND lock);
void ImageList_EndDrag();
