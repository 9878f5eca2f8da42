/*
 * Turns a typed folder name into an item-id list through a small COM object. SHParseDisplayName
 * makes a desktop folder, has it parse the name and releases it; the parsing itself rests on
 * ShellFolderPath, which resolves the name and accepts existing directories only.
 */
#include "platform/ui/dialogs/ShellFolder.h"

#include "platform/win/com/ComObject.h"
#include "platform/ui/dialogs/FileDialogFolder.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class DesktopFolder final : public ComObject<IShellFolder, IID_IShellFolder> {
public:
    HRESULT ParseDisplayName(
        HWND, IBindCtx*, LPWSTR name, ULONG* eaten, PIDLIST_RELATIVE* list, ULONG* attributes) override
    {
        if (!name || !list)
            return E_INVALIDARG;
        *list = nullptr;
        // An empty path stands for every failure to find a folder.
        const std::wstring path = ShellFolderPath(name);
        if (path.empty())
            return kShellNameNotFound;
        *list = ItemIdListOfPath(path);
        if (!*list)
            return E_OUTOFMEMORY;
        if (eaten)
            *eaten = static_cast<ULONG>(std::wstring_view(name).size());
        // Clears the bits not asked for or not known: a query of SFGAO_FOLDER alone keeps just
        // that bit.
        if (attributes)
            *attributes &= SFGAO_FOLDER | SFGAO_FILESYSTEM;
        return S_OK;
    }
};

}  // namespace

HRESULT SHGetDesktopFolder(IShellFolder** folder)
{
    if (!folder)
        return E_INVALIDARG;
    *folder = new DesktopFolder;
    return S_OK;
}

HRESULT SHParseDisplayName(LPCWSTR name, IBindCtx* bind, PIDLIST_ABSOLUTE* list, SFGAOF query, SFGAOF* attributes)
{
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    // ParseDisplayName takes a writable string, so it gets a copy. A null name is passed on as
    // null for it to refuse.
    std::wstring text = name ? std::wstring(name) : std::wstring();
    ULONG asked = query;
    const HRESULT result = desktop->ParseDisplayName(nullptr, bind, name ? text.data() : nullptr, nullptr, list, &asked);
    desktop->Release();
    if (attributes)
        *attributes = SUCCEEDED(result) ? asked : 0;
    return result;
}

std::wstring ShellFolderPath(LPCWSTR name)
{
    // The error code overloads keep file system failures from throwing, so they end as an empty
    // path.
    std::error_code failed;
    const auto folder = name ? ResolveTypedName(std::filesystem::current_path(failed), name) : std::nullopt;
    if (!folder || !std::filesystem::is_directory(*folder, failed))
        return {};
    return ProgramPath(*folder);
}
