/*
 * Fills the cell with a gradient from its interior colour to a darker mix with black, then draws a
 * still darker line at the right. Row, column and value play no part.
 */
#include "grid/list/ListCtrlState.h"

#include "controls/paint/GradientFills.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxGradient.h"
#include "grid/list/ListCellText.h"
#include "platform/mfc/DC.h"
#include "vocabulary/ProgramLanguage.h"

IMPLEMENT_DYNAMIC(CListCtrlState, CGXStatic)

namespace {

constexpr COLORREF kPlainBlock = RGB(255, 255, 255);
constexpr COLORREF kShade = RGB(0, 0, 0);
constexpr int kDarkerPercent = 40;
constexpr int kEdgePercent = 25;

}  // namespace

CListCtrlState::CListCtrlState(CGXGridCore* grid)
    : CGXStatic(grid)
{
}

void CListCtrlState::Draw(CDC* dc, const CRect& rect, int, int, const CGXStyle& style)
{
    if (CListCellText::IsDegenerate(rect))
        return;
    // A hollow interior counts as white, like a missing one, and so takes the plain path below.
    const COLORREF colour = style.m_interior && !style.m_interior->m_bHollow ? style.m_interior->m_colour : kPlainBlock;
    if (colour == kPlainBlock) {
        dc->FillSolidRect(&rect, kPlainBlock);
        return;
    }
    const COLORREF darker = BlendColor(colour, kShade, kDarkerPercent);
    FillGradientRect(dc, rect.left, rect.top, rect.right, rect.bottom, colour, darker,
        g_bRightToLeft ? GRADIENT_RIGHT_TO_LEFT : GRADIENT_LEFT_TO_RIGHT);
    // The edge stays on the right in both reading directions, so right to left it meets the
    // gradient's lighter end.
    dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), BlendColor(darker, kShade, kEdgePercent));
}
