#include "platform/cab/CabinetExtraction.h"

#include "platform/cab/CabinetCall.h"
#include "platform/cab/CallbackMemory.h"
#include "platform/cab/FolderStream.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace CabinetFormat;

namespace {

// The most bytes before compression a folder can hold: a file that goes on in the next cabinet is
// not bounded by the bytes of this one.
constexpr ULONGLONG kMaxFolderData = static_cast<ULONGLONG>(kMaxCount) * kBlockSize;

// The next cabinet's name comes from the archive: it must name a file beside this one.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// A text of the archive as the notification hands it over: the caller gets a buffer of its own.
char* ForCaller(const std::pmr::string& text, char (&buffer)[CB_MAX_FILENAME])
{
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

}  // namespace

CabinetExtraction::CabinetExtraction(const ReaderCallbacks& callbacks, CallbackMemory& memory, FolderStream& stream,
                                     PFNFDINOTIFY notify, void* pv)
    : m_callbacks(callbacks), m_memory(memory), m_stream(stream), m_notify(notify), m_pv(pv)
{
}

void CabinetExtraction::Run(const char* cabinet, const char* path)
{
    if (std::strlen(path) >= sizeof m_path)
        throw CabinetFailure{FDIERROR_CABINET_NOT_FOUND};
    std::strcpy(m_path, path);
    // A stream left from an earlier copy may look like one of this cabinet's folders.
    m_stream.Stop();
    std::pmr::string fullPath(m_path, &m_memory);
    fullPath += cabinet;
    m_cabinet.emplace(m_callbacks, fullPath.c_str(), &m_memory);
    const CabinetDirectory& directory = m_cabinet->directory;
    NotifyCabinetInfo(directory);
    for (const DirectoryFile& file : directory.Files()) {
        if (directory.BeginsBefore(file.record)) {
            char name[CB_MAX_FILENAME], previous[CB_MAX_FILENAME], disk[CB_MAX_FILENAME];
            FDINOTIFICATION notification;
            notification.psz1 = ForCaller(file.name, name);
            notification.psz2 = ForCaller(directory.PreviousCabinet(), previous);
            notification.psz3 = ForCaller(directory.PreviousDisk(), disk);
            Notify(fdintPARTIAL_FILE, notification);
            continue;
        }
        Extract(file);
    }
}

void CabinetExtraction::Extract(const DirectoryFile& file)
{
    const File& record = file.record;
    const CabinetDirectory& directory = m_cabinet->directory;
    const USHORT folder = directory.FolderOf(record);
    const TCOMP type = directory.Folders()[folder].type;
    const ULONGLONG limit = record.folder == kContinuedToNext ? kMaxFolderData : directory.Capacity(folder);
    if (type != tcompTYPE_NONE && type != tcompTYPE_MSZIP)
        throw CabinetFailure{FDIERROR_BAD_COMPR_TYPE};
    // The declared size is checked before the caller is asked to make room for it.
    if (static_cast<ULONGLONG>(record.folderOffset) + record.size > limit)
        throw CabinetFailure{FDIERROR_CORRUPT_CABINET};

    char name[CB_MAX_FILENAME];
    FDINOTIFICATION copy;
    copy.cb = static_cast<LONG>(record.size);
    copy.psz1 = ForCaller(file.name, name);
    copy.date = record.date;
    copy.time = record.time;
    copy.attribs = record.attribs;
    copy.iFolder = record.folder;
    const INT_PTR output = Notify(fdintCOPY_FILE, copy);
    if (output == 0)
        return;

    if (record.size > 0) {
        if (!m_stream.IsReading(directory, folder) || m_stream.Position() > record.folderOffset)
            m_stream.Start(m_cabinet->source, directory, folder);
        Pump(0, static_cast<DWORD>(record.folderOffset - m_stream.Position()));
        Pump(output, record.size);
    }

    FDINOTIFICATION close;
    close.cb = (record.attribs & _A_EXEC) ? 1 : 0;
    close.psz1 = ForCaller(file.name, name);
    close.hf = output;
    close.date = record.date;
    close.time = record.time;
    close.attribs = record.attribs;
    close.iFolder = record.folder;
    if (!Notify(fdintCLOSE_FILE_INFO, close))
        throw CabinetFailure{FDIERROR_USER_ABORT};
}

void CabinetExtraction::Pump(INT_PTR output, DWORD count)
{
    while (count > 0) {
        const DWORD chunk = std::min<DWORD>(count, sizeof m_buffer);
        const DWORD read = m_stream.Read(output ? m_buffer : nullptr, chunk);
        if (output && read > 0 && m_callbacks.write(output, m_buffer, read) != read)
            throw CabinetFailure{FDIERROR_TARGET_FILE};
        count -= read;
        if (read < chunk)
            FollowToNextCabinet();
    }
}

void CabinetExtraction::FollowToNextCabinet()
{
    const CabinetDirectory& current = m_stream.Directory();
    // Only the last folder of a cabinet that has a next one goes on there.
    if (!current.HasNext() || m_stream.Folder() + 1u != current.Folders().size())
        throw CabinetFailure{FDIERROR_CORRUPT_CABINET};
    char name[CB_MAX_FILENAME], disk[CB_MAX_FILENAME];
    ForCaller(current.NextCabinet(), name);
    ForCaller(current.NextDisk(), disk);
    if (!IsPlainName(name))
        throw CabinetFailure{FDIERROR_CORRUPT_CABINET};

    FDINOTIFICATION next;
    next.psz1 = name;
    next.psz2 = disk;
    next.psz3 = m_path;
    Notify(fdintNEXT_CABINET, next);
    try {
        if (!std::memchr(m_path, 0, sizeof m_path))
            throw CabinetFailure{FDIERROR_CABINET_NOT_FOUND};
        OpenNextCabinet(name, current);
    } catch (const CabinetFailure& failure) {
        // The caller hears why before the copy fails with it.
        next.fdie = static_cast<FDIERROR>(failure.oper);
        m_notify(fdintNEXT_CABINET, &next);
        throw;
    }
    const CabinetDirectory& directory = m_next->directory;
    NotifyCabinetInfo(directory);
    m_stream.Continue(m_next->source, directory);
}

void CabinetExtraction::OpenNextCabinet(const char* name, const CabinetDirectory& current)
{
    const Header header = current.Header();
    const ReserveSizes reserve = current.Reserve();
    const TCOMP type = m_stream.Type();
    std::pmr::string path(m_path, &m_memory);
    path += name;
    // The stream has read all it needs of the cabinet it leaves, unless that is the first one.
    m_next.reset();
    m_next.emplace(m_callbacks, path.c_str(), &m_memory);
    const CabinetDirectory& directory = m_next->directory;
    if (directory.Header().setId != header.setId || directory.Header().cabinetIndex != header.cabinetIndex + 1 ||
        !directory.FirstFolderContinued() || directory.Folders()[0].type != type)
        throw CabinetFailure{FDIERROR_WRONG_CABINET};
    if (directory.Reserve().header != reserve.header || directory.Reserve().folder != reserve.folder ||
        directory.Reserve().data != reserve.data)
        throw CabinetFailure{FDIERROR_RESERVE_MISMATCH};
}

void CabinetExtraction::NotifyCabinetInfo(const CabinetDirectory& directory)
{
    char next[CB_MAX_FILENAME], disk[CB_MAX_FILENAME];
    FDINOTIFICATION info;
    info.psz1 = ForCaller(directory.NextCabinet(), next);
    info.psz2 = ForCaller(directory.NextDisk(), disk);
    info.psz3 = m_path;
    info.setID = directory.Header().setId;
    info.iCabinet = directory.Header().cabinetIndex;
    Notify(fdintCABINET_INFO, info);
}

INT_PTR CabinetExtraction::Notify(FDINOTIFICATIONTYPE type, FDINOTIFICATION& notification) const
{
    notification.pv = m_pv;
    const INT_PTR answer = m_notify(type, &notification);
    if (answer == -1)
        throw CabinetFailure{FDIERROR_USER_ABORT};
    return answer;
}
