/*
 * Keeps named files in memory and lets callers work on them through numbered handles. One map
 * finds a file by name and owns it, a second finds it by handle, and each file holds the positions
 * of its own handles, so the last two have to change together. A file has one current position for
 * all its handles; Read, Write and Seek therefore go through Positioned first and store the
 * handle's new place afterwards. Public operations call each other with the lock held, so it must
 * let the same thread in again.
 */
#include "foundation/files/DataMemoryFiles.h"

#include <cstdio>
#include <cwchar>
#include <limits>

namespace {

bool StartsWith(const CString& name, const CString& prefix)
{
    // An empty prefix compares no characters and so matches each name; a name shorter than the
    // prefix differs at its end mark.
    return std::wcsncmp(name, prefix, prefix.GetLength()) == 0;
}

}  // namespace

// Takes no lock, so the caller must hold it. The position has moved on before the visitor runs, so
// the visitor may delete the file object, but it must not change m_filesByName of the set being
// walked. The order is the map's, not alphabetical.
template <class Visit>
void CDataMemoryFiles::ForEachFile(Visit visit) const
{
    POSITION position = m_filesByName.GetStartPosition();
    while (position) {
        CString name;
        CDataMemoryFile* file = nullptr;
        m_filesByName.GetNextAssoc(position, name, file);
        visit(name, file);
    }
}

CDataMemoryFiles::~CDataMemoryFiles()
{
    RemoveAll();
}

CDataMemoryFile* CDataMemoryFiles::GetFile(const CString& name, bool create, UINT growBytes)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = nullptr;
    if (m_filesByName.Lookup(name, file) || !create)
        return file;
    file = CreateFile(name, growBytes ? growBytes : kDefaultGrowBytes).release();
    m_filesByName[name] = file;
    return file;
}

CDataMemoryFile* CDataMemoryFiles::FindFileByPrefix(const CString& prefix)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* found = nullptr;
    ForEachFile([&](const CString& name, CDataMemoryFile* file) {
        if (!found && StartsWith(name, prefix))
            found = file;
    });
    return found;
}

int CDataMemoryFiles::DeleteFile(const CString& name)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = nullptr;
    if (!m_filesByName.Lookup(name, file))
        return -1;
    // Must come before the delete: it reads the file's own handle list, and a handle left in
    // m_filesByHandle would point to freed memory.
    DropHandles(*file);
    m_filesByName.RemoveKey(name);
    delete file;
    return 0;
}

void CDataMemoryFiles::RemoveAll()
{
    CUtilThreadSafeLock guard(this);
    ForEachFile([](const CString&, CDataMemoryFile* file) { delete file; });
    // m_lastHandle is left alone, so a handle from before cannot come to mean a newer file.
    m_filesByName.RemoveAll();
    m_filesByHandle.RemoveAll();
}

bool CDataMemoryFiles::IsEmpty()
{
    CUtilThreadSafeLock guard(this);
    return m_filesByName.IsEmpty();
}

void CDataMemoryFiles::MoveAllTo(CDataMemoryFiles& target)
{
    // Moving a set into itself would delete each file at target.DeleteFile and then store the dead
    // pointer.
    if (&target == this)
        return;
    CUtilThreadSafeLock guard(this);
    CUtilThreadSafeLock targetGuard(target);
    ForEachFile([&](const CString& name, CDataMemoryFile* file) {
        DropHandles(*file);
        // A file of the same name in the target is destroyed first, as overwriting its map entry
        // would lose the owning pointer.
        target.DeleteFile(name);
        target.m_filesByName[name] = file;
    });
    m_filesByName.RemoveAll();
}

CString CDataMemoryFiles::JoinNames(TCHAR separator)
{
    CUtilThreadSafeLock guard(this);
    CString names;
    ForEachFile([&](const CString& name, CDataMemoryFile*) {
        if (!names.IsEmpty())
            names += separator;
        names += name;
    });
    return names;
}

void CDataMemoryFiles::RewindAll()
{
    CUtilThreadSafeLock guard(this);
    // Moves only the files' own positions. Open handles keep theirs, since Positioned seeks again
    // before each use.
    ForEachFile([](const CString&, CDataMemoryFile* file) { file->SeekToBegin(); });
}

void CDataMemoryFiles::ListFiles(const CString& prefix, CStringList& out, bool stripFolder, bool stripExtension)
{
    CUtilThreadSafeLock guard(this);
    CString lowered = prefix;
    lowered.MakeLower();
    ForEachFile([&](const CString& name, CDataMemoryFile*) {
        if (!StartsWith(name, lowered))
            return;
        CString listed = name;
        if (stripFolder) {
            // With the prefix "data", "data\stops.txt" becomes "\stops.txt", then "stops.txt", and
            // "stops" once the extension goes too.
            listed = name.Mid(lowered.GetLength());
            if (listed.GetAt(0) == L'\\')
                listed = listed.Mid(1);
        }
        if (stripExtension) {
            const int dot = listed.ReverseFind(L'.');
            if (dot >= 0)
                listed = listed.Left(dot);
        }
        out.AddTail(listed);
    });
}

int CDataMemoryFiles::Open(const CString& name, int flags, int /*mode*/)
{
    CUtilThreadSafeLock guard(this);
    if (flags & openTruncate) {
        // Truncating replaces the file by a new one: older handles on it are dropped, so the
        // writer's test below finds none open.
        DeleteFile(name);
        flags |= openCreate;
    }
    CDataMemoryFile* file = GetFile(name, (flags & openCreate) != 0);
    if (!file)
        return 0;
    // The first handle is -2, the next -3. The number is stored in m_lastHandle only after the
    // last refusal, so a refused opening uses none up.
    const int handle = m_lastHandle - 1;
    if (flags & (openWriteOnly | openReadWrite)) {
        if (!file->m_handlePositions.IsEmpty())
            return 0;
        if (flags & openAppend)
            file->m_appendHandle = handle;
    }
    m_lastHandle = handle;
    m_filesByHandle[handle] = file;
    file->m_handlePositions[handle] = 0;
    return handle;
}

UINT CDataMemoryFiles::Read(int handle, void* buffer, UINT count)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = Positioned(handle);
    if (!file)
        return 0;
    const UINT done = file->Read(buffer, count);
    // Another handle may move the file before this one is used again, so the place reached is kept
    // per handle.
    file->m_handlePositions[handle] = static_cast<DWORD>(file->GetPosition());
    return done;
}

UINT CDataMemoryFiles::Write(int handle, const void* buffer, UINT count)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = Positioned(handle);
    if (!file)
        return 0;
    // Done at each write, so an append handle adds at the end even after a Seek. Without one
    // m_appendHandle is 0, which no handle equals.
    if (handle == file->m_appendHandle)
        file->SeekToEnd();
    file->Write(buffer, count);
    file->m_handlePositions[handle] = static_cast<DWORD>(file->GetPosition());
    return count;
}

LONG CDataMemoryFiles::Seek(int handle, LONG offset, int origin)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = Positioned(handle);
    if (!file)
        return 0;
    const auto length = static_cast<LONGLONG>(file->GetLength());
    LONGLONG position = static_cast<LONGLONG>(file->GetPosition());
    switch (origin) {
    // At a length of 100, offset 150 gives 100 from the start, but offset 50 from the end gives
    // 150.
    case SEEK_SET: position = offset < length ? offset : length; break;
    case SEEK_CUR: position += offset; break;
    case SEEK_END: position = length + offset; break;
    default: break;
    }
    // Offsets come from archives too; the run-time library's answer to a position it cannot take.
    if (position < 0 || position > std::numeric_limits<LONG>::max())
        return -1;
    file->Seek(position, CFile::begin);
    file->m_handlePositions[handle] = static_cast<DWORD>(position);
    return static_cast<LONG>(position);
}

int CDataMemoryFiles::Close(int handle)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = nullptr;
    if (!m_filesByHandle.Lookup(handle, file))
        return 0;
    m_filesByHandle.RemoveKey(handle);
    file->m_handlePositions.RemoveKey(handle);
    if (handle == file->m_appendHandle)
        file->m_appendHandle = 0;
    return 0;
}

DWORD CDataMemoryFiles::GetHandlePosition(int handle)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = nullptr;
    DWORD position = 0;
    if (m_filesByHandle.Lookup(handle, file))
        file->m_handlePositions.Lookup(handle, position);
    return position;
}

CDataMemoryFile* CDataMemoryFiles::GetFileByHandle(int handle)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFile* file = nullptr;
    m_filesByHandle.Lookup(handle, file);
    return file;
}

std::unique_ptr<CDataMemoryFile> CDataMemoryFiles::CreateFile(const CString& name, UINT growBytes)
{
    return std::make_unique<CDataMemoryFile>(name, growBytes);
}

void CDataMemoryFiles::DropHandles(CDataMemoryFile& file)
{
    POSITION position = file.m_handlePositions.GetStartPosition();
    while (position) {
        int handle = 0;
        DWORD handlePosition = 0;
        file.m_handlePositions.GetNextAssoc(position, handle, handlePosition);
        m_filesByHandle.RemoveKey(handle);
    }
    file.m_handlePositions.RemoveAll();
    file.m_appendHandle = 0;
}

CDataMemoryFile* CDataMemoryFiles::Positioned(int handle)
{
    CDataMemoryFile* file = nullptr;
    DWORD position = 0;
    if (!m_filesByHandle.Lookup(handle, file) || !file->m_handlePositions.Lookup(handle, position))
        return nullptr;
    file->Seek(position, CFile::begin);
    return file;
}
