/*
 * Paints real calendars and checks single pixels and the extent of drawn marks against the theme's
 * colours. Each test makes a calendar, changes its state, takes a snapshot with Painted and
 * samples it at places derived from the calendar's own boxes. A snapshot does not follow later
 * changes, so a test that alters the calendar has to call Painted again. The sampling offsets are
 * part of the expectations: they sit on a line of one or two pixels, or just beside it.
 */
#include "graphics/theme/ThemeColors.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/calendar/TestCalendarWindows.h"

#include <cstdint>

namespace test {
namespace {

// Brings a theme colour into the form the snapshots use, so that the two can be compared directly.
std::uint32_t Slot(int slot)
{
    return PixelOf(GetThemeColor(slot));
}

bool Reddish(std::uint32_t pixel)
{
    // Red is in bits 16 to 23 of a pixel here, whereas a COLORREF has it in the lowest byte. It
    // must lead both others by more than 60: 200 against 139 passes, 200 against 140 does not.
    const int red = (pixel >> 16) & 0xFF;
    return red > static_cast<int>((pixel >> 8) & 0xFF) + 60 && red > static_cast<int>(pixel & 0xFF) + 60;
}

class CtrlCalendarPaintingTest : public CalendarDocumentTest {
protected:
    // Invalidate marks the whole calendar and UpdateWindow paints it before returning, so fields
    // set directly are in the picture too. The pixels are read from the owner's window but sampled
    // with the calendar's coordinates, which needs both to have the same origin.
    PixelImage Painted()
    {
        Calendar().Invalidate();
        Calendar().UpdateWindow();
        return PixelsOf(m_owner.m_hWnd);
    }
    // The date has to be on the page shown at the time of the call. Going through Calendar()
    // instead of a kept reference lets this work after a test has made a second calendar.
    CRect Cell(const COleDateTime& date) { return Calendar().GetDayBox(BoxOf(date)).m_rect; }
    bool AnyPixel(const PixelImage& pixels, const RECT& rect, const std::function<bool(std::uint32_t)>& test)
    {
        return InkBox(pixels, rect, test).has_value();
    }
};

TEST_F(CtrlCalendarPaintingTest, TodayHasItsCircleMarkAndSelectedDaysTheSelectionFill)
{
    CCtrlCalendar& calendar = Make(420, 360);
    calendar.SelectDates({Day(5, 7)});
    const PixelImage pixels = Painted();
    EXPECT_TRUE(AnyPixel(pixels, Cell(Day(5, 15)), Reddish)) << "today";
    EXPECT_FALSE(AnyPixel(pixels, Cell(Day(5, 16)), Reddish));
    const CRect selected = Cell(Day(5, 7));
    // Two pixels in from the corner, to meet the fill and not the number.
    EXPECT_EQ(pixels.At(selected.left + 2, selected.top + 2), Slot(THEME_PANE_BACK));
    EXPECT_EQ(pixels.At(Cell(Day(5, 8)).left + 2, Cell(Day(5, 8)).top + 2), Slot(THEME_CELL_BACK));
}

TEST_F(CtrlCalendarPaintingTest, OutlinedBlocksHaveBarsWhereTheNeighbourIsNotSelectedAndCornerSquares)
{
    configure = [](CCtrlCalendar& calendar) {
        calendar.selectionOutline = true;
        calendar.gridLines = true;
    };
    CCtrlCalendar& calendar = Make(420, 360);
    // An L: the 7th and 8th, and the 14th under the 7th; the 15th, diagonal to the 7th, not.
    calendar.SelectDates({Day(5, 7), Day(5, 8), Day(5, 14)});
    PixelImage pixels = Painted();
    const CRect corner = Cell(Day(5, 7));
    const std::uint32_t line = Slot(THEME_LINE);
    // The bar covers the first two pixel rows of the cell, so top + 1 is still line and top + 2 no
    // longer is.
    EXPECT_EQ(pixels.At(corner.left + 5, corner.top + 1), line) << "top bar, 2 wide";
    EXPECT_NE(pixels.At(corner.left + 5, corner.top + 2), line);
    EXPECT_EQ(pixels.At(corner.left + 1, corner.top + 5), line) << "left bar";
    // Both neighbours of the 7th are selected, so it has no bar at the right or the bottom. The
    // 15th is not, and without this square of 2 by 2 the outline would have a gap at the inner
    // corner of the L.
    EXPECT_EQ(pixels.At(corner.right - 1, corner.bottom - 1), line) << "the corner square";
    EXPECT_EQ(pixels.At(corner.right - 2, corner.bottom - 2), line);
    EXPECT_NE(pixels.At(corner.right - 3, corner.bottom - 1), line) << "no bar toward the 14th";
    EXPECT_NE(pixels.At(corner.right - 1, corner.top + 8), line) << "no bar toward the 8th";
    EXPECT_EQ(pixels.At(corner.left + 8, corner.top + 8), Slot(THEME_CELL_BACK)) << "outlined, not filled";
    const CRect plain = Cell(Day(5, 21));
    // A rectangle's right and bottom lie just outside it, so the grid lines run between the cells
    // and not in them.
    EXPECT_EQ(pixels.At(plain.right, plain.top + 3), line) << "grid line at the right";
    EXPECT_EQ(pixels.At(plain.left + 3, plain.bottom), line) << "and at the bottom";

    // Without grid lines the look changes altogether: a thin frame around the cell in another
    // colour, and a fill inside. The rectangle in plain stays valid, as neither page nor size
    // changes.
    calendar.gridLines = false;
    calendar.SelectDates({Day(5, 21)});
    pixels = Painted();
    const std::uint32_t frame = Slot(THEME_FRAME_OR_SOFT);
    EXPECT_EQ(pixels.At(plain.left + 5, plain.top - 1), frame) << "1 wide, one pixel above";
    EXPECT_EQ(pixels.At(plain.right, plain.top + 5), frame) << "and one to the right";
    EXPECT_EQ(pixels.At(plain.left + 5, plain.bottom), frame) << "and below";
    EXPECT_EQ(pixels.At(plain.left + 5, plain.top + 5), Slot(THEME_PANE_BACK)) << "filled without grid lines";
}

TEST_F(CtrlCalendarPaintingTest, HotTrackingLightsTheDayUnderTheMouseAndHeaderLinesSeparateTheNames)
{
    configure = [](CCtrlCalendar& calendar) {
        calendar.hotTracking = true;
        calendar.headerLines = true;
    };
    CCtrlCalendar& calendar = Make(420, 360);
    const CRect hovered = Cell(Day(5, 22));
    calendar.SendMessage(WM_MOUSEMOVE, 0, At(hovered.CenterPoint()));
    // Without the capture a move outside the window would not reach the calendar, and the day
    // would stay lit.
    EXPECT_EQ(::GetCapture(), calendar.m_hWnd) << "held to see the mouse leave";
    PixelImage pixels = Painted();
    EXPECT_EQ(pixels.At(hovered.left + 2, hovered.top + 2), Slot(THEME_GRADIENT_LIGHT));
    EXPECT_EQ(pixels.At(Cell(Day(5, 23)).left + 2, hovered.top + 2), Slot(THEME_CELL_BACK));
    // Box 7 is the first day of the second row, so the pixels to its left belong to the column of
    // week numbers.
    const CRect first = calendar.GetDayBox(7).m_rect;
    EXPECT_EQ(pixels.At(first.left - 1, first.top + 5), Slot(THEME_LINE)) << "beside the week numbers";
    EXPECT_EQ(pixels.At(first.left - 10, first.bottom), Slot(THEME_LINE)) << "under the row's week number";
    const CRect& weekCell = calendar.GetHeaderCell(CCtrlCalendar::kWeekCell);
    EXPECT_EQ(pixels.At(weekCell.right, weekCell.top + 10), Slot(THEME_LINE)) << "between the day names";

    // Beyond the 420 by 360 of the calendar, which ends the tracking and gives the capture back.
    calendar.SendMessage(WM_MOUSEMOVE, 0, At(CPoint(500, 500)));
    EXPECT_EQ(::GetCapture(), nullptr);
    pixels = Painted();
    EXPECT_EQ(pixels.At(hovered.left + 2, hovered.top + 2), Slot(THEME_CELL_BACK));
}

TEST_F(CtrlCalendarPaintingTest, DaysOutsideTheMonthOrTheRangeAreInTheDisabledColour)
{
    CCtrlCalendar& calendar = Make(420, 360);
    calendar.SetDateRange(NoDate(), Day(5, 20), CDataEnums());
    // Set after the range, so that the page is May whatever month the new range led to.
    calendar.ShowMonth(Day(5, 1));
    const PixelImage pixels = Painted();
    const auto disabled = [](std::uint32_t pixel) { return NearPixel(pixel, GetThemeColor(THEME_TEXT_ACCENT), 20); };
    const auto enabled = [](std::uint32_t pixel) { return NearPixel(pixel, GetThemeColor(THEME_EDIT_TEXT), 20); };
    // One day for each reason: the 28th of April is before the month, the 24th of May is in it but
    // past the 20th, and the 3rd of June is both outside the month and past the range.
    for (const COleDateTime& date : {Day(4, 28), Day(5, 24), Day(6, 3)}) {
        EXPECT_TRUE(AnyPixel(pixels, Cell(date), disabled)) << date.GetDay();
        EXPECT_FALSE(AnyPixel(pixels, Cell(date), enabled)) << date.GetDay();
    }
    EXPECT_TRUE(AnyPixel(pixels, Cell(Day(5, 14)), enabled));
    EXPECT_TRUE(InkBox(pixels, calendar.GetWeekBox(0).m_rect, GetThemeColor(THEME_CELL_BACK))) << "a week number";
}

TEST_F(CtrlCalendarPaintingTest, HolidayNamesStandUnderTheNumberUnlessTheCellIsTooLow)
{
    // The 10th falls into both holidays and the 9th into one; the 8th has none and gives the
    // height of a bare number.
    AddHoliday(L"Spring", Day(5, 9), Day(5, 10));
    AddHoliday(L"Fair", Day(5, 10), Day(5, 10));
    const COLORREF back = GetThemeColor(THEME_CELL_BACK);
    CCtrlCalendar& tall = Make(560, 480);
    PixelImage pixels = Painted();
    const auto plain = InkBox(pixels, Cell(Day(5, 8)), back);
    const auto one = InkBox(pixels, Cell(Day(5, 9)), back);
    const auto two = InkBox(pixels, Cell(Day(5, 10)), back);
    // An empty result means that nothing was drawn, and it must not be dereferenced below.
    ASSERT_TRUE(plain && one && two);
    EXPECT_GT(one->bottom - one->top, plain->bottom - plain->top + 4) << "the name under the number";
    EXPECT_GT(two->bottom - two->top, one->bottom - one->top + 4) << "two names on two lines";
    EXPECT_EQ(tall.GetDayInfo(BoxOf(Day(5, 9))).date, Day(5, 9));

    // At 150 high about 95 pixels are left for six rows, some 15 each: enough for a number, not
    // for a name below it.
    Make(280, 150);
    pixels = Painted();
    const auto lowPlain = InkBox(pixels, Cell(Day(5, 8)), back);
    const auto lowTwo = InkBox(pixels, Cell(Day(5, 10)), back);
    ASSERT_TRUE(lowPlain && lowTwo);
    EXPECT_EQ(lowTwo->bottom - lowTwo->top, lowPlain->bottom - lowPlain->top) << "the names dropped";
}

TEST_F(CtrlCalendarPaintingTest, TheOwnersRecordsGiveGradientTextColourAndNoteAndAreAskedOncePerBoxUntilReset)
{
    configure = [](CCtrlCalendar& calendar) { calendar.askOwner = true; };
    m_owner.answers[Day(5, 21).m_dt] = {L"3", RGB(0, 160, 0), {RGB(255, 0, 0), RGB(0, 0, 255)}};
    CCtrlCalendar& calendar = Make(560, 480);
    PixelImage pixels = Painted();
    // Six rows of seven boxes, the days of the neighbouring months included.
    EXPECT_EQ(m_owner.asked, 42);
    const CRect cell = Cell(Day(5, 21));
    // One pixel inside the edge the gradient has already moved a little from its end colour, hence
    // the tolerance.
    EXPECT_TRUE(NearPixel(pixels.At(cell.left + 1, cell.top + 1), RGB(255, 0, 0), 20)) << "a gradient from red";
    EXPECT_TRUE(NearPixel(pixels.At(cell.right - 1, cell.top + 1), RGB(0, 0, 255), 20)) << "to blue";
    EXPECT_TRUE(AnyPixel(pixels, cell, [](std::uint32_t pixel) { return NearPixel(pixel, RGB(0, 160, 0), 30); }));
    const CCtrlCalendar::CDayInfo& info = calendar.GetDayInfo(BoxOf(Day(5, 21)));
    EXPECT_FALSE(info.noteRect.IsRectEmpty());
    CRect inside;
    // A rectangle lies inside another exactly when their intersection is the rectangle itself.
    EXPECT_TRUE(inside.IntersectRect(&info.noteRect, &cell));
    EXPECT_EQ(static_cast<const RECT&>(inside), static_cast<const RECT&>(info.noteRect)) << "inside the cell";
    EXPECT_TRUE(calendar.GetDayInfo(BoxOf(Day(5, 22))).noteRect.IsRectEmpty());

    Painted();
    EXPECT_EQ(m_owner.asked, 42) << "once per box";
    calendar.ResetDayInfo();
    Painted();
    EXPECT_EQ(m_owner.asked, 84);
    calendar.NextMonth();
    pixels = Painted();
    EXPECT_EQ(m_owner.asked, 126) << "a new page asks again";
    // The 21st of May and the 18th of June are both in box 23 of their pages, so a record kept by
    // box number would show up here.
    const CRect moved = Cell(Day(6, 18));
    EXPECT_FALSE(NearPixel(pixels.At(moved.left + 1, moved.top + 1), RGB(255, 0, 0), 20))
        << "the 21st's colours stay with the 21st, not with its box";
}

TEST_F(CtrlCalendarPaintingTest, TheDropShadowDarkensTheStripsAtTheRightAndBottom)
{
    configure = [](CCtrlCalendar& calendar) { calendar.dropShadow = true; };
    Make(283, 243);
    const PixelImage pixels = Painted();
    // The content ends at 280 by 240, so the strip covers the columns 280 to 282 and fades out
    // toward the last.
    EXPECT_NE(pixels.At(280, 120), Slot(THEME_WINDOW)) << "the line next to the content";
    EXPECT_EQ(pixels.At(282, 120), Slot(THEME_WINDOW)) << "the outer pixel of the strip";
    EXPECT_NE(pixels.At(140, 240), Slot(THEME_WINDOW));
    EXPECT_EQ(pixels.At(1, 241), Slot(THEME_WINDOW)) << "the strip starts under the corner";
}

}  // namespace
}  // namespace test
