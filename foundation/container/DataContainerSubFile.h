#pragma once
// One part of a timetable container (DataContainerFile.h): a memory file, named with the part name,
// that holds the part's packed bytes, with the segments the part filled in the stored container and
// whether its bytes were written since.

#include "foundation/files/DataMemoryFile.h"
#include "platform/mfc/values/List.h"
#include "platform/win/BaseTypes.h"

// Where one segment of a part lay in the stored container.
struct CDataContainerFileSegment {
    static constexpr DWORD kLastSegment = 0xFFFFFFFF;

    DWORD position = 0;  // offset of the segment's data-length field
    DWORD dataLength = 0;
    DWORD capacity = 0;
    DWORD link = kLastSegment;  // offset of the part's next segment
};

// A part's segments in reading order.
using CDataContainerFileSegments = CList<CDataContainerFileSegment>;

class CDataContainerSubFile : public CDataMemoryFile {
public:
    using CDataMemoryFile::CDataMemoryFile;

    const CDataContainerFileSegments& GetSegments() const { return m_segments; }
    bool IsModified() const { return m_modified; }

private:
    friend class CDataContainerFile;  // reads the segments and marks written parts

    CDataContainerFileSegments m_segments;
    bool m_modified = false;
};
