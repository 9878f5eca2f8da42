/*
 * Runs a folder picker over the native file system and hands the chosen folder back as an item
 * list. One FolderBrowsing lives on the stack of SHBrowseForFolderW, reaches the dialog procedure
 * through the window's user data and still holds the selection after the dialog has ended. List
 * clicks, the Up button and messages from the caller's callback lead to Show, which relists a
 * folder, or to Select, which records the selection and tells the callback. Paths are native
 * inside and take the program's form on their way to the caller.
 */
#include "platform/ui/dialogs/FolderBrowser.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/DialogAnchors.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/ui/dialogs/LayerDialogTemplate.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FolderBrowsing {
    BROWSEINFOW* info = nullptr;
    fs::path root;
    // The folder whose sub-folders are listed; the selection is this folder or one picked in it.
    fs::path shown;
    std::vector<std::wstring> folders;  // as the list shows them
    fs::path selection;
    bool ready = false;  // the callback hears of selections only after BFFM_INITIALIZED
    // Counts the calls of Select, which lets Start see whether the callback made a selection of
    // its own.
    int selections = 0;
    DialogAnchors anchors;
};

// Null until WM_INITDIALOG has stored the pointer, so messages that come earlier are left
// unhandled.
FolderBrowsing* BrowsingOf(HWND dialog)
{
    return reinterpret_cast<FolderBrowsing*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

// Compares the paths as text, without asking the file system. From root "/a", "/a/b" is "b" and
// lies inside, while "/ab" is "../ab" and does not. The root itself gives "." and counts as
// inside.
bool IsInside(const fs::path& root, const fs::path& path)
{
    const fs::path relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// "/" has no file name, so it is named by its whole path.
std::wstring NameOf(const fs::path& folder)
{
    return Utf8ToWide((folder.has_filename() ? folder.filename() : folder).string());
}

// Recording and counting come before the test of ready, so a selection made while the dialog is
// being set up is kept although the callback isn't told.
void Select(HWND dialog, FolderBrowsing& browsing, const fs::path& folder)
{
    browsing.selection = folder;
    SetDlgItemTextW(dialog, kBrowseEditId, NameOf(folder).c_str());
    ++browsing.selections;
    if (!browsing.info->lpfn || !browsing.ready)
        return;
    const PIDLIST_ABSOLUTE list = ItemIdListOfPath(ProgramPath(folder));
    browsing.info->lpfn(dialog, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(list), browsing.info->lParam);
    // The list is freed as soon as the callback returns; a callback that needs it longer has to
    // copy it.
    ILFree(list);
}

// Lists the folder's folders, with the one of the name picked; that one, else the folder, is the
// selection.
void Show(HWND dialog, FolderBrowsing& browsing, const fs::path& folder, const std::wstring& picked = {})
{
    browsing.shown = folder;
    SetDlgItemTextW(dialog, kBrowseShownId, Utf8ToWide(folder.string()).c_str());
    browsing.folders.clear();
    // No patterns means that files are listed too, so they are sorted out here.
    for (const FileDialogEntry& entry : ListFileDialogFolder(folder, {})) {
        if (entry.folder)
            browsing.folders.push_back(entry.name);
    }
    const HWND list = GetDlgItem(dialog, kBrowseFolderListId);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // The rows must stay in the order of browsing.folders, because OnCommand uses a row's index to
    // look up its name there.
    for (const std::wstring& name : browsing.folders)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The name must match exactly. One that isn't listed, such as a hidden folder's, leaves no row
    // marked and makes the folder itself the selection.
    const auto found = std::find(browsing.folders.begin(), browsing.folders.end(), picked);
    const bool pickedOne = !picked.empty() && found != browsing.folders.end();
    SendMessage(list, LB_SETCURSEL, pickedOne ? static_cast<WPARAM>(found - browsing.folders.begin()) : static_cast<WPARAM>(-1), 0);
    EnableWindow(GetDlgItem(dialog, kBrowseUpId), folder != browsing.root ? TRUE : FALSE);
    Select(dialog, browsing, pickedOne ? folder / fs::path(WideToUtf8(picked)) : folder);
}

// The folder, when it is one inside the root: shown in the folder above it, picked there.
bool ShowSelected(HWND dialog, FolderBrowsing& browsing, const fs::path& folder)
{
    std::error_code failed;
    if (!fs::is_directory(folder, failed) || (folder != browsing.root && !IsInside(browsing.root, folder)))
        return false;
    // The root's parent lies outside what may be browsed, so the root is shown from within, with
    // nothing picked.
    if (folder == browsing.root)
        Show(dialog, browsing, folder);
    else
        Show(dialog, browsing, folder.parent_path(), NameOf(folder));
    return true;
}

// A path that isn't absolute is taken from "/", not from the folder shown.
std::optional<fs::path> NativeFolderOf(const std::wstring& programPath)
{
    return ResolveTypedName(fs::path("/"), programPath);
}

// The folder that OK chooses: a name typed over the selection's, else the selection.
std::optional<fs::path> Chosen(HWND dialog, const FolderBrowsing& browsing)
{
    // The edit control is filled by Select even when hidden, so its text counts only with
    // BIF_EDITBOX and only when it differs from the selection's name. With "/a" shown and "/a/b"
    // selected, typing "c" chooses "/a/c", not "/a/b/c".
    const std::wstring typed = WindowTextOf(GetDlgItem(dialog, kBrowseEditId));
    if (!(browsing.info->ulFlags & BIF_EDITBOX) || typed.empty() || typed == NameOf(browsing.selection))
        return browsing.selection;
    const auto folder = ResolveTypedName(browsing.shown, typed);
    std::error_code failed;
    if (!folder || !fs::is_directory(*folder, failed) || (*folder != browsing.root && !IsInside(browsing.root, *folder)))
        return std::nullopt;
    return folder;
}

void OnCommand(HWND dialog, FolderBrowsing& browsing, int id, int code)
{
    if (id == IDOK) {
        if (const auto folder = Chosen(dialog, browsing)) {
            // Stored before the dialog ends, since SHBrowseForFolderW reads the answer from here.
            // When Chosen gives nothing, the dialog beeps and stays open.
            browsing.selection = *folder;
            EndDialog(dialog, IDOK);
        } else {
            MessageBeep(MB_ICONEXCLAMATION);
        }
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else if (id == kBrowseUpId && browsing.shown != browsing.root) {
        // The folder just left is picked in its parent's list, so it remains the selection after
        // going up.
        Show(dialog, browsing, browsing.shown.parent_path(), NameOf(browsing.shown));
    } else if (id == kBrowseFolderListId && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        const LRESULT index = SendDlgItemMessageW(dialog, kBrowseFolderListId, LB_GETCURSEL, 0, 0);
        // Without a current row the index is negative.
        if (index < 0 || static_cast<size_t>(index) >= browsing.folders.size())
            return;
        const fs::path picked = browsing.shown / fs::path(WideToUtf8(browsing.folders[static_cast<size_t>(index)]));
        // A double click goes into the folder; a single click selects it and leaves the list as it
        // is.
        if (code == LBN_DBLCLK)
            Show(dialog, browsing, picked);
        else
            Select(dialog, browsing, picked);
    }
}

void Start(HWND dialog, FolderBrowsing& browsing)
{
    const BROWSEINFOW& info = *browsing.info;
    SetDlgItemTextW(dialog, kBrowseTitleId, info.lpszTitle ? info.lpszTitle : L"");
    if (!(info.ulFlags & BIF_STATUSTEXT))
        ShowWindow(GetDlgItem(dialog, kBrowseStatusId), SW_HIDE);
    if (!(info.ulFlags & BIF_EDITBOX)) {
        ShowWindow(GetDlgItem(dialog, kBrowseEditLabelId), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, kBrowseEditId), SW_HIDE);
    }
    // Done while ready is still false: the callback must hear BFFM_INITIALIZED before any
    // selection.
    Show(dialog, browsing, browsing.root);
    browsing.anchors.Capture(dialog, kBrowseFolderListId);
    browsing.ready = true;
    if (!info.lpfn)
        return;
    // Show has counted one selection by now. If the callback sends BFFM_SETSELECTIONW and it
    // succeeds, the count passes before, and that selection has already been told.
    const int before = browsing.selections;
    info.lpfn(dialog, BFFM_INITIALIZED, 0, info.lParam);
    // The first selection is told of unless the callback made another.
    if (browsing.selections == before)
        Select(dialog, browsing, browsing.selection);
}

INT_PTR BrowserProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Stored before Start, because the callback may send messages to the dialog from within
        // it, and these need the pointer.
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        Start(dialog, *reinterpret_cast<FolderBrowsing*>(lParam));
        return TRUE;
    }
    FolderBrowsing* browsing = BrowsingOf(dialog);
    if (!browsing)
        return FALSE;
    switch (message) {
    case WM_SIZE: browsing->anchors.Apply(dialog); return TRUE;
    case WM_COMMAND: OnCommand(dialog, *browsing, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case BFFM_SETSTATUSTEXTW:
        SetDlgItemTextW(dialog, kBrowseStatusId, reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case BFFM_SETSELECTIONW: {
        const std::wstring path = wParam ? std::wstring(reinterpret_cast<LPCWSTR>(lParam))
                                         : PathOfItemIdList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam));
        // An empty path is dropped first; a folder that ShowSelected refuses leaves the selection
        // unchanged, and the message still counts as handled.
        if (const auto folder = path.empty() ? std::nullopt : NativeFolderOf(path))
            ShowSelected(dialog, *browsing, *folder);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

// Null stands for Cancel as well as for a root that is no folder or a template that can't be
// loaded. The display name is written only after OK.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info)
{
    if (!info || !BackEnd::Current().SomeoneAnswers())
        return nullptr;
    FolderBrowsing browsing;
    browsing.info = info;
    browsing.root = "/";
    if (info->pidlRoot) {
        const auto root = NativeFolderOf(PathOfItemIdList(info->pidlRoot));
        std::error_code failed;
        if (!root || !fs::is_directory(*root, failed))
            return nullptr;
        browsing.root = *root;
    }
    const auto made = LoadLayerDialogTemplate(info->hwndOwner, kFolderBrowserTemplateId);
    if (!made)
        return nullptr;
    const INT_PTR answer = DialogBoxFromTemplate(*made, info->hwndOwner, BrowserProcedure, reinterpret_cast<LPARAM>(&browsing));
    if (answer != IDOK)
        return nullptr;
    if (info->pszDisplayName) {
        // Cut to MAX_PATH - 1 characters, which leaves room for the null copied with them.
        const std::wstring name = NameOf(browsing.selection).substr(0, MAX_PATH - 1);
        std::wmemcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return ItemIdListOfPath(ProgramPath(browsing.selection));
}
