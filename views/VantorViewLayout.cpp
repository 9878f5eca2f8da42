#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// The caption strips' height at the normal text size, and at a larger one.
constexpr int kCaptionHeight = 41;
constexpr int kLargeCaptionHeight = 49;

bool IsMainFrameClosing()
{
    const auto* frame = dynamic_cast<const CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    return frame != nullptr && frame->IsClosing();
}

}  // namespace

void CVantorView::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    ModifyStyle(0, WS_CLIPCHILDREN);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    m_gridView.Create(this);
    ShowPageWindows();
    --m_nLayoutLock;
    Layout();
}

void CVantorView::OnSize(UINT type, int cx, int cy)
{
    if (IsMainFrameClosing())
        return;
    CBaseFormView::OnSize(type, cx, cy);
    Layout();
}

void CVantorView::ShowPageWindows()
{
    const bool timetable = m_nPage != kPageReports;
    if (m_gridView.m_hWnd != nullptr)
        m_gridView.ShowWindow(timetable ? SW_SHOW : SW_HIDE);
    if (m_pReportView != nullptr && m_pReportView->m_hWnd != nullptr)
        m_pReportView->ShowWindow(timetable ? SW_HIDE : SW_SHOW);
}

void CVantorView::Layout()
{
    if (m_nLayoutLock != 0 || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int tabs = UiBarHeight;
    const int caption = g_nFontSizePercent == 100 ? kCaptionHeight : kLargeCaptionHeight;
    const CRect content(0, tabs + caption + 3, client.Width(), client.Height());
    if (m_gridView.m_hWnd != nullptr)
        m_gridView.MoveWindow(&content);
    if (m_pReportView != nullptr && m_pReportView->m_hWnd != nullptr)
        m_pReportView->MoveWindow(content.left, content.top - 1, content.Width(), content.Height() + 5);
}
