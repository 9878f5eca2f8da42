// The main frame's services: the routing to the view, the status-bar prompts and toolbar tips, the
// help, web and mail commands, the answers of balloons and labels, the window's limits, the database
// dialog's keys and the print preview's end, and Import.

#include "app/VantorMainFrame.h"

#include "app/VantorApp.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorUIThread.h"
#include "controls/fields/CtrlStatic.h"
#include "controls/menu/MakerAddresses.h"
#include "controls/ShellHelpers.h"
#include "controls/WindowPlacement.h"
#include "document/VantorDoc.h"
#include "foundation/text/UtilString.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/View.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/CommandTips.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <vector>

namespace {

// The institution kinds' items, whose check marks wait for the vocabulary's layout state.
constexpr UINT kFirstInstitutionKind = 41000;
constexpr UINT kLastInstitutionKind = 41009;
// The phrase whose text follows "mailto:" in command 3955.
constexpr UINT kMailToPhrase = 3775;
constexpr UINT kRestartNow = 6083;
constexpr UINT kLockedByOther = 6615;
constexpr UINT kLockFailureNotAgain = 6620;
constexpr WPARAM kStepProgressOperation = 41;
// Rebuild the start area and the other areas, laid out again.
constexpr int kLanguageRedrawFlags = 25;
// Tips hold at most this many characters before their terminator.
constexpr int kTipCapacity = 80;

void OpenMakerAddress(const CString& address)
{
    ShellOpen(address, SW_SHOWNORMAL);
}

// The context-help id of the outermost popup the thread tracks, 0 for none.
UINT TrackedPopupContextId()
{
    const std::vector<OpenMenuLevel> levels = TrackedMenuLevels();
    return levels.empty() ? 0 : static_cast<UINT>(GetMenuContextHelpId(levels.front().menu));
}

}  // namespace

BOOL CVantorMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (code == CN_UPDATE_COMMAND_UI &&
        ((id >= kFirstInstitutionKind && id <= kLastInstitutionKind) || id == ID_FILE_MRU_FILE1))
        return TRUE;
    if (m_pView != nullptr && m_pView->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (m_mdiClient.OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

CString CVantorMainFrame::PromptText(const CString& phraseText)
{
    CString prompt = GetTextField(phraseText, L';', 1);
    if (prompt.IsEmpty())
        prompt = phraseText;
    if (!prompt.IsEmpty() && prompt[0] == L'|')
        prompt = prompt.Mid(1);
    return prompt;
}

void CVantorMainFrame::OnUpdateAlwaysEnabled(CCmdUI* command)
{
    command->Enable(TRUE);
}

void CVantorMainFrame::GetMessageString(UINT id, CString& message) const
{
    const UINT phrase = GetCommandTipPhrase(id, TrackedPopupContextId());
    message = PromptText(phrase == 0 ? CString() : GetPhrase(phrase));
}

CString CVantorMainFrame::ToolTipText(const CString& phraseText)
{
    // Cut first: a second field that begins past the buffer is not the tip's.
    const CString text = phraseText.GetLength() >= kTipCapacity ? phraseText.Left(kTipCapacity - 1) : phraseText;
    const CString field = GetTextField(text, L';', 1);
    return field.IsEmpty() ? text : field;
}

BOOL CVantorMainFrame::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* const info = reinterpret_cast<NMTTDISPINFOW*>(header);
    UINT toolId = static_cast<UINT>(header->idFrom);
    if ((info->uFlags & TTF_IDISHWND) != 0)
        toolId = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    if (toolId == 0)
        return FALSE;
    const CString text = ToolTipText(GetPhrase(toolId));
    const auto length = std::min<size_t>(static_cast<size_t>(text.GetLength()), kTipCapacity - 1);
    std::copy_n(static_cast<const wchar_t*>(text), length, info->szText);
    info->szText[length] = L'\0';
    info->lpszText = info->szText;
    if (result != nullptr)
        *result = 0;
    return TRUE;
}

void CVantorMainFrame::OnOnlineGuide()
{
    OpenMakerAddress(GetOnlineGuideAddress());
}

void CVantorMainFrame::OnSendEmail()
{
    OpenMakerAddress(L"mailto:" + GetSupportMailAddress());
}

void CVantorMainFrame::OnMailToPhrase()
{
    OpenMakerAddress(L"mailto:" + GetPhrase(kMailToPhrase));
}

void CVantorMainFrame::OnSupportForum()
{
    OpenMakerAddress(GetSupportForumAddress());
}

void CVantorMainFrame::OnWebLogin()
{
    OpenMakerAddress(GetWebLoginAddress());
}

LRESULT CVantorMainFrame::OnMessageCommand(WPARAM command, LPARAM)
{
    switch (command) {
    case kRestartNow:
        g_bRestartFlag = true;
        CloseAllAppWindows();
        break;
    case kLockedByOther:
        if (CVantorDoc* const document = m_thread.GetDocument())
            document->ShowLockNotice();
        break;
    case kLockFailureNotAgain:
        if (CVantorDoc* const document = m_thread.GetDocument())
            document->QuietLockFailureNotice();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CVantorMainFrame::OnThreadCall(WPARAM operation, LPARAM record)
{
    if (operation == kStepProgressOperation)
        StepProgress(CString());
    // A posted record is the receiver's to delete.
    auto* const data = reinterpret_cast<CUtilWorkingThreadMessageData*>(record);
    if (data != nullptr && (operation == CVantorFrameSender::kSenderStartedOperation ||
                            operation == CVantorFrameSender::kSenderEndedOperation)) {
        const auto slot = *static_cast<const CVantorFrameSender::Slot*>(data->m_slots[0]);
        auto* const sender = static_cast<CVantorFrameSender*>(data->m_slots[1]);
        if (operation == CVantorFrameSender::kSenderStartedOperation) {
            SetSender(slot, sender);
        } else {
            if (m_senders.at(static_cast<size_t>(slot)) == sender)
                SetSender(slot, nullptr);
            sender->OnRunEnded();
        }
    }
    if (data != nullptr && data->OwnsSlots())
        delete data;
    return 0;
}

LRESULT CVantorMainFrame::OnLanguageChanged(WPARAM, LPARAM)
{
    m_mdiClient.RefreshStartArea(kLanguageRedrawFlags);
    return 0;
}

LRESULT CVantorMainFrame::OnLabelClicked(WPARAM label, LPARAM)
{
    if (m_pView != nullptr && m_pIndicatorLabel->m_hWnd != nullptr &&
        reinterpret_cast<HWND>(label) == m_pIndicatorLabel->m_hWnd)
        m_pView->SendMessage(WM_COMMAND, ID_FILE_SAVE_COMMAND);
    return 0;
}

void CVantorMainFrame::OnMeasureItem(int controlId, MEASUREITEMSTRUCT* item)
{
    if (!m_menu.MeasureItem(item))
        CMDIFrameWnd::OnMeasureItem(controlId, item);
}

void CVantorMainFrame::OnDrawItem(int controlId, DRAWITEMSTRUCT* item)
{
    if (!m_menu.DrawItem(item))
        CMDIFrameWnd::OnDrawItem(controlId, item);
}

BOOL CVantorMainFrame::OnMouseWheel(UINT, short, CPoint)
{
    // The thread's wheel hook has sent the wheel to the window under the cursor already.
    return TRUE;
}

void CVantorMainFrame::OnWindowPosChanging(WINDOWPOS* position)
{
    RECT area{};
    GetMonitorWorkArea(&area, MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST));
    const int frame = GetSystemMetrics(SM_CYFRAME);
    // The skin draws the frame, so a maximised window may reach only one frame's width past the area.
    if (IsZoomed()) {
        position->x = std::max(position->x, static_cast<int>(area.left) - frame);
        position->y = std::max(position->y, static_cast<int>(area.top) - frame);
    }
    position->cx = std::min(position->cx, static_cast<int>(area.right - area.left) + 2 * frame);
    position->cy = std::min(position->cy, static_cast<int>(area.bottom - area.top) + 2 * frame);
    CMDIFrameWnd::OnWindowPosChanging(position);
}

LRESULT CVantorMainFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pDatabaseDialog != nullptr && (message == WM_CHAR || message == WM_KEYDOWN))
        return CallWindowProcedure(m_pDatabaseDialog->m_hWnd, message, wParam, lParam);
    return CMDIFrameWnd::DefWindowProc(message, wParam, lParam);
}

void CVantorMainFrame::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    CMDIFrameWnd::OnSetPreviewMode(preview, state);
    if (preview)
        return;
    // The preview ran instead of the dialog, which had the frame disabled.
    if (m_pDatabaseDialog != nullptr) {
        EnableWindow(FALSE);
        m_pDatabaseDialog->EnableWindow(TRUE);
        m_pDatabaseDialog->SetFocus();
    }
    const bool documentWindow = GetChildFrame() != nullptr;
    for (CCtrlToolBar* bar : {&m_wndEditBar, &m_wndDatabaseBar, &m_wndReportsBar, &m_wndConstraintsBar}) {
        ShowControlBar(bar, FALSE, FALSE);
        if (documentWindow)
            ShowControlBar(bar, TRUE, FALSE);
    }
}

void CVantorMainFrame::OnImport()
{
    if (const auto open = GetFrameDialogs().openImportDialog)
        open(CString());
}
