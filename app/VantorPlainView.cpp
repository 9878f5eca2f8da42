#include "app/VantorPlainView.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "schedule/browse/SchedPropBrowse.h"

IMPLEMENT_DYNCREATE(CVantorPlainView, CView)

namespace {

// The page and mode of the thread's last view: each thread's window goes on where it was.
thread_local int t_lastPlainViewPage = CVantorThreadView::kPageTimetable;
thread_local int t_lastPlainViewMode = CVantorThreadView::kModeInteractive;

}  // namespace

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

CVantorPlainView::CVantorPlainView() : m_nPage(t_lastPlainViewPage), m_nMode(t_lastPlainViewMode) {}

void CVantorPlainView::SetPageAndMode(int page, int mode)
{
    m_nPage = page;
    m_nMode = mode;
    t_lastPlainViewPage = page;
    t_lastPlainViewMode = mode;
}

CSchedPropBrowse CVantorPlainView::GetPropertiesSelection() const
{
    return CSchedPropBrowse(-1);
}

int CVantorPlainView::OnCreate(CREATESTRUCT* creation)
{
    if (CView::OnCreate(creation) == -1)
        return -1;
    RegisterFrameView(*this, *this);
    return 0;
}

void CVantorPlainView::OnDestroy()
{
    UnregisterFrameView(*this, *this);
    CView::OnDestroy();
}
