#include "platform/cab/CabinetReader.h"

#include "platform/cab/CabinetCall.h"
#include "platform/cab/CabinetDirectory.h"
#include "platform/cab/CabinetExtraction.h"

using namespace CabinetFormat;

CabinetReader::CabinetReader(const ReaderCallbacks& callbacks, PERF errors)
    : m_callbacks(callbacks), m_errors(errors), m_memory(callbacks.alloc, callbacks.free, FDIERROR_ALLOC_FAIL),
      m_stream(m_memory)
{
}

FDICABINETINFO CabinetReader::IsCabinet(INT_PTR file) const
{
    BYTE bytes[kHeaderSize];
    if (m_callbacks.read(file, bytes, kHeaderSize) != kHeaderSize)
        throw CabinetFailure{FDIERROR_NOT_A_CABINET};
    const Header header = CabinetDirectory::CheckedHeader(bytes);
    FDICABINETINFO info;
    info.cbCabinet = static_cast<LONG>(header.cabinetSize);
    info.cFolders = header.folderCount;
    info.cFiles = header.fileCount;
    info.setID = header.setId;
    info.iCabinet = header.cabinetIndex;
    info.fReserve = (header.flags & kReservePresent) != 0;
    info.hasprev = (header.flags & kPreviousCabinet) != 0;
    info.hasnext = (header.flags & kNextCabinet) != 0;
    return info;
}

void CabinetReader::Copy(const char* cabinet, const char* path, PFNFDINOTIFY notify, void* pv)
{
    CabinetExtraction(m_callbacks, m_memory, m_stream, notify, pv).Run(cabinet, path);
}
