/*
 * Checks how the core works out a cell's style, redraws after a style change, types its item data
 * and takes over settings objects. Styles are set on cells, rows, columns and named base styles,
 * and LookupStyleRowCol then merges them into one style that the tests read attribute by
 * attribute. A recording grid notes the redraws, and the last two tests cover item data and
 * ownership without any cells.
 */
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class RecordingStylesGrid : public CGXGridCore {
public:
    std::vector<CGXRange> redrawn;

protected:
    // A call with kGridNoRedraw is not counted, so the core may still make it without failing a
    // test.
    void RedrawRange(const CGXRange& range, UINT redraw) override
    {
        if (redraw != kGridNoRedraw)
            redrawn.push_back(range);
    }
};

// Two record types, so that a lookup by the wrong one can be tried.
struct MarkerRecord : CGXItemRecord {
    int participants = 3;
};

struct OtherRecord : CGXItemRecord {};

// Never called; its address alone serves as a fill function to compare.
void FillNothing(CGXControl*, CGXGridCore*, int, int, const CString&, CWnd*) {}

class GridCoreStylesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.SetRowCount(4));
        ASSERT_TRUE(grid.SetColCount(3));
        // Setting the row and column counts may redraw, and that must not count in a test.
        grid.redrawn.clear();
    }

    RecordingStylesGrid grid;
};

CGXStyle WithColour(COLORREF colour)
{
    CGXStyle style;
    style.m_textColour = colour;
    return style;
}

}  // namespace

// Each attribute comes from the nearest level that sets it: the cell, its row, its column, the
// base styles they name, the standard style.
TEST_F(GridCoreStylesTest, MergesAttributeByAttribute)
{
    // A chain of two base styles that both set the maximum length. The nearer one must win, giving
    // 12 and not 99, while the choice list comes through from the deeper one.
    CGXStyle base;
    base.m_fontWeight = 700;
    base.m_maxLength = 12;
    CGXStyle deeper;
    deeper.m_choiceList = CString(L"a\nb");
    deeper.m_maxLength = 99;
    // Registered first, because the other style needs its id before it is registered itself.
    const UINT deeperId = grid.GetStylesMap().RegisterStyle(L"Deeper", deeper);
    base.m_baseStyle = deeperId;
    const UINT baseId = grid.GetStylesMap().RegisterStyle(L"Bold", base);

    // Column 2 and row 3 both set a text colour and meet at cell 3, 2, where the row's red wins
    // over the column's blue.
    CGXStyle column = WithColour(RGB(0, 0, 255));
    column.m_horizontalAlignment = DT_RIGHT;
    column.m_baseStyle = baseId;
    column.SetUserAttribute(51019, L"Yes");
    ASSERT_TRUE(grid.SetStyleRange(CGXRange::Columns(2, 2), column));
    CGXStyle row = WithColour(RGB(255, 0, 0));
    row.m_readOnly = true;
    ASSERT_TRUE(grid.SetStyleRange(CGXRange::Rows(3, 3), row));
    CGXStyle cell;
    // The cell's text is an attribute of its style like the others.
    cell.m_value = CString(L"Mathematics");
    cell.m_itemData = CGXItemData::Colour(RGB(1, 2, 3));
    cell.SetUserAttribute(51020, L"No");
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(3, 2), cell));

    const CGXStyle merged = grid.LookupStyleRowCol(3, 2);
    EXPECT_EQ(*merged.m_value, CString(L"Mathematics"));
    EXPECT_EQ(*merged.m_textColour, RGB(255, 0, 0));
    EXPECT_EQ(*merged.m_horizontalAlignment, DT_RIGHT);
    EXPECT_TRUE(*merged.m_readOnly);
    EXPECT_EQ(*merged.m_fontWeight, 700);
    EXPECT_EQ(*merged.m_maxLength, 12);
    EXPECT_EQ(*merged.m_choiceList, CString(L"a\nb"));
    EXPECT_EQ(*merged.m_fontFace, *grid.GetStandardStyle().m_fontFace);
    EXPECT_EQ(merged.m_itemData->GetColour(), RGB(1, 2, 3));
    ASSERT_NE(merged.GetUserAttribute(51019), nullptr);
    // User attributes merge one by one as well: 51020 on the cell does not hide 51019 from the
    // column.
    EXPECT_EQ(*merged.GetUserAttribute(51019), CString(L"Yes"));
    EXPECT_EQ(*merged.GetUserAttribute(51020), CString(L"No"));

    // Row 2 has no style of its own, so the column's blue shows here, and the value and read-only
    // state come from the standard style.
    const CGXStyle neighbour = grid.LookupStyleRowCol(2, 2);
    EXPECT_EQ(*neighbour.m_value, CString());
    EXPECT_EQ(*neighbour.m_textColour, RGB(0, 0, 255));
    EXPECT_FALSE(*neighbour.m_readOnly);
    // Cells outside the four rows and three columns give the same style whichever side they lie
    // on, and its text colour is the standard one.
    EXPECT_EQ(grid.LookupStyleRowCol(9, 9), grid.LookupStyleRowCol(-1, 0));
    EXPECT_EQ(*grid.LookupStyleRowCol(9, 9).m_textColour, *grid.GetStandardStyle().m_textColour);
}

TEST_F(GridCoreStylesTest, BaseStylesNamingEachOtherEndTheWalk)
{
    CGXStyle first;
    // The ids are written out because each style must name the other before both are registered.
    // The test relies on registration giving 1 and then 2. From the cell the walk goes 1, 2 and
    // back to 1, and it has to stop there with the length 5 kept.
    first.m_baseStyle = 2U;
    first.m_maxLength = 5;
    CGXStyle second;
    second.m_baseStyle = 1U;
    grid.GetStylesMap().RegisterStyle(L"First", first);
    grid.GetStylesMap().RegisterStyle(L"Second", second);
    CGXStyle cell;
    cell.m_baseStyle = 1U;
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1), cell));
    EXPECT_EQ(*grid.LookupStyleRowCol(1, 1).m_maxLength, 5);
}

// The header rows and columns take the header style under their own attributes and over the
// standard style; further header rows count among them.
TEST_F(GridCoreStylesTest, HeaderCellsTakeTheHeaderStyle)
{
    const CGXStyle& header = grid.GetStylesMap().GetHeaderStyle();
    // The second argument makes row 1 a header row as well, which is why 1, 2 is expected to look
    // like a header and 2, 2 is not.
    ASSERT_TRUE(grid.SetFrozenRows(1, 1));
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(0, 2), WithColour(RGB(9, 9, 9))));
    for (const auto& [row, col] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{1, 2}, std::pair{0, 0}}) {
        const CGXStyle merged = grid.LookupStyleRowCol(row, col);
        EXPECT_EQ(*merged.m_interior, *header.m_interior) << row << "," << col;
        EXPECT_EQ(*merged.m_horizontalAlignment, DT_CENTER) << row << "," << col;
        EXPECT_EQ(*merged.m_fontFace, *grid.GetStandardStyle().m_fontFace) << row << "," << col;
    }
    // The cell's own colour wins over the header's, and its other attributes are not affected.
    EXPECT_EQ(*grid.LookupStyleRowCol(0, 2).m_textColour, RGB(9, 9, 9));
    EXPECT_EQ(*grid.LookupStyleRowCol(2, 2).m_interior, *grid.GetStandardStyle().m_interior);
    EXPECT_EQ(*grid.LookupStyleRowCol(2, 2).m_horizontalAlignment, DT_LEFT);
}

// A cell's style change shows anew that cell and no other; a change asked without redraw shows
// nothing.
TEST_F(GridCoreStylesTest, ChangeOfOneCellRedrawsThatCellOnly)
{
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(2, 3), WithColour(RGB(9, 9, 9))));
    ASSERT_TRUE(grid.SetValueRange(CGXRange(1, 1), L"x", kGridNoRedraw));
    EXPECT_EQ(grid.redrawn, std::vector<CGXRange>{CGXRange(2, 3)});
}

TEST_F(GridCoreStylesTest, ReplaceKeepsOnlyTheGivenAttributes)
{
    CGXStyle first = WithColour(RGB(1, 1, 1));
    first.m_value = CString(L"kept?");
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1), first));
    CGXStyle second;
    second.m_maxLength = 4;
    // Replacing drops the text too, since it is stored as a style attribute, and the lookup then
    // gives an empty value.
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1), second, GridStyleMode::replace));
    const CGXStyle merged = grid.LookupStyleRowCol(1, 1);
    EXPECT_EQ(*merged.m_textColour, *grid.GetStandardStyle().m_textColour);
    EXPECT_EQ(*merged.m_value, CString());
    EXPECT_EQ(*merged.m_maxLength, 4);
}

// A control reads only the kind of item data it expects; every other kind reads as none.
TEST(GridItemDataTest, ReadsBackOnlyAsItsOwnKind)
{
    MarkerRecord record;
    const CGXItemData colour = CGXItemData::Colour(RGB(10, 20, 30));
    const CGXItemData code = CGXItemData::Integer(-7);
    const CGXItemData fill = CGXItemData::Fill(&FillNothing);
    const CGXItemData marker = CGXItemData::Record(&record);

    EXPECT_EQ(colour.GetFill(), nullptr);
    EXPECT_EQ(colour.GetImages(), nullptr);
    EXPECT_EQ(colour.GetInteger(), std::nullopt);
    EXPECT_EQ(colour.GetRecord<MarkerRecord>(), nullptr);
    EXPECT_EQ(colour.GetColour(), RGB(10, 20, 30));
    EXPECT_EQ(code.GetColour(), std::nullopt);
    EXPECT_EQ(code.GetInteger(), -7);
    EXPECT_EQ(fill.GetFill(), &FillNothing);
    EXPECT_EQ(fill.GetColour(), std::nullopt);
    EXPECT_EQ(marker.GetRecord<MarkerRecord>(), &record);
    // The record is there but of another type, so the lookup gives null and not a wrongly typed
    // pointer.
    EXPECT_EQ(marker.GetRecord<OtherRecord>(), nullptr);
    // A null record or fill function counts as no item data at all, so there is no kind with an
    // empty pointer in it.
    EXPECT_EQ(CGXItemData::Record(nullptr).GetKind(), CGXItemData::Kind::none);
    EXPECT_EQ(CGXItemData::Fill(nullptr).GetKind(), CGXItemData::Kind::none);
}

// What the core is told to own goes with it; what it is only lent stays the owner's.
TEST(GridCoreHandOverTest, OwnsOnlyWhatItIsToldToOwn)
{
    // Lives on the stack and outlasts the grid below, so a grid that deleted it would break the
    // reads after the inner block.
    CGXProperties lent;
    lent.SetColor(kGridColourBackground, RGB(7, 7, 7));
    {
        CGXGridCore grid;
        grid.SetProperties(&lent, false);
        // Null is allowed and leaves the grid with parameters it can still read, here with the
        // default for hiding the current cell.
        grid.SetParam(nullptr, true);
        EXPECT_EQ(grid.GetProperties().GetColor(kGridColourBackground), RGB(7, 7, 7));
        EXPECT_EQ(grid.GetParam().m_hideCurrentCell, kGridHideCurrentCellWithoutFocus);
    }
    EXPECT_EQ(lent.GetColor(kGridColourBackground), RGB(7, 7, 7));
    // An index without a colour reads as CLR_INVALID, and setting index -1 is refused.
    EXPECT_EQ(lent.GetColor(kGridColours), CLR_INVALID);
    EXPECT_FALSE(lent.SetColor(-1, 0));
}
