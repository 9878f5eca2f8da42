#pragma once
// Files in memory behind the cabinet library's callbacks, for its tests: named byte strings with open
// handles, faults to inject, and a record of what the library did. FciSession and ReadCabinet drive
// FCI and FDI over them the way the program's cabinet engine does.

#include "platform/cab/Fci.h"
#include "platform/cab/Fdi.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class MemoryCabinetFiles {
public:
    // The reading callbacks carry no user data: they use the set made last.
    MemoryCabinetFiles();
    ~MemoryCabinetFiles();
    MemoryCabinetFiles(const MemoryCabinetFiles&) = delete;
    MemoryCabinetFiles& operator=(const MemoryCabinetFiles&) = delete;

    std::map<std::string, std::string> files;

    // Faults: opens of these names fail with error 2 (ENOENT); reads of one name fail with EIO;
    // writes to one name fail with ENOSPC once it would grow past a size; allocations fail after so
    // many more; the temp-file callback gives a fixed name.
    std::set<std::string> unopenable;
    std::string unreadable;
    std::string unwritable;
    std::size_t unwritableFrom = 0;
    std::optional<long> allocationsLeft;
    std::string tempName;

    // What the library did: every name it opened with its flags, the names it moved a handle in,
    // the handles still open, and the largest block of memory it asked for.
    std::vector<std::pair<std::string, int>> opened;
    std::set<std::string> seeked;
    std::size_t largestAllocation = 0;
    std::size_t OpenHandles() const { return m_handles.size(); }

    INT_PTR Open(const char* name, int flags, int* err);
    UINT Read(INT_PTR handle, void* buffer, UINT count, int* err);
    UINT Write(INT_PTR handle, const void* bytes, UINT count, int* err);
    LONG Seek(INT_PTR handle, LONG offset, int origin);
    int Close(INT_PTR handle);
    int Delete(const char* name);
    void* Allocate(ULONG size);
    bool NewTempName(char* name, int size);

    static MemoryCabinetFiles& Current();

private:
    struct Handle {
        std::string name;
        std::size_t position = 0;
    };

    std::map<INT_PTR, Handle> m_handles;
    INT_PTR m_lastHandle = 100;
    int m_lastTemp = 0;
};

struct CabinetInput {
    std::string name;
    std::string bytes;
    // The attribute word the open-info callback hands over.
    USHORT attribs = 0;
    bool execute = false;
};

struct WriteSettings {
    TCOMP type = tcompTYPE_MSZIP;
    ULONG limit = 0x7FFFFFFF;
    ULONG threshold = 900000;
    // printf-style with the cabinet number for the cabinets of a set.
    std::string cabinet = "test.cab";
    // Changes to the description before FCICreate.
    std::function<void(CCAB&)> describe;
    // Callback answers that stop the writer.
    bool abortOnStatus = false;
    bool refuseNextCabinet = false;
};

// One FCI context over memory files; sources are added from the memory files "source\<name>".
class FciSession {
public:
    explicit FciSession(MemoryCabinetFiles& files, WriteSettings settings = {});
    ~FciSession();
    FciSession(const FciSession&) = delete;
    FciSession& operator=(const FciSession&) = delete;

    bool Created() const { return m_context != nullptr; }
    bool Add(const CabinetInput& input);
    bool AddAs(const CabinetInput& input, TCOMP type);
    bool FlushFolder();
    bool Flush(BOOL getNextCabinet = FALSE);
    bool Destroy();

    ERF error;
    // The names the next-cabinet callback gave, the first cabinet's included.
    std::vector<std::string> cabinets;
    std::map<std::string, USHORT> attribs;
    MemoryCabinetFiles& files;
    const WriteSettings settings;

private:
    HFCI m_context = nullptr;
};

struct WriteOutcome {
    bool ok = false;
    ERF error;
    std::vector<std::string> cabinets;
};

// Adds every input and flushes the cabinet.
WriteOutcome WriteCabinet(MemoryCabinetFiles& files, const std::vector<CabinetInput>& inputs,
                          const WriteSettings& settings = {});

struct ExtractedFile {
    std::string name;
    std::string bytes;
    LONG declared = 0;
    USHORT date = 0;
    USHORT time = 0;
    USHORT attribs = 0;
    USHORT folder = 0;
    bool execute = false;
};

struct ReadSettings {
    bool followSet = true;
    // The folder of the first cabinet, and the one the caller names for the next when told of it.
    std::string path;
    std::string nextPath;
    // Answers of the notification callback that stop the reader.
    bool abortOnCopy = false;
    bool abortOnNextCabinet = false;
};

struct ReadOutcome {
    bool ok = false;
    ERF error;
    std::vector<ExtractedFile> extracted;
    std::vector<std::string> partial;
    std::vector<std::string> nextCabinets;
    std::vector<FDIERROR> nextErrors;
};

// FDIIsCabinet on a memory file; the error record holds why it is not one.
BOOL IsCabinet(MemoryCabinetFiles& files, const std::string& name, FDICABINETINFO& info, ERF& error);

// Extracts a cabinet with FDICopy and, following the set, the cabinet each next-cabinet notification
// names, as the program's engine does. The extracted files are the memory files "out\<number>".
ReadOutcome ReadCabinet(MemoryCabinetFiles& files, const std::string& cabinet, const ReadSettings& settings = {});
