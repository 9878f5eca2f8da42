#include "grid/cell/GridInnerTextCell.h"

#include <algorithm>

namespace {

constexpr DWORD kCellUpright = 0x2;  // a cell flag: the texts stand upright
constexpr int kCornerMarkRoom = 18;

// The band (top, middle, bottom) and the position in it (left, centre, right) of a position code.
int BandOf(UINT code)
{
    return (code & 8) ? 2 : (code & 4) ? 1 : 0;
}

int PositionInBand(UINT code)
{
    return (code & 2) ? 2 : (code & 1) ? 1 : 0;
}

// A centred middle (centre) counts the taller (wider) of the two sides twice.
int AroundTheMiddle(int before, int middle, int after)
{
    return middle < 1 ? before + after : middle + 2 * std::max(before, after);
}

}  // namespace

CSize CGridInnerTextCell::Measure(DWORD cellFlags, CDC* dc, const CRect& margins, CSize available, bool natural)
{
    int heights[3] = {};
    int widths[3][3] = {};
    for (CGrfxFormattedText& block : m_blocks) {
        if (block.IsEmpty())
            continue;
        const UINT code = PositionOf(block);
        const UINT angleFlag =
            (cellFlags & kCellUpright) && block.GetEffectiveAngle() == 0 ? CGrfxFormattedText::kCompleteFits : 0;
        const CSize size = block.Measure(dc, available.cx, available.cy,
                                         angleFlag | (natural ? CGrfxFormattedText::kSinglePass : 0));
        const int band = BandOf(code);
        heights[band] = std::max(heights[band], static_cast<int>(size.cy));
        widths[band][PositionInBand(code)] = size.cx;
    }
    int width = 0;
    for (const auto& band : widths)
        width = std::max(width, AroundTheMiddle(band[0], band[1], band[2]));
    CSize result(width + margins.left + margins.right,
                 AroundTheMiddle(heights[0], heights[1], heights[2]) + margins.top + margins.bottom);
    if (m_bCornerMark) {
        result.cx = std::max(static_cast<int>(result.cx), kCornerMarkRoom);
        result.cy = std::max(static_cast<int>(result.cy), kCornerMarkRoom);
    }
    m_layoutRect.SetRectEmpty();
    return result;
}
