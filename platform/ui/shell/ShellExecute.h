#pragma once
// Opening documents, folders and addresses with the desktop's handler (`xdg-open`, started without a
// shell with the target as its one argument). The target is outside input (links in messages, server
// announcements, help pages), so nothing it holds can run a command or pass an option to the handler:
// - Addresses are opened only with the schemes http, https, ftp, mailto and file; any other scheme
//   (javascript:, data:, a program's own) is refused with SE_ERR_ACCESSDENIED.
// - Anything else is a file or folder in the program's form, relative to the folder given or the
//   current one; one whose native name starts with "-" is passed as "./-...".

#include "platform/ui/WindowTypes.h"

inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_NOASSOC = 31;

// The verb "open" or none opens the file; other verbs give SE_ERR_NOASSOC. The program file
// "explorer.exe" (in any case, with or without a folder) with the parameters "/select,<path>" (the
// path quoted or not) opens the folder that holds the path: selecting the file in it is not offered
// by every desktop. Parameters are passed to no other target. Answers a value above 32 once the
// handler started, without waiting for it (a handler that fails later is reported by the desktop);
// SE_ERR_FNF for a file that is not there, SE_ERR_PNF for a path that cannot be on this system,
// SE_ERR_NOASSOC when there is no handler program. The owner and the show state are the desktop's.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, INT show);
