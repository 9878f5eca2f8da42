#pragma once
// One FDICopy: the walk over the files of a cabinet, with its notifications. A file's bytes come from
// the reader's folder stream, which is started again only when a file lies in another folder or
// before the stream's position. When a file goes on in the next cabinet, the stream follows it there.

#include "platform/cab/CabinetDirectory.h"
#include "platform/cab/CabinetSource.h"
#include "platform/cab/Fdi.h"

#include <optional>

class CallbackMemory;
class FolderStream;

class CabinetExtraction {
public:
    CabinetExtraction(const ReaderCallbacks& callbacks, CallbackMemory& memory, FolderStream& stream,
                      PFNFDINOTIFY notify, void* pv);

    // Throws a CabinetFailure.
    void Run(const char* cabinet, const char* path);

private:
    struct OpenCabinet {
        OpenCabinet(const ReaderCallbacks& callbacks, const char* path, std::pmr::memory_resource* memory)
            : source(callbacks, path), directory(source, memory)
        {
        }

        CabinetSource source;
        CabinetDirectory directory;
    };

    void Extract(const DirectoryFile& file);
    // Writes count bytes of the stream to the output, or skips them with no output (0).
    void Pump(INT_PTR output, DWORD count);
    void FollowToNextCabinet();
    void OpenNextCabinet(const char* name, const CabinetDirectory& current);
    void NotifyCabinetInfo(const CabinetDirectory& directory);
    // The callback's answer; -1 throws FDIERROR_USER_ABORT.
    INT_PTR Notify(FDINOTIFICATIONTYPE type, FDINOTIFICATION& notification) const;

    const ReaderCallbacks& m_callbacks;
    CallbackMemory& m_memory;
    FolderStream& m_stream;
    PFNFDINOTIFY m_notify;
    void* m_pv;
    // The folder of the cabinets, which the caller may change when it is told of the next one.
    char m_path[CB_MAX_CAB_PATH] = {};
    std::optional<OpenCabinet> m_cabinet;
    // The cabinet the stream went on to.
    std::optional<OpenCabinet> m_next;
    BYTE m_buffer[32768];  // holds only what the stream just gave, so never cleared
};
