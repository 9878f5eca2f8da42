/*
 * Paints tab strips into a real owner window and reads the pixels back, either to compare a whole
 * scene with a stored image or to test single colours. Strips come from SceneStrip, which keeps
 * several in m_strips, or from the base fixture's MakeStrip, which sets m_strip; Painted redraws
 * both kinds and copies the owner's pixels. Hover and pressed looks are brought about by sent
 * messages, so they are in place before the painting starts. Strips may sit on m_striped, so they
 * have to be destroyed before it.
 */
#include "controls/tabs/CtrlTabs.h"

#include "controls/tabs/CtrlTabsBackground.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "platform/mfc/DC.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/tabs/TestTabStrip.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four pixels more than the 24 of a strip, so that neighbouring rows don't touch. Row 3, for
// instance, covers y 84 to 107 and row 4 starts at 112.
constexpr int kRowHeight = 28;
constexpr int kSceneWidth = 300;
constexpr COLORREF kStripeA = RGB(200, 232, 200);
constexpr COLORREF kStripeB = RGB(160, 208, 160);

// The mode strip of the tests: vertical stripes 10 pixels wide, which show through the strip's
// button tabs.
class StripedParent : public CWnd, public CCtrlTabsBackground {
public:
    // The colour follows from x / 10: pixels 0 to 9 have an even quotient and get kStripeA, 10 to
    // 19 an odd one and get kStripeB. The tests work out the colour they expect at a given x in
    // the same way.
    void PaintBackground(CGrfxDC& dc) override
    {
        CRect client;
        GetClientRect(&client);
        for (int x = client.left; x < client.right; x += 10)
            dc.FillRect(x, client.top, x + 10, client.bottom, (x / 10) % 2 == 0 ? kStripeA : kStripeB);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // CPaintDC has to be created even though the drawing goes through dc: its BeginPaint
        // validates the window, and without that WM_PAINT would keep coming. As dc is declared
        // last, it is destroyed before paint ends the painting.
        if (message == WM_PAINT) {
            CPaintDC paint(this);
            CRect client;
            GetClientRect(&client);
            CGrfxDC dc(m_hWnd, false, &paint, client, 0);
            PaintBackground(dc);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CtrlTabsPaintingTest : public test::TabStripTest {
protected:
    void TearDown() override
    {
        // The strips go before their possible parent, because destroying m_striped would take its
        // child windows along while m_strips still held their objects. Most tests never create
        // m_striped, hence the handle check.
        m_strips.clear();
        if (m_striped.m_hWnd != nullptr)
            m_striped.DestroyWindow();
        TabStripTest::TearDown();
    }

    // A strip of the scene on row `row` of the owner, tabs "Tab 0"... with hover levels set by fade steps.
    CCtrlTabs& SceneStrip(int row, BOOL rightToLeft, void (*options)(CCtrlTabs&), CWnd* parent = nullptr)
    {
        // The options run before Create, so the flags they set already hold while the window is
        // being made. The direction is set after it, but before the caller adds tabs.
        auto strip = std::make_unique<CCtrlTabs>(TRUE);
        if (options != nullptr)
            options(*strip);
        // The row counts just for strips placed directly on the owner. With a parent of its own
        // the strip lies at that parent's origin, and the parent has to be placed on the row
        // instead, as Scene does for row 5.
        const CRect rect(0, row * kRowHeight, kSceneWidth, row * kRowHeight + 24);
        // EXPECT rather than ASSERT, since gtest's fatal assertions return without a value and
        // can't be used in a function that returns a reference.
        EXPECT_TRUE(strip->Create(WS_CHILD | WS_VISIBLE, parent != nullptr ? CRect(0, 0, kSceneWidth, 24) : rect,
            parent != nullptr ? parent : &m_owner, 100));
        strip->m_bRightToLeft = rightToLeft;
        m_strips.push_back(std::move(strip));
        // The vector holds pointers, so this reference stays good when later strips make it grow.
        // It ends when m_strips is cleared.
        return *m_strips.back();
    }
    static void AddLabels(CCtrlTabs& strip, int count)
    {
        for (int index = 0; index < count; ++index) {
            CString label;
            label.Format(L"Tab %d", index);
            strip.AddTab(CDataStringID(label), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
        }
    }
    // The lowest bit of wParam tells tabs from buttons: tab 3 is sent as 6, while a button bit of
    // 4 would be sent as 9. SendMessage returns after the strip has handled the step, so no timer
    // has to run before the hover shows.
    static void Hover(CCtrlTabs& strip, int tab) { strip.SendMessage(WM_APP_FADE_STEP, tab * 2, 10); }
    static void HoverButton(CCtrlTabs& strip, DWORD bit) { strip.SendMessage(WM_APP_FADE_STEP, bit * 2 + 1, 10); }
    // An active, a selected, a hovered and a disabled tab after a plain one.
    static void FillScene(CCtrlTabs& strip)
    {
        // Expects an empty strip, because the calls below address the new tabs by index. Selecting
        // tab 2 with false as the last argument leaves the active tab 1 as it is, so both looks
        // appear side by side.
        AddLabels(strip, 5);
        strip.SetActiveTab(1);
        strip.SetTabSelected(2, true, false);
        Hover(strip, 3);
        strip.DisableTab(4, true);
    }
    // Redraws every strip at once and copies `rect`, in the owner's coordinates. Invalidate alone
    // would leave WM_PAINT waiting for a message loop that doesn't run here; UpdateWindow has it
    // handled before the pixels are read.
    PixelImage Painted(const CRect& rect)
    {
        for (const auto& strip : m_strips) {
            strip->Invalidate();
            strip->UpdateWindow();
        }
        if (m_strip) {
            m_strip->Invalidate();
            m_strip->UpdateWindow();
        }
        return PixelsOf(m_owner.m_hWnd).Copy(rect);
    }
    PixelImage PaintedStrip() { return Painted(kStripRect); }
    // Every row of the scene in one direction.
    PixelImage Scene(BOOL rightToLeft)
    {
        // A second call in the same test starts from a bare owner again. Strips of the other
        // direction would otherwise stay on the same rows, and m_striped can't be created anew
        // while it still has a window.
        m_strips.clear();
        if (m_striped.m_hWnd != nullptr)
            m_striped.DestroyWindow();
        // Without captures, so that it converts to the plain function pointer SceneStrip takes.
        // The same holds for the lambdas below.
        const auto buttons = [](CCtrlTabs& s) {
            s.m_bScrollButtons = TRUE;
            s.m_bCloseButton = TRUE;
            s.m_bBackForwardButtons = TRUE;
        };
        FillScene(SceneStrip(0, rightToLeft, buttons));
        // From here on each row changes one or two looks. The row numbers are part of the stored
        // images: moving a row means making both images again.
        CCtrlTabs& upright = SceneStrip(1, rightToLeft, buttons);
        upright.m_bUpright = TRUE;
        FillScene(upright);
        FillScene(SceneStrip(2, rightToLeft, [](CCtrlTabs& s) { s.m_bFlatLook = true; }));
        CCtrlTabs& accent = SceneStrip(3, rightToLeft, [](CCtrlTabs& s) { s.m_bAccentSelection = true; });
        accent.m_bUpright = TRUE;
        FillScene(accent);
        CCtrlTabs& disabled = SceneStrip(4, rightToLeft, nullptr);
        AddLabels(disabled, 3);
        disabled.SetActiveTab(1);
        disabled.DisableTab(1, true);
        // The parent takes the place of row 5, at y 140, and the strip then fills it from its
        // origin. It must have its window before SceneStrip makes the child.
        m_striped.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 5 * kRowHeight, kSceneWidth, 24, m_owner.m_hWnd,
            nullptr);
        FillScene(SceneStrip(5, rightToLeft, [](CCtrlTabs& s) { s.m_bButtonTabs = true; }, &m_striped));
        CCtrlTabs& narrow = SceneStrip(6, rightToLeft, nullptr);
        AddLabels(narrow, 3);
        narrow.SetActiveTab(0);
        // Both widths lie just under a drawing limit: the active tab at 18 is below the 20 its
        // gradient needs, and the hovered one at 14 below the 16 a hover needs. They are written
        // after the labels are added, straight into the tabs.
        narrow.GetTab(0).m_nWidth = 18;
        narrow.GetTab(1).m_nWidth = 14;
        Hover(narrow, 1);
        ShowButtonLooks(SceneStrip(7, rightToLeft, WithLookButtons));
        // Eight rows of 28 pixels make an image 224 high. A further row would need this number
        // raised too, or it would be cut off.
        return Painted(CRect(0, 0, kSceneWidth, 8 * kRowHeight));
    }
    static void WithLookButtons(CCtrlTabs& strip)
    {
        strip.m_bZoomButtons = TRUE;
        strip.m_bSplitButtons = TRUE;
        strip.m_bSettingsButton = TRUE;
        strip.m_bLockButton = TRUE;
        strip.m_bAvailabilityButton = TRUE;
    }
    // Zoom In normal, Zoom Out hot, the two splits hot and the second pressed, Settings disabled.
    static void ShowButtonLooks(CCtrlTabs& strip)
    {
        // A button is disabled by passing false for its bit. The press comes last and falls on a
        // button that is already hot, so the second split shows both states together.
        strip.ModifyTabStyle(CCtrlTabs::kSettings, false);
        HoverButton(strip, CCtrlTabs::kZoomOut);
        HoverButton(strip, CCtrlTabs::kSplitHorizontally);
        HoverButton(strip, CCtrlTabs::kSplitVertically);
        Press(strip, CCtrlTabs::kSplitVertically);
    }
    static CRect ButtonRect(const CCtrlTabs& strip, DWORD bit)
    {
        CRect rect;
        strip.GetButtonRect(bit, &rect);
        return rect;
    }
    static void Press(CCtrlTabs& strip, DWORD bit)
    {
        // No WM_LBUTTONUP follows, so the button is still held down when the strip is painted. The
        // point is in the strip's client coordinates, as the message demands.
        const CPoint centre = ButtonRect(strip, bit).CenterPoint();
        strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    }
    // Looks for the exact colour, so pixels blended at a glyph's smoothed edges don't count.
    // InkBox gives no box when nothing in `rect` matches, which makes the answer false.
    static bool Has(const PixelImage& pixels, const RECT& rect, COLORREF colour)
    {
        return test::InkBox(pixels, rect, [colour](std::uint32_t pixel) { return pixel == PixelOf(colour); })
            .has_value();
    }

    // The stored images and the expected theme colours need one fixed theme, so the dark one is
    // kept off while the fixture lives.
    ScopedValue<bool> m_dark{DarkThemeActive, false};
    // Members are destroyed in reverse order, which would end m_striped before the strips on it.
    // TearDown therefore clears this list itself.
    std::vector<std::unique_ptr<CCtrlTabs>> m_strips;
    StripedParent m_striped;
};

TEST_F(CtrlTabsPaintingTest, EveryLookInBothDirections)
{
    // Non-fatal checks, so a difference in the first direction doesn't keep the mirrored scene
    // from being compared.
    EXPECT_TRUE(MatchesGolden(Scene(FALSE), TestDataPath("goldens/tab-strips.png"), 8, 20));
    EXPECT_TRUE(MatchesGolden(Scene(TRUE), TestDataPath("goldens/tab-strips-rtl.png"), 8, 20));
}

TEST_F(CtrlTabsPaintingTest, OnlyEnabledHighlightedTabsOfTwentyPixelsOrMoreGetTheGradient)
{
    // The last two widths lie on either side of the limit: 20 is still filled and 19 no longer.
    // The first two share a width, so that being disabled is the one thing that differs.
    const struct {
        std::string name;
        int width;
        bool disabled;
        bool filled;
    } cases[] = {
        {"active", 60, false, true},
        {"disabled active", 60, true, false},
        {"20 wide", 20, false, true},
        {"19 wide", 19, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlTabs& strip = MakeStrip();
        // Without a label: the fill alone tells on the pixels.
        strip.AddTab(CDataStringID(), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
        strip.SetActiveTab(0);
        strip.DisableTab(0, c.disabled);
        // Set after the label-less tab is added and made active, so the width under test is the
        // one the painting meets.
        strip.GetTab(0).m_nWidth = c.width;
        const PixelImage pixels = PaintedStrip();
        const CPoint centre = strip.GetTabRect(0).CenterPoint();
        // Works both ways: a filled tab must differ from the background at its centre, and an
        // unfilled one must match it exactly. As there is no second tab to take over, the disabled
        // tab stays the active one.
        EXPECT_EQ(pixels.At(centre.x, centre.y) != PixelOf(strip.m_crBackground), c.filled);
        EXPECT_EQ(Active(), 0) << "drawn in the active pass all the same";
    }
}

TEST_F(CtrlTabsPaintingTest, AHoverOfATabNarrowerThanSixteenPixelsIsNotDrawn)
{
    const COLORREF background = GetThemeColor(THEME_WINDOW);
    // The limit is inclusive: at 16 the hover has to show and at 15 the tab has to look like plain
    // background. The tab is never activated, so no active fill can be mistaken for the hover.
    for (const int width : {16, 15}) {
        SCOPED_TRACE(width);
        CCtrlTabs& strip = MakeStrip();
        // Without labels: the hover alone tells on the pixels.
        strip.AddTab(CDataStringID(), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
        strip.GetTab(0).m_nWidth = width;
        Hover(strip, 0);
        const CRect tab = strip.GetTabRect(0);
        const PixelImage pixels = PaintedStrip();
        const auto lit = [background](std::uint32_t pixel) { return pixel != PixelOf(background); };
        // The box begins at row 2 to stay clear of the base line at row 0, which differs from the
        // background and would count as lit in both cases.
        EXPECT_EQ(test::InkBox(pixels, CRect(tab.left, 2, tab.right, 20), lit).has_value(), width == 16);
    }
}

TEST_F(CtrlTabsPaintingTest, AnAccentSelectedTabHasAWhiteBaseLineWithLineColouredEnds)
{
    for (const BOOL rightToLeft : {FALSE, TRUE}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) { s.m_bAccentSelection = true; });
        strip.m_bRightToLeft = rightToLeft;
        AddTabs(3);
        // The middle one of three tabs, so that unselected tabs lie on both sides of the white
        // line.
        strip.SetActiveTab(1);
        const PixelImage pixels = PaintedStrip();
        POINT corners[4];
        strip.GetTabCorners(1, corners);
        const int first = corners[0].x;
        // The right end is exclusive, so the last pixel of the tab's base lies one before the
        // corner.
        const int last = corners[3].x - 1;
        const std::uint32_t line = PixelOf(GetThemeColor(THEME_LINE));
        EXPECT_EQ(pixels.At(first, 0), line);
        EXPECT_EQ(pixels.At(last, 0), line);
        EXPECT_EQ(pixels.At((first + last) / 2, 0), PixelOf(test::kWhite));
        EXPECT_EQ(pixels.At(strip.GetTabRect(0).CenterPoint().x, 0), line) << "an unselected tab's base line";
        // Past the last tab the strip's own base line runs on to the edge.
        const CRect lastTab = strip.GetTabRect(2);
        // Tabs run from the right edge in a right-to-left strip, which leaves the free part on the
        // left. The two points check both ends of that part: near the strip's edge, and the first
        // pixel beyond the last tab. A rectangle's right is already outside it, its left is not,
        // hence the - 1 in one direction alone.
        EXPECT_EQ(pixels.At(rightToLeft ? 2 : 397, 0), line);
        EXPECT_EQ(pixels.At(rightToLeft ? lastTab.left - 1 : lastTab.right, 0), line);
    }
}

TEST_F(CtrlTabsPaintingTest, ButtonTabsShowTheModeStripsBackgroundAndOtherwiseTheWindowColour)
{
    m_striped.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 24, m_owner.m_hWnd, nullptr);
    // This strip has the striped window as its parent, while the one below sits on the owner,
    // which draws no stripes. Both are otherwise set up alike, so the parent makes the difference.
    CCtrlTabs& onStripes = SceneStrip(0, FALSE, [](CCtrlTabs& s) { s.m_bButtonTabs = true; }, &m_striped);
    AddLabels(onStripes, 1);
    CCtrlTabs& plain = SceneStrip(1, FALSE, [](CCtrlTabs& s) { s.m_bButtonTabs = true; });
    AddLabels(plain, 1);
    const PixelImage pixels = Painted(CRect(0, 0, kSceneWidth, 2 * kRowHeight));
    // Both points lie near the strip's right end, away from the label. 285 / 10 is 28, even, so
    // kStripeA; 295 / 10 is 29, odd, so kStripeB. Two neighbouring stripes prove that the pattern
    // is lined up with the parent and not just one colour.
    EXPECT_EQ(pixels.At(kSceneWidth - 15, 12), PixelOf(kStripeA));
    EXPECT_EQ(pixels.At(kSceneWidth - 5, 12), PixelOf(kStripeB));
    EXPECT_EQ(pixels.At(kSceneWidth - 5, kRowHeight + 12), PixelOf(GetThemeColor(THEME_WINDOW)));
}

TEST_F(CtrlTabsPaintingTest, StripButtonsDrawTheirNormalHotPressedAndDisabledGlyphs)
{
    CCtrlTabs& strip = MakeStrip(WithLookButtons);
    ShowButtonLooks(strip);
    const PixelImage pixels = PaintedStrip();
    const COLORREF text = GetThemeColor(THEME_TEXT);
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const CRect normal = ButtonRect(strip, CCtrlTabs::kZoomIn);
    // Each state is told by the colour its glyph has and by one it must not have: text colour when
    // normal, frame colour when disabled, white when hot.
    EXPECT_TRUE(Has(pixels, normal, text));
    EXPECT_FALSE(Has(pixels, normal, test::kWhite));
    const CRect disabled = ButtonRect(strip, CCtrlTabs::kSettings);
    EXPECT_TRUE(Has(pixels, disabled, frame));
    EXPECT_FALSE(Has(pixels, disabled, text));
    const CRect hot = ButtonRect(strip, CCtrlTabs::kZoomOut);
    EXPECT_TRUE(Has(pixels, hot, test::kWhite));
    EXPECT_FALSE(Has(pixels, hot, text));
    // The two bars are the same glyph apart from their divider: the pressed one lies a pixel lower right.
    const auto white = [](std::uint32_t pixel) { return pixel == PixelOf(test::kWhite); };
    const auto up = test::InkBox(pixels, ButtonRect(strip, CCtrlTabs::kSplitHorizontally), white);
    const auto down = test::InkBox(pixels, ButtonRect(strip, CCtrlTabs::kSplitVertically), white);
    // Fatal, because the lines below read both boxes and an empty optional must not be
    // dereferenced.
    ASSERT_TRUE(up && down);
    // The buttons lie at different x positions, so each left edge is measured from its own button:
    // a glyph 4 pixels in when up has to be 5 in when pressed. The tops can be compared directly,
    // as the buttons share a row.
    EXPECT_EQ(down->left - ButtonRect(strip, CCtrlTabs::kSplitVertically).left,
        up->left - ButtonRect(strip, CCtrlTabs::kSplitHorizontally).left + 1);
    EXPECT_EQ(down->top, up->top + 1);
}

TEST_F(CtrlTabsPaintingTest, TheLockShowsItsStateNeverDisabledAndWhiteWhenHovered)
{
    const COLORREF text = GetThemeColor(THEME_TEXT);
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    // The colour follows the locked state and not the disabled one: the third case expects the
    // same colour as the second. A hover goes before both.
    const struct {
        std::string name;
        bool locked;
        bool disabled;
        bool hovered;
        COLORREF colour;
    } cases[] = {
        {"unlocked, grey", false, false, false, frame},
        {"locked, black", true, false, false, text},
        {"locked and disabled, still black", true, true, false, text},
        {"hovered, white", false, false, true, test::kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) { s.m_bLockButton = TRUE; });
        strip.m_bLocked = c.locked;
        // Kept disabled: the lock is one of the buttons that every layout enables again.
        strip.ModifyTabStyle(CCtrlTabs::kLock, !c.disabled);
        if (c.hovered)
            HoverButton(strip, CCtrlTabs::kLock);
        const PixelImage pixels = PaintedStrip();
        const CRect lock = ButtonRect(strip, CCtrlTabs::kLock);
        EXPECT_TRUE(Has(pixels, lock, c.colour));
        // For white neither of the two may appear in the button; for the others just the one that
        // wasn't expected is checked.
        for (const COLORREF other : {text, frame}) {
            if (other != c.colour) {
                EXPECT_FALSE(Has(pixels, lock, other));
            }
        }
    }
}

TEST_F(CtrlTabsPaintingTest, TipsFollowThePaintedButtonsAndTabs)
{
    CCtrlTabs& strip = MakeStrip([](CCtrlTabs& s) { s.m_bCloseButton = TRUE; });
    AddTabs(2);
    strip.SetTabTip(1, CDataStringID(L"The second tab"));
    // Painted first, because the tips are looked up at the places where the buttons and tabs were
    // last drawn.
    PaintedStrip();
    const CRect close = ButtonRect(strip, CCtrlTabs::kClose);
    MoveTo(close.CenterPoint());
    // Long enough for the tip to come up after the mouse has stopped.
    Pass(1500);
    ASSERT_TRUE(Shown(Current()));
    EXPECT_NE(CurrentTip()->Text().Find(L"Close"), -1);
    MoveTo(InTab(1));
    Pass(1500);
    ASSERT_TRUE(Shown(Current()));
    EXPECT_NE(CurrentTip()->Text().Find(L"The second tab"), -1);
    // Hidden, the tab's tool leaves the strip.
    strip.HideTab(1, true);
    PaintedStrip();
    // The mouse leaves the strip first, so that the tip shown for the tab is gone and can't be
    // taken for a new one at the next point.
    MoveTo(CPoint(kParked));
    Pass(200);
    MoveTo(CPoint(InTab(0).x + 40, 12));
    Pass(1500);
    EXPECT_FALSE(Shown(Current())) << "no absent button's tip nor the hidden tab's";
}

}  // namespace
