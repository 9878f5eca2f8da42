/*
 * Drives a CCtrlStatusBar with three panes on a test frame and checks where the panes lie, what
 * they show and when the frame is asked for a new layout. Texts and widths go in through the pane
 * setters, painting puts them in place, and the tests then read pane rectangles and pixels.
 * Direction comes from the global g_bRightToLeft, which is set before the bar is sized and
 * painted. Fades advance by Tick and are finished by EndFades, so a test that needs steady colours
 * sets its text at once or ends the fades first. Pane rectangles are in the bar's client
 * coordinates.
 */
#include "controls/status/CtrlStatusBar.h"

#include "graphics/GrfxColors.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/controls/TestStatusBarFrame.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <optional>
#include <set>
#include <vector>

namespace {

using test::AllPixels;
using test::DarkestPixel;

// Blocks ink their whole box, so the darkest pixel of a text is its colour, give or take the rounding
// of the glyph's coverage.
constexpr wchar_t kBlocks[] = L"\x2588\x2588\x2588\x2588";
// The shortest text that still leaves a solid area, to contrast with a longer row of blocks.
constexpr wchar_t kBlock[] = L"\x2588";

// Adds what the pane tests share: the client rectangle that layouts are computed from, and the
// pixels of an icon for comparing whole pictures.
class CtrlStatusBarTest : public test::StatusBarFixture {
protected:
    CRect Client() const
    {
        CRect client;
        m_bar.GetClientRect(&client);
        return client;
    }
    // The pixels of the pane's first 16 columns from its leading edge.
    std::vector<std::uint32_t> LeadingIcon(const PixelImage& pixels, int pane) const
    {
        const CRect rect = m_bar.GetPaneRect(pane);
        // Right to left, the leading edge is the right one, so the 16 columns end there. With a
        // right edge of 597 they are 581 to 596.
        const int left = g_bRightToLeft ? rect.right - 16 : rect.left;
        std::vector<std::uint32_t> icon;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = left; x < left + 16; ++x)
                icon.push_back(pixels.At(x, y));
        }
        return icon;
    }
};

TEST_F(CtrlStatusBarTest, TheBarIsOneTextLineHighAndTakesNoRoomWhileTheViewFillsTheScreen)
{
    CWnd view;
    // A CFrameWnd gives the space left over by its bars to the child with the id
    // AFX_IDW_PANE_FIRST, so this plain window stands in the place of a view.
    view.CreateEx(0, nullptr, L"View", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_frame->m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)));
    m_frame->RecalcLayout();
    CRect bar;
    m_bar.GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), UiTextHeight + 2);
    EXPECT_EQ(bar.bottom, kFrameTop + kFrameHeight);
    CRect rect;
    view.GetWindowRect(&rect);
    EXPECT_EQ(rect.bottom, bar.top);

    // The flag alone moves nothing; the layout has to be computed again before the view's
    // rectangle is read.
    m_frame->fullScreen = true;
    m_frame->RecalcLayout();
    view.GetWindowRect(&rect);
    EXPECT_EQ(rect.bottom, kFrameTop + kFrameHeight) << "the view takes the whole frame";

    // Leaving full screen must give the bar its room back, so the view has to end at the bar's top
    // again.
    m_frame->fullScreen = false;
    m_frame->RecalcLayout();
    view.GetWindowRect(&rect);
    EXPECT_EQ(rect.bottom, bar.top);
    view.DestroyWindow();
}

// Computes the expected rectangles from the texts and compares them with those of the bar. In a
// client area 600 wide, with a last pane of 50 and a middle one of 60, the last spans 547 to 597,
// the middle 490 to 550, and the message pane ends at 490. The margin of 3 pixels at the right
// applies to the last pane only.
TEST_F(CtrlStatusBarTest, PanesAreLaidOutFromTheLastByTheirTextsAndExtraWidthsInBothDirections)
{
    const struct {
        const char* name;
        bool rightToLeft;
        const wchar_t* texts[3];
        int extra[3];
        bool progress;
    } cases[] = {
        {"texts", false, {L"Ready", L"Week 12", L"Admin"}, {0, 0, 0}, false},
        {"an empty indicator takes no room", false, {L"Ready", L"", L"Admin"}, {0, 0, 0}, false},
        {"extra widths", false, {L"Ready", L"Week 12", L"Admin"}, {0, 30, 20}, false},
        {"a visible progress control", false, {L"Saving", L"Week 12", L"Admin"}, {0, 0, 0}, true},
        {"right to left", true, {L"Ready", L"Week 12", L"Admin"}, {0, 30, 20}, false},
        {"right to left with progress", true, {L"Saving", L"Week 12", L"Admin"}, {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        g_bRightToLeft = c.rightToLeft;
        m_bar.SendMessage(WM_SIZE, 0, 0);  // the progress controls move to their side
        for (int pane = 0; pane < 3; ++pane) {
            m_bar.SetPaneTextNow(pane, c.texts[pane]);
            m_bar.SetPaneExtraWidth(pane, c.extra[pane]);
        }
        m_bar.m_progress.ShowWindow(c.progress ? SW_SHOW : SW_HIDE);
        // Painting can move the panes, so the bar is painted with the new texts and widths before
        // any rectangle is read.
        m_bar.RedrawWindow();

        // Laid out left to right, then mirrored.
        const CRect client = Client();
        // Mirrors a rectangle about the client area, so one set of expectations serves both
        // directions. Right to left in a width of 600, a pane at 3 to 53 becomes 547 to 597.
        auto logical = [&](CRect rect) {
            return c.rightToLeft ? CRect(client.right - rect.right, rect.top, client.right - rect.left, rect.bottom)
                                 : rect;
        };
        const CRect last = logical(m_bar.GetPaneRect(2));
        const CRect middle = logical(m_bar.GetPaneRect(1));
        const CRect message = logical(m_bar.GetPaneRect(0));
        // The 12 pixels of padding come with a text only, so an empty pane without extra width is
        // 0 wide and its neighbour moves up to it.
        auto width = [&](int pane) {
            const CString text = c.texts[pane];
            return TextWidth(text) + (text.IsEmpty() ? 0 : 12) + c.extra[pane];
        };
        EXPECT_EQ(last, CRect(client.right - 3 - width(2), 1, client.right - 3, client.bottom - 2)) << c.name;
        EXPECT_EQ(middle, CRect(client.right - last.Width() - width(1), 1, client.right - last.Width(),
                              client.bottom - 2))
            << c.name;
        // A visible progress control ends at 200 and the message starts 10 pixels after it;
        // otherwise the message starts at the margin of 3.
        const int messageLeft = c.progress ? 200 + 10 : 3;
        EXPECT_EQ(message, CRect(messageLeft, 1, client.right - last.Width() - middle.Width(), client.bottom - 2))
            << c.name;
        CRect progress;
        m_bar.m_progress.GetWindowRect(&progress);
        m_bar.ScreenToClient(&progress);
        // The control has the same place whether it is shown or hidden: 10 to 200, and 12 pixels
        // high around the middle of the bar.
        EXPECT_EQ(logical(progress), CRect(10, client.Height() / 2 - 6, 200, client.Height() / 2 + 6)) << c.name;
    }
}

// Compares pictures of the leading 16 columns instead of naming icons: four states of the bar must
// give four different pictures. The last part checks the distance between icon and text.
TEST_F(CtrlStatusBarTest, TheMessagePaneShowsItsIconAtTheLeadingEdgeInBothDirections)
{
    const CGrfxImage information = GetPhraseImage(3466, 1);
    const CGrfxImage clock = GetPhraseImage(5244, 1);
    ASSERT_NE(information.GetImageList(), nullptr);
    ASSERT_NE(clock.GetImageList(), nullptr);
    const CGrfxImage own = GetPhraseImage(5823, 1);
    ASSERT_NE(own.GetImageList(), nullptr);
    const COLORREF back = GetThemeColor(THEME_FRAME);
    for (const bool rightToLeft : {false, true}) {
        g_bRightToLeft = rightToLeft;
        m_bar.SendMessage(WM_SIZE, 0, 0);
        m_bar.SetPaneTextNow(0, L"");
        const std::vector<std::uint32_t> none = LeadingIcon(BarPixels(), 0);
        EXPECT_TRUE(AllPixels(BarPixels(), m_bar.GetPaneRect(0), back)) << "no text, no icon";

        m_bar.SetPaneTextNow(0, L"Ready");
        const std::vector<std::uint32_t> standard = LeadingIcon(BarPixels(), 0);
        m_bar.SetPaneTextNow(0, L"Ready", TRUE, own);
        const std::vector<std::uint32_t> given = LeadingIcon(BarPixels(), 0);
        // The call is the same as before, with the same image, so a different picture can only
        // come from the visible progress control, whose icon wins over the one passed in.
        m_bar.m_secondProgress.ShowWindow(SW_SHOW);
        m_bar.SetPaneTextNow(0, L"Ready", TRUE, own);
        const std::vector<std::uint32_t> progress = LeadingIcon(BarPixels(), 0);
        // Hidden again, so that the gap below is measured in the ordinary state and the next
        // direction starts from it.
        m_bar.m_secondProgress.ShowWindow(SW_HIDE);

        // A set drops duplicates, so its size is 4 only if no two of the pictures are equal.
        const std::set<std::vector<std::uint32_t>> distinct{none, standard, given, progress};
        EXPECT_EQ(distinct.size(), 4u) << "information, the owner's, the clock, none: rtl " << rightToLeft;
        // The text starts after the icon and 4 pixels, up to the end of the pane.
        m_bar.SetPaneTextNow(0, kBlocks);
        const PixelImage pixels = BarPixels();
        const CRect pane = m_bar.GetPaneRect(0);
        const int size = information.GetSize().cx;
        // With a 16 pixel icon in a pane that starts at 3, the gap is columns 19 to 22 and the
        // text begins at 23; right to left the same is counted back from the right edge.
        const CRect gap = rightToLeft ? CRect(pane.right - size - 4, pane.top, pane.right - size, pane.bottom)
                                      : CRect(pane.left + size, pane.top, pane.left + size + 4, pane.bottom);
        EXPECT_TRUE(AllPixels(pixels, gap, back)) << "rtl " << rightToLeft;
        // The right edge of a rectangle is exclusive, so gap.right is already the first text
        // column, whereas right to left the text's nearest column is one before gap.left.
        const int textEdge = rightToLeft ? gap.left - 1 : gap.right;
        EXPECT_TRUE(test::NearPixel(pixels.At(textEdge, pane.CenterPoint().y), GetThemeColor(THEME_TEXT_SOFT), 2))
            << "rtl " << rightToLeft;
    }
}

TEST_F(CtrlStatusBarTest, AChangedTextCrossFadesInTenStepsOf50Milliseconds)
{
    const COLORREF back = GetThemeColor(THEME_FRAME);
    const COLORREF text = GetThemeColor(THEME_TEXT_SOFT);
    // In the message pane, which keeps its width whatever its text; its icon, which shows at once in
    // the full colour, left out.
    m_bar.SetPaneTextNow(0, kBlocks);
    // Leaves no fade running, so that the first level measured below belongs to the change made in
    // the loop.
    EndFades();
    CRect pane = m_bar.GetPaneRect(0);
    pane.left += 16;
    EXPECT_TRUE(test::NearPixel(DarkestPixel(BarPixels(), pane), text, 2));

    // Fading out into an empty text, then in from it.
    for (const bool out : {true, false}) {
        m_bar.SetPaneText(0, out ? L"" : kBlocks);
        // Reads eleven levels, both ends included, with a Tick after each. The level is the share
        // of the text colour on the way out; on the way in it is the rest, so at level 70 the
        // expected blend has 70 per cent of the text colour or 30. The second pass depends on the
        // first having left the pane empty.
        for (int level = 100; level >= 0; level -= 10) {
            const COLORREF expected = BlendColor(back, text, out ? level : 100 - level);
            // Each step repaints the pane itself.
            EXPECT_TRUE(test::NearPixel(DarkestPixel(level == 100 ? BarPixels() : BarAsPainted(), pane), expected, 2))
                << (out ? "out" : "in") << " at level " << level;
            Tick();
        }
        // One more Tick must leave the colour as it is, which shows that the fade stops at its end
        // instead of starting over.
        const auto steady = BarAsPainted();
        Tick();
        EXPECT_EQ(DarkestPixel(BarPixels(), pane), DarkestPixel(steady, pane)) << "the fade has ended";
    }
}

TEST_F(CtrlStatusBarTest, AQuickSecondChangeNeverShowsTheMiddleTextAndTheSameTextStartsNoFade)
{
    // In the message pane, which starts its texts at its left: the middle text is the only long one.
    m_bar.SetPaneTextNow(0, kBlock);
    EndFades();
    const CRect pane = m_bar.GetPaneRect(0);
    const int blockEnd = pane.left + 16 + 4 + TextWidth(kBlock);
    // The area only the six blocks would reach: from 2 pixels past the single block, allowing for
    // soft glyph edges, to the end of the long text. The 16 and 4 are the icon and the gap after
    // it.
    const CRect beyond(blockEnd + 2, pane.top, pane.left + 16 + 4 + TextWidth(L"\x2588\x2588\x2588\x2588\x2588\x2588"),
        pane.bottom);
    const COLORREF back = GetThemeColor(THEME_FRAME);
    m_bar.SetPaneText(0, L"\x2588\x2588\x2588\x2588\x2588\x2588");
    // Follows before any Tick, while the long text is still waiting to appear, so that text has to
    // be dropped and not shown on the way.
    m_bar.SetPaneText(0, kBlock);
    // Twelve steps outlast the ten of a fade, so the watch covers all of it and a little beyond.
    for (int step = 0; step < 12; ++step) {
        EXPECT_TRUE(AllPixels(BarPixels(), beyond, back)) << "step " << step;
        Tick();
    }

    const COLORREF text = GetThemeColor(THEME_TEXT_SOFT);
    // Setting the text already shown must leave it at full strength, both at once and after a
    // Tick. A fade would have mixed the background into it.
    m_bar.SetPaneText(0, kBlock);
    EXPECT_TRUE(test::NearPixel(DarkestPixel(BarPixels(), pane), text, 2));
    Tick();
    EXPECT_TRUE(test::NearPixel(DarkestPixel(BarPixels(), pane), text, 2));
}

TEST_F(CtrlStatusBarTest, APaneThatIsNotThereIsRefusedAndChangesNothing)
{
    m_bar.SetPaneTextNow(2, L"Admin");
    m_bar.RedrawWindow();
    const CRect last = m_bar.GetPaneRect(2);
    // The panes are 0 to 2, so the indexes are one below the first, one past the last and one far
    // outside.
    for (const int index : {-1, 3, 1000}) {
        EXPECT_FALSE(m_bar.SetPaneText(index, L"nowhere")) << index;
        EXPECT_FALSE(m_bar.SetPaneTextNow(index, L"nowhere")) << index;
        m_bar.SetPaneExtraWidth(index, 50);
        EXPECT_TRUE(m_bar.GetPaneRect(index).IsRectNull()) << index;
    }
    // The extra widths passed with the wrong indexes would show only after a layout, so the bar is
    // painted again before the last pane is compared.
    m_bar.RedrawWindow();
    EXPECT_EQ(m_bar.GetPaneRect(2), last);
}

TEST_F(CtrlStatusBarTest, TheWindowTextIsTheMessagePaneAtOnce)
{
    m_bar.SetWindowText(kBlocks);
    EXPECT_EQ(m_bar.GetPaneText(0), CString(kBlocks));
    // Painted without a fade, before any message is taken.
    const PixelImage pixels = PixelsOf(m_frame->m_hWnd);
    CRect pane = m_bar.GetPaneRect(0);
    CRect bar;
    m_bar.GetWindowRect(&bar);
    // Here the whole frame is read, so the pane's rectangle is moved down by the bar's offset
    // within the frame.
    pane.OffsetRect(0, bar.top - kFrameTop);
    EXPECT_TRUE(test::NearPixel(DarkestPixel(pixels, pane), GetThemeColor(THEME_TEXT_SOFT), 2));
}

// With a progress control showing, the message uses the stronger THEME_TEXT in place of
// THEME_TEXT_SOFT, and its pane starts at 200 + 10.
TEST_F(CtrlStatusBarTest, TheMessagePaneAfterAVisibleProgressControlIsInTheTextColour)
{
    m_bar.m_indefiniteProgress.ShowWindow(SW_SHOW);
    m_bar.SetPaneTextNow(0, kBlocks);
    const PixelImage pixels = BarPixels();
    EXPECT_EQ(m_bar.GetPaneRect(0).left, 210);
    EXPECT_TRUE(test::NearPixel(DarkestPixel(pixels, m_bar.GetPaneRect(0)), GetThemeColor(THEME_TEXT), 2));
}

TEST_F(CtrlStatusBarTest, ItsProgressControlsAreThemedBarsOnTheWindowColour)
{
    for (CWnd* const progress : std::initializer_list<CWnd*>{&m_bar.m_progress, &m_bar.m_secondProgress,
             &m_bar.m_indefiniteProgress}) {
        SCOPED_TRACE(progress->GetDlgCtrlID());
        progress->ShowWindow(SW_SHOW);
        progress->RedrawWindow();
        CRect control;
        progress->GetWindowRect(&control);
        CRect bar;
        m_bar.GetWindowRect(&bar);
        const PixelImage pixels = BarAsPainted();
        const int y = control.CenterPoint().y - bar.top;
        // Takes a point 4 pixels inside the control's right end, where an empty bar has no filling
        // yet. The screen coordinates become pixel positions by subtracting the frame's left edge
        // and the bar's top.
        EXPECT_EQ(pixels.At(control.right - 4 - kFrameLeft, y), PixelOf(GetThemeColor(THEME_WINDOW)))
            << "the empty end of the bar";
        // Leaves one control visible at a time, so the pixels read belong to the one named in the
        // trace.
        progress->ShowWindow(SW_HIDE);
    }
}

// Tells sent requests from posted ones by reading the counter before and after the queue is run: a
// sent one counts at once, a posted one only after PumpUntilIdle.
TEST_F(CtrlStatusBarTest, TheFrameIsToldOnSizeAndTextChangesAndAfterAPaintThatMovedAPane)
{
    m_bar.RedrawWindow();
    // Runs requests posted by earlier paints, which would otherwise be added to the count after it
    // is set to zero.
    PumpUntilIdle();
    m_frame->layoutRequests = 0;
    m_bar.SetPaneText(1, L"Week 13");
    EXPECT_EQ(m_frame->layoutRequests, 1) << "sent with the change";
    m_bar.SetPaneTextNow(1, L"Week 14");
    EXPECT_EQ(m_frame->layoutRequests, 2);
    m_bar.SetWindowPos(nullptr, 0, 0, 500, UiTextHeight + 2, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(m_frame->layoutRequests, 3) << "sent with the size";

    m_bar.RedrawWindow();
    PumpUntilIdle();
    m_frame->layoutRequests = 0;
    // The width alone asks for nothing; the paint that follows finds a pane moved and posts the
    // request. A second paint with the same layout posts none.
    m_bar.SetPaneExtraWidth(2, 40);
    m_bar.RedrawWindow();
    EXPECT_EQ(m_frame->layoutRequests, 0) << "posted, not sent";
    PumpUntilIdle();
    EXPECT_EQ(m_frame->layoutRequests, 1);
    m_bar.RedrawWindow();
    PumpUntilIdle();
    EXPECT_EQ(m_frame->layoutRequests, 1) << "a paint that moved nothing";
}

// Reads the bar's top row at chosen columns for various states of the frame. A view hides the line
// unless a loading window smaller than the frame is up, and a covering loading window hides it
// even without a view. With side windows the line runs from the last column of the one at the
// left, 99, to the first of the one at the right, 500.
TEST_F(CtrlStatusBarTest, TheTopLineShowsAsTheFrameAsksAndOnlyBetweenItsSideWindowsWithoutAView)
{
    CWnd left;
    CWnd right;
    left.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, m_frame->m_hWnd, nullptr);
    right.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 500, 0, 100, 50, m_frame->m_hWnd, nullptr);
    const COLORREF accent = GetThemeColor(THEME_ACCENT);
    const COLORREF back = GetThemeColor(THEME_FRAME);
    const struct {
        const char* name;
        bool view, loading, covers, sides, rightToLeft;
        // Expected colours at columns of the top row; 98 and 501 lie just outside the line between
        // the side windows, 99 and 500 on its ends.
        std::optional<COLORREF> at98, at99, at300, at500, at501;
    } cases[] = {
        {"a view", true, false, false, false, false, back, back, back, back, back},
        {"a view under a loading window that covers the frame", true, true, true, false, false, back, back, back,
            back, back},
        {"a view under a smaller loading window", true, true, false, false, false, accent, accent, accent, accent,
            accent},
        {"no view, no side windows", false, false, false, false, false, accent, accent, accent, accent, accent},
        {"no view, covering loading window", false, true, true, false, false, back, back, back, back, back},
        {"between the side windows", false, false, false, true, false, back, accent, accent, accent, back},
        {"between them right to left", false, false, false, true, true, back, accent, accent, accent, back},
    };
    for (const auto& c : cases) {
        g_bRightToLeft = c.rightToLeft;
        m_frame->showsView = c.view;
        m_frame->loadingUp = c.loading;
        m_frame->loadingCovers = c.covers;
        // Right to left, the left side window stands at the right.
        m_frame->left = c.sides ? (c.rightToLeft ? &right : &left) : nullptr;
        // The two windows stay where they are and just swap roles, so the expected columns are the
        // same in both directions.
        m_frame->right = c.sides ? (c.rightToLeft ? &left : &right) : nullptr;
        const PixelImage pixels = BarPixels();
        const std::pair<int, std::optional<COLORREF>> expected[] = {
            {98, c.at98}, {99, c.at99}, {300, c.at300}, {500, c.at500}, {501, c.at501}};
        for (const auto& [x, colour] : expected)
            EXPECT_EQ(pixels.At(x, 0), PixelOf(*colour)) << c.name << " at " << x;
        // The row below must keep the background, so the line is one pixel high.
        EXPECT_EQ(pixels.At(300, 1), PixelOf(back)) << c.name;
    }
    left.DestroyWindow();
    right.DestroyWindow();
}

}  // namespace
