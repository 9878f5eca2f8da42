/*
 * Draws image, multi-line and emoji cells onto canvases and checks them in two ways. An image
 * source that stands in the style's item data records what it was asked to draw, so position, size
 * and tint can be read back. Where the whole look matters, a second canvas is built by hand from
 * the image or glyph and the static control, and the two are compared pixel by pixel. Sizes that
 * follow from the text height stay fixed because the fixture holds that setting at 16.
 */
#include "grid/list/ListCtrlEmoji.h"
#include "grid/list/ListCtrlImage.h"
#include "grid/list/ListCtrlMultiLine.h"

#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kImageInk = RGB(0, 160, 0);
const CRect kPictureCell(10, 10, 170, 34);

// Images as squares of one colour that note where they were drawn.
class SquareImages : public CGXItemImages {
public:
    struct Drawn {
        int index;
        int x;
        int y;
        int size;
        COLORREF tint;
    };
    // Squares make the width equal to the height, so one recorded size describes both.
    int GetImageWidth(int height) const override { return height; }
    void DrawImage(HDC dc, int index, int x, int y, int size, COLORREF tint) const override
    {
        drawn.push_back({index, x, y, size, tint});
        CDC::FromHandle(dc)->FillSolidRect(x, y, size, size, kImageInk);
    }

    // Mutable because DrawImage is const in the interface. Entries pile up over successive
    // drawings until a test clears them.
    mutable std::vector<Drawn> drawn;
};

CGXStyle PictureStyle(const CString& value, UINT alignment = DT_LEFT)
{
    CGXStyle style;
    style.m_value = value;
    style.m_textColour = kBlack;
    style.m_interior = CGXInterior{RGB(255, 255, 255)};
    style.m_horizontalAlignment = alignment;
    style.m_verticalAlignment = DT_VCENTER;
    style.m_fontSize = 10;
    return style;
}

// Compares the whole canvas and not just the cell, so a stray pixel outside the cell makes the
// pictures differ too.
bool SamePixels(const GridCanvas& a, const GridCanvas& b)
{
    for (int y = 0; y < GridCanvas::kSize; ++y)
        for (int x = 0; x < GridCanvas::kSize; ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

class ListPictureCellsTest : public ListViewFixture {
protected:
    // With 16 here a multi-line row is 18 pixels high, as the tests reckon it from UiTextHeight +
    // 2.
    ScopedSetting<int> m_textHeight{UiTextHeight, 16};
    // The styles hold a pointer to this object, so it has to live as long as they are drawn with.
    SquareImages m_images;
};

TEST_F(ListPictureCellsTest, AnImageCellShowsItsImageAndItsTextAtTheGivenSize)
{
    // "%" leads in the point size and "^" the image index, and both are cut from the text. A "%"
    // without a number after it gives 0 points, and a value without "^" gives no image at all,
    // which is not the same as image 0.
    const CListPictureStatic::Line line = CListPictureStatic::ParseLine(L"Room 12%9^3");
    EXPECT_EQ(line.text, L"Room 12");
    EXPECT_EQ(line.points, 9);
    EXPECT_EQ(line.image, 3);
    EXPECT_FALSE(CListPictureStatic::ParseLine(L"Room 12%x").image.has_value());
    EXPECT_EQ(CListPictureStatic::ParseLine(L"Room 12%x").points, 0);

    CListCtrlImage control(m_list);
    CGXStyle style = PictureStyle(L"Room 12%9^3");
    style.m_itemData = CGXItemData::Images(&m_images);
    GridCanvas drawn;
    control.Draw(drawn.Dc(), kPictureCell, 1, 1, style);
    ASSERT_EQ(m_images.drawn.size(), 1U);
    EXPECT_EQ(m_images.drawn[0].index, 3);
    EXPECT_EQ(m_images.drawn[0].x, kPictureCell.left + 1);
    EXPECT_EQ(m_images.drawn[0].tint, CLR_INVALID);
    // The size, like the y below, is taken from the record, so the expected picture follows the
    // control's own choice and the comparison tests how the parts are put together.
    const int w = m_images.drawn[0].size;
    ASSERT_GT(w, 0);

    // The text as the static control draws it at 9 points beside the image.
    CListCtrlStatic text(m_list);
    CGXStyle nine = PictureStyle(L"Room 12");
    nine.m_fontSize = 9;
    GridCanvas expected;
    // This call is recorded as well, but entry 0 is read into the arguments before the vector
    // grows.
    m_images.DrawImage(expected.Dc()->GetSafeHdc(), 3, kPictureCell.left + 1, m_images.drawn[0].y, w, CLR_INVALID);
    // The text's box starts at left + w while the image starts at left + 1, so the image's last
    // pixel column lies inside the text's box. A box moved by one pixel would fail the comparison.
    text.Draw(expected.Dc(), CRect(kPictureCell.left + w, kPictureCell.top, kPictureCell.right, kPictureCell.bottom), 1, 1, nine);
    EXPECT_TRUE(SamePixels(drawn, expected));
}

TEST_F(ListPictureCellsTest, TheImageStandsWhereTheAlignmentPutsIt)
{
    CListCtrlImage control(m_list);
    struct Case {
        UINT alignment;
        int x;
    };
    // For the cell from 10 to 170 the expected positions are 11 for the left edge, 90 + 1 = 91 for
    // the middle and 169 for the right edge.
    for (const Case& c : {Case{DT_LEFT, kPictureCell.left + 1}, Case{DT_CENTER, (kPictureCell.left + kPictureCell.right) / 2 + 1},
             Case{DT_RIGHT, kPictureCell.right - 1}}) {
        CGXStyle style = PictureStyle(L"A^0", c.alignment);
        style.m_itemData = CGXItemData::Images(&m_images);
        // The image source is shared by the three cases, and without this the count of 1 below
        // would fail from the second case on.
        m_images.drawn.clear();
        GridCanvas drawn;
        control.Draw(drawn.Dc(), kPictureCell, 1, 1, style);
        ASSERT_EQ(m_images.drawn.size(), 1U);
        const SquareImages::Drawn& image = m_images.drawn[0];
        // Left by its left edge, centred by its middle, right by its right edge.
        const int x = c.alignment == DT_LEFT ? image.x
                      : c.alignment == DT_CENTER ? image.x + image.size / 2
                                                 : image.x + image.size;
        EXPECT_EQ(x, c.x) << c.alignment;
    }
}

TEST_F(ListPictureCellsTest, LeadingTabsWithoutAListMoveTheText)
{
    CListCtrlImage control(m_list);
    GridCanvas plain;
    GridCanvas tabbed;
    // Neither style has item data, so the control has no images to draw and the tabs act on the
    // text alone.
    control.Draw(plain.Dc(), kPictureCell, 1, 1, PictureStyle(L"Room"));
    control.Draw(tabbed.Dc(), kPictureCell, 1, 1, PictureStyle(L"\t\tRoom"));
    ASSERT_FALSE(plain.Ink().IsRectEmpty());
    EXPECT_EQ(tabbed.Ink().left - plain.Ink().left, 2 * CListPictureStatic::kTabIndent);
    // An equal width shows that the text was moved as a whole, neither clipped nor spread by the
    // tabs.
    EXPECT_EQ(tabbed.Ink().Width(), plain.Ink().Width());
}

TEST_F(ListPictureCellsTest, AMultiLineCellDrawsTheLinesThatEndWithALineFeed)
{
    CListCtrlMultiLine control(m_list);
    const CRect tall(10, 10, 170, 60);
    // One line's height, 16 + 2 = 18: the first line covers y 10 to 28, and the second starts at
    // 28.
    const int band = UiTextHeight + 2;
    // Draws the value on a fresh canvas and returns the ink of the first line's band and of
    // everything in the cell below it.
    const auto inkOf = [&](const CString& value) {
        GridCanvas canvas;
        control.Draw(canvas.Dc(), tall, 1, 1, PictureStyle(value));
        return std::pair{canvas.Ink(CRect(tall.left, tall.top, tall.right, tall.top + band)),
            canvas.Ink(CRect(tall.left, tall.top + band, tall.right, tall.bottom))};
    };
    const auto [firstBold, second] = inkOf(L"|Morning\nAfternoon\n");
    EXPECT_FALSE(firstBold.IsRectEmpty());
    EXPECT_FALSE(second.IsRectEmpty());
    // Without its closing line feed "Afternoon" is not drawn, while the first line stays exactly
    // as it was.
    const auto [firstOnly, none] = inkOf(L"|Morning\nAfternoon");
    EXPECT_EQ(firstOnly, firstBold);
    EXPECT_TRUE(none.IsRectEmpty());
    // Bold is wider than the same line without its "|".
    const auto [firstPlain, unused] = inkOf(L"Morning\n");
    EXPECT_GT(firstBold.Width(), firstPlain.Width());
}

TEST_F(ListPictureCellsTest, AMultiLineImageIsTintedInTheTextColour)
{
    CListCtrlMultiLine control(m_list);
    struct Case {
        COLORREF text;
        COLORREF tint;
    };
    // A text colour of the cell's own is handed on as the tint. The theme's ordinary text colour
    // gives CLR_INVALID instead, the value an image cell passes for an image without a tint.
    for (const Case& c : {Case{RGB(200, 0, 0), RGB(200, 0, 0)}, Case{GetThemeColor(THEME_TEXT), CLR_INVALID}}) {
        CGXStyle style = PictureStyle(L"Room^2\n");
        style.m_textColour = c.text;
        style.m_itemData = CGXItemData::Images(&m_images);
        m_images.drawn.clear();
        GridCanvas canvas;
        control.Draw(canvas.Dc(), kPictureCell, 1, 1, style);
        ASSERT_EQ(m_images.drawn.size(), 1U);
        EXPECT_EQ(m_images.drawn[0].index, 2);
        // The image leaves 4 of the line's 18 pixels free, so it is 14 high.
        EXPECT_EQ(m_images.drawn[0].size, UiTextHeight + 2 - 4);
        EXPECT_EQ(m_images.drawn[0].tint, c.tint);
    }
}

TEST_F(ListPictureCellsTest, AnEmojiCellWithoutAnEmojiDrawsItsTextUnchanged)
{
    CListCtrlEmoji emoji(m_list);
    CListCtrlStatic text(m_list);
    GridCanvas drawn;
    GridCanvas expected;
    // Nothing follows the "^", so it counts as text and is drawn along with "Done", just as the
    // static control draws it.
    emoji.Draw(drawn.Dc(), kPictureCell, 1, 1, PictureStyle(L"Done^"));
    text.Draw(expected.Dc(), kPictureCell, 1, 1, PictureStyle(L"Done^"));
    EXPECT_FALSE(drawn.Ink().IsRectEmpty());
    EXPECT_TRUE(SamePixels(drawn, expected));
}

TEST_F(ListPictureCellsTest, AFaceNamedEmojiStandsLeftOfTheTextThreePointsLarger)
{
    CListCtrlEmoji emoji(m_list);
    CListCtrlStatic text(m_list);
    GridCanvas drawn;
    // After the "^" come the font face and then the glyph, each closed by a colon: the letter J in
    // Sans.
    emoji.Draw(drawn.Dc(), kPictureCell, 1, 1, PictureStyle(L"Done^Sans:J:"));

    CGXStyle larger = PictureStyle(L"J");
    larger.m_fontFace = CString(L"Sans");
    // The cell's 10 points and 3 more.
    larger.m_fontSize = 13;
    GridCanvas measure;
    CRect j(0, 0, 1000, 0);
    m_list->SelectFontForStyle(measure.Dc(), larger);
    // DT_CALCRECT measures without drawing. A canvas of its own keeps the font selection away from
    // the expected picture.
    measure.Dc()->DrawText(CString(L"J"), &j, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
    const int w = j.Width();
    ASSERT_GT(w, 0);

    GridCanvas expected;
    // The emoji's box is the cell's height moved one pixel right and down, here from (11, 11) to
    // (11 + w, 35).
    CRect emojiRect(kPictureCell.left + 1, kPictureCell.top + 1, kPictureCell.left + 1 + w, kPictureCell.bottom + 1);
    // The font was selected into the measuring canvas, so this context needs it again before the
    // glyph is drawn.
    m_list->SelectFontForStyle(expected.Dc(), larger);
    expected.Dc()->SetBkMode(TRANSPARENT);
    expected.Dc()->DrawText(CString(L"J"), &emojiRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // As beside an image, the text's box starts at left + w and not after the emoji's one-pixel
    // offset.
    text.Draw(expected.Dc(), CRect(kPictureCell.left + w, kPictureCell.top, kPictureCell.right, kPictureCell.bottom), 1, 1, PictureStyle(L"Done"));
    EXPECT_TRUE(SamePixels(drawn, expected));
}

TEST_F(ListPictureCellsTest, ColumnZeroKeepsTheFirstColumnLook)
{
    CListCtrlImage control(m_list);
    // An empty value leaves no glyphs on the sampled pixels, and the loud interior colour would
    // show at once if the column were filled like an ordinary cell.
    CGXStyle style = PictureStyle(L"");
    style.m_interior = CGXInterior{RGB(255, 0, 255)};
    GridCanvas canvas;
    control.Draw(canvas.Dc(), kPictureCell, 1, 0, style);
    // The rectangle's right side is exclusive, so x 169 is the cell's last column, where the
    // dividing line stands.
    EXPECT_EQ(canvas.At(kPictureCell.right - 1, kPictureCell.top + 5), GetThemeColor(THEME_LINE));
    EXPECT_EQ(canvas.At(kPictureCell.left, kPictureCell.top + 5), GetThemeColor(THEME_WINDOW));
    EXPECT_NE(canvas.At(kPictureCell.left + 80, kPictureCell.top + 5), RGB(255, 0, 255));
}

}  // namespace
