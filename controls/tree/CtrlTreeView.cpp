#include "controls/tree/CtrlTreeView.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/WindowStyles.h"

namespace {

constexpr UINT kTemplateId = 21599;
constexpr UINT kPlaceholderId = 21796;
constexpr UINT kTreeId = 373;

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlTreeView, CBaseFormView)

BEGIN_MESSAGE_MAP(CCtrlTreeView, CBaseFormView)
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CCtrlTreeView::CCtrlTreeView() : CCtrlTreeView(true) {}

CCtrlTreeView::CCtrlTreeView(bool flatLook) : CBaseFormView(kTemplateId)
{
    m_tree.GetScrollBars().m_colors = flatLook ? CCtrlScrollBarColors::Flat() : CCtrlScrollBarColors();
}

CCtrlTreeView::~CCtrlTreeView()
{
    m_tree.DestroyWindow();
}

void CCtrlTreeView::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    if (m_tree.m_hWnd == nullptr)
        m_tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 0, 0), this, kTreeId);
    if (CWnd* const placeholder = GetDlgItem(kPlaceholderId))
        placeholder->ShowWindow(SW_HIDE);
}

void CCtrlTreeView::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    if (m_tree.m_hWnd == nullptr)
        return;
    m_tree.MoveWindow(0, 0, cx, cy);
    m_tree.Invalidate();
}

int CCtrlTreeView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return static_cast<int>(MA_ACTIVATE);
}
