#pragma once
// The desktop shell folder, as far as folder paths go: it turns the path of a folder of the file
// system into its item-id list (platform/win/files/ItemIdList.h).

#include "platform/ui/WindowTypes.h"
#include "platform/win/com/ComTypes.h"
#include "platform/win/files/ItemIdList.h"

inline constexpr IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

using SFGAOF = ULONG;
inline constexpr SFGAOF SFGAO_FOLDER = 0x20000000;
inline constexpr SFGAOF SFGAO_FILESYSTEM = 0x40000000;

// What a name that is no folder gives: HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND).
inline constexpr HRESULT kShellNameNotFound = static_cast<HRESULT>(0x80070002);

struct IBindCtx;

struct IShellFolder : IUnknown {
    // S_OK with the list of the folder that the program path names, which the caller frees; null
    // with kShellNameNotFound when it names no folder, E_INVALIDARG without a name or a place for
    // the list. Eaten, when given, is the name's length; attributes, when given, keep of what they
    // ask SFGAO_FOLDER and SFGAO_FILESYSTEM.
    virtual HRESULT ParseDisplayName(
        HWND owner, IBindCtx* bind, LPWSTR name, ULONG* eaten, PIDLIST_RELATIVE* list, ULONG* attributes)
        = 0;

protected:
    ~IShellFolder() = default;
};

// S_OK with the desktop folder, one reference for the caller.
HRESULT SHGetDesktopFolder(IShellFolder** folder);

// The desktop folder's ParseDisplayName of the name, the attributes asked in query.
HRESULT SHParseDisplayName(LPCWSTR name, IBindCtx* bind, PIDLIST_ABSOLUTE* list, SFGAOF query, SFGAOF* attributes);

// The program's path of the folder that a program path names (relative ones in the current folder),
// in its plain form: no "." or "..", no separator at its end but the root's. Empty for no folder.
std::wstring ShellFolderPath(LPCWSTR name);
