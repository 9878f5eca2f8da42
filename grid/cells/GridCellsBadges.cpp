// The numbered badges beside the items of the primary selected range, drawn while Alt is held so that
// a number key can pick an item.

#include "grid/cells/GridCells.h"

#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"

#include <string>

namespace {

// Places numbered squares beside the text sections of a range and paints each as a filled circle
// with a digit on it. DrawCells hands the primary selected range to PlaceBadges, which works out
// squares and numbers without a device context, and then paints in two passes over the same list:
// circles through GDI+, digits through plain GDI on top. Without a primary range nothing is drawn.
constexpr int kMaxBadge = 9;
constexpr int kBadgeFillSlot = 14;
constexpr int kBadgeOutlineSlot = 5;
constexpr int kBadgeTextSlot = 8;

}  // namespace

std::vector<CGridCells::CBadge> CGridCells::PlaceBadges(const CGridCellRange& range, int side)
{
    std::vector<CBadge> badges;
    CGridCellIndicesList indices;
    CollectInnerCellIndices(range, indices, false, true);
    int count = 0;
    for (POSITION pos = indices.GetHeadPosition(); pos && count < kMaxBadge;) {
        const CGridCellIndices& entry = indices.GetNext(pos);
        const CGridInnerTextCell* inner = GetInnerCell(entry, entry.m_bMerged);
        if (!inner)
            continue;
        for (const CGrfxFormattedText& block : inner->m_blocks) {
            for (const CGrfxFormattedTextSection& section : block.sections) {
                // Leaves only the sections of this block. The loops around it may go on, but the
                // same test keeps them from adding a badge.
                if (count >= kMaxBadge)
                    break;
                const int items = section.subSections.GetCount();
                if (items < 1)
                    continue;
                const CRect r(section.drawnRect);
                // With side 14 and a section from 100 to 140, the middle is 120 and 120 - 8 gives
                // 112, so the square covers 112 to 126.
                const int centreX = (r.left + r.right) / 2 - (side / 2 + 1);
                const int centreY = (r.top + r.bottom) / 2 - (side / 2 + 1);
                // Upright text has its badge on the left with a gap of 2 pixels. Text at 90
                // degrees has it below and at 270 degrees above, centred across the section.
                CPoint corner(r.left - side - 2, centreY);
                if (block.GetEffectiveAngle() == 90)
                    corner = CPoint(centreX, r.bottom + 2);
                else if (block.GetEffectiveAngle() == 270)
                    corner = CPoint(centreX, r.top - side - 2);
                // The badge carries the number of the section's first item, and the count then
                // moves past all its items: after a section of 3 items numbered 1, the next badge
                // shows 4.
                badges.push_back({CRect(corner, CSize(side, side)), count + 1});
                count += items;
            }
        }
    }
    return badges;
}

void CGridCells::DrawCells(CGrfxDC* dc)
{
    const CGridCellRange* primary = m_selection.GetPrimary();
    if (!primary)
        return;
    const std::vector<CBadge> badges = PlaceBadges(*primary, UiTextHeight - 6);
    {
        Gdiplus::Graphics graphics(dc->m_pDC->GetSafeHdc());
        Gdiplus::Graphics* const previous = dc->SetGraphics(&graphics);
        Gdiplus::SolidBrush brush(Gdiplus::Color(ArgbFromColorRef(GetThemeColor(kBadgeFillSlot, m_nTheme), 255)));
        Gdiplus::Pen pen(Gdiplus::Color(ArgbFromColorRef(GetThemeColor(kBadgeOutlineSlot, m_nTheme), 255)), 1.0f);
        for (const CBadge& badge : badges)
            dc->DrawEllipse(&pen, &brush, badge.square.left, badge.square.top, badge.square.Width(),
                            badge.square.Height());
        // Done before the block ends, because graphics is destroyed there and dc must not keep a
        // pointer to it.
        dc->RestoreGraphics(previous);
    }
    CDC* target = dc->m_pDC;
    PrepareDC(target);
    target->SetTextColor(GetThemeColor(kBadgeTextSlot, m_nTheme));
    // An opaque background would paint a box over the circle behind the digit.
    target->SetBkMode(TRANSPARENT);
    for (const CBadge& badge : badges) {
        if (badge.number > kMaxBadge)
            break;
        CRect text = badge.square;
        text.left += 1;
        target->DrawText(CString(std::to_wstring(badge.number).c_str()), &text,
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    RestoreDC(target);
}
