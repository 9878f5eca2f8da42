/*
 * Shows a date picker whose own face window covers it, and checks the face's place, hover look,
 * colours and text, and that it follows the picker's value. Input goes to the screen or as key
 * messages to the picker, and the result is read from the parent's pixels. Some tests read those
 * pixels without pumping the queue first, which proves that the face was repainted at once. Clock,
 * theme and reading direction are fixed by the fixture, so every run paints the same thing.
 */
#include "controls/fields/CtrlDateTime.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/DateTimePick.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picker of 140 x 24 at (10, 10) of a parent at (200, 200); the face's drop button is a thumb's width
// and 2 inside the frame at the right, its chevron centred one pixel above the middle.
class CtrlDateTimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_programLanguage.LoadVocabulary(CString(TestDataPath("graphics/vocabulary.xml").wstring().c_str()), true);
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 200, 200, 300, 120, nullptr, nullptr));
        // Parks the pointer inside the parent but off the picker, which covers (210, 210) to (350,
        // 234) on the screen, so that no test begins with the face lit.
        MoveTo(POINT{450, 300});
    }
    void TearDown() override
    {
        // Destroying the parent takes the picker and its face along; the queue is emptied before
        // the fonts go.
        m_parent.DestroyWindow();
        PumpUntilIdle();
        DeleteAllFonts();
    }

    void Make(DWORD style = 0)
    {
        ASSERT_TRUE(m_picker.Create(WS_VISIBLE | style, RECT{10, 10, 150, 34}, &m_parent, 501));
        ASSERT_NE(m_picker.GetFace(), nullptr);
        PumpUntilIdle();
    }
    // With a thumb 17 wide the button starts at 139 - 19 = 120, and the chevron's centre is at
    // (120 + 139) / 2 = 129 in row 11, whole pixels throughout.
    static int ButtonLeft() { return 139 - (GetSystemMetrics(SM_CXHTHUMB) + 2); }
    static POINT ChevronCentre() { return POINT{(ButtonLeft() + 139) / 2, 11}; }
    // The face's pixel at its client point.
    std::uint32_t At(const PixelImage& pixels, int x, int y) const { return pixels.At(10 + x, 10 + y); }
    // The pixels of the text field, left of the drop button, near the colour.
    int InText(const PixelImage& pixels, COLORREF colour) const
    {
        // The margin of 2 on each side keeps the frame out of the count.
        int count = 0;
        for (int y = 2; y < 22; ++y) {
            for (int x = 2; x < ButtonLeft(); ++x)
                count += test::NearPixel(At(pixels, x, y), colour, 24) ? 1 : 0;
        }
        return count;
    }
    // Pumps first, so paints still waiting are included. Tests of immediate repainting call
    // PixelsOf directly instead.
    PixelImage Pixels() const
    {
        PumpUntilIdle();
        return PixelsOf(m_parent.m_hWnd);
    }

    // Pins the date on which a new picker opens to 10 February 2024.
    ManualClock m_clock{SYSTEMTIME{.wYear = 2024, .wMonth = 2, .wDay = 10, .wHour = 12}};
    ScopedValue<int> m_theme{CurrentThemeId, 1};
    // Puts the global back after each test, including the one that assigns it directly while going
    // through the looks.
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    CWnd m_parent;
    CCtrlDateTime m_picker;
};

}  // namespace

TEST_F(CtrlDateTimeTest, TheFaceCoversThePickerWhichHasNoFrame)
{
    Make();
    CRect window;
    m_picker.GetWindowRect(&window);
    CRect client;
    m_picker.GetClientRect(&client);
    // Equal sizes mean that no border takes room from the client area.
    EXPECT_EQ(client.Size(), window.Size());
    CRect face;
    m_picker.GetFace()->GetWindowRect(&face);
    EXPECT_EQ(face, window);
    // Keeps the picker's own painting from running over the face, which is its child.
    EXPECT_NE(m_picker.GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_EQ(m_picker.GetFace()->GetDlgCtrlID(), static_cast<int>(CCtrlDateTime::kFaceId));
}

TEST_F(CtrlDateTimeTest, HoveringLightsTheFaceAndFlattensTheDropButton)
{
    Make();
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const struct {
        POINT pointer;
        // The middle step is client point (110, 15) of the picker, over the text when the button
        // starts at 120, so the button has to react to a pointer that is not on it. The last step
        // checks that the light goes out again.
        bool hot;
    } steps[] = {{{450, 300}, false}, {{220 + 100, 220 + 5}, true}, {{450, 300}, false}};
    for (const auto& step : steps) {
        MoveTo(step.pointer);
        const PixelImage pixels = Pixels();
        EXPECT_EQ(m_picker.GetFace()->IsHot(), step.hot);
        // The face keeps the capture while it is hot and gives it up once the pointer has left.
        EXPECT_EQ(::GetCapture() == m_picker.GetFace()->m_hWnd, step.hot);
        EXPECT_EQ(At(pixels, 3, 12), PixelOf(step.hot ? frame : window)) << step.hot;
        // When hot, this edge takes the same colour as the face around it, which is what makes the
        // button look flat.
        EXPECT_EQ(At(pixels, ButtonLeft() + 1, 3), PixelOf(step.hot ? frame : window)) << "the button's raised edge";
    }
}

TEST_F(CtrlDateTimeTest, AClickAnywhereOpensTheMonthPopupAndTheFaceShowsTheChosenDateAtOnce)
{
    Make();
    const PixelImage before = Pixels();
    MoveTo(POINT{230, 222});
    // Client point (20, 12), at the far left of the text and well away from the drop button.
    Click(POINT{230, 222});
    PumpUntilIdle();
    // The message returns the month calendar's window while it is open and 0 otherwise, so it
    // serves to check both the opening and the closing.
    ASSERT_NE(::SendMessage(m_picker.m_hWnd, DTM_GETMONTHCAL, 0, 0), 0);
    ::SendMessage(m_picker.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessage(m_picker.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(::SendMessage(m_picker.m_hWnd, DTM_GETMONTHCAL, 0, 0), 0);
    COleDateTime value;
    ASSERT_TRUE(m_picker.GetTime(value));
    // One step right from the 10th, taken over with Return.
    EXPECT_EQ(value.GetDay(), 11);
    // Painted with the new value before any message is taken.
    const PixelImage shown = PixelsOf(m_parent.m_hWnd);
    // A full repaint as the reference: if the earlier pixels match it, nothing on the face was
    // left out of date.
    m_picker.GetFace()->RedrawWindow();
    const PixelImage redrawn = Pixels();
    int changed = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 140; ++x) {
            ASSERT_EQ(At(shown, x, y), At(redrawn, x, y)) << x << ", " << y;
            changed += At(shown, x, y) != At(before, x, y) ? 1 : 0;
        }
    }
    // Without this the test would also pass if the face had never shown the new date at all.
    EXPECT_GT(changed, 0);
}

TEST_F(CtrlDateTimeTest, AValueTypedWithTheKeysShowsOnTheFaceAtOnce)
{
    Make();
    const PixelImage before = Pixels();
    ::SendMessage(m_picker.m_hWnd, WM_KEYDOWN, VK_UP, 0);
    COleDateTime value;
    ASSERT_TRUE(m_picker.GetTime(value));
    // The key steps whichever part of the date is selected, so the test asks only that the date
    // has moved. The time is cut off because the clock stands at noon.
    ASSERT_NE(COleDateTime(value.GetYear(), value.GetMonth(), value.GetDay(), 0, 0, 0), COleDateTime(2024, 2, 10, 0, 0, 0));
    const PixelImage shown = PixelsOf(m_parent.m_hWnd);
    int changed = 0;
    // Only the text field is compared, so a change in the frame or the button cannot pass for a
    // new date.
    for (int y = 2; y < 22; ++y) {
        for (int x = 2; x < ButtonLeft(); ++x)
            changed += At(shown, x, y) != At(before, x, y) ? 1 : 0;
    }
    EXPECT_GT(changed, 0);
}

TEST_F(CtrlDateTimeTest, ADisabledPickerShowsItsTextAndFrameInSlot3AndItsArrowInSlot4)
{
    const struct {
        bool enabled;
        int frame;
        int arrow;
    } cases[] = {{true, THEME_ACCENT, THEME_LINE}, {false, THEME_FRAME, THEME_ACCENT}};
    Make();
    for (const auto& c : cases) {
        m_picker.EnableWindow(c.enabled);
        // Read without pumping: enabling or disabling must repaint the face before the call
        // returns.
        const PixelImage pixels = PixelsOf(m_parent.m_hWnd);
        EXPECT_EQ(At(pixels, 70, 1), PixelOf(GetThemeColor(c.frame))) << c.enabled;
        // Four rows below the chevron's centre, row 15, is still part of the arrow.
        EXPECT_EQ(At(pixels, ChevronCentre().x, ChevronCentre().y + 4), PixelOf(GetThemeColor(c.arrow))) << c.enabled;
        // The text is blue only while enabled and takes the frame colour only while disabled, so
        // each colour is looked for in both states.
        EXPECT_EQ(InText(pixels, RGB(0, 0, 255)) > 0, c.enabled);
        EXPECT_EQ(InText(pixels, GetThemeColor(THEME_FRAME)) > 0, !c.enabled);
    }
    // Disabled, a click opens nothing.
    MoveTo(POINT{230, 222});
    Click(POINT{230, 222});
    PumpUntilIdle();
    EXPECT_EQ(::SendMessage(m_picker.m_hWnd, DTM_GETMONTHCAL, 0, 0), 0);
}

// Every look of the face, pixel for pixel.
TEST_F(CtrlDateTimeTest, EachLookOfTheFaceStaysAsItsGoldenShowsIt)
{
    Make();
    const POINT away{450, 300};
    const POINT over{220 + 100, 220 + 5};
    // Each row sets direction, enabled state and pointer, so no look depends on what the one
    // before left behind.
    const struct {
        bool rightToLeft;
        bool enabled;
        POINT pointer;
    } looks[] = {
        {false, true, away},
        {false, true, over},
        {false, false, away},
        {true, true, away},
        {true, true, over},
    };
    std::vector<PixelImage> painted;
    for (const auto& look : looks) {
        g_bRightToLeft = look.rightToLeft;
        m_picker.EnableWindow(look.enabled);
        MoveTo(look.pointer);
        // Changing the global direction does not by itself make the window repaint, so a paint is
        // forced for every look.
        m_picker.GetFace()->Invalidate();
        m_picker.GetFace()->UpdateWindow();
        // Cut down to the picker's own 140 x 24 pixels. The pictures are stacked in the order of
        // the rows above, so that order is part of the golden image.
        painted.push_back(Pixels().Copy(RECT{10, 10, 150, 34}));
    }
    EXPECT_TRUE(MatchesGolden(test::Stacked(painted), TestDataPath("goldens/date-time-face-looks.png"), 0, 0));
}
