/*
 * Measures and paints an inner text cell whose blocks are anchored in three bands of three
 * positions. Drawing fills the background, lays the blocks out in two passes when the inner size
 * has changed, and otherwise reuses the rectangles stored in the blocks, shifted to the new place.
 * The marks come last, over the texts, from symbol blocks kept per thread. They take their colour
 * from the device context, so the cell's text colour has to be set there before them and put back
 * after them.
 */
#include "grid/cell/GridInnerTextCell.h"

#include "controls/paint/GradientFills.h"
#include "foundation/color/SolidFill.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSettings.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/mfc/DC.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

#include <optional>

namespace {

constexpr DWORD kCellUpright = 0x2;  // a cell flag: the texts stand upright
constexpr DWORD kCellTurned = 0x1;   // a cell flag: the texts are turned
constexpr int kCornerMarkRoom = 18;
constexpr UINT kMiddleCentre = 5;
constexpr int kNarrowTextAngle = 270;
constexpr int kHotLightening = 20;  // percent
constexpr int kListCellLightening = 20;  // percent towards white
constexpr int kSymbolRoom = 17;        // a rectangle must be wider and higher for a mark
constexpr int kStatusHeightBesideCorner = 36;
constexpr int kStatusHeightAlone = 18;
constexpr int kSymbolFontSize = 100;   // tenths of a point
constexpr UINT kUIFaceNamePhrase = 258;
constexpr COLORREF kRedMark = RGB(255, 0, 0);
constexpr UINT kActivityTypesStrip = 20992;
constexpr int kActivityTypeMarkSize = 16;

// The blocks that draw the marks' symbols. Each user-interface thread lays them out for its own
// paints, so none is shared between threads.
struct SymbolBlocks {
    CGrfxFormattedText corner;
    CGrfxFormattedText screen[2];    // the open and the finished status
    CGrfxFormattedText printing[2];
};

CGrfxFormattedText SymbolBlock(const wchar_t* symbol, CGrfxFont* font)
{
    CGrfxFormattedText block;
    block.AppendFormattedTextSection(CGrfxFormattedTextSection(symbol, font, CDataColor(), 1, 0,
                                                               CDataColor(CGrfxFormattedTextSection::kNoBackground), 0,
                                                               true, false, false, false));
    return block;
}

SymbolBlocks& ThreadSymbolBlocks()
{
    // The font cache may have let its fonts go since (DeleteAllFonts, as an application ends): the
    // blocks are made again whenever the cache gives another font.
    thread_local CGrfxFont* font = nullptr;
    thread_local std::optional<SymbolBlocks> blocks;
    CGrfxFont* const current = GetGrfxFont(kSymbolFontSize, GetPhrase(kUIFaceNamePhrase), false, false, false, false, 0);
    if (!blocks.has_value() || current != font) {
        blocks.emplace(SymbolBlocks{SymbolBlock(L"(l)", current),
                                    {SymbolBlock(L"(o)", current), SymbolBlock(L"(f)", current)},
                                    {SymbolBlock(L"(o)", current), SymbolBlock(L"(f)", current)}});
        font = current;
    }
    // The reference lasts only until a later call finds another font: emplace then destroys these
    // blocks, so fetch them anew for each drawing.
    return *blocks;
}

// Measured in the rectangle, the block drawn at the corner it is placed at when it fits, in the colour.
template <typename Place>
void DrawSymbol(CDC* dc, CGrfxFormattedText& block, const CRect& rect, COLORREF colour, Place place)
{
    const CSize size = block.Measure(dc, rect.Width(), rect.Height(), 0);
    // A symbol that does not fit is left out whole. The place function is not called then, so
    // nothing it paints appears either.
    if (size.cx > rect.Width() || size.cy > rect.Height())
        return;
    // The blocks are shared by all cells the thread draws, so the colour must be set each time or
    // the previous cell's would remain.
    block.SetTextColor(CDataColor(colour));
    block.DrawAll(dc, place(size), 0, CPoint(-1, -1));
}

// The band (top, middle, bottom) and the position in it (left, centre, right) of a position code.
int BandOf(UINT code)
{
    // Code 9 is 8 + 1: band 2 here and position 1 below, the bottom centre.
    return (code & 8) ? 2 : (code & 4) ? 1 : 0;
}

int PositionInBand(UINT code)
{
    return (code & 2) ? 2 : (code & 1) ? 1 : 0;
}

// A centred middle (centre) counts the taller (wider) of the two sides twice.
int AroundTheMiddle(int before, int middle, int after)
{
    // Sides of 10 and 20 around a middle of 30 need 30 + 2 * 20 = 70, since the middle stays
    // centred only with equal room on both sides. Without a middle the sides just add up to 30.
    return middle < 1 ? before + after : middle + 2 * std::max(before, after);
}

// Standing upright counts as fitting in a cell whose texts stand upright, unless the block turns.
UINT AngleFlagOf(DWORD cellFlags, const CGrfxFormattedText& block)
{
    return (cellFlags & kCellUpright) && block.GetEffectiveAngle() == 0 ? CGrfxFormattedText::kCompleteFits : 0;
}

}  // namespace

CSize CGridInnerTextCell::Measure(DWORD cellFlags, CDC* dc, const CRect& margins, CSize available, bool natural)
{
    // Each block is measured against the whole available size, regardless of the others. A band is
    // as high as its highest block, the width is that of the widest band, and the margins are
    // added once at the end.
    int heights[3] = {};
    int widths[3][3] = {};
    for (CGrfxFormattedText& block : m_blocks) {
        if (block.IsEmpty())
            continue;
        const UINT code = PositionOf(block);
        const CSize size = block.Measure(dc, available.cx, available.cy,
                                         AngleFlagOf(cellFlags, block) | (natural ? CGrfxFormattedText::kSinglePass : 0));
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
    // The size of 0 x 0 no longer matches a non-empty inner rectangle, which makes the next Draw
    // call LayOutBlocks instead of reusing the old placement.
    m_layoutRect.SetRectEmpty();
    return result;
}

int CGridInnerTextCell::GetNarrowTextAngle(CDC* dc, int width, int height, CGrfxFont* font)
{
    // The unit is the height of a W, not its width. At 12, a rectangle 24 wide and 24 high gives
    // 270, and one 25 wide gives -1.
    const int letter = static_cast<int>((font ? font : GetUIFont(false))->GetCharSize(dc, L'W').cy);
    return width <= 2 * letter && height >= 2 * letter ? kNarrowTextAngle : -1;
}

CRect CGridInnerTextCell::ClipBlockRect(int index, CRect area) const
{
    const UINT code = PositionOf(m_blocks[index]);
    // Only blocks placed earlier count, through their lastRect, so the caller must place blocks in
    // index order. The band decides before the position: if a top block reaches down to 14 in an
    // area starting at 10, a middle block's area starts at 14. Blocks of the same code do not clip
    // each other.
    for (int earlier = 0; earlier < index; ++earlier) {
        CRect common;
        if (!common.IntersectRect(&area, &m_blocks[earlier].lastRect))
            continue;
        const UINT other = PositionOf(m_blocks[earlier]);
        if (BandOf(other) < BandOf(code))
            area.top = common.bottom;
        else if (BandOf(other) > BandOf(code))
            area.bottom = common.top;
        else if (PositionInBand(other) < PositionInBand(code))
            area.left = common.right;
        else if (PositionInBand(other) > PositionInBand(code))
            area.right = common.left;
    }
    return area;
}

void CGridInnerTextCell::LayOutBlocks(DWORD cellFlags, CDC* dc, const CRect& inner)
{
    const CGrfxTextSettings& settings = GetGrfxTextSettings();
    int heights[3] = {};
    int widths[3][3] = {};
    const auto sum = [](const int (&sizes)[3]) { return sizes[0] + sizes[1] + sizes[2]; };
    // A block without text placed takes no room.
    const auto place = [&](CGrfxFormattedText& block, const CRect& area, UINT flags) {
        const CRect placed = block.GetTextRect(dc, area, flags, inner);
        return block.totalChars == 0 ? CRect() : placed;
    };

    for (CGrfxFormattedText& block : m_blocks) {
        if (block.IsEmpty())
            continue;
        const UINT code = PositionOf(block);
        // Only the block in the very centre is turned, and only in a cell not already turned or
        // upright. The angle is set before the block is measured below, because both the flag and
        // the needed size depend on it. A cell that has become wide again gets -1 in place of the
        // earlier 270.
        if (m_bMayRotate && settings.turnNarrowTexts && !(cellFlags & (kCellTurned | kCellUpright)) &&
            block.GetAngle() == 0 && code == kMiddleCentre) {
            CGrfxFont* font = block.GetSmallestFont(settings.minimumSizeSet ? settings.minimumSize : -1);
            block.SetAngleOverride(GetNarrowTextAngle(dc, inner.Width(), inner.Height(), font));
        }
        const int band = BandOf(code);
        const int position = PositionInBand(code);
        CRect room = inner;
        // The room is what the other positions of the band and the other bands have claimed so
        // far. The block's own share is added back, as the sums include it.
        room.right -= sum(widths[band]) - widths[band][position];
        room.bottom -= sum(heights) - heights[band];
        const CRect placed =
            place(block, room, CGrfxFormattedText::kSinglePass | AngleFlagOf(cellFlags, block));
        const int freeHeight = inner.Height() - sum(heights);
        // Claims are capped by what is left, so earlier blocks win: in a height of 40 with 15
        // taken by the top band, a middle block needing 30 gets min(30, 0 + 25) = 25, and nothing
        // is left for the bottom.
        if (heights[band] < placed.Height() && freeHeight > 0)
            heights[band] = std::min(static_cast<int>(placed.Height()), heights[band] + freeHeight);
        const int freeWidth = inner.Width() - sum(widths[band]);
        if (freeWidth > 0)
            widths[band][position] = std::min(static_cast<int>(placed.Width()), widths[band][position] + freeWidth);
    }

    // Old rectangles must go before the second pass, or ClipBlockRect would clip against the
    // previous layout and Draw would still find a place for a block that has since become empty.
    for (CGrfxFormattedText& block : m_blocks)
        block.lastRect = RECT{};
    for (int index = 0; index < kBlocks; ++index) {
        CGrfxFormattedText& block = m_blocks[index];
        if (block.IsEmpty())
            continue;
        const UINT code = PositionOf(block);
        const int band = BandOf(code);
        const int position = PositionInBand(code);
        const int(&bandWidths)[3] = widths[band];
        // A block may use all room the others did not claim, so areas can overlap. With heights
        // 10, 20 and 10 in 60, the top band gets 0 to 30, the middle 10 to 50 and the bottom 30 to
        // 60; ClipBlockRect then settles the overlap by what was really placed.
        CRect area = inner;
        if (band == 2)
            area.top += heights[0] + heights[1];
        else if (band == 1)
            area.DeflateRect(0, heights[0], 0, heights[2]);
        else
            area.bottom -= heights[1] + heights[2];
        if (position == 2)
            area.left += bandWidths[0] + bandWidths[1];
        else if (position == 1)
            area.DeflateRect(bandWidths[0], 0, bandWidths[2], 0);
        else
            area.right -= bandWidths[1] + bandWidths[2];
        area.IntersectRect(&area, &inner);
        block.lastRect = place(block, ClipBlockRect(index, area), AngleFlagOf(cellFlags, block));
    }
}

bool CGridInnerTextCell::HasBackground() const
{
    // A plain black first colour stands for none.
    return !m_bkColors.IsEmpty() && !(m_bkColors[0] == CDataColor());
}

CSize CGridInnerTextCell::Draw(DWORD cellFlags, CDC* dc, const CRect& rect, const CRect& margins, UINT drawFlags,
                               CPoint hover)
{
    if (drawFlags & DT_CALCRECT)
        return Measure(cellFlags, dc, margins, rect.Size(), (drawFlags & CGrfxFormattedText::kSinglePass) != 0);
    if (HasBackground()) {
        // LightenAll changes the colours in place; without this copy a hot cell would grow lighter
        // with every paint.
        const CDataColors kept = m_bkColors;
        if (m_bHot)
            m_bkColors.LightenAll(kHotLightening);
        FillGradientColors(dc, rect.left, rect.top, rect.right, rect.bottom, &m_bkColors, true);
        m_bkColors = kept;
    }
    const COLORREF keptText = dc->SetTextColor(m_textColor.GetRgb());
    CRect inner = rect;
    inner.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    // Only the size is compared, as a cell that merely moved, say from left 10 to left 50, keeps
    // its layout and has its blocks shifted by 40.
    if (inner.Size() != m_layoutRect.Size()) {
        m_layoutRect = inner;
        LayOutBlocks(cellFlags, dc, inner);
    }
    // The layout moves with the rectangle.
    const CSize moved(inner.left - m_layoutRect.left, inner.top - m_layoutRect.top);
    for (CGrfxFormattedText& block : m_blocks) {
        CRect placed = block.lastRect;
        if (placed == CRect())
            continue;
        placed.OffsetRect(moved);
        if (placed.IsRectEmpty())
            continue;
        if (m_bCircled && (PositionOf(block) & 1))
            DrawCircleMark(dc, placed, rect);
        block.DrawAll(dc, placed, drawFlags, hover);
    }
    const bool roomForMarks = rect.Width() > kSymbolRoom && rect.Height() > kSymbolRoom;
    if (m_bCornerMark && roomForMarks)
        DrawCornerSymbol(dc, rect);
    // Both marks sit at the right edge, the corner mark at the top and this one at the bottom, so
    // together they need twice the height.
    if (m_nStatusMark != 0 && roomForMarks &&
        rect.Height() >= (m_bCornerMark ? kStatusHeightBesideCorner : kStatusHeightAlone))
        DrawStatusSymbol(dc, rect);
    dc->SetTextColor(keptText);
    return rect.Size();
}

void CGridInnerTextCell::DrawCircleMark(CDC* dc, CRect around, const CRect& rect)
{
    // Widens a narrow box to at least its height: 10 by 20 grows by 10 / 2 + 1 = 6 on each side,
    // to 22.
    if (around.Width() < around.Height())
        around.InflateRect((around.Height() - around.Width()) / 2 + 1, 0);
    const bool mirrored = (dc->GetLayout() & LAYOUT_RTL) != 0;
    around.left -= mirrored ? 7 : 10;
    around.right += mirrored ? 12 : 9;
    around.IntersectRect(&around, &rect);
    around.bottom += 2;
    CGrfxDC context(nullptr, false, dc, rect, 0);
    // The context deletes the object it holds at its end.
    context.SetGraphics(new Gdiplus::Graphics(dc->GetSafeHdc()));
    context.DrawCircleMark(around.left, around.top, around.right, around.bottom, 100, 3,
                           Gdiplus::Color::MakeARGB(64, 220, 0, 0), Gdiplus::Color::MakeARGB(128, 255, 0, 0));
}

void CGridInnerTextCell::DrawCornerSymbol(CDC* dc, const CRect& rect)
{
    DrawSymbol(dc, ThreadSymbolBlocks().corner, rect, dc->GetTextColor(), [&](CSize size) {
        return CRect(rect.right - size.cx, rect.top + 1, rect.right, rect.top + 1 + size.cy);
    });
}

void CGridInnerTextCell::DrawStatusSymbol(CDC* dc, const CRect& rect)
{
    const bool printing = dc->IsPrinting();
    SymbolBlocks& blocks = ThreadSymbolBlocks();
    CGrfxFormattedText& block = (printing ? blocks.printing : blocks.screen)[m_nStatusMark == 3 ? 1 : 0];
    const bool red = !printing && (m_nStatusMark == 2 || m_nStatusMark == 3);
    DrawSymbol(dc, block, rect, red ? kRedMark : dc->GetTextColor(), [&](CSize size) {
        const CRect placed(rect.right - size.cx, rect.bottom - size.cy - 1, rect.right, rect.bottom);
        // DrawSymbol calls this just before drawing, so the ground covers any text beneath the
        // mark but not the mark itself. Only a uniform background has one colour that can be used
        // for it.
        if (m_bkColors.IsUniform()) {
            CRect ground = placed;
            ground.DeflateRect(3, 3);
            FillSolidRectCompat(dc, &ground, m_bkColors[0].GetRgb());
        }
        return placed;
    });
}

void CGridInnerTextCell::FillCellRect(CDC* dc, int x, int y, int width, int height, bool lighter, COLORREF colour)
{
    const CRect rect(x, y, x + width, y + height);
    FillSolidRectCompat(dc, &rect, lighter ? BlendColor(colour, RGB(255, 255, 255), kListCellLightening) : colour);
}

void CGridInnerTextCell::FillCellRectPlain(CDC* dc, int x, int y, int width, int height, COLORREF colour)
{
    FillCellRect(dc, x, y, width, height, false, colour);
}

void CGridInnerTextCell::DrawActivityTypeMark(CDC* dc, const CRect& rect, BYTE style, bool set)
{
    CGrfxImageList* const strip = FindImageList(kActivityTypesStrip);
    if (strip == nullptr)
        return;
    strip->DrawOnDC(dc, set ? 4 : 5, rect.right - kActivityTypeMarkSize, rect.top + 1, kActivityTypeMarkSize, style != 0,
                    static_cast<COLORREF>(-1), false, 0);
}
