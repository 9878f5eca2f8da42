/*
 * Puts labels on the status bar fixture's frame and judges them by the pixels of that frame and by
 * the messages other windows receive. A test creates a label, changes a setting, reads the frame
 * through FramePixels and then compares single pixels or the box of ink, meaning what differs from
 * a given background colour. Label positions are client coordinates of the frame and serve
 * directly as pixel coordinates; mouse positions and the status bar need an offset. Where a change
 * takes effect through messages or timers, the test pumps the queue, after moving the fixture's
 * clock if time matters, before it reads pixels.
 */
#include "controls/fields/CtrlStatic.h"

#include "controls/ControlMessages.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/ui/controls/Static.h"
#include "vocabulary/PhraseLookup.h"
#include "tests/controls/TestStatusBarFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using test::DarkestPixel;
using test::InkBox;
using test::NearPixel;

// Solid blocks rather than letters: thin strokes are blended with the background, while a block
// leaves whole areas in the text colour that can be compared directly.
constexpr wchar_t kLabelBlocks[] = L"\x2588\x2588\x2588";

// Labels on the status bar's frame, whose client area is the top-left of the pixels.
class CtrlStaticTest : public test::StatusBarFixture {
protected:
    PixelImage FramePixels() const { return PixelsOf(m_frame->m_hWnd); }
};

// The parent changes its colour without repainting, so the new colour can appear only where the
// label has had the parent paint again. The point (115, 45) is inside the label but far from its
// single letter, and must turn to the new colour. The point (200, 100) is outside it and must keep
// the first colour through both changes, which shows that the repaint stayed within the label.
TEST_F(CtrlStaticTest, ATransparentLabelHasItsParentsAreaUnderItPaintedAgainWithEveryText)
{
    FilledWindow back(RGB(200, 40, 40));  // the first colour
    // The parent sits at the frame's origin, so the label's rectangle in the parent is also its
    // rectangle in the frame's pixels.
    const HWND parent = back.Create(m_frame->m_hWnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 150});
    CCtrlStatic label;
    ASSERT_TRUE(label.Create(L"A", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 50), CWnd::FromHandle(parent)));
    label.SetTransparent(true);
    PumpUntilIdle();

    const struct {
        const char* name;
        const wchar_t* text;
        COLORREF colour;
        bool bySetText;
    } changes[] = {{"SetText", L"B", RGB(40, 200, 40), true}, {"the window text", L"C", RGB(40, 40, 200), false}};
    const COLORREF first = RGB(200, 40, 40);
    for (const auto& change : changes) {
        back.SetColour(change.colour);  // the parent itself is not told
        if (change.bySetText) {
            label.SetText(change.text);
        } else {
            // Only this path runs the message queue before the pixels are read; after SetText they
            // are read straight away.
            label.SetWindowText(change.text);
            PumpUntilIdle();
        }
        const PixelImage pixels = FramePixels();
        EXPECT_EQ(pixels.At(115, 45), PixelOf(change.colour)) << change.name << ": under the label";
        EXPECT_EQ(pixels.At(200, 100), PixelOf(first)) << change.name << ": beside it";
        // The background passed here is the new colour, so ink means that the text was drawn again
        // over the repainted area and not wiped out by it.
        EXPECT_TRUE(InkBox(pixels, RECT{20, 20, 120, 50}, change.colour).has_value()) << change.name;
    }

    // An opaque label fills itself with its background instead.
    label.SetTransparent(false);
    label.SetBkColor(RGB(250, 250, 0));
    EXPECT_EQ(FramePixels().At(115, 45), PixelOf(RGB(250, 250, 0)));
    label.DestroyWindow();
    ::DestroyWindow(parent);
}

// Takes a picture of a status bar pane, lays an empty label over it and demands the same picture
// again.
TEST_F(CtrlStaticTest, ALabelInsideTheStatusBarShowsThePanesBehindIt)
{
    m_bar.SetPaneTextNow(2, kLabelBlocks);
    m_bar.RedrawWindow();
    const CRect pane = m_bar.GetPaneRect(2);
    CRect bar;
    m_bar.GetWindowRect(&bar);
    CRect onFrame = pane;
    // The pane rectangle is in the bar's client coordinates while the pixels start at the top of
    // the frame, so it moves down by the bar's distance from there. The bar begins at the frame's
    // left edge, hence no horizontal shift.
    onFrame.OffsetRect(0, bar.top - kFrameTop);
    const PixelImage without = FramePixels().Copy(onFrame);

    CCtrlStatic label;
    ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE, pane, &m_bar));
    // A loud colour that occurs nowhere in the pane: if the label filled itself with its
    // background, the comparison below would fail at once.
    label.SetBkColor(RGB(250, 0, 250));
    label.RedrawWindow();
    const PixelImage with = FramePixels().Copy(onFrame);
    // Makes sure that the pane's text is in the picture; two equally blank pictures would also
    // pass the comparison.
    EXPECT_TRUE(NearPixel(DarkestPixel(with, CRect(0, 0, pane.Width(), pane.Height())),
        GetThemeColor(THEME_TEXT_SOFT), 2));
    for (int y = 0; y < pane.Height(); ++y) {
        for (int x = 0; x < pane.Width(); ++x)
            ASSERT_EQ(with.At(x, y), without.At(x, y)) << x << ", " << y;
    }
    label.DestroyWindow();
}

TEST_F(CtrlStaticTest, ATextTooHighForTheLabelGoesOnOneCentredLineWithTheEllipsisFlag)
{
    // At 120 x 30 pixels the label is too narrow for the path on one line and too low for its
    // wrapped lines, so both ways of drawing can be told apart by the height of the ink.
    const CRect rect(10, 10, 130, 40);
    CCtrlStatic label;
    ASSERT_TRUE(label.Create(L"C:\\Timetables\\Autumn term\\Second week\\Final draft of the year.plorx8",
        WS_CHILD | WS_VISIBLE, rect, m_frame));
    const COLORREF back = GetThemeColor(THEME_WINDOW);
    label.RedrawWindow();
    // Wrapped text must nearly fill the height: ink from 15 or above down to 36 or below, in a
    // label that spans 10 to 40. The single line further down may be at most 16 high, with its
    // middle within 3 pixels of 25.
    const std::optional<RECT> wrapped = InkBox(FramePixels(), rect, back);
    ASSERT_TRUE(wrapped.has_value());
    EXPECT_LE(wrapped->top, rect.top + 5) << "word-wrapped from the top";
    EXPECT_GE(wrapped->bottom, rect.bottom - 4) << "and clipped at the bottom";

    label.SetEllipsis(true);
    const std::optional<RECT> shortened = InkBox(FramePixels(), rect, back);
    ASSERT_TRUE(shortened.has_value());
    EXPECT_LE(shortened->bottom - shortened->top, 16) << "one line";
    EXPECT_NEAR((shortened->top + shortened->bottom) / 2, rect.CenterPoint().y, 3) << "in the middle";
    EXPECT_GE(shortened->right, rect.right - 12) << "as long as the label";
    label.DestroyWindow();
}

// The labels have no text, so the pixels tested show just the background and the etched lines.
// Each line of the frame is a pair, one pixel in the frame colour and one in white next to it.
TEST_F(CtrlStaticTest, EtchedStylesDrawTheirFrameOrLine)
{
    const COLORREF back = RGB(90, 90, 120);
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const COLORREF white = RGB(255, 255, 255);
    // Columns run from 0 to 99 inside the label, which is why the right side of the frame is
    // looked for at 98 and 99. A point such as (50, 8) is read at (60, 18) in the frame.
    const CRect rect(10, 10, 110, 50);  // 100 x 40
    const struct {
        const char* name;
        DWORD style;
        std::vector<std::pair<POINT, COLORREF>> pixels;  // in the label
    } cases[] = {
        {"etched frame", SS_ETCHEDFRAME,
            {{{50, 4}, back}, {{50, 8}, frame}, {{50, 9}, white}, {{0, 20}, white}, {{99, 20}, white},
                {{98, 20}, frame}, {{50, 38}, white}, {{50, 37}, frame}, {{50, 20}, back}}},
        {"etched line", SS_ETCHEDHORZ, {{{50, 0}, white}, {{50, 1}, back}, {{0, 20}, back}}},
        {"etched vertical line", SS_ETCHEDVERT, {{{50, 0}, white}, {{50, 1}, back}}},
    };
    // The style is given at creation, so a case needs a label of its own, destroyed before the
    // next one takes the same place.
    for (const auto& c : cases) {
        CCtrlStatic label;
        ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE | c.style, rect, m_frame));
        label.SetBkColor(back);
        const PixelImage pixels = FramePixels();
        for (const auto& [at, colour] : c.pixels)
            EXPECT_EQ(pixels.At(rect.left + at.x, rect.top + at.y), PixelOf(colour)) << c.name << " (" << at.x << ", "
                                                                                     << at.y << ")";
        label.DestroyWindow();
    }
}

// The label is 40 pixels square and its image is allowed a box of 16. Centred vertically, that box
// runs from 10 + 20 - 8 = 22 to 38; with centring off, the ink must end by 26.
TEST_F(CtrlStaticTest, AnImageStandsAtTheLeftCentredUnlessToldOtherwiseAndTheEdgeIsDrawnAroundTheLabel)
{
    const CRect rect(10, 10, 50, 50);
    CCtrlStatic label;
    ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE, rect, m_frame));
    const COLORREF back = RGB(250, 0, 250);
    label.SetBkColor(back);
    const CGrfxImage image = GetPhraseImage(3466, 1);
    // Without a real image the label would stay blank, and the ink checks would say nothing about
    // where images are placed.
    ASSERT_NE(image.GetImageList(), nullptr);
    label.SetImage(image);
    label.RedrawWindow();
    std::optional<RECT> ink = InkBox(FramePixels(), rect, back);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->left, rect.left);
    EXPECT_LE(ink->right, rect.left + 16);
    EXPECT_GE(ink->top, rect.top + 20 - 8);
    EXPECT_LE(ink->bottom, rect.top + 20 + 8);

    label.SetVCenter(false);
    ink = InkBox(FramePixels(), rect, back);
    ASSERT_TRUE(ink.has_value());
    EXPECT_LE(ink->bottom, rect.top + 16) << "at the top";

    label.SetStaticEdge(true);
    // RDW_FRAME has the area outside the client area painted too, and it works only together with
    // RDW_INVALIDATE. RDW_UPDATENOW finishes the painting before the pixels are read.
    label.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const PixelImage pixels = FramePixels();
    // The edge is dark at the left and white at the right, which makes the label look sunken.
    EXPECT_EQ(pixels.At(rect.left, rect.top + 20), PixelOf(GetThemeColor(THEME_FRAME)));
    EXPECT_EQ(pixels.At(rect.right - 1, rect.top + 20), PixelOf(RGB(255, 255, 255)));
    label.DestroyWindow();
}

// Each setting is tried on a fresh label with the same text and rectangle, so a difference between
// two ink boxes comes from that setting alone.
TEST_F(CtrlStaticTest, FontSettingsChangeTheDrawnText)
{
    const CRect rect(10, 10, 310, 110);
    const COLORREF back = RGB(250, 250, 250);
    auto inkOf = [&](const std::function<void(CCtrlStatic&)>& set) {
        CCtrlStatic label;
        label.Create(L"WWWW", WS_CHILD | WS_VISIBLE, rect, m_frame);
        label.SetBkColor(back);
        // Text kept at the top gives the boxes a common starting height, so that the bottom of the
        // underlined text can be compared with that of the plain one.
        label.SetVCenter(false);
        set(label);
        label.RedrawWindow();
        const std::optional<RECT> ink = InkBox(FramePixels(), rect, back);
        label.DestroyWindow();
        // A label without ink gives an all-zero box. For the centred text, for example, that
        // yields 0 where about 160 is expected, so the check fails rather than reading an empty
        // optional.
        return ink.value_or(RECT{});
    };
    const RECT plain = inkOf([](CCtrlStatic&) {});
    const RECT bold = inkOf([](CCtrlStatic& label) { label.SetBold(true); });
    const RECT large = inkOf([](CCtrlStatic& label) { label.SetFontSize(20); });
    const RECT tenths = inkOf([](CCtrlStatic& label) { label.SetFontSize(200); });
    const RECT underlined = inkOf([](CCtrlStatic& label) { label.SetUnderline(true); });
    const RECT turned = inkOf([](CCtrlStatic& label) { label.SetTextAngle(90, true); });
    const RECT centred = inkOf([](CCtrlStatic& label) { label.SetHCenter(true); });
    auto width = [](const RECT& r) { return r.right - r.left; };
    auto height = [](const RECT& r) { return r.bottom - r.top; };
    EXPECT_GT(width(bold), width(plain));
    EXPECT_GT(height(large), height(plain) * 3 / 2) << "20 points";
    EXPECT_EQ(height(tenths), height(large)) << "200 tenths of a point are 20 points";
    EXPECT_GT(underlined.bottom, plain.bottom);
    EXPECT_GT(height(turned), width(turned)) << "upright";
    // The rectangle runs from 10 to 110, so the turned text must have its lower end within 4
    // pixels of 60.
    EXPECT_NEAR(turned.bottom, rect.CenterPoint().y, 4) << "rising from the middle";
    EXPECT_NEAR((centred.left + centred.right) / 2, rect.CenterPoint().x, 2);
}

// A 16 x 16 image of one colour.
void AddSolidImage(CImageList& list, COLORREF colour)
{
    // One 32-bit value per pixel, in the form PixelOf gives, so that the drawn image can later be
    // compared with PixelOf of the same colour. The function returns void because the ASSERT
    // macros require it.
    const std::vector<std::uint32_t> pixels(16 * 16, PixelOf(colour));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, pixels.data()));
    ASSERT_GE(list.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 0);
}

// The red image gets index 0 and the blue one index 1, in the order they are added.
TEST_F(CtrlStaticTest, AlternatingImagesTakeTurnsEvery300Milliseconds)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 2, 0));
    AddSolidImage(list, RGB(220, 0, 0));
    AddSolidImage(list, RGB(0, 0, 220));
    CCtrlStatic label;
    ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), m_frame));
    label.SetImageList(&list);
    label.SetAlternatingImages(0, 1);
    label.RedrawWindow();
    // SetAlternatingImages(0, 1) starts with image 1, so the even turns are blue and the odd ones
    // red.
    const COLORREF expected[] = {RGB(0, 0, 220), RGB(220, 0, 0), RGB(0, 0, 220), RGB(220, 0, 0)};
    for (int turn = 0; turn < 4; ++turn) {
        // Centred in a label 30 pixels high, the image covers rows 17 to 32 and columns 10 to 25,
        // so (18, 18) lies inside it.
        EXPECT_EQ(FramePixels().At(18, 18), PixelOf(expected[turn])) << "turn " << turn;
        // Stopping at 299 and then adding 1 pins the change to the 300th millisecond; one advance
        // of 300 would also accept an earlier change.
        m_clock.Advance(299);
        PumpUntilIdle();
        EXPECT_EQ(FramePixels().At(18, 18), PixelOf(expected[turn])) << "just before turn " << turn + 1;
        m_clock.Advance(1);
        PumpUntilIdle();
    }

    // A fixed index must end the alternation. Three further intervals are enough to tell, since a
    // running alternation would show red in at least one of them.
    label.SetImageIndex(1);
    label.RedrawWindow();
    for (int step = 0; step < 3; ++step) {
        m_clock.Advance(300);
        PumpUntilIdle();
        EXPECT_EQ(FramePixels().At(18, 18), PixelOf(RGB(0, 0, 220))) << "alternation ended";
    }
    label.DestroyWindow();
}

TEST_F(CtrlStaticTest, EveryPressTellsTheNotifyWindowElseTheParent)
{
    InputLog log;
    LoggedWindow parent(log, false);
    LoggedWindow notify(log, false);
    const HWND parentWindow = parent.Create(m_frame->m_hWnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 150});
    const HWND notifyWindow = notify.Create(nullptr, 0, RECT{0, 0, 10, 10});
    CCtrlStatic label;
    ASSERT_TRUE(label.Create(L"Click", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 50), CWnd::FromHandle(parentWindow)));
    // Mouse input takes screen coordinates, so the frame's position is added to (60, 30), a point
    // inside the label.
    const POINT on{kFrameLeft + 60, kFrameTop + 30};
    const struct {
        const char* name;
        bool notifies;
        HWND target;   // null: nobody is told
        // The window expected to get the message, or null if no message may arrive.
        HWND told;
    } cases[] = {
        {"to the notify window", true, notifyWindow, notifyWindow},
        {"without one, to the parent", true, nullptr, parentWindow},
        {"off", false, notifyWindow, nullptr},
    };
    for (const auto& c : cases) {
        label.SetClickNotify(c.notifies, CWnd::FromHandle(c.target));
        log.Clear();
        Click(on);
        DoubleClick(on);
        PumpUntilIdle();
        // Messages to either window are collected, so one that went to the wrong window is caught
        // by the comparison with the expected one.
        const std::vector<LoggedMessage> clicks = log.Of(nullptr, {WM_APP_LABEL_CLICKED});
        if (c.told == nullptr) {
            EXPECT_TRUE(clicks.empty()) << c.name;
            continue;
        }
        // The click is one press and the double click two, the second of which arrives as a
        // double-click message; that one must be reported as well.
        ASSERT_EQ(clicks.size(), 3u) << c.name << ": one a press";
        for (const LoggedMessage& click : clicks) {
            EXPECT_EQ(click.window, c.told) << c.name;
            EXPECT_EQ(click.wParam, reinterpret_cast<WPARAM>(label.m_hWnd)) << c.name;
            EXPECT_EQ(click.lParam, 0) << c.name;
        }
    }
    label.DestroyWindow();
    ::DestroyWindow(notifyWindow);
    ::DestroyWindow(parentWindow);
}

TEST_F(CtrlStaticTest, TheTextIsInItsColourAndDisabledEmbossedInWhiteUnderTheFrameColour)
{
    const COLORREF back = RGB(90, 90, 120);
    const CRect rect(10, 10, 110, 40);
    CCtrlStatic label;
    ASSERT_TRUE(label.Create(kLabelBlocks, WS_CHILD | WS_VISIBLE, rect, m_frame));
    label.SetBkColor(back);
    // The darkest pixel is the text's colour as long as the text is darker than this medium
    // background.
    EXPECT_TRUE(NearPixel(DarkestPixel(FramePixels(), rect), GetThemeColor(THEME_TEXT), 2));

    label.SendMessage(WM_APP_LABEL_SET_TEXT_COLOR, RGB(0, 0, 0));
    EXPECT_TRUE(NearPixel(DarkestPixel(FramePixels(), rect), RGB(0, 0, 0), 2));

    label.EnableWindow(FALSE);
    PumpUntilIdle();
    const PixelImage pixels = FramePixels();
    const std::optional<RECT> ink = InkBox(pixels, rect, back);
    ASSERT_TRUE(ink.has_value());
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    // Disabled text is drawn twice, with a white copy one pixel to the right and one down. The
    // last ink column therefore belongs to the copy alone, and is white at middle height. In the
    // top row the copy has not begun yet, so the same column is not white there, while the top
    // left corner shows the text itself.
    const int middle = (ink->top + ink->bottom) / 2;
    EXPECT_TRUE(NearPixel(pixels.At(ink->left + 2, middle), frame, 2)) << "the text";
    EXPECT_TRUE(NearPixel(pixels.At(ink->right - 1, middle), RGB(255, 255, 255), 12)) << "its white copy to the right";
    EXPECT_FALSE(NearPixel(pixels.At(ink->right - 1, ink->top), RGB(255, 255, 255), 40)) << "and one pixel lower";
    EXPECT_TRUE(NearPixel(pixels.At(ink->left, ink->top), frame, 2));
    label.DestroyWindow();
}

}  // namespace
