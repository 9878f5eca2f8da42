#include "graphics/GrfxFont.h"
#include "graphics/GrfxFormattedText.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr wchar_t kMono[] = L"DejaVu Sans Mono";
const CRect kMargins(2, 3, 4, 5);  // left, top, right, bottom
constexpr CSize kRoom(300, 200);

CGrfxFormattedTextSection MonoSection(const CString& text, int size)
{
    return CGrfxFormattedTextSection(text, GetGrfxFont(size, kMono, false, false, false, false, 0),
                                     CDataColor(RGB(0, 0, 160)), 1, 0,
                                     CDataColor(CGrfxFormattedTextSection::kNoBackground), 0, true, false, false,
                                     false);
}

// Texts of different sizes at the position codes.
CGridInnerTextCell InnerWith(std::initializer_list<std::pair<int, const wchar_t*>> texts)
{
    CGridInnerTextCell inner;
    int size = 80;
    for (const auto& [code, text] : texts) {
        inner.m_blocks[inner.FindBlock(code)].AppendFormattedTextSection(MonoSection(text, size));
        size += 20;
    }
    return inner;
}

class GridInnerTextCellMeasureTest : public testing::Test {
protected:
    void TearDown() override { DeleteAllFonts(); }

    // What the block at the code needs alone.
    CSize BlockSize(CGridInnerTextCell& inner, int code, CSize room)
    {
        return inner.m_blocks[inner.FindBlock(code)].Measure(&canvas.dc, room.cx, room.cy, 0);
    }

    FrameworkCanvas canvas{320, 220};
};

TEST_F(GridInnerTextCellMeasureTest, BandsStackAndAMiddleBandCountsTheTallerSideTwice)
{
    CGridInnerTextCell inner = InnerWith({{1, L"Mathematics"}, {9, L"Room 12"}});
    const CSize top = BlockSize(inner, 1, kRoom);
    const CSize bottom = BlockSize(inner, 9, kRoom);
    ASSERT_NE(top.cy, bottom.cy);
    EXPECT_EQ(inner.Measure(0, &canvas.dc, kMargins, kRoom, false),
              CSize(std::max(top.cx, bottom.cx) + 6, top.cy + bottom.cy + 8));

    CGridInnerTextCell centred = InnerWith({{1, L"Mathematics"}, {9, L"Room 12"}, {5, L"Smith"}});
    const CSize middle = BlockSize(centred, 5, kRoom);
    EXPECT_EQ(centred.Measure(0, &canvas.dc, kMargins, kRoom, false).cy,
              middle.cy + 2 * std::max(top.cy, bottom.cy) + 8);
}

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
    texts.m_layoutRect = CRect(0, 0, 50, 40);
    texts.Measure(0, &canvas.dc, kMargins, kRoom, true);
    EXPECT_EQ(texts.m_layoutRect, CRect()) << "the next drawing lays out again";
    EXPECT_EQ(canvas.Pixels(), before);
}

TEST_F(GridInnerTextCellMeasureTest, ContentWithoutSpanStoresItsSizeWithTheExtra)
{
    CGridTextCell cell;
    cell.m_innerCells.AddTail(CGridInnerTextCell());
    // No text: the margins alone make the 60 x 40.
    EXPECT_EQ(cell.MeasureContent(&canvas.dc, true, CRect(20, 10, 40, 30), 1, kRoom, false), CSize(61, 42));
    EXPECT_EQ(cell.m_innerCells.GetHead().m_neededSize[0], CSize(61, 41));
    EXPECT_EQ(cell.m_innerCells.GetHead().m_neededSize[1], CSize(0, 0)) << "the other mode keeps its own";
}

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
    ASSERT_NE(third, fifth);
    cell.MeasureContent(&canvas.dc, true, CRect(), 0, kRoom, false);
    for (POSITION position = cell.m_innerCells.GetHeadPosition(); position;) {
        const CGridInnerTextCell& inner = cell.m_innerCells.GetNext(position);
        EXPECT_EQ(inner.m_nLanes, 5);
        EXPECT_EQ(inner.m_neededSize[0], third);
    }
}

}  // namespace
