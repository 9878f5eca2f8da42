// The tutorials' dimming layer over a main frame away from the screen's origin: an even dimming of
// black at its alpha, holes where a screen region and a button lie with the button's red frame, a
// selected tab framed, nothing for a hidden control, and a later hole cutting into an earlier frame.
#include "views/dialogs/VantorDlgHighlight.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlButton.h"
#include "controls/drop/CtrlDropDown.h"
#include "controls/tabs/CtrlTabs.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "tests/views/dialogs/TestDialogs.h"

#include <cstdlib>

namespace test {
namespace {

// The right and bottom edges are exclusive, giving a 600 by 400 window. Because its corner is at
// (300, 200), client and screen coordinates differ, so a conversion left out shows up as a wrong
// place.
constexpr RECT kHighlightMainPlace{300, 200, 900, 600};
constexpr RECT kHighlightButtonPlace{40, 50, 140, 80};  // in the main window's client area

// The image packs a pixel as 0xRRGGBB while a COLORREF holds red in the low byte, so the channels
// are taken apart and put together again: 0xFF0000 becomes RGB(255, 0, 0), which is 0x0000FF.
COLORREF HighlightScreenAt(const PixelImage& screen, CPoint point)
{
    const std::uint32_t pixel = screen.At(point.x, point.y);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// The layer's colour over what lay below, within 1 per channel.
::testing::AssertionResult HighlightBlends(COLORREF seen, COLORREF over, COLORREF under)
{
    constexpr int alpha = CVantorDlgHighlight::kAlpha;
    // The channel readers are macros and have no address, so each is wrapped in a lambda; without
    // captures it converts to the plain function pointer taken here.
    const auto near = [&](BYTE (*part)(COLORREF)) {
        // Adding 127 before the division rounds to the nearest value. At an alpha of 92, black
        // over a channel of 240 gives (0 + 240 * 163 + 127) / 255 = 153; red's 255 over the same
        // channel gives 245.
        const int expected = (part(over) * alpha + part(under) * (255 - alpha) + 127) / 255;
        return std::abs(part(seen) - expected) <= 1;
    };
    if (near([](COLORREF c) { return GetRValue(c); }) && near([](COLORREF c) { return GetGValue(c); }) &&
        near([](COLORREF c) { return GetBValue(c); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seen " << std::hex << seen << " over " << under;
}

// Sets up the frame, a visible and a hidden button and a picture of the screen without the
// overlay. The overlay is left to ShowOverlay, so a test can first note the focus or add controls.
class VantorDlgHighlightTest : public DialogsTest {
protected:
    VantorDlgHighlightTest()
    {
        RegisterDropDownClass();
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and a
        // constructor does not allow that.
        EXPECT_TRUE(m_main.LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
        const CRect place(kHighlightMainPlace);
        m_main.SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
        m_button.Create(L"Button", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kHighlightButtonPlace, &m_main, 101);
        // Without WS_VISIBLE, so it has a place but must yield no highlight.
        m_hidden.Create(L"Hidden", WS_CHILD | BS_OWNERDRAW, CRect(200, 50, 300, 80), &m_main, 102);
        // Pending paints have to finish before the picture is taken, as the pixel checks compare
        // with it.
        PumpUntilIdle();
        m_before = RenderScreen();
    }
    ~VantorDlgHighlightTest() override
    {
        // The overlay goes before the frame it was created on. The tab strip test has already
        // destroyed it by this point, so the call also has to work with no window left.
        m_overlay.DestroyWindow();
        m_main.DestroyWindow();
    }

    void ShowOverlay()
    {
        // A failure here returns from this helper alone; callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(m_overlay.Create(CVantorDlgHighlight::kTemplate, &m_main));
        PumpUntilIdle();
    }
    // A point of the main window's client area on the screen.
    CPoint OnScreen(int x, int y) const
    {
        CPoint point(x, y);
        m_main.ClientToScreen(&point);
        return point;
    }
    COLORREF Before(CPoint screen) const { return HighlightScreenAt(m_before, screen); }

    // Made with new because an MFC frame deletes itself once its window is destroyed; the
    // reference must not be used after that. It is declared before the overlay, whose initialiser
    // takes its address.
    CVantorMainFrame& m_main = *new CVantorMainFrame(m_owner.m_thread);
    CCtrlButton m_button;
    CCtrlButton m_hidden;
    CVantorDlgHighlight m_overlay{&m_main};
    PixelImage m_before;
};

TEST_F(VantorDlgHighlightTest, ItLiesOverTheMainWindowWithoutTheFocusAndDimsItEvenlyWithAnEmptyList)
{
    const HWND focusBefore = ::GetFocus();
    ASSERT_NO_FATAL_FAILURE(ShowOverlay());
    CRect place;
    m_overlay.GetWindowRect(&place);
    EXPECT_EQ(place, CRect(kHighlightMainPlace));
    EXPECT_EQ(m_overlay.GetStyle() & WS_CAPTION, 0U);
    EXPECT_NE(::GetFocus(), m_overlay.m_hWnd);
    EXPECT_EQ(::GetFocus(), focusBefore);
    const std::optional<LayeredAttributes> layered = LayeredAttributesOf(m_overlay.m_hWnd);
    ASSERT_TRUE(layered.has_value());
    // White is the key colour, which a layered window leaves out when composed; other pixels count
    // with 92 of 255, about 36 per cent.
    EXPECT_EQ(layered->key, RGB(255, 255, 255));
    EXPECT_EQ(layered->alpha, 92);

    const PixelImage screen = RenderScreen();
    // The window's two extreme corners, (300, 200) and (899, 599), the middle of the button and a
    // spot of the client area away from it.
    for (const CPoint point : {CPoint(kHighlightMainPlace.left, kHighlightMainPlace.top), OnScreen(90, 65), OnScreen(450, 300),
                              CPoint(kHighlightMainPlace.right - 1, kHighlightMainPlace.bottom - 1)})
        EXPECT_TRUE(HighlightBlends(HighlightScreenAt(screen, point), RGB(0, 0, 0), Before(point)))
            << point.x << ", " << point.y;
    const CPoint outside(kHighlightMainPlace.right + 5, kHighlightMainPlace.bottom + 5);
    EXPECT_EQ(HighlightScreenAt(screen, outside), Before(outside));
}

TEST_F(VantorDlgHighlightTest, AScreenRegionAndAButtonBecomeHolesWhereTheyLieAndTheButtonIsFramedInRed)
{
    ASSERT_NO_FATAL_FAILURE(ShowOverlay());
    CRgn region;
    // Regions are handed over in screen coordinates, so the corner is converted first.
    const CPoint corner = OnScreen(300, 200);
    region.CreateRectRgn(corner.x, corner.y, corner.x + 60, corner.y + 40);
    m_overlay.AddHighlightRegion(&region);
    m_overlay.HighlightWindows({&m_button, &m_hidden});
    ASSERT_EQ(m_overlay.GetHighlights().size(), 1U) << "a list of windows replaces the list; the hidden button adds nothing";
    // The window list dropped the region, so it is added again; this relies on the first call
    // having left the caller's region intact.
    m_overlay.AddHighlightRegion(&region);
    PumpUntilIdle();

    const PixelImage screen = RenderScreen();
    // Holes show what lies below as it is.
    for (const CPoint point : {OnScreen(301, 201), OnScreen(359, 239), OnScreen(42, 52), OnScreen(139, 79)})
        EXPECT_EQ(HighlightScreenAt(screen, point), Before(point)) << point.x << ", " << point.y;
    // Just outside the region: dimmed.
    for (const CPoint point : {OnScreen(299, 201), OnScreen(360, 239), OnScreen(330, 240)})
        EXPECT_TRUE(HighlightBlends(HighlightScreenAt(screen, point), RGB(0, 0, 0), Before(point)));
    // The button's hole starts a pixel in from its left edge, its frame two pixels wide around it.
    const CRect hole(kHighlightButtonPlace.left + 1, kHighlightButtonPlace.top, kHighlightButtonPlace.right,
                     kHighlightButtonPlace.bottom);
    // The hole is (41, 50, 140, 80) in client coordinates. Its frame lies wholly outside it:
    // columns 39 and 40 on the left, 140 and 141 on the right, row 49 above, rows 80 and 81 below.
    for (const CPoint point : {OnScreen(hole.left - 1, hole.top + 10), OnScreen(hole.left - 2, hole.top + 10),
                               OnScreen(hole.left + 20, hole.top - 1), OnScreen(hole.right, hole.bottom),
                               OnScreen(hole.right + 1, hole.top + 5), OnScreen(hole.left + 20, hole.bottom + 1)})
        EXPECT_TRUE(HighlightBlends(HighlightScreenAt(screen, point), RGB(255, 0, 0), Before(point)))
            << point.x << ", " << point.y;
    // Columns 38 and 142 are the first ones past the two-pixel frame, so they are dimmed black
    // again.
    for (const CPoint point : {OnScreen(hole.left - 3, hole.top + 10), OnScreen(hole.right + 2, hole.top + 10)})
        EXPECT_TRUE(HighlightBlends(HighlightScreenAt(screen, point), RGB(0, 0, 0), Before(point)));
    EXPECT_EQ(HighlightScreenAt(screen, OnScreen(hole.left, hole.top)), Before(OnScreen(hole.left, hole.top)));
}

TEST_F(VantorDlgHighlightTest, ALaterHoleCutsIntoAnEarlierFrameAndClearingDimsAllAgain)
{
    ASSERT_NO_FATAL_FAILURE(ShowOverlay());
    m_overlay.HighlightWindows({&m_button});
    // Over the button's right frame band.
    CRect screenRect(kHighlightButtonPlace.right, kHighlightButtonPlace.top + 5, kHighlightButtonPlace.right + 20,
                     kHighlightButtonPlace.top + 15);
    m_main.ClientToScreen(&screenRect);
    // The unframed hole covers (140, 55) to (160, 65) in client coordinates, across both columns
    // of the right frame band. Being later in the list, it wins over the red there.
    m_overlay.AddHighlightRect(screenRect, false);
    ASSERT_EQ(m_overlay.GetHighlights().size(), 2U);
    PumpUntilIdle();
    PixelImage screen = RenderScreen();
    const CPoint inFrame = OnScreen(kHighlightButtonPlace.right, kHighlightButtonPlace.top + 10);
    EXPECT_EQ(HighlightScreenAt(screen, inFrame), Before(inFrame));
    // Row 70 lies below the cut, which ends before row 65, so the frame is still red here.
    const CPoint frameBelow = OnScreen(kHighlightButtonPlace.right, kHighlightButtonPlace.top + 20);
    EXPECT_TRUE(HighlightBlends(HighlightScreenAt(screen, frameBelow), RGB(255, 0, 0), Before(frameBelow)));

    m_overlay.ClearHighlights();
    EXPECT_TRUE(m_overlay.GetHighlights().empty());
    screen = RenderScreen();
    EXPECT_TRUE(HighlightBlends(HighlightScreenAt(screen, inFrame), RGB(0, 0, 0), Before(inFrame)));
}

TEST_F(VantorDlgHighlightTest, ATabStripGivesItsSelectedTabFramedAndAPlainWindowItsRectangleUnframed)
{
    CCtrlTabs tabs(TRUE);
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(20, 300, 420, 324), &m_main, 103));
    for (const wchar_t* label : {L"First", L"Second"})
        tabs.AddTab(CDataStringID(label), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    // Tab indexes start at zero, so this selects "Second".
    tabs.SetActiveTab(1);
    CWnd plain;
    plain.CreateEx(0, nullptr, L"Plain", WS_CHILD | WS_VISIBLE, 450, 300, 80, 40, m_main.m_hWnd, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowOverlay());

    m_overlay.HighlightWindows({&tabs, &plain});
    const std::vector<CVantorDlgHighlight::CHighlightRect>& highlights = m_overlay.GetHighlights();
    ASSERT_EQ(highlights.size(), 2U);
    // Highlights are kept in the overlay's client coordinates, so the tab's screen rectangle is
    // converted before comparing.
    CRect tab = tabs.GetTabScreenRect(1);
    m_overlay.ScreenToClient(&tab);
    // The tab's highlight starts two pixels in from its left edge; the other three edges are the
    // tab's own.
    tab.left += 2;
    EXPECT_EQ(highlights[0].rect, tab);
    EXPECT_TRUE(highlights[0].framed);
    CRect plainRect;
    plain.GetWindowRect(&plainRect);
    m_overlay.ScreenToClient(&plainRect);
    EXPECT_EQ(highlights[1].rect, plainRect);
    EXPECT_FALSE(highlights[1].framed);

    // A copy keeps a region of its own.
    CVantorDlgHighlight::CHighlightRect withRegion;
    withRegion.region.CreateRectRgn(0, 0, 10, 10);
    const CVantorDlgHighlight::CHighlightRect copy(withRegion);
    // A region handle must have one owner, or both objects would delete it; the copy therefore
    // needs a different handle with the same shape.
    EXPECT_NE(copy.region.GetSafeHandle(), withRegion.region.GetSafeHandle());
    EXPECT_TRUE(copy.region.PtInRegion(5, 5));
    // The two controls are locals that end before the fixture destroys their parent frame, so
    // their windows are destroyed while the objects still exist.
    m_overlay.DestroyWindow();
    plain.DestroyWindow();
    tabs.DestroyWindow();
}

}  // namespace
}  // namespace test
