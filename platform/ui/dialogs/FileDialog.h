#pragma once
// The layer's file dialog: the folder shown with Up, its folders and the files that the chosen
// filter matches, a name to type or pick and the filter's combo box. OK with a name that is a folder
// opens that folder; a file ends the dialog with its path in lpstrFile, in the program's form
// (several with OFN_ALLOWMULTISELECT: the folder, then each name, each ended by a null, the list by
// two). A save dialog adds lpstrDefExt to a name without an extension and, with OFN_OVERWRITEPROMPT,
// asks before an existing file is replaced.
//
// With OFN_ENABLEHOOK, lpfnHook is the dialog procedure of an empty child dialog made while the
// dialog starts: WM_INITDIALOG (lParam: the OPENFILENAMEW) reaches it before CDN_FOLDERCHANGE and
// CDN_INITDONE, and it hears CDN_SELCHANGE, CDN_FOLDERCHANGE and CDN_FILEOK as WM_NOTIFY with an
// OFNOTIFYW from the dialog, which it may grow, add to and ask with the CDM_ messages. An answer other
// than 0 to CDN_FILEOK keeps the dialog open. When no one is there to answer
// (BackEnd::SomeoneAnswers) it is cancelled at once.

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

using LPOFNHOOKPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
// Accepted: there is no read-only check box to hide.
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
// Accepted: the dialog always looks so, and is always resizable.
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAMEW {
    DWORD lStructSize = sizeof(OPENFILENAMEW);
    HWND hwndOwner = nullptr;
    // Pairs of a description and patterns ("*.a;*.b"), each ended by a null, the last by two.
    LPCWSTR lpstrFilter = nullptr;
    DWORD nFilterIndex = 0;  // from 1; 0 the first
    LPWSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPCWSTR lpstrInitialDir = nullptr;
    LPCWSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;     // where the name starts in lpstrFile
    WORD nFileExtension = 0;  // where its extension starts, 0 for none
    LPCWSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
};

struct OFNOTIFYW {
    NMHDR hdr;  // from the dialog
    OPENFILENAMEW* lpOFN = nullptr;
    LPWSTR pszFile = nullptr;
};

inline constexpr UINT CDN_FIRST = 0U - 601U;
inline constexpr UINT CDN_INITDONE = CDN_FIRST;
inline constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
inline constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;
inline constexpr UINT CDN_FILEOK = CDN_FIRST - 5;

// Sent to the dialog, wParam the buffer's size, lParam the buffer: the name typed, the path it
// stands for and the folder shown, in the program's form. Each answers the length with its null, or
// a negative value when there is none; a buffer too small is left alone.
inline constexpr UINT CDM_FIRST = WM_USER + 100;
inline constexpr UINT CDM_GETSPEC = CDM_FIRST;
inline constexpr UINT CDM_GETFILEPATH = CDM_FIRST + 1;
inline constexpr UINT CDM_GETFOLDERPATH = CDM_FIRST + 2;

// The last dialog's failure on the thread, 0 after OK or Cancel.
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
DWORD CommDlgExtendedError();

// The ids of the dialog's controls.
inline constexpr int kFileTypeLabelId = 1089;
inline constexpr int kFileNameLabelId = 1090;
inline constexpr int kFileFolderLabelId = 1091;
inline constexpr int kFileListId = 1120;
inline constexpr int kFileTypeComboId = 1136;
inline constexpr int kFileFolderId = 1137;
inline constexpr int kFileUpId = 1139;
inline constexpr int kFileNameComboId = 1148;
inline constexpr int kFileNameEditId = 1152;  // the name box's edit, a child of the combo box
// The places bar (Toolbar.h) beside the list: its first buttons are the home and desktop folders,
// which open when clicked; what others add to it they open themselves, hearing its NM_CLICK as the
// dialog's WM_NOTIFY.
inline constexpr int kFilePlacesBarId = 1184;
inline constexpr int kFileHomePlaceId = 41;

enum class FileDialogKind { Open, Save };

// TRUE after OK; FALSE after Cancel (CommDlgExtendedError 0), when the chosen paths do not fit
// nMaxFile (FNERR_BUFFERTOOSMALL) or when the dialog cannot be made (CDERR_DIALOGFAILURE).
BOOL ShowFileDialog(OPENFILENAMEW& choice, FileDialogKind kind);
