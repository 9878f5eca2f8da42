#pragma once
// The record of the last file error. The loaders clear it before a file operation and store what
// failed in it after; the text-file writer throws it when it cannot create its file. Each thread has
// its own, so that a failure on one thread never shows as another's, and a handler reads it without a
// lock. It travels as a pointer, as the framework's exceptions do; its Delete leaves it in place.

#include "platform/mfc/files/FileException.h"

class CUtilFileException : public CFileException {
public:
    CUtilFileException();
};

extern thread_local CUtilFileException g_FileException;

// Cause none, system error -1, no file name.
void ClearFileException();
// Copies the cause, the system error and the file name.
void SetFileException(const CFileException& error);
// Stores the error and throws the calling thread's record.
[[noreturn]] void ThrowFileException(const CFileException& error);
