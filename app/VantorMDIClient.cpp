#include "app/VantorMDIClient.h"

#include "app/VantorMainFrame.h"
#include "app/VantorViewManager.h"
#include "controls/BaseBrushes.h"
#include "controls/theme/ThemeColors.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kRecentFileCount = 100;
constexpr int kRecentServerCount = 10;
constexpr int kPageGap = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CVantorMDIClient, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_COMMAND(ID_OPEN_FILE_TABS, &CVantorMDIClient::OnTabsBar)
    ON_UPDATE_COMMAND_UI(ID_OPEN_FILE_TABS, &CVantorMDIClient::OnUpdateTabsBar)
END_MESSAGE_MAP()

CVantorMDIClient::CVantorMDIClient()
    : m_recentFiles(L"Recent Files", L"DataFile%d", kRecentFileCount)
    , m_recentServers(L"Recent Servers", L"Server%d", kRecentServerCount)
{
}

bool CVantorMDIClient::Create(CVantorMainFrame& frame, CVantorViewManager& tabsBar, UINT tabsBarId)
{
    if (frame.m_hWndMDIClient == nullptr || !SubclassWindow(frame.m_hWndMDIClient))
        return false;
    m_pFrame = &frame;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    tabsBar.Create(&frame, tabsBarId);
    m_pTabsBar = &tabsBar;
    SetWindowText(L"MDIClient");
    m_recentFiles.LoadFromProfile();
    m_recentServers.LoadFromProfile();
    // Both in the theme's window colour until their contents come.
    static const LPCTSTR areaClass = AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW), GetWindowBrush());
    const CRect none(0, 0, 0, 0);
    if (!m_startArea.Create(areaClass, nullptr, WS_CHILD | WS_VISIBLE, none, this, kStartAreaId) ||
        !m_startPage.Create(areaClass, nullptr, WS_CHILD | WS_VISIBLE, none, this, kStartPageId))
        return false;
    RefreshStartArea(kRedrawStartArea);
    return true;
}

void CVantorMDIClient::RefreshStartArea(int flags)
{
    if ((flags & kRedrawStartArea) == 0 || m_hWnd == nullptr)
        return;
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CVantorMDIClient::RecalcLayout()
{
    if (m_startArea.m_hWnd == nullptr || m_startPage.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int side = kStartAreaWidth;
    CRect area(0, 0, side, client.Height());
    CRect page(side + kPageGap, kStartPageTop, client.right - kPageGap, client.bottom);
    if (g_bRightToLeft) {
        area = CRect(client.right - side, 0, client.right, client.bottom);
        page = CRect(client.left + kPageGap, kStartPageTop, client.right - side - kPageGap, client.bottom);
    }
    m_startArea.MoveWindow(&area);
    m_startPage.MoveWindow(&page);
    if (m_pFrame == nullptr || !m_pFrame->IsDocumentShown())
        m_startPage.Invalidate();
}

BOOL CVantorMDIClient::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetThemeColor(THEME_WINDOW));
    return TRUE;
}

void CVantorMDIClient::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CVantorMDIClient::OnTabsBar()
{
    if (m_pFrame != nullptr && m_pTabsBar != nullptr && m_pTabsBar->m_hWnd != nullptr)
        m_pFrame->ShowControlBar(m_pTabsBar, !m_pTabsBar->IsVisible(), FALSE);
}

void CVantorMDIClient::OnUpdateTabsBar(CCmdUI* command)
{
    command->SetCheck(m_pTabsBar != nullptr && m_pTabsBar->m_hWnd != nullptr && m_pTabsBar->IsVisible());
}
