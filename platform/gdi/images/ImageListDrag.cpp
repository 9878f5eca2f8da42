/*
 * Shows a picture that follows the pointer during a drag, in a small topmost popup instead of
 * drawing on the windows below. Begin stores the picture for the calling thread, Enter makes the
 * popup and shows it, Move and Show adjust it, Leave hides it and End destroys it with the drag.
 * Position and visibility are applied in Place, while the popup's window procedure paints the
 * picture over a key colour that the layered window leaves out. The ImageList_ functions forward
 * to the current thread's drag and return FALSE when there is none.
 */
#include "platform/gdi/images/ImageListDrag.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/images/ImageDrawing.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace {

constexpr wchar_t kDragImageClassName[] = L"LayerDragImage";
// A colour no drag image needs: where the image is transparent the popup shows what lies below.
constexpr COLORREF kDragSeeThrough = RGB(255, 0, 254);

// One drag per thread: every call of a drag must come from the thread that began it, as another
// thread sees no drag at all.
thread_local std::unique_ptr<ImageListDrag> t_drag;

// Over the pixels below, by alpha (both premultiplied).
std::uint32_t Over(std::uint32_t above, std::uint32_t below)
{
    const std::uint32_t keep = 255 - (above >> 24);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t part = ((above >> shift) & 0xFF) + (((below >> shift) & 0xFF) * keep + 127) / 255;
        result |= std::min<std::uint32_t>(part, 255) << shift;
    }
    return result;
}

std::optional<PixelImage> ListImage(HIMAGELIST handle, int index)
{
    const auto list = ImageList::Find(handle);
    return list ? list->Image(index) : std::nullopt;
}

}  // namespace

ImageListDrag::ImageListDrag(PixelImage image, POINT hotSpot) : m_image(std::move(image)), m_hotSpot(hotSpot) {}

ImageListDrag::~ImageListDrag()
{
    // The window exists only once Enter has succeeded, so a drag that was begun but never entered
    // has nothing to destroy.
    if (m_window != nullptr)
        DestroyWindow(m_window);
}

ImageListDrag* ImageListDrag::Current()
{
    return t_drag.get();
}

void ImageListDrag::Begin(PixelImage image, POINT hotSpot)
{
    t_drag.reset();
    t_drag = std::make_unique<ImageListDrag>(std::move(image), hotSpot);
}

void ImageListDrag::End()
{
    // reset empties the pointer before it deletes the drag, so a message that reaches Procedure
    // while the window is destroyed finds no current drag. Without a drag this does nothing.
    t_drag.reset();
}

void ImageListDrag::MergeCursor(const PixelImage& cursor, POINT cursorHotSpot)
{
    // Both hot spots must fall on the same point, which places the cursor relative to the image
    // and may give negative offsets. With a 32 x 32 image at hot spot (4, 4) and a 32 x 32 cursor
    // at (10, 8), the cursor starts at (-6, -4), the merged picture is 38 x 36 and the new hot
    // spot is (10, 8).
    const POINT cursorAt{m_hotSpot.x - cursorHotSpot.x, m_hotSpot.y - cursorHotSpot.y};
    const int left = std::min<int>(0, cursorAt.x);
    const int top = std::min<int>(0, cursorAt.y);
    const int right = std::max(m_image.Width(), cursorAt.x + cursor.Width());
    const int bottom = std::max(m_image.Height(), cursorAt.y + cursor.Height());
    PixelImage merged(right - left, bottom - top);
    // lay blends with what is already there, so the canvas has to start fully transparent.
    std::fill_n(merged.Data(), static_cast<std::size_t>(merged.Width()) * static_cast<std::size_t>(merged.Height()), 0u);
    const auto lay = [&](const PixelImage& image, int x0, int y0) {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                std::uint32_t& pixel = merged.At(x0 - left + x, y0 - top + y);
                pixel = Over(image.At(x, y), pixel);
            }
    };
    lay(cursor, cursorAt.x, cursorAt.y);
    lay(m_image, 0, 0);
    m_image = std::move(merged);
    m_hotSpot = POINT{m_hotSpot.x - left, m_hotSpot.y - top};
    // The merged picture can be larger than before, so a window that exists is resized as well as
    // repainted. Without one, the first Enter picks up the new picture.
    if (m_window != nullptr) {
        Place();
        InvalidateRect(m_window, nullptr, FALSE);
        UpdateWindow(m_window);
    }
}

bool ImageListDrag::Enter(HWND lock, POINT point)
{
    // The window is made on the first Enter and reused by later ones. If that fails, the drag's
    // state is left unchanged and Enter can be tried again.
    if (m_window == nullptr && !MakeWindow())
        return false;
    m_lock = lock;
    m_at = point;
    m_entered = true;
    Place();
    return true;
}

bool ImageListDrag::Move(POINT point)
{
    m_at = point;
    if (m_entered)
        Place();
    return true;
}

void ImageListDrag::Show(bool show)
{
    // Remembered even before Enter, which then places the window hidden or shown accordingly.
    m_shown = show;
    if (m_entered)
        Place();
}

void ImageListDrag::Leave()
{
    m_entered = false;
    m_lock = nullptr;
    if (m_window != nullptr)
        ShowWindow(m_window, SW_HIDE);
}

bool ImageListDrag::MakeWindow()
{
    // The class is shared by the drags of all threads, so it is registered once for the process.
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSEX description;
        description.lpfnWndProc = &ImageListDrag::Procedure;
        description.lpszClassName = kDragImageClassName;
        RegisterClassEx(&description);
    });
    // The popup must not disturb the drag: it takes no activation, and mouse input goes to the
    // windows beneath. It is created without WS_VISIBLE and appears only through Place.
    m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT,
                              kDragImageClassName, L"", WS_POPUP, 0, 0, m_image.Width(), m_image.Height(), nullptr,
                              nullptr, nullptr, nullptr);
    if (m_window == nullptr)
        return false;
    SetLayeredWindowAttributes(m_window, kDragSeeThrough, 255, LWA_COLORKEY);
    return true;
}

void ImageListDrag::Place()
{
    if (!m_shown) {
        ShowWindow(m_window, SW_HIDE);
        return;
    }
    // Without a lock window the origin stays at 0, 0 and the point is taken as screen coordinates.
    // Otherwise it counts from the window's outer corner, not its client area: a window at (100,
    // 50), point (30, 20) and hot spot (4, 4) put the popup at (126, 66).
    RECT origin{};
    if (m_lock != nullptr)
        GetWindowRect(m_lock, &origin);
    SetWindowPos(m_window, HWND_TOPMOST, origin.left + m_at.x - m_hotSpot.x, origin.top + m_at.y - m_hotSpot.y,
                 m_image.Width(), m_image.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Paints at once instead of waiting for the message loop to deliver WM_PAINT, so the picture
    // keeps up with the pointer.
    UpdateWindow(m_window);
}

LRESULT ImageListDrag::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const auto context = DeviceContext::Of(dc);
    const ImageListDrag* const drag = Current();
    // The window check skips a paint that arrives before m_window is set or after the drag has
    // ended. BeginPaint and EndPaint run regardless, because an update region left invalid would
    // bring WM_PAINT again and again.
    if (context && drag != nullptr && drag->m_window == window)
        DrawImageOver(*context, POINT{0, 0}, drag->m_image, kDragSeeThrough);
    EndPaint(window, &paint);
    return 0;
}

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int hotSpotX, int hotSpotY)
{
    // The drag gets its own copy, so the list may change or be destroyed meanwhile. A bad list or
    // index returns before Begin, leaving a drag already under way untouched.
    auto image = ListImage(list, index);
    if (!image)
        return FALSE;
    ImageListDrag::Begin(std::move(*image), POINT{hotSpotX, hotSpotY});
    return TRUE;
}

BOOL ImageList_SetDragCursorImage(HIMAGELIST list, int index, int hotSpotX, int hotSpotY)
{
    ImageListDrag* const drag = ImageListDrag::Current();
    const auto image = drag != nullptr ? ListImage(list, index) : std::nullopt;
    if (!image)
        return FALSE;
    drag->MergeCursor(*image, POINT{hotSpotX, hotSpotY});
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y)
{
    ImageListDrag* const drag = ImageListDrag::Current();
    return drag != nullptr && drag->Enter(lock, POINT{x, y}) ? TRUE : FALSE;
}

BOOL ImageList_DragMove(int x, int y)
{
    ImageListDrag* const drag = ImageListDrag::Current();
    return drag != nullptr && drag->Move(POINT{x, y}) ? TRUE : FALSE;
}

BOOL ImageList_DragShowNolock(BOOL show)
{
    ImageListDrag* const drag = ImageListDrag::Current();
    if (drag == nullptr)
        return FALSE;
    drag->Show(show != FALSE);
    return TRUE;
}

BOOL ImageList_DragLeave(HWND /*lock*/)
{
    ImageListDrag* const drag = ImageListDrag::Current();
    if (drag == nullptr)
        return FALSE;
    // Only hides the popup; picture and hot spot stay, so ImageList_DragEnter can resume the drag
    // over another window until ImageList_EndDrag.
    drag->Leave();
    return TRUE;
}

void ImageList_EndDrag()
{
    ImageListDrag::End();
}
