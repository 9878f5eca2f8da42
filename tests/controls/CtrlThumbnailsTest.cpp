#include "controls/scroll/CtrlThumbnails.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxServices.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The owner's side: what it was asked to draw and what it heard. It draws nothing, so that the
// strip's own pixels show.
class NotedThumbnailsOwner : public CCtrlThumbnailsOwner {
public:
    struct Drawn {
        void* data;
        RECT inner;
        bool hot;
    };

    void DrawThumbnail(CCtrlThumbnails*, CGrfxDC*, int left, int top, int right, int bottom, bool hot,
        void* data) override
    {
        drawn.push_back({data, RECT{left, top, right, bottom}, hot});
    }
    void OnThumbnailHover(CCtrlThumbnail* tile) override { hovers.push_back(tile); }
    void OnThumbnailClick(CCtrlThumbnail* tile) override { clicks.push_back(tile); }
    void OnThumbnailDblClick(CCtrlThumbnail* tile) override { doubleClicks.push_back(tile); }
    void OnThumbnailContextMenu(CCtrlThumbnail* tile, int x, int y) override { menus.push_back({tile, POINT{x, y}}); }

    // The item's last drawing; an empty one when it was not drawn.
    Drawn LastDrawn(void* data) const
    {
        const auto found = std::find_if(drawn.rbegin(), drawn.rend(), [&](const Drawn& one) { return one.data == data; });
        return found != drawn.rend() ? *found : Drawn{data, RECT{}, false};
    }
    RECT LastInner(void* data) const { return LastDrawn(data).inner; }
    std::vector<void*> DrawnData() const
    {
        std::vector<void*> order;
        for (const Drawn& one : drawn)
            order.push_back(one.data);
        return order;
    }

    std::vector<Drawn> drawn;
    std::vector<CCtrlThumbnail*> hovers;
    std::vector<CCtrlThumbnail*> clicks;
    std::vector<CCtrlThumbnail*> doubleClicks;
    struct Menu {
        CCtrlThumbnail* tile;
        POINT screen;
    };
    std::vector<Menu> menus;
};

// The inner rectangle of a tile's rectangle.
RECT InnerOf(RECT tile)
{
    return RECT{tile.left + 7, tile.top + 7, tile.right - 9, tile.bottom - 9};
}

// The items are the addresses of these.
int g_thumbnailTileItems[32];

void* TileItem(int i)
{
    return &g_thumbnailTileItems[i];
}

// A popup parent of 600 x 500 at the origin with the strip at (10, 10), the thread's main window
// the base fixture's, the fade thread stepped by the test, the message clock moved by hand.
class CtrlThumbnailsTest : public test::BaseWindowsTest {
protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        m_parent = m_parentScript.Create(nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 600, 500});
        MoveTo(kAway);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_strip.reset();
        DestroyWindow(m_parent);
        BaseWindowsTest::TearDown();
    }
    CCtrlThumbnails& MakeStrip(bool vertical, SIZE size, int tiles = 0)
    {
        m_strip = std::make_unique<CCtrlThumbnails>();
        m_strip->Create(1003, CWnd::FromHandle(m_parent), vertical);
        m_strip->m_pOwner = &m_owner;
        m_strip->MoveWindow(10, 10, size.cx, size.cy);
        for (int i = 0; i < tiles; ++i)
            m_strip->AddThumbnail(TileItem(i), 0);
        Repaint();
        return *m_strip;
    }
    void Repaint()
    {
        m_owner.drawn.clear();
        m_strip->Invalidate(FALSE);
        m_strip->UpdateWindow();
        PumpUntilIdle();
    }
    // A point of the strip's client area on the screen.
    POINT OnScreen(POINT client) const
    {
        ClientToScreen(m_strip->m_hWnd, &client);
        return client;
    }
    void Wait(DWORD milliseconds)
    {
        m_clock.Advance(milliseconds);
        PumpUntilIdle();
    }
    // Whether the strip's client area shows anything other than its background.
    bool ShowsInk()
    {
        const PixelImage pixels = PixelsOf(m_parent);
        RECT client;
        GetClientRect(m_strip->m_hWnd, &client);
        OffsetRect(&client, 10, 10);
        const std::uint32_t background = PixelOf(GetThemeColor(THEME_WINDOW));
        return test::InkBox(pixels, client, [&](std::uint32_t pixel) { return pixel != background; }).has_value();
    }

    static constexpr POINT kAway{590, 490};
    CGrfxServices m_services;
    ManualClock m_clock;
    CGrfxFadeThread m_fades;
    ScopedValue<CGrfxFadeThread*> m_installed{g_pFadeThread, &m_fades};
    ScriptedWindow m_parentScript;
    HWND m_parent = nullptr;
    NotedThumbnailsOwner m_owner;
    std::unique_ptr<CCtrlThumbnails> m_strip;
};

// The tiles' size and lines follow the strip's window, and the tiles flow along the lines: rows
// of a vertical strip left to right, columns of a horizontal one top to bottom (right to left in a
// right-to-left language).
TEST_F(CtrlThumbnailsTest, TheTilesSizeAndLinesFollowTheStripAndTheTilesFlowAlongTheLines)
{
    const struct {
        const char* name;
        bool vertical;
        bool rightToLeft;
        SIZE window;
        SIZE tile;
        RECT second;  // the second tile's rectangle
    } cases[] = {
        {"vertical, two columns", true, false, {400, 300}, {191, 100}, {191, 0, 382, 100}},
        {"vertical, narrower than a tile and its bar", true, false, {100, 300}, {83, 83}, {0, 83, 83, 166}},
        {"vertical, one column of the nominal height", true, false, {160, 300}, {143, 100}, {0, 100, 143, 200}},
        {"horizontal, two rows", false, false, {500, 300}, {141, 141}, {0, 141, 141, 282}},
        {"horizontal, one row shorter than a tile", false, false, {500, 110}, {93, 93}, {93, 0, 186, 93}},
        {"horizontal, one row, right to left", false, true, {500, 110}, {93, 93}, {314, 0, 407, 93}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedValue<bool> direction{g_bRightToLeft, c.rightToLeft};
        CCtrlThumbnails& strip = MakeStrip(c.vertical, c.window, 3);
        EXPECT_EQ(strip.GetThumbnailSize(), c.tile);
        EXPECT_EQ(m_owner.DrawnData(), (std::vector<void*>{TileItem(0), TileItem(1), TileItem(2)}));
        EXPECT_EQ(m_owner.LastInner(TileItem(1)), InnerOf(c.second));
    }
}

// Sorted tiles go by key, ties in the order they came; RemoveAll forgets the sorting, after which
// a tile beyond the strip's screenful paints nothing.
TEST_F(CtrlThumbnailsTest, TilesWithKeysGoByKeyInTheirOrderOfComingAndRemoveAllForgetsTheSorting)
{
    CCtrlThumbnails& strip = MakeStrip(true, {400, 300});
    const int keys[] = {5, 0, 5, -2};
    for (int i = 0; i < 4; ++i)
        strip.AddThumbnail(TileItem(i), keys[i]);
    Repaint();
    EXPECT_EQ(m_owner.DrawnData(), (std::vector<void*>{TileItem(3), TileItem(1), TileItem(0), TileItem(2)}));
    EXPECT_EQ(strip.GetCount(), 4);

    // Whether the 21st tile, far beyond the screenful, paints the strip.
    const auto paintsTheTwentyFirst = [&](int from) {
        for (int i = from; i < 20; ++i)
            strip.AddThumbnail(TileItem(i), 0);
        m_owner.drawn.clear();
        strip.AddThumbnail(TileItem(20), 0);
        PumpUntilIdle();
        return !m_owner.drawn.empty();
    };
    EXPECT_TRUE(paintsTheTwentyFirst(4)) << "sorted";
    strip.RemoveAll();
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_FALSE(paintsTheTwentyFirst(0)) << "in the order of coming";
    Repaint();
    EXPECT_EQ(m_owner.drawn.front().data, TileItem(0));
    EXPECT_EQ(m_owner.LastInner(TileItem(1)), InnerOf(RECT{191, 0, 382, 100}));
}

// The bar's extent covers the lines the tiles take; the wheel moves by tiles, a short notch too.
TEST_F(CtrlThumbnailsTest, TheScrollExtentCoversTheLinesOfTilesAndTheWheelMovesByWholeTiles)
{
    const struct {
        const char* name;
        bool vertical;
        SIZE window;
        int tiles;
        int maximum;  // of the bar's range
    } extents[] = {
        {"three rows, four tiles: two columns", false, {150, 317}, 4, 200},
        {"two columns, five tiles: three rows", true, {400, 250}, 5, 300},
        {"everything in view", true, {400, 250}, 4, 0},
    };
    for (const auto& c : extents) {
        SCOPED_TRACE(c.name);
        CCtrlThumbnails& strip = MakeStrip(c.vertical, c.window, c.tiles);
        const int bar = c.vertical ? SB_VERT : SB_HORZ;
        int minimum = 0;
        int maximum = 0;
        GetScrollRange(strip.m_hWnd, bar, &minimum, &maximum);
        EXPECT_EQ(maximum, c.maximum);
    }

    // Two columns of ten tiles: five rows of 100 in a view of 250, so at most 250 down.
    CCtrlThumbnails& strip = MakeStrip(true, {400, 250}, 10);
    const struct {
        short delta;
        int position;
    } turns[] = {{-60, 100}, {-120, 200}, {-240, 250}, {60, 150}, {360, 0}, {0, 0}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.delta);
        strip.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(turn.delta)), 0);
        EXPECT_EQ(GetScrollPos(strip.m_hWnd, SB_VERT), turn.position);
    }
    m_owner.drawn.clear();
    strip.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(m_owner.LastInner(TileItem(2)), InnerOf(RECT{0, 0, 191, 100}));
}

// The message replaces the tiles at once or after its delay; a tile that comes first cancels it.
TEST_F(CtrlThumbnailsTest, AMessageShowsAtOnceOrAfterItsDelayUnlessATileComesFirst)
{
    CCtrlThumbnails& strip = MakeStrip(true, {400, 300});
    strip.ShowMessage(L"No combinations were found in this case.");
    PumpUntilIdle();
    EXPECT_TRUE(ShowsInk());

    strip.AddThumbnail(TileItem(0), 0);
    PumpUntilIdle();
    EXPECT_FALSE(ShowsInk());
    EXPECT_EQ(m_owner.DrawnData().back(), TileItem(0));

    strip.ShowMessageDelayed(L"Please wait while searching for combinations...", 1000);
    Wait(999);
    EXPECT_FALSE(ShowsInk());
    Wait(1);
    EXPECT_TRUE(ShowsInk());

    strip.ShowMessageDelayed(L"Please wait while searching for combinations...", 1000);
    Wait(500);
    strip.AddThumbnail(TileItem(1), 0);
    Wait(1000);
    EXPECT_FALSE(ShowsInk());
}

// The mouse: hover under the capture while the thread's main window is enabled, a click selects,
// a click on the selected tile deselects, a double click and the right button tell the owner.
TEST_F(CtrlThumbnailsTest, HoverFollowsTheMouseWhileTheMainWindowIsEnabledAndClicksSelectAndDeselect)
{
    CCtrlThumbnails& strip = MakeStrip(true, {400, 300}, 4);
    const POINT first = OnScreen(POINT{50, 50});
    const POINT second = OnScreen(POINT{250, 50});

    EnableWindow(m_main.m_hWnd, FALSE);
    MoveTo(first);
    PumpUntilIdle();
    EXPECT_TRUE(m_owner.hovers.empty());
    EXPECT_EQ(strip.GetHotThumbnail(), nullptr);
    EXPECT_NE(GetCapture(), strip.m_hWnd);

    EnableWindow(m_main.m_hWnd, TRUE);
    MoveTo(OnScreen(POINT{51, 50}));
    PumpUntilIdle();
    ASSERT_EQ(m_owner.hovers.size(), 1u);
    CCtrlThumbnail* const tile = m_owner.hovers[0];
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->data, TileItem(0));
    EXPECT_EQ(tile->hoverLevel, 10);
    EXPECT_EQ(GetCapture(), strip.m_hWnd);
    EXPECT_TRUE(m_owner.LastDrawn(TileItem(0)).hot);
    EXPECT_FALSE(m_owner.LastDrawn(TileItem(1)).hot);

    // Apart by more than the double-click time, so that each press is a press of its own.
    Click(first);
    Wait(1000);
    EXPECT_EQ(m_owner.clicks, (std::vector<CCtrlThumbnail*>{tile}));
    EXPECT_TRUE(tile->selected);
    Click(first);
    Wait(1000);
    EXPECT_EQ(m_owner.clicks.back(), nullptr);
    EXPECT_FALSE(tile->selected);
    // The first press selects again; the second, as a double click, tells the owner only.
    DoubleClick(first);
    Wait(1000);
    EXPECT_EQ(m_owner.clicks, (std::vector<CCtrlThumbnail*>{tile, nullptr, tile}));
    EXPECT_EQ(m_owner.doubleClicks, (std::vector<CCtrlThumbnail*>{tile}));

    Click(second, MouseButton::Right);
    PumpUntilIdle();
    ASSERT_EQ(m_owner.menus.size(), 1u);
    EXPECT_EQ(m_owner.menus[0].tile->data, TileItem(1));
    EXPECT_EQ(m_owner.menus[0].screen, second);
    EXPECT_TRUE(m_owner.menus[0].tile->selected);

    MoveTo(kAway);
    PumpUntilIdle();
    EXPECT_EQ(m_owner.hovers.back(), nullptr);
    EXPECT_NE(GetCapture(), strip.m_hWnd);
}

// The selected tile scrolled out of view is drawn again at the nearest edge, and is the hot tile
// there over the one it covers.
TEST_F(CtrlThumbnailsTest, TheSelectedTileScrolledOutOfViewStaysAtTheNearestEdgeAndIsHotThere)
{
    CCtrlThumbnails& strip = MakeStrip(true, {400, 250}, 10);
    MoveTo(OnScreen(POINT{50, 50}));
    PumpUntilIdle();
    Click(OnScreen(POINT{50, 50}));
    PumpUntilIdle();
    ASSERT_FALSE(m_owner.clicks.empty());
    CCtrlThumbnail* const selected = m_owner.clicks.back();
    ASSERT_NE(selected, nullptr);

    for (int i = 0; i < 2; ++i)
        strip.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    Repaint();
    // Drawn once at its place above the view, not at all, and then at the top edge over tile 4.
    EXPECT_EQ(m_owner.DrawnData().back(), TileItem(0));
    EXPECT_EQ(m_owner.LastInner(TileItem(0)), InnerOf(RECT{0, 0, 191, 100}));
    EXPECT_EQ(m_owner.LastInner(TileItem(4)), InnerOf(RECT{0, 0, 191, 100}));
    MoveTo(OnScreen(POINT{60, 60}));
    PumpUntilIdle();
    EXPECT_EQ(strip.GetHotThumbnail(), selected);

    // Selected at the bottom, then scrolled back to the top: it stays at the bottom edge.
    strip.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    MoveTo(OnScreen(POINT{60, 200}));
    PumpUntilIdle();
    Click(OnScreen(POINT{60, 200}));
    PumpUntilIdle();
    ASSERT_NE(m_owner.clicks.back(), nullptr);
    EXPECT_EQ(m_owner.clicks.back()->data, TileItem(8));
    EXPECT_FALSE(selected->selected);
    strip.SendMessage(WM_VSCROLL, SB_TOP, 0);
    Repaint();
    EXPECT_EQ(m_owner.DrawnData().back(), TileItem(8));
    EXPECT_EQ(m_owner.LastInner(TileItem(8)), InnerOf(RECT{0, 150, 191, 250}));
}

// An animated selection draws its ring at ten times each level of the fade as its steps arrive;
// the ring is a translucent red frame around the inner rectangle.
TEST_F(CtrlThumbnailsTest, TheSelectionRingFadesInByTheFadesStepsAsATranslucentRedFrame)
{
    MakeStrip(true, {400, 300}, 4);
    MoveTo(OnScreen(POINT{50, 50}));
    PumpUntilIdle();
    Click(OnScreen(POINT{50, 50}));
    PumpUntilIdle();
    ASSERT_FALSE(m_owner.clicks.empty());
    CCtrlThumbnail* const tile = m_owner.clicks.back();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->selectionRing, 0);
    std::vector<int> rings;
    while (rings.size() < 10) {
        m_fades.Tick();
        const std::vector<UINT> taken = PumpUntilIdle();
        if (std::ranges::find(taken, WM_APP_FADE_STEP) == taken.end())
            break;
        rings.push_back(tile->selectionRing);
    }
    EXPECT_EQ(rings, (std::vector<int>{30, 60, 90, 100}));

    MoveTo(kAway);
    PumpUntilIdle();
    const PixelImage pixels = PixelsOf(m_parent);
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    // The frame is drawn along the tile's edge, inside the margin around the inner rectangle: the
    // left band halfway down and the top band in the middle; the inside and the next tile are clear.
    const POINT inFrame[] = {{10 + 1, 10 + 50}, {10 + 95, 10 + 1}};
    for (const POINT at : inFrame) {
        SCOPED_TRACE(at.x);
        const std::uint32_t pixel = pixels.At(at.x, at.y);
        const int red = static_cast<int>((pixel >> 16) & 0xFF);
        const int green = static_cast<int>((pixel >> 8) & 0xFF);
        const int blue = static_cast<int>(pixel & 0xFF);
        EXPECT_GT(red, green + 40);
        EXPECT_GT(red, blue + 40);
        // Translucent: the background shows through.
        EXPECT_GT(green, 20);
        EXPECT_GT(blue, 20);
    }
    EXPECT_EQ(pixels.At(10 + 95, 10 + 50), PixelOf(window));
    EXPECT_EQ(pixels.At(10 + 191 + 3, 10 + 50), PixelOf(window));
}

}  // namespace
