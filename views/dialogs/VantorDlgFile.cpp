#include "views/dialogs/VantorDlgFile.h"

#include "app/VantorTutorialCheckPoint.h"
#include "controls/CtrlFileChooser.h"
#include "document/VantorAppThread.h"
#include "foundation/files/UtilFolder.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>

BEGIN_MESSAGE_MAP(CVantorDlgFile, CFileDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kOptions[] = L"Options";
constexpr wchar_t kLastDir[] = L"LastDir";
constexpr wchar_t kProcedureProperty[] = L"___MerovaFileDialogWndProc___";
constexpr wchar_t kDialogProperty[] = L"___MerovaFileDialog___";
constexpr int kViewOnlyHeight = 38;

// Where a tutorial that waits for a file dialog goes on when its key opens one: the two steps, and
// the control the step's window and target are, 0 for the dialog itself.
struct FileDialogCheckPoint {
    UINT keyPhrase;
    UINT fromStep;
    UINT toStep;
    int windowId;
    int targetId;
};
constexpr FileDialogCheckPoint kFileDialogCheckPoints[] = {
    {2683, 60022, 60024, kFileListId, kFileListId},
    {2684, 60022, 60025, kFileNameEditId, kFileNameEditId},
    {2682, 60019, 60021, kFileNameEditId, kFileNameEditId},
    {2677, 60016, 60018, kFileNameEditId, kFileNameEditId},
    {2676, 60011, 60013, 0, kFileListId},
    {2676, 60006, 60008, 0, kFileListId},
    {3431, 60003, 60005, kFileNameEditId, kFileNameEditId},
};

CRect ChildRect(HWND dialog, int id)
{
    CRect rect;
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

CVantorDlgFile::CVantorDlgFile(BOOL openDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
    LPCTSTR filter, LPCTSTR initialFolder, CWnd* parent)
    : CFileDialog(openDialog, defaultExtension, nullptr, flags | OFN_EXPLORER | OFN_ENABLESIZING, filter,
          parent != nullptr ? parent : CWnd::FromHandle(GetThreadMainWnd()))
    , CBaseDialogBase(this)
    , m_names(kBufferLength, L'\0')
{
    if (fileName != nullptr)
        std::wcsncpy(m_names.data(), fileName, kBufferLength - 1);
    m_ofn.lpstrFile = m_names.data();
    m_ofn.nMaxFile = kBufferLength;
    if (initialFolder != nullptr) {
        m_initialFolder = initialFolder;
    } else {
        const CString last = AfxGetApp()->GetProfileString(kOptions, kLastDir, L"");
        m_initialFolder = !last.IsEmpty() && FolderExists(last) ? last : GetModuleFolder();
    }
    m_ofn.lpstrInitialDir = m_initialFolder;
}

INT_PTR CVantorDlgFile::DoModal()
{
    PushModal();
    const INT_PTR result = CFileDialog::DoModal();
    PopModal();
    return result;
}

CString CVantorDlgFile::GetSelectedPaths() const
{
    return JoinChosenPaths(*this);
}

BOOL CVantorDlgFile::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    m_currentFolder = GetFolderPath();
    const HWND dialog = ::GetParent(m_hWnd);
    if (showViewOnly) {
        CRect frame;
        ::GetWindowRect(dialog, &frame);
        ::SetWindowPos(dialog, nullptr, 0, 0, frame.Width(), frame.Height() + kViewOnlyGrowth, SWP_NOMOVE | SWP_NOZORDER);
    }
    m_viewOnlyBox.Create(GetPhrase(kViewOnlyId), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0),
                         CWnd::FromHandle(dialog), kViewOnlyId);
    // The text on the left of the box, read right to left.
    if (g_bRightToLeft)
        m_viewOnlyBox.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING);
    ::SetProp(dialog, kProcedureProperty, reinterpret_cast<HANDLE>(::GetWindowLongPtr(dialog, GWLP_WNDPROC)));
    ::SetProp(dialog, kDialogProperty, this);
    ::SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FileDialogParentWndProc));
    if (showViewOnly) {
        m_viewOnlyBox.SetCheck(viewOnly ? BST_CHECKED : BST_UNCHECKED);
        LayoutViewOnly();
    } else {
        viewOnly = FALSE;
        m_viewOnlyBox.ShowWindow(SW_HIDE);
    }
    ReportCheckPoints();
    return TRUE;
}

LRESULT CVantorDlgFile::FileDialogParentWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto procedure = reinterpret_cast<WNDPROC>(::GetProp(window, kProcedureProperty));
    auto* const self = static_cast<CVantorDlgFile*>(::GetProp(window, kDialogProperty));
    if (message == WM_DESTROY) {
        // The dialog's own procedure again for its last messages.
        ::RemoveProp(window, kDialogProperty);
        ::RemoveProp(window, kProcedureProperty);
        ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    }
    const LRESULT result = ::CallWindowProc(procedure, window, message, wParam, lParam);
    if (message == WM_WINDOWPOSCHANGED && self != nullptr)
        self->LayoutViewOnly();
    return result;
}

void CVantorDlgFile::ReportCheckPoints()
{
    // An empty key, or a key phrase without a text, is no tutorial's.
    if (tutorialKey.IsEmpty())
        return;
    const HWND dialog = ::GetParent(m_hWnd);
    const auto control = [dialog](int id) { return ::GetDlgItem(dialog, id); };
    UINT matched = 0;
    for (const FileDialogCheckPoint& point : kFileDialogCheckPoints) {
        if (matched == 0 && GetPhrase(point.keyPhrase) == tutorialKey)
            matched = point.keyPhrase;
        if (point.keyPhrase != matched)
            continue;
        CTutorialCheckPoint report;
        report.fromStep = point.fromStep;
        report.toStep = point.toStep;
        report.view = point.windowId == 0 ? static_cast<CWnd*>(this) : CWnd::FromHandle(control(point.windowId));
        report.target = control(point.targetId);
        NotifyTutorialCheckPoint(report);
    }
}

void CVantorDlgFile::LayoutViewOnly()
{
    if (m_viewOnlyBox.m_hWnd == nullptr)
        return;
    const HWND dialog = ::GetParent(m_hWnd);
    CRect client;
    ::GetClientRect(dialog, &client);
    const CRect label = ChildRect(dialog, kFileTypeLabelId);
    const CRect types = ChildRect(dialog, kFileTypeComboId);
    const int x = label.left;
    m_viewOnlyBox.MoveWindow(x, client.bottom - kViewOnlyHeight, types.right - 2 - x, kViewOnlyHeight);
    m_viewOnlyBox.SendMessage(WM_SETFONT, ::SendMessage(::GetDlgItem(dialog, kFileTypeLabelId), WM_GETFONT, 0, 0), TRUE);
}

void CVantorDlgFile::OnFolderChange()
{
    CFileDialog::OnFolderChange();
    m_currentFolder = GetFolderPath();
    if (!m_currentFolder.IsEmpty())
        AfxGetApp()->WriteProfileString(kOptions, kLastDir, m_currentFolder);
}

void CVantorDlgFile::OnDestroy()
{
    if (m_viewOnlyBox.m_hWnd != nullptr)
        viewOnly = m_viewOnlyBox.GetCheck() == BST_CHECKED;
    CFileDialog::OnDestroy();
}

bool ChooseWithVantorDlgFile(const CCtrlFileRequest& request, CCtrlFileAnswer& answer)
{
    const auto orNull = [](const CString& text) { return text.IsEmpty() ? nullptr : static_cast<LPCTSTR>(text); };
    CVantorDlgFile dialog(request.open, orNull(request.defaultExtension), orNull(request.fileName), request.flags,
        orNull(request.filter), orNull(request.initialFolder), request.owner);
    dialog.m_ofn.lpstrTitle = orNull(request.title);
    dialog.tutorialKey = request.tutorialKey;
    dialog.showViewOnly = request.showViewOnly;
    dialog.viewOnly = request.viewOnly;
    const bool chosen = dialog.DoModal() == IDOK;
    answer.viewOnly = dialog.viewOnly != FALSE;
    if (chosen)
        answer.paths = dialog.GetSelectedPaths();
    return chosen;
}
