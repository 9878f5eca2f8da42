#include "controls/views/CtrlSplitView.h"

#include "platform/ui/input/Activation.h"

namespace {

constexpr UINT kSplitViewTemplateId = 20742;
// The splitter's border, kept outside the view.
constexpr int kSplitBorder = 2;

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlSplitView, CBaseFormView)

BEGIN_MESSAGE_MAP(CCtrlSplitView, CBaseFormView)
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CCtrlSplitView::CCtrlSplitView()
    : CBaseFormView(kSplitViewTemplateId)
{
}

void CCtrlSplitView::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    if (m_split.m_hWnd != nullptr)
        m_split.MoveWindow(-kSplitBorder, -kSplitBorder, cx + 2 * kSplitBorder, cy + 2 * kSplitBorder);
}

int CCtrlSplitView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return static_cast<int>(MA_ACTIVATE);
}
