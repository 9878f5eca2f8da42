/*
 * Wraps the caller's file callbacks so that failures become exceptions, except in the Try methods,
 * which return a result for use during clean-up. The two owning classes do their input and output
 * through WriterFiles, which they hold by reference, so it must outlive them. The temporary file
 * tracks its size and the handle's position, and seeks only when the two uses, appending and
 * reading back, leave the handle elsewhere.
 */
#include "platform/cab/WriterFiles.h"

#include "platform/cab/CabinetCall.h"

#include <cstdio>
#include <cstring>

namespace {

// The temporary file is read back with seeks, whose offsets the callbacks take as LONG.
constexpr ULONGLONG kMaxTempSize = 0x7FFFFFFF;

}  // namespace

INT_PTR WriterFiles::Open(const char* name, int flags, int failure) const
{
    int err = 0;
    const INT_PTR file = m_callbacks.open(name, flags, _S_IREAD | _S_IWRITE, &err, m_callbacks.pv);
    if (file == -1)
        throw CabinetFailure{failure, err};
    return file;
}

UINT WriterFiles::Read(INT_PTR file, void* buffer, UINT count, int failure) const
{
    int err = 0;
    const UINT read = m_callbacks.read(file, buffer, count, &err, m_callbacks.pv);
    // A failed read gives UINT(-1), which exceeds the count; a short read passes and is left to
    // the caller to judge.
    if (read > count)
        throw CabinetFailure{failure, err};
    return read;
}

void WriterFiles::Write(INT_PTR file, const void* bytes, UINT count, int failure) const
{
    int err = 0;
    if (m_callbacks.write(file, const_cast<void*>(bytes), count, &err, m_callbacks.pv) != count)
        throw CabinetFailure{failure, err};
}

void WriterFiles::Seek(INT_PTR file, LONG offset, int failure) const
{
    int err = 0;
    if (m_callbacks.seek(file, offset, SEEK_SET, &err, m_callbacks.pv) != offset)
        throw CabinetFailure{failure, err};
}

void WriterFiles::Close(INT_PTR file, int failure) const
{
    int err = 0;
    if (m_callbacks.close(file, &err, m_callbacks.pv) != 0)
        throw CabinetFailure{failure, err};
}

bool WriterFiles::TryClose(INT_PTR file) const
{
    int err = 0;
    return m_callbacks.close(file, &err, m_callbacks.pv) == 0;
}

bool WriterFiles::TryDelete(const char* name) const
{
    int err = 0;
    return m_callbacks.remove(name, &err, m_callbacks.pv) == 0;
}

WriterFile::~WriterFile()
{
    TryClose();
}

bool WriterFile::TryClose()
{
    if (!IsOpen())
        return true;
    const INT_PTR handle = m_handle;
    // Forgotten before the callback runs, so a failed close is not tried a second time by the
    // destructor.
    m_handle = -1;
    return m_files.TryClose(handle);
}

void WriterFile::Close(int failure)
{
    const INT_PTR handle = m_handle;
    m_handle = -1;
    m_files.Close(handle, failure);
}

WriterTempFile::WriterTempFile(const WriterFiles& files, PFNFCIGETTEMPFILE tempFile, std::pmr::memory_resource* memory)
    : m_files(files), m_name(memory)
{
    char name[CB_MAX_CAB_PATH] = {};
    // The buffer must hold a terminator, as the name is used as a C string from here on.
    if (!tempFile(name, sizeof name, files.UserData()) || !std::memchr(name, 0, sizeof name))
        throw CabinetFailure{FCIERR_TEMP_FILE};
    // Stored before the file is opened: this copy can throw, and the destructor would not run to
    // close a handle.
    m_name = name;
    // Exclusive: a name someone else took meanwhile fails here rather than being shared.
    m_handle = files.Open(name, _O_RDWR | _O_BINARY | _O_CREAT | _O_EXCL, FCIERR_TEMP_FILE);
}

WriterTempFile::~WriterTempFile()
{
    Remove();
}

ULONGLONG WriterTempFile::Append(const BYTE* bytes, UINT count)
{
    // At 2147483000 bytes, 647 more just fit, while 1000 more are refused before anything is
    // written.
    if (m_size + count > kMaxTempSize)
        throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
    MoveTo(m_size);
    // Stays unknown if the write throws, which forces a seek next time. The size grows only after
    // success, so a later append overwrites a partial one.
    m_position = -1;
    m_files.Write(m_handle, bytes, count, FCIERR_TEMP_FILE);
    const ULONGLONG offset = m_size;
    m_size += count;
    m_position = static_cast<LONGLONG>(m_size);
    return offset;
}

void WriterTempFile::ReadAt(ULONGLONG offset, BYTE* buffer, UINT count)
{
    MoveTo(offset);
    m_position = -1;
    if (m_files.Read(m_handle, buffer, count, FCIERR_TEMP_FILE) != count)
        throw CabinetFailure{FCIERR_TEMP_FILE};
    m_position = static_cast<LONGLONG>(offset + count);
}

bool WriterTempFile::Remove()
{
    if (m_handle == -1)
        return true;
    const bool closed = m_files.TryClose(m_handle);
    m_handle = -1;
    // Deletion is tried even when closing failed, and comes first in the expression so that it
    // cannot be skipped.
    return m_files.TryDelete(m_name.c_str()) && closed;
}

void WriterTempFile::MoveTo(ULONGLONG offset)
{
    // Successive appends need no seek; the first one finds a new file already at 0.
    if (m_position == static_cast<LONGLONG>(offset))
        return;
    m_position = -1;
    m_files.Seek(m_handle, static_cast<LONG>(offset), FCIERR_TEMP_FILE);
    m_position = static_cast<LONGLONG>(offset);
}
