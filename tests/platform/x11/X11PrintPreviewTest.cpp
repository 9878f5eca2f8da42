#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/print/PrinterList.h"
#include "platform/print/VSPrinter8.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <string>

using namespace x11::test;

// Clicks on the preview's scroll bar below its thumb step the pages down to the last, which the
// display then shows as the layer composed it.
TEST(X11PrintPreviewTest, ClicksOnTheScrollBarStepThePreviewToTheLastPage)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    CVSPrinter8 printer;
    printer.SetDevice(kPdfFilePrinter);
    printer.StartDoc();
    // Each page a band of its own colour, so that the display shows which one it scrolled to.
    const COLORREF colours[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200)};
    for (const COLORREF colour : colours) {
        if (colour != colours[0])
            printer.NewPage();
        const HBRUSH band = CreateSolidBrush(colour);
        const RECT rect{600, 600, 4000, 2000};
        FillRect(printer.GetHdc(), &rect, band);
        DeleteObject(band);
    }
    printer.EndDoc();

    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const RECT area{100, 100, 100 + 300 + bar, 360};
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Preview", WS_POPUP | WS_VISIBLE, area.left, area.top,
        area.right - area.left, area.bottom - area.top, nullptr, nullptr));
    ASSERT_TRUE(printer.Create(WS_VISIBLE, CRect(0, 0, area.right - area.left, area.bottom - area.top), &host, 1));
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Preview") != 0; }));

    // Just above the bar's lower arrow, below the thumb until the thumb reaches the end.
    const POINT track{area.right - bar / 2, area.bottom - bar - 4};
    const int last = printer.GetScrollLimit(SB_VERT);
    for (int click = 0; click < 3; ++click)
        RunCommand("xdotool mousemove " + std::to_string(track.x) + " " + std::to_string(track.y) + " click 1");
    // Steps stop at the last page's top: pages of 398 pixels at 34 dpi under gaps of 8.
    constexpr int kLastPageTop = 2 * (398 + 8);
    EXPECT_TRUE(PumpUntil([&] { return printer.GetScrollPos(SB_VERT) == kLastPageTop; }))
        << printer.GetScrollPos(SB_VERT) << " of " << last;
    EXPECT_TRUE(ShowsAsComposed(area));
    printer.DestroyWindow();
    host.DestroyWindow();
}
