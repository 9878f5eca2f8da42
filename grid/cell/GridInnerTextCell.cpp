/*
 * Holds the nine blocks of an inner text cell and answers questions about them and about the
 * cell's units span. Blocks are looked up by the position code in their flags, not by index,
 * because sorting moves them in the array while each keeps its code. The span tests take the two
 * axes separately, and only the intersection test treats an end of 0 as open.
 */
#include "grid/cell/GridInnerTextCell.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr std::array<UINT, CGridInnerTextCell::kBlocks> kPositionCodes{0, 1, 2, 4, 5, 6, 8, 9, 10};
constexpr int kInnerBackgroundSlot = 15;
constexpr int kTextSlot = 8;

// On one axis: the box and the span lie apart, each end of 0 open.
bool AreApart(int boxStart, int boxEnd, int spanStart, int spanEnd, bool touching)
{
    // With a box of 2 to 5 and a span of 5 to 8, 5 >= 5 sets them apart; with touching, 5 > 5
    // fails and they meet. An end of 0 makes its comparison false, so that side never separates
    // them.
    const bool afterBox = boxEnd != 0 && spanStart != 0 && (touching ? spanStart > boxEnd : spanStart >= boxEnd);
    const bool beforeBox = boxStart != 0 && spanEnd != 0 && (touching ? spanEnd < boxStart : spanEnd <= boxStart);
    return afterBox || beforeBox;
}

CSchedCellPtr MergingChain()
{
    CSchedCellPtr chain;
    chain.SetMerging(true);
    return chain;
}

}  // namespace

CGridInnerTextCell::CGridInnerTextCell()
    : m_bkColors(CDataColor(kInnerBackgroundSlot, 0))
    , m_textColor(kTextSlot, 0)
    , m_cells(MergingChain())
{
    for (int block = 0; block < kBlocks; ++block)
        m_blocks[block].defaultFlags = kPositionCodes[block];
}

bool CGridInnerTextCell::IsEmpty() const
{
    return std::ranges::all_of(m_blocks, [](const CGrfxFormattedText& block) { return block.IsEmpty(); });
}

int CGridInnerTextCell::FindBlock(int code) const
{
    const auto found = std::ranges::find_if(
        m_blocks, [code](const CGrfxFormattedText& block) { return static_cast<int>(PositionOf(block)) == code; });
    return found == m_blocks.end() ? -1 : static_cast<int>(found - m_blocks.begin());
}

bool CGridInnerTextCell::IsBlockEmpty(int code) const
{
    const int block = FindBlock(code);
    return block < 0 || m_blocks[block].IsEmpty();
}

void CGridInnerTextCell::SetTextColor(const CDataColor& color)
{
    m_textColor = color;
    for (CGrfxFormattedText& block : m_blocks)
        block.SetTextColor(color);
}

void CGridInnerTextCell::SortBlocks()
{
    // False sorts before true, so filled blocks lead; then the row bits (0x0C) outweigh the column
    // bits (0x03). A filled block of code 8 thus precedes an empty one of code 0.
    const auto key = [](const CGrfxFormattedText& block) {
        return std::make_tuple(block.IsEmpty(), PositionOf(block) & 0x0C, PositionOf(block) & 0x03);
    };
    std::sort(m_blocks.begin(), m_blocks.end(),
              [&key](const CGrfxFormattedText& a, const CGrfxFormattedText& b) { return key(a) < key(b); });
}

bool CGridInnerTextCell::SpanIntersects(int x1, int y1, int x2, int y2, bool touching) const
{
    return !AreApart(x1, x2, m_span.left, m_span.right, touching) &&
           !AreApart(y1, y2, m_span.top, m_span.bottom, touching);
}

bool CGridInnerTextCell::SpanContainedIn(int x1, int y1, int x2, int y2) const
{
    return m_span.left >= x1 && m_span.right <= x2 && m_span.top >= y1 && m_span.bottom <= y2;
}

bool CGridInnerTextCell::SpanContains(int x1, int y1, int x2, int y2) const
{
    return x1 >= m_span.left && x2 <= m_span.right && y1 >= m_span.top && y2 <= m_span.bottom;
}
