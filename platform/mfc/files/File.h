#pragma once
// The framework's file over a system file descriptor. Paths are the program's (backslash separators)
// and become native only at the system call. Failures throw CFileException* with the Win32 code of
// the system's error, except Open, which reports into the exception object it is given.
//
// Linux has no share modes. The one the program depends on, shareDenyWrite (a second running program
// must not write into the log file the first one holds), is kept with an advisory lock that every
// CFile honours: an open that writes or denies writing takes the lock, shared when it only writes and
// exclusive when it denies writing. Readers that deny nothing take no part; other programs are not
// held back. No share flag at all shares like shareDenyNone.

#include "platform/mfc/runtime/Object.h"
#include "platform/mfc/values/String.h"

class CFileException;

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000,  // every file is binary here; accepted for the callers that say so
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens the file or throws the failure.
    CFile(LPCTSTR fileName, UINT openFlags);
    ~CFile() override;

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause, the Win32 error and the path in `error` when one is given.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);

    // Fewer bytes than asked for only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin();
    ULONGLONG SeekToEnd();
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual ULONGLONG GetPosition() const;
    // Commits the written bytes to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting a failure.
    virtual void Abort();

    // The path as it was opened, and its last part.
    CString GetFilePath() const;
    CString GetFileName() const;

private:
    // The open descriptor; throws when the file is not open.
    int Descriptor() const;

    int m_descriptor = -1;
    CString m_strFileName;
};
