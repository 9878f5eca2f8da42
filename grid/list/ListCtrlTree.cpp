#include "grid/list/ListCtrlTree.h"

#include "controls/tree/CtrlTreeDrop.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/gdi/Pen.h"
#include "platform/grid/GridStyle.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr int kTreePage = 21821;
// Beside the null pen, the other top border style that leaves the button's top in place.
constexpr int kInsideFramePen = 7;

}  // namespace

CListCtrlTree::CListCtrlTree(CGXGridCore* grid)
    : CListDropCell<CListCtrlStatic>(grid, kTreePage)
{
}

CCtrlDropCtrl* CListCtrlTree::NewPage(CWnd* parent, int pageId)
{
    auto* const tree = new CCtrlTreeDrop(pageId);
    tree->SetOwner(parent);
    tree->SetFont(GetPhrase(kPhraseUiFontFaces), CGrfxFontDesc().size);
    return tree;
}

bool CListCtrlTree::IsButtonRaised(const CGXStyle& style) const
{
    const auto& top = style.m_borders[kGridBorderTop];
    return top && top->m_nStyle != PS_NULL && top->m_nStyle != kInsideFramePen;
}
