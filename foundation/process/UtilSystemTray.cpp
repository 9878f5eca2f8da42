#include "foundation/process/UtilSystemTray.h"

#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/AtomTable.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/menus/MenuResource.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"

#include <cmath>
#include <cwchar>

namespace {

// Registered as the first icon is made.
UINT g_taskbarCreatedMessage = 0;

}  // namespace

BEGIN_MESSAGE_MAP(CUtilSystemTray, CWnd)
    ON_WM_TIMER()
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(g_taskbarCreatedMessage, &CUtilSystemTray::OnTaskbarCreated)
END_MESSAGE_MAP()

CUtilSystemTray::~CUtilSystemTray()
{
    RemoveIcon();
    m_icons.clear();
    DestroyWindow();
}

bool CUtilSystemTray::Create(CWnd* target, UINT callbackMessage, LPCTSTR tip, HICON icon, UINT id)
{
    if (g_taskbarCreatedMessage == 0)
        g_taskbarCreatedMessage = RegisterWindowMessage(L"TaskbarCreated");
    if (!CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr))
        return false;
    m_bEnabled = true;
    m_pTarget = target;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = id;
    m_nid.uCallbackMessage = callbackMessage;
    m_nid.hIcon = icon;
    std::wcsncpy(m_nid.szTip, tip != nullptr ? tip : L"", std::size(m_nid.szTip) - 1);
    m_nSavedFlags = m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_bShowIconPending = true;
    m_bHidden = false;
    InstallIconPending();
    return true;
}

bool CUtilSystemTray::RemoveIcon()
{
    m_bShowIconPending = false;
    if (!m_bEnabled || m_bRemoved)
        return true;
    m_nid.uFlags = 0;
    if (Shell_NotifyIconW(NIM_DELETE, &m_nid))
        m_bRemoved = m_bHidden = true;
    return m_bRemoved;
}

bool CUtilSystemTray::SetIcon(HICON icon)
{
    if (!m_bEnabled)
        return false;
    m_nid.uFlags = NIF_ICON;
    m_nid.hIcon = icon;
    if (m_bHidden)
        return true;
    return Shell_NotifyIconW(NIM_MODIFY, &m_nid) != FALSE;
}

bool CUtilSystemTray::Animate(const std::vector<HICON>& icons, UINT milliseconds, int seconds)
{
    StopAnimation();
    if (!m_bEnabled || icons.empty())
        return false;
    m_icons = icons;
    m_nCurrentIcon = 0;
    m_animationStart = COleDateTime::GetCurrentTime();
    m_nAnimationSeconds = seconds;
    m_hSavedIcon = m_nid.hIcon;
    m_nTimerId = SetTimer(1, milliseconds, nullptr);
    return m_nTimerId != 0;
}

bool CUtilSystemTray::StepAnimation()
{
    if (m_icons.empty())
        return false;
    m_nCurrentIcon = (m_nCurrentIcon + 1) % m_icons.size();
    return SetIcon(m_icons[m_nCurrentIcon]);
}

void CUtilSystemTray::StopAnimation()
{
    if (m_nTimerId != 0)
        KillTimer(m_nTimerId);
    m_nTimerId = 0;
    if (m_hSavedIcon != nullptr)
        SetIcon(m_hSavedIcon);
    m_hSavedIcon = nullptr;
}

CWnd* CUtilSystemTray::GetTargetWnd() const
{
    return m_pTarget != nullptr ? m_pTarget : AfxGetMainWnd();
}

void CUtilSystemTray::CustomizeMenu(HMENU) {}

LRESULT CUtilSystemTray::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_nid.uCallbackMessage != 0 && message == m_nid.uCallbackMessage)
        return OnTrayNotification(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

HMENU CUtilSystemTray::LoadContextMenu(HMENU& resource) const
{
    resource = LoadMenuW(nullptr, MAKEINTRESOURCE(static_cast<WORD>(m_nid.uID)));
    return resource != nullptr ? GetSubMenu(resource, 0) : nullptr;
}

LRESULT CUtilSystemTray::OnTrayNotification(WPARAM parameter, LPARAM mouseMessage)
{
    CWnd* target = GetTargetWnd();
    if (parameter != m_nid.uID || target == nullptr)
        return 0;
    const UINT mouse = static_cast<UINT>(mouseMessage);
    if (mouse == WM_RBUTTONUP) {
        HMENU resource = nullptr;
        HMENU menu = LoadContextMenu(resource);
        if (menu == nullptr)
            return 0;
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STATE;
        item.fState = MFS_DEFAULT;
        SetMenuItemInfoW(menu, m_nDefaultMenuItem, m_bDefaultMenuItemByPos, &item);
        CustomizeMenu(menu);
        ::SetForegroundWindow(target->m_hWnd);
        POINT cursor{};
        GetCursorPos(&cursor);
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, target->m_hWnd, nullptr);
        // The menu closes when the user clicks elsewhere.
        ::PostMessage(target->m_hWnd, WM_NULL, 0, 0);
        DestroyMenu(resource);
    } else if (mouse == WM_LBUTTONDBLCLK) {
        ::SetForegroundWindow(target->m_hWnd);
        UINT command = m_nDefaultMenuItem;
        if (m_bDefaultMenuItemByPos) {
            HMENU resource = nullptr;
            HMENU menu = LoadContextMenu(resource);
            if (menu == nullptr)
                return 0;
            command = GetMenuItemID(menu, static_cast<int>(m_nDefaultMenuItem));
            DestroyMenu(resource);
        }
        ::PostMessage(target->m_hWnd, WM_COMMAND, command, 0);
    }
    return 1;
}

void CUtilSystemTray::OnTimer(UINT_PTR id)
{
    if (id != m_nTimerId)
        return;
    const double elapsed = std::round((COleDateTime::GetCurrentTime() - m_animationStart).GetTotalSeconds());
    if (m_nAnimationSeconds > 0 && elapsed > m_nAnimationSeconds)
        StopAnimation();
    else
        StepAnimation();
}

void CUtilSystemTray::OnSettingChange(UINT flags, LPCTSTR section)
{
    CWnd::OnSettingChange(flags, section);
    if (flags != SPI_SETWORKAREA)
        return;
    m_bShowIconPending = !m_bHidden;
    InstallIconPending();
}

LRESULT CUtilSystemTray::OnTaskbarCreated(WPARAM, LPARAM)
{
    m_bShowIconPending = true;
    InstallIconPending();
    return 0;
}

void CUtilSystemTray::InstallIconPending()
{
    if (!m_bShowIconPending || m_bHidden)
        return;
    m_nid.uFlags = m_nSavedFlags;
    const bool added = Shell_NotifyIconW(NIM_ADD, &m_nid) != FALSE;
    m_bHidden = m_bShowIconPending = !added;
    m_bRemoved = !added;
}
