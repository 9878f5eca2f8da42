#pragma once
// The layer's folder browser: the folders of the folder shown, Up to the one above it (never above
// the root), the caller's title, with BIF_STATUSTEXT a status text and with BIF_EDITBOX the chosen
// folder's name to type over; a name typed is taken inside the folder shown unless it is a path.
// The selection is the folder picked in the list, else the folder shown. OK answers the selection's
// item list, which the caller frees (CoTaskMemFree or ILFree); Cancel answers null.
//
// The callback hears BFFM_INITIALIZED once the dialog is ready, then BFFM_SELCHANGED with the item
// list of each new selection (lParam, the browser's own for the call); meanwhile it may send the
// dialog BFFM_SETSELECTIONW and BFFM_SETSTATUSTEXTW. When no one is there to answer
// (BackEnd::SomeoneAnswers) the browser answers null at once.

#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/files/ItemIdList.h"

using BFFCALLBACK = int (*)(HWND dialog, UINT message, LPARAM lParam, LPARAM data);

// Accepted: every folder listed is one of the file system, and the dialog always looks so.
inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
inline constexpr UINT BIF_STATUSTEXT = 0x0004;
inline constexpr UINT BIF_EDITBOX = 0x0010;

inline constexpr UINT BFFM_INITIALIZED = 1;
inline constexpr UINT BFFM_SELCHANGED = 2;
// wParam TRUE: lParam a program path; FALSE: an item list. Nothing changes for a folder that is
// missing or outside the root.
inline constexpr UINT BFFM_SETSELECTIONW = WM_USER + 103;
// lParam the text.
inline constexpr UINT BFFM_SETSTATUSTEXTW = WM_USER + 104;

struct BROWSEINFOW {
    HWND hwndOwner = nullptr;
    PCIDLIST_ABSOLUTE pidlRoot = nullptr;  // null: the desktop, above every folder
    LPWSTR pszDisplayName = nullptr;       // MAX_PATH characters: the chosen folder's name
    LPCWSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};
using LPBROWSEINFOW = BROWSEINFOW*;

// The ids of the dialog's controls.
inline constexpr int kBrowseFolderListId = 14145;
inline constexpr int kBrowseTitleId = 14146;
inline constexpr int kBrowseStatusId = 14147;
inline constexpr int kBrowseShownId = 14148;
inline constexpr int kBrowseUpId = 14149;
inline constexpr int kBrowseEditLabelId = 14150;
inline constexpr int kBrowseEditId = 14151;

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info);
