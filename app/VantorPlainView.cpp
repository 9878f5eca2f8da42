#include "app/VantorPlainView.h"

#include "app/VantorUIThread.h"
#include "controls/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "schedule/browse/SchedPropBrowse.h"

IMPLEMENT_DYNCREATE(CVantorPlainView, CView)

BEGIN_MESSAGE_MAP(CVantorPlainView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CVantorPlainView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetThemeColor(THEME_WINDOW));
}

void CVantorPlainView::SetPageAndMode(int page, int mode)
{
    m_nPage = page;
    m_nMode = mode;
}

CSchedPropBrowse CVantorPlainView::GetPropertiesSelection() const
{
    return CSchedPropBrowse(-1);
}

int CVantorPlainView::OnCreate(CREATESTRUCT* creation)
{
    if (CView::OnCreate(creation) == -1)
        return -1;
    if (CVantorUIThread* thread = GetCurrentUIThread())
        thread->SetView(this, m_hWnd);
    return 0;
}

void CVantorPlainView::OnDestroy()
{
    if (CVantorUIThread* thread = GetCurrentUIThread(); thread != nullptr && thread->GetView() == this)
        thread->SetView(nullptr, nullptr);
    CView::OnDestroy();
}
