#pragma once
// A lockable set of named memory files: a small file system with numbered handles in the style of the
// run-time library, which the cabinet engine reads and writes archives in memory through, and the base of
// the timetable container. Every operation holds the set's lock; take it with a CUtilThreadSafeLock
// around several operations that must be seen as one.
//
// Each open handle has its own position; a file may be open by any number of readers, while a writer
// needs the file with no handle open at all. Handles count down from -2 and are never 0 or -1, the
// failure results of the run-time library.

#include "foundation/files/DataMemoryFile.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/String.h"

#include <memory>

class CDataMemoryFiles : public CUtilThreadSafeCriticalSection {
public:
    // The run-time library's open flags, as the cabinet engine passes them on; reading only is 0.
    enum OpenFlags : int {
        openWriteOnly = 0x0001,
        openReadWrite = 0x0002,
        openAppend = 0x0008,
        openCreate = 0x0100,
        openTruncate = 0x0200,
    };

    ~CDataMemoryFiles() override;

    // Names are compared exactly. A missing file is made only when asked to, with the set's default grow
    // step when growBytes is 0.
    CDataMemoryFile* GetFile(const CString& name, bool create = false, UINT growBytes = 0);
    CDataMemoryFile* FindFileByPrefix(const CString& prefix);
    // 0 when the file existed, -1 otherwise; its open handles go with it.
    int DeleteFile(const CString& name);
    void RemoveAll();
    bool IsEmpty();
    // Every file changes sets, closed: handles of this set on them are dropped.
    void MoveAllTo(CDataMemoryFiles& target);
    CString JoinNames(TCHAR separator);
    void RewindAll();
    // The names beginning with the prefix in lower case. Stripping the folder leaves what follows the
    // prefix and a backslash right after it; stripping the extension cuts from the last dot on.
    void ListFiles(const CString& prefix, CStringList& out, bool stripFolder, bool stripExtension);

    // 0 when the file is missing (and not to be created), or when writing is asked for while the file is
    // open. The mode is accepted for the run-time library's signature.
    int Open(const CString& name, int flags, int mode);
    // Read, Write, Seek, GetHandlePosition and Close give 0 for a handle that is not open.
    UINT Read(int handle, void* buffer, UINT count);
    // Grows the file by its grow step; running out of memory throws the framework's memory exception.
    UINT Write(int handle, const void* buffer, UINT count);
    // Origins SEEK_SET (clipped to the length), SEEK_CUR and SEEK_END; any other keeps the position.
    // A position before the start, or past what the result can hold, is refused with -1, and the handle
    // stays where it was.
    LONG Seek(int handle, LONG offset, int origin);
    int Close(int handle);
    DWORD GetHandlePosition(int handle);
    CDataMemoryFile* GetFileByHandle(int handle);

protected:
    virtual std::unique_ptr<CDataMemoryFile> CreateFile(const CString& name, UINT growBytes);

private:
    template <class Visit>
    void ForEachFile(Visit visit) const;
    // Forgets every handle of this set on the file.
    void DropHandles(CDataMemoryFile& file);
    // The file of an open handle, placed at the handle's position; null when the handle is not open.
    CDataMemoryFile* Positioned(int handle);

    static constexpr UINT kDefaultGrowBytes = 8192;

    // The set owns these files: made by GetFile, destroyed by DeleteFile and RemoveAll.
    CMap<CString, LPCTSTR, CDataMemoryFile*, CDataMemoryFile*> m_filesByName{10};
    CMap<int, int, CDataMemoryFile*, CDataMemoryFile*> m_filesByHandle{10};
    int m_lastHandle = -1;
};
