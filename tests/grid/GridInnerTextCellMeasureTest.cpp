/*
 * Measures and draws single inner text cells and checks the sizes, the placed rectangles and the
 * pixels. Expected values are mostly built from what each text block needs on its own, so the
 * tests hold whatever the font's exact size is. Drawing lays the blocks out, keeps that layout for
 * the same size and records each block's place in its lastRect, while measuring discards the kept
 * layout. Colour tests rely on blue text and red marks, told apart by which channel outweighs
 * green.
 */
#include "graphics/GrfxColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedText.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSettings.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "platform/gdi/DcMapping.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kMono[] = L"DejaVu Sans Mono";
// The margins add 2 + 4 = 6 to a width and 3 + 5 = 8 to a height; these are the bare 6 and 8 in
// the expected sizes below.
const CRect kMargins(2, 3, 4, 5);  // left, top, right, bottom
constexpr CSize kRoom(300, 200);

// The text is a dark blue without a background, so its pixels can be told from red marks.
CGrfxFormattedTextSection SectionIn(const CString& text, CGrfxFont* font)
{
    return CGrfxFormattedTextSection(text, font, CDataColor(RGB(0, 0, 160)), 1, 0,
                                     CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false,
                                     false);
}

// Texts of different sizes at the position codes.
CGridInnerTextCell InnerWith(std::initializer_list<std::pair<int, const wchar_t*>> texts)
{
    // The font grows by 20 with each text, so a text's place in the list decides its size. Two
    // cells have equal blocks only if the same texts come at the same places.
    CGridInnerTextCell inner;
    int size = 80;
    for (const auto& [code, text] : texts) {
        // The codes name positions and are not indexes into m_blocks, so each one goes through
        // FindBlock.
        inner.m_blocks[inner.FindBlock(code)].AppendFormattedTextSection(
            SectionIn(text, GetGrfxFont(size, kMono, false, false, false, false, 0)));
        size += 20;
    }
    return inner;
}

// As read from an empty text.
CDataColors NoColours()
{
    CDataColors colours;
    colours.ParseRgbList(L"");
    return colours;
}

class GridInnerTextCellMeasureTest : public testing::Test {
protected:
    // Fonts do not last beyond a test, so a font pointer must not be kept from one test to the
    // next.
    void TearDown() override { DeleteAllFonts(); }

    // What the block at the code needs alone.
    CSize BlockSize(CGridInnerTextCell& inner, int code, CSize room)
    {
        return inner.m_blocks[inner.FindBlock(code)].Measure(&canvas.dc, room.cx, room.cy, 0);
    }

    // The canvas is larger than kRoom. Its 320 by 220 pixels return as the total in the pixel
    // counts below.
    FrameworkCanvas canvas{320, 220};
};

// Top and bottom bands simply add up. With a middle band, the taller of the two counts above and
// below it: for heights of 10, 14 and a middle of 12, the cell needs 12 + 2 * 14 + 8 = 48.
TEST_F(GridInnerTextCellMeasureTest, BandsStackAndAMiddleBandCountsTheTallerSideTwice)
{
    CGridInnerTextCell inner = InnerWith({{1, L"Mathematics"}, {9, L"Room 12"}});
    const CSize top = BlockSize(inner, 1, kRoom);
    const CSize bottom = BlockSize(inner, 9, kRoom);
    // With equal heights the test could not tell the taller side from the other one.
    ASSERT_NE(top.cy, bottom.cy);
    EXPECT_EQ(inner.Measure(0, &canvas.dc, kMargins, kRoom, false),
              CSize(std::max(top.cx, bottom.cx) + 6, top.cy + bottom.cy + 8));

    // The first two texts repeat those above in the same order, so they have the same font sizes
    // and top and bottom still apply.
    CGridInnerTextCell centred = InnerWith({{1, L"Mathematics"}, {9, L"Room 12"}, {5, L"Smith"}});
    const CSize middle = BlockSize(centred, 5, kRoom);
    EXPECT_EQ(centred.Measure(0, &canvas.dc, kMargins, kRoom, false).cy,
              middle.cy + 2 * std::max(top.cy, bottom.cy) + 8);
}

// Codes 0 and 2 stand side by side in one band, so their widths add up. The band below competes
// with that sum, and the wider of the two decides.
TEST_F(GridInnerTextCellMeasureTest, PositionsOfABandShareItsWidth)
{
    CGridInnerTextCell inner = InnerWith({{0, L"Maths"}, {2, L"Room 12"}, {8, L"A much longer text"}});
    const CSize left = BlockSize(inner, 0, kRoom);
    const CSize right = BlockSize(inner, 2, kRoom);
    const CSize bottom = BlockSize(inner, 8, kRoom);
    EXPECT_EQ(inner.Measure(0, &canvas.dc, CRect(), kRoom, false).cx, std::max(left.cx + right.cx, bottom.cx));
}

TEST_F(GridInnerTextCellMeasureTest, CornerMarkWithoutTextNeedsItsRoomAndMeasuringDrawsNothing)
{
    canvas.Fill(RGB(1, 2, 3));
    const auto before = canvas.Pixels();
    CGridInnerTextCell inner;
    inner.m_bCornerMark = true;
    EXPECT_EQ(inner.Measure(0, &canvas.dc, CRect(), kRoom, false), CSize(18, 18));
    CGridInnerTextCell texts = InnerWith({{5, L"Smith"}, {1, L"Mathematics"}});
    // Sets a kept layout by hand, so that the check below can see the measuring discard it. The
    // next drawing may get a different size and must not reuse old places.
    texts.m_layoutRect = CRect(0, 0, 50, 40);
    texts.Measure(0, &canvas.dc, kMargins, kRoom, true);
    EXPECT_EQ(texts.m_layoutRect, CRect()) << "the next drawing lays out again";
    EXPECT_EQ(canvas.Pixels(), before);
}

// The margins add up to 60 by 40. The inner cell stores that with the extra of 1 in both
// directions, 61 by 41, and the cell's own result is one pixel higher, 61 by 42.
TEST_F(GridInnerTextCellMeasureTest, ContentWithoutSpanStoresItsSizeWithTheExtra)
{
    CGridTextCell cell;
    cell.m_innerCells.AddTail(CGridInnerTextCell());
    // No text: the margins alone make the 60 x 40.
    EXPECT_EQ(cell.MeasureContent(&canvas.dc, true, CRect(20, 10, 40, 30), 1, kRoom, false), CSize(61, 42));
    // The list holds its own copy of the inner cell, so the stored size is read from the list.
    EXPECT_EQ(cell.m_innerCells.GetHead().m_neededSize[0], CSize(61, 41));
    EXPECT_EQ(cell.m_innerCells.GetHead().m_neededSize[1], CSize(0, 0)) << "the other mode keeps its own";
}

// Five inner cells with the same span overlap and get five lanes, but the width is divided by
// three at most: each is measured in 300 / 3 = 100 pixels, not in 60.
TEST_F(GridInnerTextCellMeasureTest, AtMostThreeLanesDivideTheAvailableWidth)
{
    const wchar_t* text = L"one two three four five six seven eight nine ten";
    CGridTextCell cell;
    for (int i = 0; i < 5; ++i) {
        CGridInnerTextCell inner = InnerWith({{5, text}});
        inner.m_span = CRect(0, 0, 90, 60);
        cell.m_innerCells.AddTail(inner);
    }
    CGridInnerTextCell alone = InnerWith({{5, text}});
    const CSize third = alone.Measure(0, &canvas.dc, CRect(), CSize(kRoom.cx / 3, kRoom.cy), false);
    const CSize fifth = alone.Measure(0, &canvas.dc, CRect(), CSize(kRoom.cx / 5, kRoom.cy), false);
    // The text must wrap differently at 100 and at 60 pixels, or the stored size would not show
    // which width was used.
    ASSERT_NE(third, fifth);
    cell.MeasureContent(&canvas.dc, true, CRect(), 0, kRoom, false);
    for (POSITION position = cell.m_innerCells.GetHeadPosition(); position;) {
        const CGridInnerTextCell& inner = cell.m_innerCells.GetNext(position);
        EXPECT_EQ(inner.m_nLanes, 5);
        EXPECT_EQ(inner.m_neededSize[0], third);
    }
}

// The rectangle has room for the whole left text and half of the right one. The left block comes
// first and keeps its full width; the right one has to make do with the rest.
TEST_F(GridInnerTextCellMeasureTest, BlocksOfABandClaimWidthInBlockOrder)
{
    CGridInnerTextCell inner = InnerWith({{0, L"Mathematics"}, {2, L"Room twelve west"}});
    const CSize left = BlockSize(inner, 0, kRoom);
    const CSize right = BlockSize(inner, 2, kRoom);
    const CRect rect(10, 10, 10 + left.cx + right.cx / 2, 150);
    inner.Draw(0, &canvas.dc, rect, CRect(), 0, CPoint(-1, -1));
    const CRect placedLeft = inner.m_blocks[inner.FindBlock(0)].lastRect;
    const CRect placedRight = inner.m_blocks[inner.FindBlock(2)].lastRect;
    EXPECT_EQ(placedLeft.Width(), left.cx);
    EXPECT_GE(placedRight.left, rect.left + left.cx) << "the right block has what the left one left";
    EXPECT_LE(placedRight.right, rect.right);
    EXPECT_GT(placedRight.Height(), 0);
}

// The added section is empty but has a much larger font, so any height taken from its font would
// push the centre text away. Both cells must place that text in the same rectangle.
TEST_F(GridInnerTextCellMeasureTest, ABlockThatPlacesNoTextLeavesItsRoomToTheNext)
{
    CGridInnerTextCell alone = InnerWith({{5, L"Smith"}});
    // Copied before the first drawing, so neither cell starts with a layout of the other.
    CGridInnerTextCell withEmpty = alone;
    withEmpty.m_blocks[withEmpty.FindBlock(0)].AppendFormattedTextSection(
        SectionIn(L"", GetGrfxFont(200, kMono, false, false, false, false, 0)));
    const CRect rect(0, 0, 200, 100);
    alone.Draw(0, &canvas.dc, rect, CRect(), 0, CPoint(-1, -1));
    withEmpty.Draw(0, &canvas.dc, rect, CRect(), 0, CPoint(-1, -1));
    EXPECT_EQ(CRect(withEmpty.m_blocks[withEmpty.FindBlock(0)].lastRect), CRect());
    EXPECT_EQ(CRect(withEmpty.m_blocks[withEmpty.FindBlock(5)].lastRect),
              CRect(alone.m_blocks[alone.FindBlock(5)].lastRect));
}

// The layout depends on the size alone. The second rectangle is again 120 by 60 and only moved by
// 100, so lastRect stays as the first drawing set it; a width of 150 forces a new layout. This
// means lastRect is not where the text was last painted.
TEST_F(GridInnerTextCellMeasureTest, TheLayoutIsKeptForOneSizeAndMovesWithTheRectangle)
{
    CGridInnerTextCell inner = InnerWith({{5, L"Smith"}});
    CGrfxFormattedText& block = inner.m_blocks[inner.FindBlock(5)];
    inner.Draw(0, &canvas.dc, CRect(0, 0, 120, 60), kMargins, 0, CPoint(-1, -1));
    const CRect first = block.lastRect;
    ASSERT_FALSE(first.IsRectEmpty());
    // A layout would place the block again; a kept one stays where it is, drawn further on.
    inner.Draw(0, &canvas.dc, CRect(100, 100, 220, 160), kMargins, 0, CPoint(-1, -1));
    EXPECT_EQ(CRect(block.lastRect), first);
    inner.Draw(0, &canvas.dc, CRect(0, 0, 150, 60), kMargins, 0, CPoint(-1, -1));
    EXPECT_NE(CRect(block.lastRect), first);
}

// A centre text is turned by 270 degrees when the width is at most two letter heights and the
// height is at least that much. For a letter height of 15, 30 by 200 and 30 by 30 turn, while 31
// by 200 and 30 by 29 do not.
TEST_F(GridInnerTextCellMeasureTest, NarrowCentreTextsStandUpright)
{
    CGrfxFont* font = GetUIFont(false);
    const int letter = static_cast<int>(font->GetCharSize(&canvas.dc, L'W').cy);
    struct Case {
        int width;
        int height;
        int angle;
    };
    CGridInnerTextCell inner;
    inner.m_blocks[inner.FindBlock(5)].AppendFormattedTextSection(SectionIn(L"Smith", font));
    // One inner cell goes through all cases in turn, so a drawing also has to take back the 270
    // that an earlier one left. An angle of -1 means no override.
    for (const Case& c : {Case{2 * letter, 200, 270}, Case{2 * letter + 1, 200, -1}, Case{2 * letter, 2 * letter - 1, -1},
                          Case{2 * letter, 2 * letter, 270}}) {
        EXPECT_EQ(CGridInnerTextCell::GetNarrowTextAngle(&canvas.dc, c.width, c.height, font), c.angle);
        inner.Draw(0, &canvas.dc, CRect(0, 0, c.width, c.height), CRect(), 0, CPoint(-1, -1));
        EXPECT_EQ(inner.m_blocks[inner.FindBlock(5)].angleOverride, c.angle) << c.width << " x " << c.height;
    }
    inner.m_bMayRotate = false;
    // The last case left the override at 270. It is cleared first, so that the -1 below shows that
    // this drawing did not set it.
    inner.m_blocks[inner.FindBlock(5)].SetAngleOverride(-1);
    inner.Draw(0, &canvas.dc, CRect(0, 0, 2 * letter, 201), CRect(), 0, CPoint(-1, -1));
    EXPECT_EQ(inner.m_blocks[inner.FindBlock(5)].angleOverride, -1);
}

// The rectangle has 50 * 30 = 1500 pixels, and either all of them are filled or none. A colour
// left at its default does not fill, though it would read as black, and an empty list of colours
// must be drawn without an exception.
TEST_F(GridInnerTextCellMeasureTest, BackgroundFillsUnlessThereIsNone)
{
    constexpr COLORREF kPaper = RGB(1, 2, 3);
    constexpr COLORREF kGreen = RGB(0, 200, 0);
    struct Case {
        const char* name;
        CDataColors colours;
        bool hot;
        COLORREF expected;
        int filled;
    };
    CDataColor lighter(kGreen);
    lighter.Lighten(20);
    const CRect rect(10, 10, 60, 40);
    for (const Case& c : {Case{"green", CDataColors(CDataColor(kGreen)), false, kGreen, rect.Width() * rect.Height()},
                          Case{"hot", CDataColors(CDataColor(kGreen)), true, lighter.GetRgb(), rect.Width() * rect.Height()},
                          Case{"plain black", CDataColors(CDataColor()), false, RGB(0, 0, 0), 0},
                          Case{"no colours", NoColours(), false, RGB(0, 0, 0), 0}}) {
        SCOPED_TRACE(c.name);
        // Compares the contents of the names; two plain character pointers would be compared by
        // address.
        ASSERT_EQ(c.colours.IsEmpty(), c.name == std::string("no colours"));
        canvas.Fill(kPaper);
        CGridInnerTextCell inner;
        inner.m_bkColors = c.colours;
        inner.m_bHot = c.hot;
        EXPECT_NO_THROW(inner.Draw(0, &canvas.dc, rect, CRect(), 0, CPoint(-1, -1)));
        EXPECT_EQ(canvas.Count(c.expected), c.filled);
        // All pixels outside the fill keep the paper colour, so the fill neither spills over nor
        // blends at its edges.
        EXPECT_EQ(canvas.Count(kPaper), 320 * 220 - c.filled);
        ASSERT_EQ(inner.m_bkColors.GetSize(), c.colours.GetSize());
        if (!c.colours.IsEmpty()) {
            // Drawing a hot cell must not change its stored colour, or it would get lighter with
            // each repaint.
            EXPECT_TRUE(inner.m_bkColors[0] == c.colours[0]) << "the hot lightening lasts one drawing";
        }
    }
}

// Pixels that lean to red, or to blue, as smoothed glyphs and blends leave them on white.
int Leaning(const std::vector<std::uint32_t>& pixels, int shift)
{
    int count = 0;
    for (const std::uint32_t pixel : pixels) {
        const int leaning = static_cast<int>((pixel >> shift) & 0xFF);
        const int green = static_cast<int>((pixel >> 8) & 0xFF);
        count += leaning > green + 40 ? 1 : 0;
    }
    return count;
}

int Reddish(const std::vector<std::uint32_t>& pixels)
{
    return Leaning(pixels, 16);
}

int Bluish(const std::vector<std::uint32_t>& pixels)
{
    return Leaning(pixels, 0);
}

// The status mark is red on screen and takes the text colour in print. In the two cases with a
// corner mark, the ink comes from that mark; the status mark joins it at a height of 36 but is
// left out at 30.
TEST_F(GridInnerTextCellMeasureTest, MarksNeedTheirRoomAndTheRedStatusIsRedOnlyOnScreen)
{
    constexpr COLORREF kInk = RGB(0, 0, 160);
    struct Case {
        const char* name;
        bool corner;
        int height;
        bool printing;
        bool red;
        bool ink;
    };
    for (const Case& c : {Case{"alone on screen", false, 30, false, true, false},
                          Case{"printed", false, 30, true, false, true},
                          Case{"beside the corner, too low", true, 30, false, false, true},
                          Case{"beside the corner", true, 36, false, true, true}}) {
        SCOPED_TRACE(c.name);
        canvas.Fill(RGB(255, 255, 255));
        canvas.dc.m_bPrinting = c.printing;
        CGridInnerTextCell inner;
        inner.m_textColor = CDataColor(kInk);
        inner.m_bkColors = CDataColors(CDataColor());
        inner.m_nStatusMark = 2;
        inner.m_bCornerMark = c.corner;
        inner.Draw(0, &canvas.dc, CRect(0, 0, 60, c.height), CRect(), 0, CPoint(-1, -1));
        EXPECT_EQ(Reddish(canvas.Pixels()) > 0, c.red);
        EXPECT_EQ(Bluish(canvas.Pixels()) > 0, c.ink);
    }
    canvas.dc.m_bPrinting = FALSE;
}

// The text is blue, so reddish pixels can come only from the ring.
TEST_F(GridInnerTextCellMeasureTest, ACircledCellRingsItsCentreColumn)
{
    for (const bool circled : {false, true}) {
        canvas.Fill(RGB(255, 255, 255));
        CGridInnerTextCell inner = InnerWith({{1, L"12"}});
        inner.m_bCircled = circled;
        inner.Draw(0, &canvas.dc, CRect(0, 0, 100, 60), CRect(), 0, CPoint(-1, -1));
        EXPECT_EQ(Reddish(canvas.Pixels()) > 0, circled);
    }
}

// The box of the pixels that lean to the colour at the shift.
CRect LeaningBox(const MemoryCanvas& canvas, CSize size, int shift)
{
    CRect box;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const std::uint32_t pixel = canvas.At(x, y);
            if (static_cast<int>((pixel >> shift) & 0xFF) <= static_cast<int>((pixel >> 8) & 0xFF) + 40)
                continue;
            const CRect one(x, y, x + 1, y + 1);
            box = box.IsRectEmpty() ? one : (box | one);
        }
    }
    return box;
}

// On screen the ring keeps its sides' distances to the text in a mirrored layout, as drawn left to right.
TEST_F(GridInnerTextCellMeasureTest, TheCircleRingsTheCentreTextAlikeInBothDirections)
{
    std::vector<std::pair<int, int>> gaps;
    for (const DWORD layout : {DWORD(0), DWORD(LAYOUT_RTL)}) {
        SCOPED_TRACE(layout ? "right to left" : "left to right");
        canvas.dc.SetLayout(layout);
        canvas.Fill(RGB(255, 255, 255));
        CGridInnerTextCell inner = InnerWith({{1, L"12"}});
        inner.m_bCircled = true;
        inner.Draw(0, &canvas.dc, CRect(20, 10, 140, 70), CRect(), 0, CPoint(-1, -1));
        const CRect ring = LeaningBox(canvas, CSize(320, 220), 16);
        const CRect text = LeaningBox(canvas, CSize(320, 220), 0);
        ASSERT_FALSE(text.IsRectEmpty());
        // A union equal to the ring's box means that the text lies completely inside the ring.
        EXPECT_EQ(ring | text, ring);
        // The rectangle from 20 to 140 becomes 180 to 300 on the 320 pixel wide canvas, so 160
        // separates the two layouts.
        EXPECT_EQ(text.left < 160, layout == 0) << "the text itself is mirrored";
        gaps.emplace_back(text.left - ring.left, ring.right - text.right);
    }
    EXPECT_EQ(gaps[1], gaps[0]);
    canvas.dc.SetLayout(0);
}

// Draws the cell as a whole and then each block on its own at the place the layout gave it. Equal
// pixels show that the cell adds no mirroring of its own to that of the formatted text.
TEST_F(GridInnerTextCellMeasureTest, MirroredTextReadsAsTheFormattedTextDrawsIt)
{
    canvas.dc.SetLayout(LAYOUT_RTL);
    CGridInnerTextCell inner = InnerWith({{0, L"\u05DE\u05EA\u05DE\u05D8\u05D9\u05E7\u05D4 2"}, {10, L"Room 12"}});
    inner.m_bkColors = CDataColors(CDataColor());
    const CRect rect(10, 10, 200, 90);
    canvas.Fill(RGB(255, 255, 255));
    inner.Draw(0, &canvas.dc, rect, CRect(), 0, CPoint(-1, -1));
    const auto drawn = canvas.Pixels();
    // Each block alone where the layout placed it.
    canvas.Fill(RGB(255, 255, 255));
    for (const int code : {0, 10}) {
        // Works on a copy, so drawing it alone leaves the cell's block as it was.
        CGrfxFormattedText block = inner.m_blocks[inner.FindBlock(code)];
        block.DrawAll(&canvas.dc, block.lastRect, 0, CPoint(-1, -1));
    }
    // Two blank canvases would also be equal, so some text must have been drawn.
    EXPECT_GT(Bluish(drawn), 0);
    EXPECT_EQ(canvas.Pixels(), drawn);
    canvas.dc.SetLayout(0);
}

// The four numbers are the left, the top, the width and the height: 10 * 4 gives 40 lighter pixels
// and 3 * 2 gives 6 in the plain colour.
TEST_F(GridInnerTextCellMeasureTest, ListCellFillsAreLighterWhenAsked)
{
    constexpr COLORREF kTeal = RGB(0, 120, 120);
    canvas.Fill(RGB(1, 2, 3));
    CGridInnerTextCell::FillCellRect(&canvas.dc, 5, 5, 10, 4, true, kTeal);
    CGridInnerTextCell::FillCellRectPlain(&canvas.dc, 20, 5, 3, 2, kTeal);
    EXPECT_EQ(canvas.Count(BlendColor(kTeal, RGB(255, 255, 255), 20)), 40);
    EXPECT_EQ(canvas.Count(kTeal), 6);
}

// The box of the pixels that differ from the top-left one, left as the canvas was filled; empty when none do.
CRect ChangedBox(const MemoryCanvas& canvas, CSize size)
{
    const std::uint32_t paper = canvas.At(0, 0);
    CRect box;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (canvas.At(x, y) == paper)
                continue;
            const CRect pixel(x, y, x + 1, y + 1);
            box = box.IsRectEmpty() ? pixel : (box | pixel);
        }
    }
    return box;
}

// The mark's square is 16 pixels wide, at the right edge and one below the top: for this rectangle
// it runs from (104, 31) to (120, 47).
TEST_F(GridInnerTextCellMeasureTest, TheActivityTypeMarkStandsInTheTopRightSquare)
{
    constexpr COLORREF kPaper = RGB(250, 250, 250);
    const CRect rect(40, 30, 120, 70);
    // An earlier test may have loaded the strip, and the first check needs it absent.
    DeleteAllImageLists();
    canvas.Fill(kPaper);
    CGridInnerTextCell::DrawActivityTypeMark(&canvas.dc, rect, 0, true);
    EXPECT_EQ(canvas.Count(kPaper), 320 * 220) << "no strip loaded, no mark";

    CGrfxImageList* const strip = LoadImageList(20992, L"Icons\\ActivityTypes.png", 1, 1, 0, 0, false, false);
    ASSERT_NE(strip, nullptr);
    std::vector<std::vector<std::uint32_t>> marks;
    for (const bool set : {true, false}) {
        SCOPED_TRACE(set ? "set" : "not set");
        canvas.Fill(kPaper);
        CGridInnerTextCell::DrawActivityTypeMark(&canvas.dc, rect, 0, set);
        const CRect changed = ChangedBox(canvas, CSize(320, 220));
        const CRect square(rect.right - 16, rect.top + 1, rect.right, rect.top + 17);
        ASSERT_FALSE(changed.IsRectEmpty());
        // The mark may be smaller than its square but must not reach outside it.
        EXPECT_EQ(changed | square, square);
        marks.push_back(canvas.Pixels());
        // The same image of the strip drawn there alone.
        canvas.Fill(kPaper);
        // Image 4 of the strip stands for set and image 5 for not set. Drawing it directly must
        // give the same pixels as the mark.
        strip->DrawOnDC(&canvas.dc, set ? 4 : 5, square.left, square.top, 16, false, static_cast<COLORREF>(-1), false, 0);
        EXPECT_EQ(canvas.Pixels(), marks.back());
    }
    EXPECT_NE(marks[0], marks[1]);
    // Ends the life of strip as well, so the pointer must not be used after this.
    DeleteAllImageLists();
}

}  // namespace
