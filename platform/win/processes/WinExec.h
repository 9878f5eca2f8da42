#pragma once
// Starting a program from a command line. The line's code page is UTF-8, the layer's ANSI code page.

#include "platform/win/BaseTypes.h"

// Splits the line by the Windows rules (CommandLine.h) and starts its program without waiting: a
// program name without a folder is looked for on PATH, one with a folder is a path in the program's
// form. The show state is the desktop's to choose. Above 31 once the program started; ERROR_FILE_NOT_FOUND
// when there is no such program, ERROR_PATH_NOT_FOUND for a path that cannot be on this system,
// ERROR_BAD_FORMAT for a file that cannot be run, 0 when the system has no room.
UINT WinExec(LPCSTR commandLine, UINT show);
