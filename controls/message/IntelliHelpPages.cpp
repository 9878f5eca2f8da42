/*
 * Exchanges help pages and page numbers with a separate viewer through string values of one
 * registry key, and keeps the start-up help setting in the application's profile. Numbers travel
 * as decimal text, so the readers and writers of pages and of the window handle go through
 * ReadHelpValue and WriteHelpValue. Nothing is cached: each call opens the key or the profile
 * afresh, so a change made by the other program is seen at the next call. The frame's handlers
 * find the viewer through GetHelpViewerWindow, which checks the stored handle before any message
 * is sent.
 */
#include "controls/message/IntelliHelpPages.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/profile/Registry.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "vocabulary/PhraseLookup.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr wchar_t kKey[] = L"IntelliHelp";
constexpr DWORD kBufferBytes = 10000;
constexpr wchar_t kSection[] = L"IntelliHelp";
constexpr wchar_t kOnEntrance[] = L"OnEntrance";
// Defined by no built-in vocabulary: then the footer box stores the start-up help setting.
constexpr UINT kFooterSettingPhrase = 24001;

void WriteHelpNumber(LPCWSTR name, int number)
{
    CString text;
    text.Format(L"%d", number);
    WriteHelpValue(name, text);
}

int ReadStartupHelp()
{
    CWinApp* app = AfxGetApp();
    // Absent means 1, so start-up help counts as on until a 0 has been written.
    return app != nullptr ? static_cast<int>(app->GetProfileInt(kSection, kOnEntrance, 1)) : 1;
}

void WriteStartupHelp(int value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, kOnEntrance, value);
}

}  // namespace

CString ReadHelpValue(LPCWSTR name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return CString();
    wchar_t buffer[kBufferBytes / sizeof(wchar_t)] = {};
    // The size is in bytes and the array in characters: 10000 bytes hold 5000. A longer value
    // makes the query fail, and the caller gets an empty string instead of a cut one.
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    const LSTATUS read = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return CString();
    // The registry doesn't guarantee a terminating null in a stored string, so the length search
    // is bounded by the buffer.
    return CString(buffer, static_cast<int>(wcsnlen(buffer, std::size(buffer))));
}

void WriteHelpValue(LPCWSTR name, const CString& text)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
            nullptr)
        != ERROR_SUCCESS)
        return;
    // The byte count includes the terminating null: "12" is written as (2 + 1) * 2 = 6 bytes.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCWSTR>(text)),
        static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

int GetCurrentHelpPage()
{
    // A missing value reads as an empty string, which wcstol turns into 0.
    return static_cast<int>(std::wcstol(ReadHelpValue(L"Current"), nullptr, 10));
}

void SetFirstHelpPage(int page)
{
    WriteHelpNumber(L"First", page);
}

void SetLastHelpPage(int page)
{
    WriteHelpNumber(L"Last", page);
}

void SetCurrentHelpPage(int page)
{
    WriteHelpNumber(L"Current", page);
}

CString ReadHelpPage(int page)
{
    CString name;
    name.Format(L"Page%d", page);
    return ReadHelpValue(name);
}

HWND GetHelpViewerWindow()
{
    const CString text = ReadHelpValue(L"HWND");
    if (text.IsEmpty())
        return nullptr;
    // Digits only: wcstoull would otherwise accept leading blanks, a sign or trailing text.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!std::iswdigit(text[i]))
            return nullptr;
    }
    const HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::wcstoull(text, nullptr, 10)));
    // The handle comes from another process and may be stale or reused, so existence, window style
    // and class name must all agree.
    if (!::IsWindow(window) || (::GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) != 0)
        return nullptr;
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return std::wcscmp(className, kHelpViewerClassName) == 0 ? window : nullptr;
}

LRESULT OnHelpCheckChanged(WPARAM state, LPARAM)
{
    if (GetPhrase(kFooterSettingPhrase).IsEmpty())
        WriteStartupHelp(static_cast<int>(state));
    return 1;
}

void OnCloseHelpViewer()
{
    if (const HWND viewer = GetHelpViewerWindow()) {
        // The viewer is no child window, so GetParent answers the owner of a popup, and that is
        // what gets closed here; without one nothing happens. CloseHelpViewerWindow closes the
        // viewer itself.
        if (const HWND parent = ::GetParent(viewer))
            ::SendMessage(parent, WM_CLOSE, 0, 0);
    }
}

void OnToggleStartupHelp()
{
    // Swaps 0 and 1.
    WriteStartupHelp(1 - ReadStartupHelp());
}

void OnUpdateToggleStartupHelp(CCmdUI* command)
{
    command->SetCheck(ReadStartupHelp() != 0 ? 1 : 0);
}

void CloseHelpViewerWindow()
{
    if (const HWND viewer = GetHelpViewerWindow())
        ::SendMessage(viewer, WM_CLOSE, 0, 0);
}
