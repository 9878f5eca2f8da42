#include "vocabulary/WindowTranslation.h"

#include "platform/mfc/WaitCursor.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/processes/Process.h"
#include "vocabulary/LangThreadContext.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <atomic>

namespace {

std::atomic<HBRUSH> g_themeBackgroundBrush = nullptr;

}  // namespace

void SetThemeBackgroundBrush(HBRUSH brush)
{
    g_themeBackgroundBrush = brush;
}

HBRUSH GetThemeBackgroundBrush()
{
    return g_themeBackgroundBrush;
}

bool ForEachWindowChildrenFirst(HWND window, WindowWalkCallback callback, LPARAM user)
{
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        ForEachWindowChildrenFirst(child, callback, user);
    return callback(window, user);
}

bool SetPhraseText(HWND window, LPARAM)
{
    const CString text = GetPhrase(static_cast<UINT>(::GetDlgCtrlID(window)), -1);
    if (!text.IsEmpty())
        ::SetWindowText(window, text);
    if (const HBRUSH brush = GetThemeBackgroundBrush())
        ::SetClassLongPtr(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    return true;
}

bool NotifyLanguageChanged(HWND window, LPARAM directionChanged)
{
    ::SendMessage(window, WM_APP_LANGUAGE_CHANGED, 0, directionChanged);
    ::InvalidateRect(window, nullptr, TRUE);
    return true;
}

void ApplyPhraseTexts(HWND window)
{
    ForEachWindowChildrenFirst(window, &SetPhraseText, 0);
}

void SwitchLanguageCode(int code)
{
    const CLangThreadContext* const context = GetLangThreadContext();
    const HWND main = context != nullptr ? context->GetThreadMainWindow() : nullptr;
    CWaitCursor wait;
    if (main != nullptr)
        ::SendMessage(main, WM_SETREDRAW, FALSE, 0);
    const bool wasRightToLeft = g_bRightToLeft;
    g_nLanguageCode = code;
    g_bRightToLeft = code == 0 || code == 2;
    const LPARAM directionChanged = wasRightToLeft != g_bRightToLeft ? 1 : 0;
    for (HWND window = main; window != nullptr && ::IsWindow(window);) {
        const HWND next = ::GetWindow(window, GW_HWNDNEXT);
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == ::GetCurrentProcessId()) {
            ApplyPhraseTexts(window);
            ForEachWindowChildrenFirst(window, &NotifyLanguageChanged, directionChanged);
        }
        window = next;
    }
    if (main != nullptr && ::IsWindow(main)) {
        ::SendMessage(main, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(main, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}
