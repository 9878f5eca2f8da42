/*
 * Tests a spin button that steps the number in its buddy edit's text. One table calls ParseValue
 * and FormatValue on buttons that have no window; the fixture's tests build real windows, send
 * scripted mouse input at screen positions, pump the messages and then read the buddy's text or
 * the painted pixels. The clock setting outlives a test, so a test that changes it puts the old
 * one back.
 */
#include "controls/fields/CtrlSpinButton.h"

#include "graphics/theme/ThemeColors.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kInfinity[] = L"\x221E";

// Configure turns the mode into two flags; kNumber is the case where both are off.
enum Mode { kNumber, kTimeOfDay, kDuration };

// A row checks both directions, and they need not mirror each other: text must parse to parsed,
// while value, which may be another number, must format as formatted. On the 24-hour clock "8:30"
// reads as 510 and 810 is written as "13:30".
struct TextCase {
    const char* name;
    Mode mode;
    int decimals;
    const wchar_t* format;
    bool zeroIsInfinite, zeroIsEmpty, negativeIsInfinite;
    int clock;
    const wchar_t* text;  // what the buddy holds
    int parsed;
    int value;            // formatted as
    const wchar_t* formatted;
};

void Configure(CCtrlSpinButton& spin, const TextCase& c)
{
    spin.m_bTimeOfDay = c.mode == kTimeOfDay;
    spin.m_bDuration = c.mode == kDuration;
    spin.m_nDecimals = c.decimals;
    spin.m_strFormat = c.format;
    spin.m_bZeroIsInfinite = c.zeroIsInfinite;
    spin.m_bZeroIsEmpty = c.zeroIsEmpty;
    spin.m_bNegativeIsInfinite = c.negativeIsInfinite;
}

TEST(CtrlSpinButtonTextTest, BuddyTextsReadAndWrittenInEveryMode)
{
    // Values are whole numbers scaled by the decimals: "1.5" with two decimals is 150. Extra
    // digits are cut, so "2.75" with one decimal is 27, not 28. Times are minutes after midnight,
    // 8:30 being 8 * 60 + 30 = 510; an empty time is -1, an unreadable one 0. With negatives shown
    // as infinity the sign reads as -1, yet -7 is written as infinity too.
    const TextCase cases[] = {
        {"plain integer", kNumber, 0, L"", false, false, false, 0, L"42", 42, 42, L"42"},
        {"decimals scale up", kNumber, 2, L"", false, false, false, 0, L"1.5", 150, 150, L"1.5"},
        {"digits beyond the decimals are cut", kNumber, 1, L"", false, false, false, 0, L"2.75", 27, 27, L"2.7"},
        {"a format", kNumber, 2, L"%d,%02d", false, false, false, 0, L"3.25", 325, 325, L"3,25"},
        {"negative", kNumber, 1, L"", false, false, false, 0, L"-0.5", -5, -5, L"-0.5"},
        {"unparsable text is zero", kNumber, 0, L"", false, false, false, 0, L"abc", 0, 0, L"0"},
        {"zero is infinite", kNumber, 0, L"", true, false, false, 0, kInfinity, 0, 0, kInfinity},
        {"negative is infinite", kNumber, 0, L"", false, false, true, 0, kInfinity, -1, -7, kInfinity},
        {"infinity without a flag is a number", kNumber, 0, L"", false, false, false, 0, kInfinity, 0, 0, L"0"},
        {"zero is empty", kNumber, 0, L"", false, true, false, 0, L"", 0, 0, L""},
        {"zero is infinite before empty", kNumber, 0, L"", true, true, false, 0, L"5", 5, 0, kInfinity},
        {"time, 24-hour clock", kTimeOfDay, 0, L"", false, false, false, kClock24Hours, L"8:30", 510, 810, L"13:30"},
        {"time, 12-hour clock", kTimeOfDay, 0, L"", false, false, false, kClock12Hours, L"1:30 pm", 810, 810,
            L"1:30 PM"},
        {"time, no mark on a 12-hour morning", kTimeOfDay, 0, L"", false, false, false, kClock12Hours, L"8:05", 485,
            485, L"8:05"},
        {"time flags are not looked at", kTimeOfDay, 0, L"", true, true, false, kClock24Hours, kInfinity, 0, 0,
            L"0:00"},
        {"unparsable time is midnight", kTimeOfDay, 0, L"", false, false, false, kClock24Hours, L"soon", 0, 0,
            L"0:00"},
        {"no time", kTimeOfDay, 0, L"", false, false, false, kClock24Hours, L"", -1, -1, L""},
        {"duration", kDuration, 0, L"", false, false, false, 0, L"1:30", 90, 90, L"1:30"},
        {"negative duration", kDuration, 0, L"", false, false, false, 0, L"0:45", 45, -45, L"-0:45"},
    };
    const int clockBefore = GetClockSetting();
    for (const TextCase& c : cases) {
        SetClockSetting(c.clock);
        CCtrlSpinButton spin;
        Configure(spin, c);
        EXPECT_EQ(spin.ParseValue(c.text), c.parsed) << c.name;
        EXPECT_EQ(spin.FormatValue(c.value), CString(c.formatted)) << c.name;
    }
    // EXPECT_EQ does not leave the test on failure, so the setting is restored even when a row
    // fails.
    SetClockSetting(clockBefore);
}

// A spin button of 20 x 40 beside its buddy edit, on a framework window at (15000, 15000).
class CtrlSpinButtonTest : public testing::Test {
protected:
    static constexpr int kLeft = 15000;
    static constexpr int kTop = 15000;

    void SetUp() override
    {
        SetTheme(1, 0);
        // A popup without border or caption has its client origin at (kLeft, kTop), so a client
        // position plus these two is the screen position to click.
        m_parent.CreateEx(0, nullptr, L"Spin", WS_POPUP | WS_VISIBLE, kLeft, kTop, 200, 100, nullptr, nullptr);
        m_buddy.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 60, 34), &m_parent, 1);
        m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 10, 80, 50), &m_parent, 2);
        // Both windows must exist by now; without UDS_AUTOBUDDY the control does not pick a buddy
        // by itself.
        m_spin.SetBuddy(&m_buddy);
        PumpUntilIdle();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // The buddy's text after one click on the upper or the lower half.
    CString Stepped(const wchar_t* from, bool up)
    {
        // No position is given to the control, so the step has to start from this text.
        m_buddy.SetWindowText(from);
        Click(up ? Upper() : Lower());
        PumpUntilIdle();
        CString text;
        m_buddy.GetWindowText(text);
        return text;
    }
    // The control covers client y 10 to 50 and is split at 30, so 15 falls in the upper half and
    // 45 in the lower.
    static POINT Upper() { return POINT{kLeft + 70, kTop + 15}; }
    static POINT Lower() { return POINT{kLeft + 70, kTop + 45}; }

    ManualClock m_clock;
    CWnd m_parent;
    CEdit m_buddy;
    CCtrlSpinButton m_spin;
};

// With UDS_SETBUDDYINT left on, the system control would write its own integer into the buddy,
// over texts such as "2.6" or the infinity sign.
TEST_F(CtrlSpinButtonTest, SubclassingTakesTheBuddyWritingAndTheEdgeFromTheControl)
{
    EXPECT_EQ(m_spin.GetStyle() & UDS_SETBUDDYINT, 0u);
    EXPECT_EQ(m_spin.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
}

// A click moves the scaled value by one and keeps it in the range: with one decimal "2.5" is 25,
// goes to 26 and is written "2.6". The large values catch a position cut to 16 bits, where 70000
// would become 4464, and at the ends of int the step must not overflow. Infinity steps as the
// number it is read as, 0 or -1.
TEST_F(CtrlSpinButtonTest, StepsStayWithinTheRangeAndCarryTheWholeValue)
{
    const struct {
        const char* name;
        int minimum, maximum, decimals;
        bool zeroIsInfinite, negativeIsInfinite;
        const wchar_t* from;
        bool up;
        const wchar_t* to;
    } cases[] = {
        {"up", 0, 10, 0, false, false, L"4", true, L"5"},
        {"down", 0, 10, 0, false, false, L"4", false, L"3"},
        {"up from the maximum", 0, 10, 0, false, false, L"10", true, L"10"},
        {"down from the minimum", 0, 10, 0, false, false, L"0", false, L"0"},
        {"beyond the maximum is brought back", 0, 10, 0, false, false, L"25", true, L"10"},
        {"above 16 bits", 0, 200000, 0, false, false, L"70000", true, L"70001"},
        {"above 16 bits, down", 0, 200000, 0, false, false, L"131072", false, L"131071"},
        {"a decimal step", 0, 1000, 1, false, false, L"2.5", true, L"2.6"},
        {"up from the largest value", 0, 2147483647, 0, false, false, L"2147483647", true, L"2147483647"},
        {"down from the smallest value", -2147483647 - 1, 0, 0, false, false, L"-2147483648", false,
            L"-2147483648"},
        {"unparsable text steps from zero", 0, 10, 0, false, false, L"x", true, L"1"},
        {"infinity steps up to the smallest value", 0, 10, 0, true, false, kInfinity, true, L"1"},
        {"and back down to infinity", 0, 10, 0, true, false, L"1", false, kInfinity},
        {"below zero is infinite", -1, 10, 0, false, true, L"0", false, kInfinity},
    };
    for (const auto& c : cases) {
        m_spin.SetRange(c.minimum, c.maximum, L"", c.decimals);
        // The same control serves all rows, so both flags are set again each time.
        m_spin.m_bZeroIsInfinite = c.zeroIsInfinite;
        m_spin.m_bNegativeIsInfinite = c.negativeIsInfinite;
        EXPECT_EQ(Stepped(c.from, c.up), CString(c.to)) << c.name;
    }
}

TEST_F(CtrlSpinButtonTest, TimesStepByMinutes)
{
    const int clockBefore = GetClockSetting();
    SetClockSetting(kClock24Hours);
    m_spin.m_bTimeOfDay = true;
    // 8:59 is 539 minutes; one step gives 540, which is 9:00. At 0 the lower end of the range
    // holds the value.
    m_spin.SetRange(0, kMinutesPerDay, L"", 0);
    EXPECT_EQ(Stepped(L"8:59", true), CString(L"9:00"));
    EXPECT_EQ(Stepped(L"0:00", false), CString(L"0:00"));
    SetClockSetting(clockBefore);
}

TEST_F(CtrlSpinButtonTest, TheHalfUnderTheHeldButtonIsPaintedSunken)
{
    m_spin.SetRange(0, 10, L"", 0);
    m_buddy.SetWindowText(L"5");
    const COLORREF light = GetThemeColor(THEME_WINDOW);
    const COLORREF dark = GetThemeColor(THEME_FRAME);
    // With equal colours a raised and a sunken frame could not be told apart.
    ASSERT_NE(light, dark);
    // The corners of each half's inner frame: top left, bottom right.
    const POINT upperCorners[] = {{61, 11}, {78, 29}};
    const POINT lowerCorners[] = {{61, 31}, {78, 48}};
    // Raised is light at the top left and dark at the bottom right; sunken swaps the two.
    auto expectFrame = [&](const PixelImage& pixels, const POINT (&corners)[2], bool sunken, const char* what) {
        EXPECT_EQ(pixels.At(corners[0].x, corners[0].y), PixelOf(sunken ? dark : light)) << what;
        EXPECT_EQ(pixels.At(corners[1].x, corners[1].y), PixelOf(sunken ? light : dark)) << what;
    };

    // The picture is of the parent's window, so positions in it are client positions without kLeft
    // and kTop.
    PixelImage pixels = PixelsOf(m_parent.m_hWnd);
    expectFrame(pixels, upperCorners, false, "upper at rest");
    expectFrame(pixels, lowerCorners, false, "lower at rest");

    const struct {
        const char* name;
        POINT at;
        const POINT (&pressed)[2];
        const POINT (&other)[2];
    } presses[] = {{"upper", Upper(), upperCorners, lowerCorners}, {"lower", Lower(), lowerCorners, upperCorners}};
    for (const auto& press : presses) {
        Press(press.at);
        PumpUntilIdle();
        pixels = PixelsOf(m_parent.m_hWnd);
        expectFrame(pixels, press.pressed, true, press.name);
        expectFrame(pixels, press.other, false, press.name);
        Release(press.at);
        PumpUntilIdle();
        expectFrame(PixelsOf(m_parent.m_hWnd), press.pressed, false, press.name);
    }

    CString text;
    m_buddy.GetWindowText(text);
    EXPECT_EQ(text, CString(L"5")) << "one step up and one down";
}

TEST_F(CtrlSpinButtonTest, TheChevronsAreInTheTextColourAndInTheAccentWhenDisabled)
{
    // The tips of the chevrons: the upper one's three lines meet above the middle of its half.
    const POINT upperTip{70, 20};
    const POINT lowerTip{70, 40};
    PixelImage pixels = PixelsOf(m_parent.m_hWnd);
    EXPECT_EQ(pixels.At(upperTip.x, upperTip.y), PixelOf(GetThemeColor(THEME_TEXT)));
    EXPECT_EQ(pixels.At(lowerTip.x, lowerTip.y), PixelOf(GetThemeColor(THEME_TEXT)));
    // Shows that the half is not simply filled with the text colour, which would satisfy the tip
    // checks too.
    EXPECT_EQ(pixels.At(upperTip.x, upperTip.y + 4), PixelOf(GetThemeColor(THEME_FRAME))) << "below the chevron";

    m_spin.EnableWindow(FALSE);
    // Paints at once, as no messages are pumped before the next picture.
    m_spin.RedrawWindow();
    pixels = PixelsOf(m_parent.m_hWnd);
    EXPECT_EQ(pixels.At(upperTip.x, upperTip.y), PixelOf(GetThemeColor(THEME_ACCENT)));
    EXPECT_EQ(pixels.At(lowerTip.x, lowerTip.y), PixelOf(GetThemeColor(THEME_ACCENT)));
}

}  // namespace
