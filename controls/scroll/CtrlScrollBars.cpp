#include "controls/scroll/CtrlScrollBars.h"

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/ProgramLanguage.h"

#include <map>

namespace {

constexpr wchar_t kHorizontalProperty[] = L"___MerovaHScrollBar___";
constexpr wchar_t kVerticalProperty[] = L"___MerovaVScrollBar___";
constexpr wchar_t kBarsProperty[] = L"___MerovaScrollBars___";
// The orientation bit and bit 1, as the bars' styles carry them.
constexpr DWORD kHorizontalBarStyle = 2;
constexpr DWORD kVerticalBarStyle = 3;

// Targets of every user-interface thread, each with the procedure it had before.
CLockable<std::map<HWND, WNDPROC>>& PreviousProcedures()
{
    static CLockable<std::map<HWND, WNDPROC>> procedures;
    return procedures;
}

WNDPROC PreviousProcedure(HWND target)
{
    auto& procedures = PreviousProcedures();
    const CUtilThreadSafeLock lock(procedures);
    const auto found = procedures.find(target);
    return found == procedures.end() ? nullptr : found->second;
}

CCtrlScrollBar* BarOf(HWND target, const wchar_t* property)
{
    return static_cast<CCtrlScrollBar*>(::GetProp(target, property));
}

}  // namespace

CCtrlScrollBars::CCtrlScrollBars()
    : m_horizontal(std::make_unique<CCtrlScrollBar>()), m_vertical(std::make_unique<CCtrlScrollBar>())
{
}

CCtrlScrollBars::~CCtrlScrollBars()
{
    Detach();
}

void CCtrlScrollBars::Attach(CWnd* target, int which, bool leftScrollBar)
{
    if (m_target || !target || !::IsWindow(target->m_hWnd))
        return;
    m_target = target->m_hWnd;
    target->ModifyStyle(0, WS_CLIPSIBLINGS);
    if (g_bRightToLeft && leftScrollBar && !(target->GetExStyle() & WS_EX_LAYOUTRTL))
        target->ModifyStyleEx(0, WS_EX_LEFTSCROLLBAR);

    const bool horizontal = which == kHorizontal || which == kBoth;
    const bool vertical = which == kVertical || which == kBoth;
    // A second attachment after a detach makes its bars again.
    if (!horizontal)
        m_horizontal.reset();
    else if (!m_horizontal)
        m_horizontal = std::make_unique<CCtrlScrollBar>();
    if (!vertical)
        m_vertical.reset();
    else if (!m_vertical)
        m_vertical = std::make_unique<CCtrlScrollBar>();

    const DWORD targetStyle = target->GetStyle();
    DWORD style = 0;
    if (targetStyle & WS_CHILD)
        style |= WS_CHILD;
    if (targetStyle & WS_POPUP)
        style |= WS_POPUP;
    CWnd* const parent = CWnd::FromHandle(::GetParent(m_target));
    const auto make = [&](CCtrlScrollBar& bar, DWORD orientation, UINT id) {
        if (!bar.Create(style | orientation, CRect(), parent, id))
            return;
        bar.ModifyStyleEx(0, WS_EX_TOOLWINDOW);
        bar.SetTarget(m_target);
        bar.SetColors(m_colors);
        bar.RebuildArrowImages();
    };
    if (m_horizontal)
        make(*m_horizontal, kHorizontalBarStyle, kHorizontalScrollBarId);
    if (m_vertical)
        make(*m_vertical, kVerticalBarStyle, kVerticalScrollBarId);

    {
        auto& procedures = PreviousProcedures();
        const CUtilThreadSafeLock lock(procedures);
        procedures[m_target] = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_target, GWLP_WNDPROC));
    }
    ::SetProp(m_target, kHorizontalProperty, m_horizontal.get());
    ::SetProp(m_target, kVerticalProperty, m_vertical.get());
    ::SetProp(m_target, kBarsProperty, this);
    ::SetWindowLongPtr(m_target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCtrlScrollBars::TargetWndProc));
}

void CCtrlScrollBars::Detach()
{
    m_horizontal.reset();
    m_vertical.reset();
    if (!m_target)
        return;
    auto& procedures = PreviousProcedures();
    const CUtilThreadSafeLock lock(procedures);
    const auto found = procedures.find(m_target);
    if (found != procedures.end()) {
        if (::IsWindow(m_target)) {
            ::RemoveProp(m_target, kHorizontalProperty);
            ::RemoveProp(m_target, kVerticalProperty);
            ::RemoveProp(m_target, kBarsProperty);
            ::SetWindowLongPtr(m_target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second));
        }
        procedures.erase(found);
    }
    m_target = nullptr;
}

void CCtrlScrollBars::UpdateBars()
{
    CWnd* const target = m_target ? CWnd::FromHandle(m_target) : nullptr;
    for (CCtrlScrollBar* const bar : {m_horizontal.get(), m_vertical.get()}) {
        if (bar && bar->m_hWnd)
            bar->SyncWithTarget(target);
    }
}

void CCtrlScrollBars::ApplyColors()
{
    for (CCtrlScrollBar* const bar : {m_horizontal.get(), m_vertical.get()}) {
        if (bar) {
            bar->SetColors(m_colors);
            bar->RebuildArrowImages();
        }
    }
}

bool CCtrlScrollBars::IsAttachedTarget(HWND window)
{
    return PreviousProcedure(window) != nullptr;
}

CCtrlScrollBar* CCtrlScrollBars::GetBar(int bar) const
{
    if (bar == SB_HORZ)
        return m_horizontal.get();
    return bar == SB_VERT ? m_vertical.get() : nullptr;
}

BOOL CCtrlScrollBars::SetScrollInfo(int bar, SCROLLINFO* info, BOOL)
{
    if (!m_target || !info)
        return FALSE;
    for (const int one : {SB_HORZ, SB_VERT}) {
        if (bar != one && bar != SB_BOTH)
            continue;
        if (CCtrlScrollBar* const themed = GetBar(one))
            themed->SetInfo(*info);
        ::SetScrollInfo(m_target, one, info, FALSE);
    }
    return TRUE;
}

int CCtrlScrollBars::SetScrollPos(int bar, int position, BOOL)
{
    if (!m_target)
        return 0;
    if (CCtrlScrollBar* const themed = GetBar(bar))
        themed->SetPos(position);
    return ::SetScrollPos(m_target, bar, position, FALSE);
}

void CCtrlScrollBars::SetScrollRange(int bar, int minimum, int maximum, BOOL)
{
    if (!m_target)
        return;
    ::SetScrollRange(m_target, bar, minimum, maximum, FALSE);
    if (CCtrlScrollBar* const themed = GetBar(bar))
        themed->SetRange(minimum, maximum);
}

BOOL CCtrlScrollBars::GetScrollInfo(int bar, SCROLLINFO* info) const
{
    if (!m_target || !info)
        return FALSE;
    if (const CCtrlScrollBar* const themed = GetBar(bar)) {
        themed->GetInfo(*info, SIF_ALL);
        return TRUE;
    }
    return ::GetScrollInfo(m_target, bar, info);
}

int CCtrlScrollBars::GetScrollPos(int bar) const
{
    return m_target ? ::GetScrollPos(m_target, bar) : 0;
}

void CCtrlScrollBars::GetScrollRange(int bar, int* minimum, int* maximum) const
{
    *minimum = 0;
    *maximum = 0;
    if (m_target)
        ::GetScrollRange(m_target, bar, minimum, maximum);
}

int CCtrlScrollBars::GetScrollLimit(int bar) const
{
    const CCtrlScrollBar* const themed = m_target ? GetBar(bar) : nullptr;
    return themed ? themed->GetMaxPos() : 0;
}

LRESULT CCtrlScrollBars::TargetWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC previous = PreviousProcedure(window);
    if (message == WM_NCDESTROY) {
        if (auto* const bars = static_cast<CCtrlScrollBars*>(::GetProp(window, kBarsProperty)))
            bars->Detach();
        return previous ? ::CallWindowProc(previous, window, message, wParam, lParam) : 0;
    }
    if (!previous)
        return 0;
    CCtrlScrollBar* const horizontal = BarOf(window, kHorizontalProperty);
    CCtrlScrollBar* const vertical = BarOf(window, kVerticalProperty);
    bool consumed = horizontal && horizontal->PreFilterTargetMessage(window, message, wParam, lParam);
    consumed = consumed || (vertical && vertical->PreFilterTargetMessage(window, message, wParam, lParam));
    const LRESULT result = consumed ? 0 : ::CallWindowProc(previous, window, message, wParam, lParam);
    // The previous procedure may have detached the bars, or destroyed the window.
    if (::IsWindow(window) && ::GetProp(window, kBarsProperty)) {
        if (horizontal)
            horizontal->PostFilterTargetMessage(window, message, wParam, lParam);
        if (vertical)
            vertical->PostFilterTargetMessage(window, message, wParam, lParam);
    }
    return result;
}
