#include "foundation/files/UtilFolderChoice.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/dialogs/FolderBrowser.h"
#include "platform/ui/dialogs/ShellFolder.h"
#include "platform/win/TaskMemory.h"

namespace {

constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;

struct FolderChoice {
    const CString& initial;
    const CString& subFolder;
};

void AppendBackslash(CString& path)
{
    if (path.IsEmpty() || path[path.GetLength() - 1] != L'\\')
        path += L'\\';
}

// The folder that a chosen path stands for: the sub-folder below it when there is one.
CString UsedFolder(const wchar_t* path, const CString& subFolder)
{
    CString used = path;
    if (subFolder.IsEmpty())
        return used;
    AppendBackslash(used);
    return used + subFolder;
}

int BrowseForFolderCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data)
{
    const auto& choice = *reinterpret_cast<const FolderChoice*>(data);
    if (message == BFFM_INITIALIZED && !choice.initial.IsEmpty()) {
        SendMessage(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(choice.initial)));
    } else if (message == BFFM_SELCHANGED) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path)) {
            const CString used = UsedFolder(path, choice.subFolder);
            SendMessage(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(used)));
        }
    }
    return 0;
}

// Null when the path names no folder.
PIDLIST_ABSOLUTE ParseFolder(const CString& path)
{
    IShellFolder* desktop = nullptr;
    if (path.IsEmpty() || SHGetDesktopFolder(&desktop) != S_OK)
        return nullptr;
    CString name = path;
    PIDLIST_RELATIVE list = nullptr;
    if (desktop->ParseDisplayName(nullptr, nullptr, name.GetBuffer(), nullptr, &list, nullptr) != S_OK)
        list = nullptr;
    name.ReleaseBuffer();
    desktop->Release();
    return list;
}

}  // namespace

bool BrowseForFolder(CString& folder, const CString& title, HWND owner, const CString& root, const CString& initial,
    const CString& subFolder)
{
    const FolderChoice choice{initial, subFolder};
    const PIDLIST_ABSOLUTE rootList = ParseFolder(root);
    wchar_t name[MAX_PATH] = {};
    BROWSEINFOW info;
    info.hwndOwner = owner;
    info.pidlRoot = rootList;
    info.pszDisplayName = name;
    info.lpszTitle = title;
    info.ulFlags = kBrowseFlags;
    info.lpfn = &BrowseForFolderCallback;
    info.lParam = reinterpret_cast<LPARAM>(&choice);
    const PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    wchar_t path[MAX_PATH] = {};
    const bool found = chosen != nullptr && SHGetPathFromIDListW(chosen, path);
    CoTaskMemFree(chosen);
    CoTaskMemFree(rootList);
    if (!found)
        return false;
    folder = UsedFolder(path, subFolder);
    AppendBackslash(folder);
    return true;
}
