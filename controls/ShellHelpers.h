#pragma once
// Opening documents, files and web addresses with the user's handlers, and showing a file in its
// folder.

#include "platform/mfc/values/String.h"
#include "platform/profile/Registry.h"
#include "platform/win/BaseTypes.h"

// The default value of the key, read into a buffer of 129 characters and its terminator and copied
// to out, which holds at least 260 characters. A value that is missing or does not fit gives the
// empty text. The result is the error of opening the key (0 when it opened).
LONG ReadClassesRootDefault(HKEY root, const wchar_t* subKey, wchar_t* out);

// The folder of the path opened with the file selected, as far as the desktop offers it; the shell's
// result.
HINSTANCE ShowFileInExplorer(CString path, int showCmd);

// The browser's command line for the target: cut at its first placeholder "%1" in double quotes
// (the quotes with it), else at its first bare one, then a blank and the target in double quotes.
CString BrowserCommandLine(const CString& command, const wchar_t* target);

// The target opened with the desktop's handler; failing that, with the browser of HTML files, the
// target quoted as one argument of its command line. Above 32 when the shell opened it, above 31 when
// the browser started; else the failure of whichever was tried last.
INT_PTR ShellOpen(const wchar_t* target, int showCmd);
