// Times a frame of a 1,000-cell grid (40 x 25 cells of 30 x 24 pixels, 1200 x 600) painted into a
// window's image through a double-buffered drawing context: each cell a fill and a one-pixel frame,
// a header band of a gradient. Once left to right and once in a right-to-left window, each beside its
// peers: the same calls made straight on a memory context, and the one copy that ends the frame. The
// context's own cost is the frame less the two. Best of five runs. Used by tools/bench-paint.

#include "graphics/GrfxDC.h"
#include "graphics/GrfxGradient.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kCellWidth = 30;
constexpr int kCellHeight = 24;
constexpr int kGridWidth = kColumns * kCellWidth;
constexpr int kGridHeight = kRows * kCellHeight;
constexpr RECT kGrid{0, 0, kGridWidth, kGridHeight};
constexpr RECT kHeader{0, 0, kGridWidth, kCellHeight};
constexpr int kRuns = 5;

COLORREF CellColour(int column, int row)
{
    return RGB(200 + column % 50, 220 - row * 3, 240);
}

// The grid through the drawing context, which copies it into the window when it ends.
void PaintThroughContext(HWND window)
{
    CGrfxDC context(window, true, nullptr, kGrid, 0);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int left = column * kCellWidth;
            const int top = row * kCellHeight;
            context.FillRect(left, top, left + kCellWidth, top + kCellHeight, CellColour(column, row));
            context.DrawFrame(RECT{left, top, left + kCellWidth, top + kCellHeight}, RGB(60, 60, 60), 1);
        }
    }
    context.GradientFill(kHeader, RGB(40, 90, 200), RGB(200, 230, 255), GRADIENT_LEFT_TO_RIGHT, -1);
}

// The same fills and lines straight on a memory context.
void PaintStraight(CDC& dc)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(60, 60, 60));
    CPen* const previous = dc.SelectObject(&pen);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int left = column * kCellWidth;
            const int top = row * kCellHeight;
            dc.FillSolidRect(left, top, kCellWidth, kCellHeight, CellColour(column, row));
            const int right = left + kCellWidth - 1;
            const int bottom = top + kCellHeight - 1;
            dc.MoveTo(left, top);
            dc.LineTo(left, bottom);
            dc.LineTo(right, bottom);
            dc.LineTo(right, top);
            dc.LineTo(left, top);
        }
    }
    dc.SelectObject(previous);
    FillGradientBands(kHeader, RGB(40, 90, 200), RGB(200, 230, 255), GRADIENT_LEFT_TO_RIGHT, -1,
        [&dc](const RECT& band, COLORREF colour) { dc.FillSolidRect(&band, colour); });
}

double BestOf(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

void TimeWindow(const wchar_t* name, DWORD exStyle)
{
    const HWND window = CreateWindowEx(exStyle, L"PaintBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, kGridWidth,
        kGridHeight, nullptr, nullptr, nullptr, nullptr);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kGridWidth, kGridHeight, 1, 32, nullptr);
    CBitmap* const previous = memory.SelectObject(&bitmap);

    const double frame = BestOf([window] { PaintThroughContext(window); });
    const double straight = BestOf([&memory] { PaintStraight(memory); });
    const double copy = BestOf([window, &memory] {
        const HDC windowDc = GetDC(window);
        BitBlt(windowDc, 0, 0, kGridWidth, kGridHeight, memory.GetSafeHdc(), 0, 0, SRCCOPY);
        ReleaseDC(window, windowDc);
    });
    // A context that paints nothing: its memory DC and bitmap, and the copy.
    const double unpainted = BestOf([window] { CGrfxDC context(window, true, nullptr, kGrid, 0); });
    const double own = frame - straight - copy;
    std::printf("%-14ls frame %6.2f ms   straight calls %6.2f ms   copy %6.2f ms   context's own %5.2f ms (%4.1f %%), "
                "of which its memory DC %5.2f ms\n",
        name, frame * 1e3, straight * 1e3, copy * 1e3, own * 1e3, 100.0 * own / frame, (unpainted - copy) * 1e3);

    memory.SelectObject(previous);
    DestroyWindow(window);
}

}  // namespace

int main()
{
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"PaintBench";
    RegisterClass(&windowClass);
    std::printf("A double-buffered frame of %d cells (%d x %d pixels), best of %d:\n", kColumns * kRows,
        kGridWidth, kGridHeight, kRuns);
    TimeWindow(L"left to right", 0);
    TimeWindow(L"right to left", WS_EX_LAYOUTRTL);
    return 0;
}
