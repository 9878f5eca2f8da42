#include "grid/list/ListCtrlColor.h"
#include "grid/list/ListCtrlConflicts.h"
#include "grid/list/ListCtrlEmoji.h"
#include "grid/list/ListCtrlImage.h"
#include "grid/list/ListCtrlStatic.h"

#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcMapping.h"
#include "schedule/conflicts/ListConflictsData.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "tests/grid/list/ListViewFixture.h"
#include "tests/platform/grid/GridCanvas.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

// The picture cells in a right-to-left language draw into the list's mirrored context: each case
// draws a cell both ways and reads the pixels as the screen shows them. A namespace of their own
// keeps the helpers apart from the other picture tests' in a batch.

namespace mirrored_cells {
namespace {

constexpr COLORREF kImageInk = RGB(0, 160, 0);
constexpr COLORREF kFirst = RGB(200, 0, 0);
constexpr COLORREF kSecond = RGB(0, 200, 0);
const CRect kCell(10, 10, 130, 34);

// Images as squares of one colour.
class SquareImages : public CGXItemImages {
public:
    int GetImageWidth(int height) const override { return height; }
    void DrawImage(HDC dc, int, int x, int y, int size, COLORREF) const override
    {
        CDC::FromHandle(dc)->FillSolidRect(x, y, size, size, kImageInk);
    }
};

CGXStyle CellStyle(const CString& value, UINT alignment = DT_LEFT)
{
    CGXStyle style;
    style.m_value = value;
    style.m_textColour = RGB(0, 0, 0);
    style.m_interior = CGXInterior{RGB(255, 255, 255)};
    style.m_horizontalAlignment = alignment;
    style.m_verticalAlignment = DT_VCENTER;
    style.m_fontSize = 10;
    return style;
}

// What a drawing shows on the screen in either direction, the canvas mirrored as the list's
// window mirrors its context.
class ShownCanvas {
public:
    ShownCanvas(bool rightToLeft, const std::function<void(CDC*)>& draw)
    {
        const ScopedSetting<bool> direction(g_bRightToLeft, rightToLeft);
        if (rightToLeft)
            m_canvas.Dc()->SetLayout(LAYOUT_RTL);
        draw(m_canvas.Dc());
        m_canvas.Dc()->SetLayout(0);
    }

    COLORREF At(int x, int y) const { return m_canvas.At(x, y); }
    // Around the pixels of one colour.
    CRect InkOf(COLORREF colour) const
    {
        CRect ink;
        for (int y = 0; y < GridCanvas::kSize; ++y)
            for (int x = 0; x < GridCanvas::kSize; ++x)
                if (At(x, y) == colour)
                    ink.UnionRect(ink, CRect(x, y, x + 1, y + 1));
        return ink;
    }
    CRect Ink() const { return m_canvas.Ink(); }
    // Around the pixels within a step of the colour, as blended glyphs leave them.
    CRect InkNear(COLORREF colour) const
    {
        const auto near = [colour](COLORREF pixel) {
            return std::abs(GetRValue(pixel) - GetRValue(colour)) <= 2
                   && std::abs(GetGValue(pixel) - GetGValue(colour)) <= 2
                   && std::abs(GetBValue(pixel) - GetBValue(colour)) <= 2;
        };
        CRect ink;
        for (int y = 0; y < GridCanvas::kSize; ++y)
            for (int x = 0; x < GridCanvas::kSize; ++x)
                if (near(At(x, y)))
                    ink.UnionRect(ink, CRect(x, y, x + 1, y + 1));
        return ink;
    }
    // Whether this shows the other's pixels mirrored across the canvas.
    bool MirrorsOf(const ShownCanvas& other) const
    {
        for (int y = 0; y < GridCanvas::kSize; ++y)
            for (int x = 0; x < GridCanvas::kSize; ++x)
                if (At(x, y) != other.At(GridCanvas::kSize - 1 - x, y))
                    return false;
        return true;
    }

private:
    GridCanvas m_canvas;
};

CRect Mirrored(const CRect& rect)
{
    return {GridCanvas::kSize - rect.right, rect.top, GridCanvas::kSize - rect.left, rect.bottom};
}

using ListMirroredCellsTest = ListViewFixture;

TEST_F(ListMirroredCellsTest, ASwatchAlignedLeftSitsAtTheCellsRightReadingRightToLeft)
{
    CListCtrlColor control(m_list);
    const auto draw = [&](CDC* dc) { control.Draw(dc, kCell, 1, 1, CellStyle(L"255,65280", DT_LEFT)); };
    const ShownCanvas leftToRight(false, draw);
    const ShownCanvas rightToLeft(true, draw);
    ASSERT_LT(leftToRight.Ink().left, kCell.left + 4);
    EXPECT_GT(rightToLeft.Ink().right, Mirrored(kCell).right - 4);
    EXPECT_TRUE(rightToLeft.MirrorsOf(leftToRight));
}

TEST_F(ListMirroredCellsTest, AnImageCellsPictureAndAnEmojiStandOnTheMirroredSide)
{
    const ScopedSetting<int> textHeight(UiTextHeight, 16);
    SquareImages images;
    CListCtrlImage image(m_list);
    CGXStyle imageStyle = CellStyle(L"Room^2");
    imageStyle.m_itemData = CGXItemData::Images(&images);
    const auto drawImage = [&](CDC* dc) { image.Draw(dc, kCell, 1, 1, imageStyle); };
    const CRect picture = ShownCanvas(false, drawImage).InkOf(kImageInk);
    ASSERT_FALSE(picture.IsRectEmpty());
    EXPECT_EQ(ShownCanvas(true, drawImage).InkOf(kImageInk), Mirrored(picture));

    // An emoji alone, so that its ink is all the cell shows.
    CListCtrlEmoji emoji(m_list);
    const auto drawEmoji = [&](CDC* dc) { emoji.Draw(dc, kCell, 1, 1, CellStyle(L"^Sans:J:")); };
    const CRect glyph = ShownCanvas(false, drawEmoji).Ink();
    ASSERT_FALSE(glyph.IsRectEmpty());
    ASSERT_LT(glyph.right, kCell.CenterPoint().x);
    const CRect mirroredGlyph = ShownCanvas(true, drawEmoji).Ink();
    // The glyph itself reads the same way in both: only its box mirrors.
    EXPECT_NEAR(mirroredGlyph.CenterPoint().x, Mirrored(glyph).CenterPoint().x, 3);
    EXPECT_EQ(mirroredGlyph.Height(), glyph.Height());
}

TEST_F(ListMirroredCellsTest, AConflictStripsSegmentsRunFromTheRightReadingRightToLeft)
{
    auto* record = new CSchedConflict();
    record->m_nCode = MakeConflictCode(1024, 0);
    CListConflictsData data(*record);
    record->Release();
    data.SetColorCount(2);
    data.GetMark(0).m_color = CDataColor(kFirst);
    data.GetMark(1).m_color = CDataColor(kSecond);
    CListCtrlConflicts control(m_list);
    CGXStyle style = CellStyle(L"");
    style.m_itemData = CGXItemData::Record(&data);
    const auto draw = [&](CDC* dc) { control.Draw(dc, kCell, 1, 1, style); };
    const ShownCanvas leftToRight(false, draw);
    const ShownCanvas rightToLeft(true, draw);
    ASSERT_LE(leftToRight.InkOf(kFirst).right, leftToRight.InkOf(kSecond).left);
    EXPECT_GE(rightToLeft.InkOf(kFirst).left, rightToLeft.InkOf(kSecond).right);
    EXPECT_EQ(rightToLeft.InkOf(kFirst), Mirrored(leftToRight.InkOf(kFirst)));
    EXPECT_EQ(rightToLeft.InkOf(kSecond), Mirrored(leftToRight.InkOf(kSecond)));
    EXPECT_TRUE(rightToLeft.MirrorsOf(leftToRight));
}

TEST_F(ListMirroredCellsTest, AStaticCellsNoteFollowsItsTextOnTheLeftReadingRightToLeft)
{
    // In a theme whose note colour stands apart from its text colour.
    const ScopedSetting<int> theme(CurrentThemeId, 3);
    CListCtrlStatic control(m_list);
    const auto drawn = [&](const wchar_t* text) {
        CGXStyle style = CellStyle(text);
        style.m_textColour = GetThemeColor(THEME_TEXT);
        return ShownCanvas(true, [&](CDC* dc) { control.Draw(dc, kCell, 1, 1, style); });
    };
    const CRect main = drawn(L"\x05D7\x05D3\x05E8 12").Ink();
    const ShownCanvas withNote = drawn(L"\x05D7\x05D3\x05E8 12 (\x05E6\x05E4)");
    const CRect note = withNote.InkNear(GetThemeColor(THEME_TEXT_ACCENT));
    ASSERT_FALSE(main.IsRectEmpty());
    ASSERT_FALSE(note.IsRectEmpty());
    // The text keeps its place at the cell's start, on the right; its note reads on after it.
    EXPECT_NEAR(withNote.Ink().right, main.right, 1);
    EXPECT_LT(withNote.Ink().left, main.left);
    EXPECT_LE(note.right, main.left + 1);
}

}  // namespace
}  // namespace mirrored_cells
