#pragma once
// The parts of a container under one prefix, unpacked and parsed on a thread of their own while the
// caller does other work, each kept until a ReadXml of the container asks for it. A part is handed
// over only while the container still holds the packed bytes and the password it was read with, so one
// written, deleted or given another password meanwhile is read afresh. The thread starts no further
// part once a reader asks for one of the prefix's parts, as the readers have then caught up, nor once
// the texts kept reach the bound; what nobody asked for goes with this object.

#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

class CDataContainerFile;

class CDataContainerReadAhead {
public:
    // The bound counts bytes of unpacked text. A thread that cannot start leaves every part to its reader.
    CDataContainerReadAhead(CDataContainerFile& container, const CString& prefix, std::size_t bound);
    ~CDataContainerReadAhead();
    CDataContainerReadAhead(const CDataContainerReadAhead&) = delete;
    CDataContainerReadAhead& operator=(const CDataContainerReadAhead&) = delete;

private:
    friend class CDataContainerFile;

    // A part as it was read, with what it was read from.
    struct Part {
        CString name;  // as the container stores it
        std::vector<BYTE> packed;
        CString password;
        CDataMemoryXml xml;
        std::size_t textLength = 0;  // what the bound counts
    };

    void Run(std::size_t bound);
    // Called by the container under its lock, for the stored name: the part's document, given up, when
    // it was read from these bytes with this password.
    std::optional<CDataMemoryXml> Take(const CString& name, std::span<const BYTE> packed, const CString& password);

    CDataContainerFile& m_container;
    std::vector<CString> m_names;  // stored names, in the order they are read
    std::atomic<bool> m_stopped = false;
    std::mutex m_mutex;  // over m_parts; taken inside the container's lock, never around it
    std::vector<Part> m_parts;
    std::thread m_thread;
};
