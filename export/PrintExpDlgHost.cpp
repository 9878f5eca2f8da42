#include "export/PrintExpDlgHost.h"

#include "controls/ShellHelpers.h"
#include "controls/TipBalloons.h"
#include "controls/message/IntelliHelpParams.h"
#include "export/PrintExpDlg.h"
#include "export/PrintExpSettingsView.h"
#include "foundation/log/UtilLogs.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kPhraseLeft = 5248;
constexpr UINT kPhraseRight = 5249;
// Above this the desktop's handler started.
constexpr INT_PTR kShellStarted = 32;

void LogShellFailure(INT_PTR result, const wchar_t* what, const CString& target)
{
    if (result > kShellStarted)
        return;
    CString text;
    text.Format(L"%s could not be opened (%d):", what, static_cast<int>(result));
    WriteLog2(g_logsFile, kLogWarning, CString(), text, target);
}

}  // namespace

CPrintExpDlgHost::CPrintExpDlgHost(CPrintExpDlg& dialog)
    : m_dialog(dialog)
{
}

bool CPrintExpDlgHost::HasWindow() const
{
    return m_dialog.m_hWnd != nullptr;
}

void CPrintExpDlgHost::SetWaitCursor(bool on)
{
    DoApplicationWaitCursor(on ? 1 : -1);
}

void CPrintExpDlgHost::ShowProgressText(HWND progressWindow, const CString& text)
{
    SetWindowText(progressWindow, text);
    InvalidateRect(progressWindow, nullptr, FALSE);
    UpdateWindow(progressWindow);
    SwitchToThisWindow(progressWindow, TRUE);
    // The dialog stays painted while the run holds its thread, and the user's input waits for its end.
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsMouseOrKeyMessage(message.message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

void CPrintExpDlgHost::PointAtSetting(int item, const CString& text, int timeout)
{
    if (item != CPrintExpDlg::kOkButtonItem) {
        m_dialog.PointAtSetting({.item = item, .timeout = timeout, .text = text});
        return;
    }
    const CRect ok = m_dialog.GetOkRect();
    if (!ok.IsRectEmpty())
        ShowTip(text, &ok, timeout, g_bRightToLeft ? kTipPointerRightToLeft : kTipPointerLeftToRight, 0,
                m_dialog.m_hWnd);
}

CRect CPrintExpDlgHost::RevealItem(int item) const
{
    m_dialog.PointAtSetting({.item = item, .text = CString(), .balloon = false});
    CPrintExpSettingsView* page = m_dialog.GetSettingsPage();
    CCtrlTree* tree = page != nullptr ? &page->GetTree() : nullptr;
    const HTREEITEM found = tree != nullptr && tree->m_hWnd != nullptr
                                ? tree->FindItemByData(static_cast<DWORD>(item), nullptr, true)
                                : nullptr;
    return found != nullptr ? tree->GetItemScreenRect(found, true, 0, false) : CRect();
}

void CPrintExpDlgHost::ShowTipWithButton(int item, const CString& text, UINT buttonPhrase, UINT command, int timeout)
{
    const CRect anchor = RevealItem(item);
    if (anchor.IsRectEmpty())
        return;
    // The dialog answers the button, passing on to the Settings page what is not its own.
    ::ShowTipWithButton(text, &anchor, timeout, g_bRightToLeft ? kTipPointerRightToLeft : kTipPointerLeftToRight,
                        m_dialog.m_hWnd, 0, GetPhrase(buttonPhrase), GetPhraseImage(buttonPhrase, 0), command);
}

void CPrintExpDlgHost::ShowTipOnce(UINT phrase, UINT buttonPhrase, UINT command, int timeout)
{
    CPrintExpSettingsView* page = m_dialog.GetSettingsPage();
    if (page == nullptr || page->m_hWnd == nullptr)
        return;
    CRect anchor;
    page->GetWindowRect(&anchor);
    const UINT image = g_bRightToLeft ? kPhraseLeft : kPhraseRight;
    ::ShowTipOnce(GetPhrase(phrase), &anchor, timeout, g_bRightToLeft ? kTipPointerRightToLeft : kTipPointerLeftToRight,
                  m_dialog.m_hWnd, 0, static_cast<int>(phrase), GetPhrase(buttonPhrase), GetPhraseImage(image, 0),
                  command);
}

void CPrintExpDlgHost::OpenFolder(const CString& folder)
{
    LogShellFailure(ShellOpen(folder, SW_SHOWNORMAL), L"The folder", folder);
}

void CPrintExpDlgHost::ShowFileInFolder(const CString& path)
{
    LogShellFailure(reinterpret_cast<INT_PTR>(ShowFileInExplorer(path, SW_SHOWNORMAL)), L"The file's folder", path);
}

void CPrintExpDlgHost::OpenFile(const CString& path)
{
    LogShellFailure(ShellOpen(path, SW_SHOWNORMAL), L"The file", path);
}

void CPrintExpDlgHost::ShowFileNotCreated(const CString& path)
{
    AfxMessageBox(L"The file could not be created:\n" + path, MB_OK | MB_ICONEXCLAMATION);
}

void CPrintExpDlgHost::ShowPrinterProblem(const CString& markup, const CString& printer)
{
    CIntelliHelpParams params;
    params.parentWnd = &m_dialog;
    if (m_dialog.m_hWnd != nullptr) {
        // Above a point half its height below the dialog's centre, so centred over the dialog.
        CRect dialog;
        m_dialog.GetWindowRect(&dialog);
        const CPoint below(dialog.CenterPoint().x, dialog.CenterPoint().y + params.height / 2);
        params.anchorRect = {below.x, below.y, below.x + 1, below.y + 1};
        params.preferredSide = 4;
    }
    ShowIntelliHelp(CDataStringID(markup), CDataStringID(printer), &params);
}
