#include "views/dialogs/VantorDlgFile.h"

#include "app/VantorTutorialCheckPoint.h"
#include "controls/CtrlFileChooser.h"
#include "document/VantorAppThread.h"
#include "foundation/files/UtilCloudFolders.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/files/Volumes.h"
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
constexpr int kKeptNameLength = 1024;
constexpr int kVolumeLabelLength = 261;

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

CString WithBackslash(CString folder)
{
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\')
        folder += L'\\';
    return folder;
}

// A volume's mount point shows its label and the point; another folder its name.
CString PlaceText(const CString& folder)
{
    CString path = folder;
    StripTrailingBackslash(path);
    wchar_t label[kVolumeLabelLength] = {};
    if (::GetVolumeInformationW(WithBackslash(path), label, kVolumeLabelLength, nullptr, nullptr, nullptr, nullptr, 0))
        return CString(label) + L" (" + (path.IsEmpty() ? CString(L"\\") : path) + L")";
    return GetPathFileTitle(path);
}

// Inside the place, or the place itself; both end with a backslash.
bool LiesIn(const CString& folder, const CString& place)
{
    return !place.IsEmpty() && folder.Left(place.GetLength()).CompareNoCase(place) == 0;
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
    if (self == nullptr)
        return result;
    if (message == WM_WINDOWPOSCHANGED) {
        self->LayoutViewOnly();
        self->AddPlaces();
    } else if (message == WM_NOTIFY && self->m_placesBar != nullptr) {
        const auto* const notice = reinterpret_cast<const NMMOUSE*>(lParam);
        const auto id = static_cast<int>(notice->dwItemSpec);
        if (notice->hdr.idFrom == kFilePlacesBarId && notice->hdr.code == NM_CLICK && id >= kProgramPlaceId && id <= kLastPlaceId)
            self->NavigateToPlace(id);
    }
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

void CVantorDlgFile::AddPlaces()
{
    const HWND dialog = ::GetParent(m_hWnd);
    const HWND bar = ::GetDlgItem(dialog, kFilePlacesBarId);
    wchar_t className[64] = {};
    if (m_placesBar != nullptr || bar == nullptr || ::GetClassNameW(bar, className, 64) == 0
        || std::wcscmp(className, kToolbarClassName) != 0 || ::SendMessage(bar, TB_BUTTONCOUNT, 0, 0) == 0)
        return;
    m_placesBar = bar;
    GetCloudFolderCount(m_cloudFolders);
    // Buttons past the last id would do nothing when clicked.
    m_cloudFolders.SetSize(std::min<INT_PTR>(m_cloudFolders.GetSize(), kLastPlaceId - kProgramPlaceId));
    m_programFolder = WithBackslash(GetModuleFolder());
    int index = 0;
    AddPlace(index, kProgramPlaceId, PlaceText(m_programFolder));
    index += 2;
    for (INT_PTR i = 0; i < m_cloudFolders.GetSize(); ++i, index += 2)
        AddPlace(index, kProgramPlaceId + 1 + static_cast<int>(i), PlaceText(m_cloudFolders[i]));
    UpdatePlaces();
}

void CVantorDlgFile::AddPlace(int index, int id, const CString& text)
{
    TBBUTTON button;
    button.idCommand = id;
    button.fsState = TBSTATE_ENABLED;
    button.iString = reinterpret_cast<INT_PTR>(static_cast<LPCTSTR>(text));
    ::SendMessage(m_placesBar, TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    TBBUTTON separator;
    separator.fsStyle = BTNS_SEP;
    ::SendMessage(m_placesBar, TB_INSERTBUTTONW, static_cast<WPARAM>(index + 1), reinterpret_cast<LPARAM>(&separator));
}

void CVantorDlgFile::UpdatePlaces()
{
    if (m_placesBar == nullptr)
        return;
    const CString folder = WithBackslash(m_currentFolder);
    const auto press = [this, &folder](int id, const CString& place) {
        ::SendMessage(m_placesBar, TB_CHECKBUTTON, static_cast<WPARAM>(id), LiesIn(folder, place) ? TRUE : FALSE);
        ::SendMessage(m_placesBar, TB_ENABLEBUTTON, static_cast<WPARAM>(id), TRUE);
    };
    press(kProgramPlaceId, m_programFolder);
    for (INT_PTR i = 0; i < m_cloudFolders.GetSize(); ++i)
        press(kProgramPlaceId + 1 + static_cast<int>(i), m_cloudFolders[i]);
}

void CVantorDlgFile::NavigateToPlace(int id)
{
    const INT_PTR cloud = id - kProgramPlaceId - 1;
    const CString folder = id == kProgramPlaceId ? m_programFolder
        : cloud < m_cloudFolders.GetSize()       ? m_cloudFolders[cloud]
                                                 : CString();
    if (!folder.IsEmpty())
        NavigateTo(folder);
}

void CVantorDlgFile::NavigateTo(const CString& folder)
{
    const HWND dialog = ::GetParent(m_hWnd);
    const HWND name = ::GetDlgItem(dialog, kFileNameComboId);
    const HWND ok = ::GetDlgItem(dialog, IDOK);
    wchar_t typed[kKeptNameLength] = {};
    ::GetWindowText(name, typed, kKeptNameLength);
    m_keptName = typed;
    // The press focuses OK; typing goes on where it was.
    const HWND focus = ::GetFocus();
    ::SendMessage(name, WM_SETREDRAW, FALSE, 0);
    ::SendMessage(ok, WM_SETREDRAW, FALSE, 0);
    ::SetWindowText(name, folder);
    ::SendMessage(ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessage(ok, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ::SetWindowText(name, typed);
    ::SendMessage(name, WM_SETREDRAW, TRUE, 0);
    ::SendMessage(ok, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(name, nullptr, TRUE);
    ::InvalidateRect(ok, nullptr, TRUE);
    if (focus != nullptr && ::IsWindow(focus))
        ::SetFocus(focus);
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
    if (!m_keptName.IsEmpty()) {
        ::SetDlgItemTextW(::GetParent(m_hWnd), kFileNameComboId, m_keptName);
        m_keptName.Empty();
    }
    UpdatePlaces();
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
