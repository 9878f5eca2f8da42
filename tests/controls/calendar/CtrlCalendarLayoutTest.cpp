/*
 * Pins down the calendar's geometry as exact pixel rectangles, and the way its fonts shrink to fit
 * the grid. The layout tests set the right-to-left global and, where needed, the configure hook
 * before Make builds a calendar, then read the rectangles back from it. The font tests need no
 * window: they hand Fit a measuring function and look at the sizes it settles on or asks for. The
 * expected values are literal numbers for one text height, so a change to a margin or a row
 * fraction shows up here at once.
 */
#include "controls/calendar/CtrlCalendarFontFit.h"
#include "tests/controls/calendar/TestCalendarWindows.h"

#include <string>

namespace test {
namespace {

// The text row is 17 high, so the title is 27 and the day-name bar 28; the grid's rows start at
// 0, .166, .332, .499, .666 and .832 of its height and its columns at eighths.
struct LayoutCase {
    const char* name;
    // Without a caption a height of 240 leaves the grid 240 - 27 - 28 = 185. Fractions of a pixel
    // are cut: .166 of 185 is 30.7, so the second row starts at 55 + 30 = 85.
    int width;
    int height;
    const wchar_t* caption;
    // The shadow takes its 3 pixels from the right and the bottom, so 283 by 243 must give the
    // same rectangles as a plain 280 by 240.
    bool shadow;
    // Mirrors the columns only: the week cell at 0 to 34 moves to 280 - 34 = 246, while the title
    // and the month text keep their places.
    bool rightToLeft;
    RECT title;
    RECT weekCell;
    RECT firstDayName;
    RECT monthText;
    RECT captionRow;
    RECT firstDay;
    RECT lastDay;
    RECT firstWeek;
    RECT lastWeek;
    int rowTops[6];
};

const LayoutCase kLayouts[] = {
    {"plain", 280, 240, L"", false, false, {0, 0, 279, 27}, {0, 27, 34, 55}, {34, 27, 69, 55}, {54, 0, 226, 27},
     {0, 0, 0, 0}, {35, 55, 69, 84}, {245, 208, 279, 239}, {0, 55, 34, 85}, {0, 208, 34, 240},
     {55, 85, 116, 147, 178, 208}},
    {"with a caption", 280, 240, L"Term", false, false, {0, 17, 279, 44}, {0, 44, 34, 72}, {34, 44, 69, 72},
     {54, 17, 226, 44}, {0, 0, 280, 17}, {35, 72, 69, 98}, {245, 211, 279, 239}, {0, 72, 34, 99},
     {0, 211, 34, 240}, {72, 99, 127, 155, 183, 211}},
    {"the shadow's 3 pixels off", 283, 243, L"", true, false, {0, 0, 279, 27}, {0, 27, 34, 55}, {34, 27, 69, 55},
     {54, 0, 226, 27}, {0, 0, 0, 0}, {35, 55, 69, 84}, {245, 208, 279, 239}, {0, 55, 34, 85}, {0, 208, 34, 240},
     {55, 85, 116, 147, 178, 208}},
    {"right to left", 280, 240, L"", false, true, {0, 0, 279, 27}, {246, 27, 280, 55}, {211, 27, 246, 55},
     {54, 0, 226, 27}, {0, 0, 0, 0}, {211, 55, 245, 84}, {1, 208, 35, 239}, {246, 55, 280, 85},
     {246, 208, 280, 240}, {55, 85, 116, 147, 178, 208}},
};

TEST_F(CalendarTest, TheLayoutPlacesCaptionTitleDayNamesAndTheRowsAndColumnsOfTheGrid)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        // Assigned in each pass, because a value left in the global by the case before would carry
        // over into the next.
        g_bRightToLeft = c.rightToLeft;
        configure = [&c](CCtrlCalendar& calendar) {
            calendar.dropShadow = c.shadow;
            calendar.SetCaption(c.caption);
        };
        CCtrlCalendar& calendar = Make(c.width, c.height);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetTitlePanel().m_rect), c.title);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetDayBarPanel().m_rect).bottom - c.title.bottom, 28);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetHeaderCell(CCtrlCalendar::kWeekCell)), c.weekCell);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetHeaderCell(1)), c.firstDayName);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetHeaderCell(CCtrlCalendar::kTitleCell)), c.monthText);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetHeaderCell(CCtrlCalendar::kCaptionCell)), c.captionRow);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetDayBox(0).m_rect), c.firstDay);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetDayBox(41).m_rect), c.lastDay);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetWeekBox(0).m_rect), c.firstWeek);
        EXPECT_EQ(static_cast<const RECT&>(calendar.GetWeekBox(5).m_rect), c.lastWeek);
        for (int row = 0; row < 6; ++row) {
            // One box per row is enough, since the seven boxes of a row share top and bottom; row
            // * 7 + 3 is the middle one. A row ends one pixel above the next row's top, 84 before
            // 85, and the last one at 239.
            EXPECT_EQ(calendar.GetDayBox(row * 7 + 3).m_rect.top, c.rowTops[row]) << row;
            EXPECT_EQ(calendar.GetDayBox(row * 7 + 3).m_rect.bottom, (row < 5 ? c.rowTops[row + 1] : 240) - 1) << row;
        }
    }
}

TEST_F(CalendarTest, TheNavigationButtonsSitAtBothEndsOfTheTitleWithTheirCommandsSwappedRightToLeft)
{
    for (const bool rightToLeft : {false, true}) {
        g_bRightToLeft = rightToLeft;
        CCtrlCalendar& calendar = Make();
        // The bool picks the row. Buttons are numbered by position from the left, so the
        // rectangles are the same in both directions and just the commands change places.
        const int expected[2][4] = {{SECID_PREV_YEAR, SECID_PREV_MONTH, SECID_NEXT_MONTH, SECID_NEXT_YEAR},
                                    {SECID_NEXT_YEAR, SECID_NEXT_MONTH, SECID_PREV_MONTH, SECID_PREV_YEAR}};
        const int lefts[4] = {0, 27, 226, 253};
        for (int index = 0; index < CCtrlCalendar::kButtonCount; ++index) {
            CRect rect;
            calendar.GetNavigationButton(index).GetWindowRect(&rect);
            calendar.ScreenToClient(&rect);
            EXPECT_EQ(static_cast<const RECT&>(rect), (RECT{lefts[index], 0, lefts[index] + 27, 27})) << index;
            EXPECT_EQ(calendar.GetNavigationButton(index).GetDlgCtrlID(), expected[rightToLeft][index]) << index;
        }
        // A copy, so that the last check still has the page from before the click to compare with.
        const COleDateTime page = calendar.GetPage();
        calendar.GetNavigationButton(0).SendClick();
        EXPECT_EQ(calendar.GetPage(), rightToLeft ? Day(5, 1, 2025) : Day(5, 1, 2023)) << rightToLeft;
        EXPECT_NE(calendar.GetPage(), page);
    }
}

// "W" is 16 pixels high at full size and shrinks with it: 15 at 95 percent, 10 at 65.
int FakeTextHeight(int size, bool)
{
    // The division drops the fraction: 90 gives 14.4 and so 14. Computed heights keep the results
    // independent of the fonts on the machine.
    return size * 16 / 100;
}

struct FitCase {
    const char* name;
    // Shared by six rows. 180 leaves 30 for each, just filled by a number of 16 and a note of 14;
    // 120 leaves 20, which is first reached at sizes 70 and 60 with 11 + 9.
    int gridHeight;
    bool withNotes;
    int big;
    int small;
    bool showNumbers;
    bool twoLine;
    bool fits;
    // With room to spare this is the note's text height plus 8: 14 + 8 = 22 with notes, 0 + 8 = 8
    // without.
    int noteHeight;
};

const FitCase kFits[] = {
    {"room to spare: the note line grows by at most 8", 600, true, 100, 90, true, false, true, 22},
    {"without notes the line still grows into the margin", 600, false, 100, 90, true, false, true, 8},
    {"the note under the number: two lines", 180, true, 100, 90, true, true, true, 14},
    {"down by fives until two lines fit", 120, true, 70, 60, true, true, true, 9},
    {"too small for number and note at any size: numbers stay", 96, true, 65, 60, true, false, false, 9},
    {"too small for the number at any size: numbers hidden", 30, false, 65, 60, false, false, false, 0},
    {"no grid: nothing is tried", 0, true, 100, 90, false, false, false, 0},
};

TEST(CtrlCalendarFontFitTest, FontsStepDownByFiveToSixtyFiveUntilNumberAndNoteFitTheCells)
{
    for (const FitCase& c : kFits) {
        const CCtrlCalendarFontFit fit = CCtrlCalendarFontFit::Fit(c.gridHeight, c.withNotes, &FakeTextHeight);
        EXPECT_EQ(fit.big, c.big) << c.name;
        EXPECT_EQ(fit.small, c.small) << c.name;
        EXPECT_EQ(fit.showNumbers, c.showNumbers) << c.name;
        EXPECT_EQ(fit.twoLine, c.twoLine) << c.name;
        EXPECT_EQ(fit.fits, c.fits) << c.name;
        EXPECT_EQ(fit.noteHeight, c.noteHeight) << c.name;
    }
}

TEST(CtrlCalendarFontFitTest, EverySizeIsTriedOnceFromTheLargestDown)
{
    std::vector<int> tried;
    CCtrlCalendarFontFit::Fit(30, true, [&tried](int size, bool bold) {
        // The sign keeps the bold flag beside the size, so one list shows both what was measured
        // and in which order.
        if (bold)
            tried.push_back(-size);
        else
            tried.push_back(size);
        // Too high for a grid of 30 at any size, which drives the search through to its smallest
        // pair.
        return 100;
    });
    // The second size of a pair is 10 below the first but stops at 60, so the pairs for 70 and 65
    // both end in -60.
    EXPECT_EQ(tried, (std::vector<int>{100, -90, 95, -85, 90, -80, 85, -75, 80, -70, 75, -65, 70, -60, 65, -60}));
}

}  // namespace
}  // namespace test
