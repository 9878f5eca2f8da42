/*
 * Puts byte strings in memory behind the callbacks of FCI and FDI, so that cabinets are written
 * and read without disk files. The writing callbacks reach their files through the session passed
 * as user data; the reading callbacks and Alloc go through g_current. WriteCabinet takes a session
 * through create, add, flush and destroy. ReadCabinet repeats FDICopy while Notify collects the
 * files and moves ReadState on to the next cabinet. A handle is just a number for a name and a
 * position, and each successful read or write looks the bytes up again by name.
 */
#include "tests/platform/cab/MemoryCabinetFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory_resource>

namespace {

// Alloc uses this for FCI as well, so allocation limits and largestAllocation belong to the set
// that is current, whichever set the session writes to.
MemoryCabinetFiles* g_current = nullptr;

void* Alloc(ULONG size)
{
    return MemoryCabinetFiles::Current().Allocate(size);
}

void Free(void* block)
{
    std::free(block);
}

// The writing callbacks, whose user data is the session.
FciSession& Session(void* pv)
{
    return *static_cast<FciSession*>(pv);
}

INT_PTR FciOpen(const char* name, int flags, int, int* err, void* pv)
{
    return Session(pv).files.Open(name, flags, err);
}

UINT FciRead(INT_PTR handle, void* buffer, UINT count, int* err, void* pv)
{
    return Session(pv).files.Read(handle, buffer, count, err);
}

UINT FciWrite(INT_PTR handle, void* bytes, UINT count, int* err, void* pv)
{
    return Session(pv).files.Write(handle, bytes, count, err);
}

int FciClose(INT_PTR handle, int*, void* pv)
{
    return Session(pv).files.Close(handle);
}

LONG FciSeek(INT_PTR handle, LONG offset, int origin, int*, void* pv)
{
    return Session(pv).files.Seek(handle, offset, origin);
}

int FciDelete(const char* name, int*, void* pv)
{
    return Session(pv).files.Delete(name);
}

BOOL FciTempFile(char* name, int size, void* pv)
{
    return Session(pv).files.NewTempName(name, size);
}

BOOL FciNextCabinet(PCCAB cab, ULONG, void* pv)
{
    FciSession& session = Session(pv);
    // The session's constructor calls this for the first cabinet while the list is still empty, so
    // a refusal can only hit a later one.
    if (session.settings.refuseNextCabinet && !session.cabinets.empty())
        return FALSE;
    // A pattern such as "set%d.cab" with iCab 2 gives "set2.cab"; a name without a conversion is
    // the same for every cabinet.
    std::snprintf(cab->szCab, sizeof cab->szCab, session.settings.cabinet.c_str(), cab->iCab);
    std::snprintf(cab->szDisk, sizeof cab->szDisk, "Disk %d", cab->iDisk++);
    session.cabinets.push_back(cab->szCab);
    return TRUE;
}

LONG FciStatus(UINT, ULONG, ULONG, void* pv)
{
    return Session(pv).settings.abortOnStatus ? -1 : 0;
}

// The attribute word is found under the source path, where AddAs puts it before it calls
// FCIAddFile. The fixed stamp keeps the cabinet independent of the clock: year 45 after 1980,
// month 1 and day 1 pack to 45 << 9 | 1 << 5 | 1 = 0x5A21, and 12 << 11 = 0x6000.
INT_PTR FciOpenInfo(const char* name, USHORT* date, USHORT* time, USHORT* attribs, int* err, void* pv)
{
    *date = 0x5A21;  // 1 January 2025
    *time = 0x6000;  // 12:00
    *attribs = Session(pv).attribs[name];
    return Session(pv).files.Open(name, _O_RDONLY | _O_BINARY, err);
}

// The reading callbacks.
INT_PTR FdiOpen(const char* name, int flags, int)
{
    // FDI's callbacks have no error parameter, so the code is dropped and only the return value
    // reports a failure.
    int err = 0;
    return MemoryCabinetFiles::Current().Open(name, flags, &err);
}

UINT FdiRead(INT_PTR handle, void* buffer, UINT count)
{
    int err = 0;
    return MemoryCabinetFiles::Current().Read(handle, buffer, count, &err);
}

UINT FdiWrite(INT_PTR handle, void* bytes, UINT count)
{
    int err = 0;
    return MemoryCabinetFiles::Current().Write(handle, bytes, count, &err);
}

int FdiClose(INT_PTR handle)
{
    return MemoryCabinetFiles::Current().Close(handle);
}

LONG FdiSeek(INT_PTR handle, LONG offset, int origin)
{
    return MemoryCabinetFiles::Current().Seek(handle, offset, origin);
}

// The library allocates only through its callbacks: meanwhile, any other memory resource has none.
class NoDefaultMemory {
public:
    // While this object lives, a polymorphic container that falls back on the default resource
    // throws std::bad_alloc. The setting is process-wide, but plain new and std::string do not use
    // it.
    NoDefaultMemory() : m_previous(std::pmr::set_default_resource(std::pmr::null_memory_resource())) {}
    ~NoDefaultMemory() { std::pmr::set_default_resource(m_previous); }
    NoDefaultMemory(const NoDefaultMemory&) = delete;
    NoDefaultMemory& operator=(const NoDefaultMemory&) = delete;

private:
    std::pmr::memory_resource* m_previous;
};

struct ReadState {
    const ReadSettings& settings;
    ReadOutcome& outcome;
    // The cabinet to copy from: Notify replaces it when the set goes on, and ReadCabinet stops
    // once a pass leaves it unchanged.
    std::string current;
    // The output being written; a copy that fails leaves it to the caller to close.
    INT_PTR output = 0;
};

// Numbering the outputs keeps two files of the same name in a cabinet apart.
std::string OutputName(std::size_t index)
{
    return "out\\" + std::to_string(index);
}

// FDI reads the result by notification type: a handle for a file to copy, TRUE for one closed
// properly, 0 to go on, and -1 to abort.
INT_PTR Notify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION notification)
{
    auto& state = *static_cast<ReadState*>(notification->pv);
    ReadOutcome& outcome = state.outcome;
    MemoryCabinetFiles& files = MemoryCabinetFiles::Current();
    switch (type) {
    case fdintCOPY_FILE: {
        if (state.settings.abortOnCopy)
            return -1;
        int err = 0;
        // The index is taken before the push_back below, so the first file goes to "out\0"; the
        // close notification finds the same name with size() - 1. A failed open returns -1, which
        // aborts the copy.
        state.output = files.Open(OutputName(outcome.extracted.size()).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, &err);
        outcome.extracted.push_back({notification->psz1, {}, notification->cb, notification->date, notification->time,
                                     notification->attribs, notification->iFolder});
        return state.output;
    }
    case fdintCLOSE_FILE_INFO:
        outcome.extracted.back().bytes = files.files[OutputName(outcome.extracted.size() - 1)];
        // In this notification cb carries the run-after-extraction flag, not a size.
        outcome.extracted.back().execute = notification->cb == 1;
        files.Close(notification->hf);
        // Handles start at 101, so 0 can mean that nothing is left for ReadCabinet to close.
        state.output = 0;
        return TRUE;
    case fdintPARTIAL_FILE:
        outcome.partial.push_back(notification->psz1);
        return 0;
    case fdintNEXT_CABINET:
        outcome.nextCabinets.push_back(notification->psz1);
        outcome.nextErrors.push_back(notification->fdie);
        // FDI asks again with an error in fdie when it could not use the cabinet it was given.
        // Giving up then prevents an endless repeat with the same answer.
        if (notification->fdie != FDIERROR_NONE || state.settings.abortOnNextCabinet)
            return -1;
        // psz3 is FDI's own path buffer of CB_MAX_CAB_PATH characters; left alone, it keeps the
        // path FDI already has.
        if (!state.settings.nextPath.empty())
            std::snprintf(notification->psz3, CB_MAX_CAB_PATH, "%s", state.settings.nextPath.c_str());
        state.current = notification->psz1;
        return 0;
    default:
        return 0;
    }
}

}  // namespace

MemoryCabinetFiles::MemoryCabinetFiles()
{
    g_current = this;
}

MemoryCabinetFiles::~MemoryCabinetFiles()
{
    g_current = nullptr;
}

MemoryCabinetFiles& MemoryCabinetFiles::Current()
{
    return *g_current;
}

INT_PTR MemoryCabinetFiles::Open(const char* name, int flags, int* err)
{
    // Recorded before any check, so refused opens are listed too.
    opened.emplace_back(name, flags);
    const bool exists = files.contains(name);
    if (unopenable.contains(name) || (!exists && !(flags & _O_CREAT))) {
        *err = ENOENT;
        return -1;
    }
    if (exists && (flags & _O_CREAT) && (flags & _O_EXCL)) {
        *err = EEXIST;
        return -1;
    }
    if (!exists || (flags & _O_TRUNC))
        files[name].clear();
    // Numbers are not reused, so a closed handle never comes to mean another file.
    m_handles[++m_lastHandle] = {name, 0};
    return m_lastHandle;
}

UINT MemoryCabinetFiles::Read(INT_PTR handle, void* buffer, UINT count, int* err)
{
    // A handle that is not open makes at() throw std::out_of_range, here and in Write and Seek.
    Handle& open = m_handles.at(handle);
    if (open.name == unreadable) {
        *err = EIO;
        return static_cast<UINT>(-1);
    }
    const std::string& bytes = files[open.name];
    // Seek allows a position past the end. With 4 bytes and position 10 the inner minimum gives 4
    // - 4 = 0 left, where 4 - 10 would wrap.
    const std::size_t size = std::min<std::size_t>(count, bytes.size() - std::min(open.position, bytes.size()));
    std::memcpy(buffer, bytes.data() + open.position, size);
    open.position += size;
    return static_cast<UINT>(size);
}

UINT MemoryCabinetFiles::Write(INT_PTR handle, const void* bytes, UINT count, int* err)
{
    Handle& open = m_handles.at(handle);
    // The end of the write counts, and a refused write stores nothing: with a limit of 100 and
    // position 90, 10 bytes pass and 11 fail.
    if (open.name == unwritable && open.position + count > unwritableFrom) {
        *err = ENOSPC;
        return static_cast<UINT>(-1);
    }
    std::string& file = files[open.name];
    // Grows only, so overwriting the middle keeps the tail; a gap left by a seek is filled with
    // zero bytes.
    if (file.size() < open.position + count)
        file.resize(open.position + count);
    std::memcpy(file.data() + open.position, bytes, count);
    open.position += count;
    return count;
}

LONG MemoryCabinetFiles::Seek(INT_PTR handle, LONG offset, int origin)
{
    Handle& open = m_handles.at(handle);
    seeked.insert(open.name);
    // Signed arithmetic lets a target before the start show as negative; the seek then fails and
    // the position stays. Any origin other than SEEK_SET and SEEK_CUR counts from the end.
    const long long base = origin == SEEK_SET   ? 0
                           : origin == SEEK_CUR ? static_cast<long long>(open.position)
                                                : static_cast<long long>(files[open.name].size());
    if (base + offset < 0)
        return -1;
    open.position = static_cast<std::size_t>(base + offset);
    return static_cast<LONG>(open.position);
}

int MemoryCabinetFiles::Close(INT_PTR handle)
{
    return m_handles.erase(handle) ? 0 : -1;
}

int MemoryCabinetFiles::Delete(const char* name)
{
    return files.erase(name) ? 0 : -1;
}

void* MemoryCabinetFiles::Allocate(ULONG size)
{
    largestAllocation = std::max<std::size_t>(largestAllocation, size);
    // With 2 left, two calls succeed and the third and all later ones fail, as the count goes on
    // below zero. Without a value there is no limit.
    if (allocationsLeft && (*allocationsLeft)-- <= 0)
        return nullptr;
    return std::malloc(size);
}

bool MemoryCabinetFiles::NewTempName(char* name, int size)
{
    // snprintf returns the length it needed, so a fixed name succeeds only if its terminator fits
    // too: four characters fit a size of 5, five do not.
    if (!tempName.empty())
        return std::snprintf(name, size, "%s", tempName.c_str()) < size;
    std::snprintf(name, size, "temp%d", ++m_lastTemp);
    return true;
}

FciSession::FciSession(MemoryCabinetFiles& files, WriteSettings settings) : files(files), settings(std::move(settings))
{
    CCAB cab;
    // The parameter of the same name has been moved from, so the member must be named through
    // this.
    cab.cb = this->settings.limit;
    cab.cbFolderThresh = this->settings.threshold;
    cab.iCab = 1;
    cab.iDisk = 1;
    // FCICreate takes the first cabinet's name from the description, so the callback is called by
    // hand to fill and record it. describe runs afterwards and can override whatever is set here.
    FciNextCabinet(&cab, 0, this);
    if (this->settings.describe)
        this->settings.describe(cab);
    m_context = FCICreate(&error, nullptr, Alloc, Free, FciOpen, FciRead, FciWrite, FciClose, FciSeek, FciDelete,
                          FciTempFile, &cab, this);
}

FciSession::~FciSession()
{
    Destroy();
}

bool FciSession::Add(const CabinetInput& input)
{
    return AddAs(input, settings.type);
}

bool FciSession::AddAs(const CabinetInput& input, TCOMP type)
{
    const std::string source = "source\\" + input.name;
    files.files[source] = input.bytes;
    // Must be in place before FCIAddFile, which calls FciOpenInfo during the add.
    attribs[source] = input.attribs;
    return FCIAddFile(m_context, source.c_str(), input.name.c_str(), input.execute, FciNextCabinet, FciStatus,
                      FciOpenInfo, type);
}

bool FciSession::FlushFolder()
{
    return FCIFlushFolder(m_context, FciNextCabinet, FciStatus);
}

bool FciSession::Flush(BOOL getNextCabinet)
{
    return FCIFlushCabinet(m_context, getNextCabinet, FciNextCabinet, FciStatus);
}

bool FciSession::Destroy()
{
    const bool destroyed = FCIDestroy(m_context);
    // The destructor calls Destroy again; it then passes null rather than a context already
    // destroyed.
    m_context = nullptr;
    return destroyed;
}

WriteOutcome WriteCabinet(MemoryCabinetFiles& files, const std::vector<CabinetInput>& inputs,
                          const WriteSettings& settings)
{
    // Declared before the session and so destroyed after it, which covers the whole life of the
    // FCI context.
    const NoDefaultMemory noDefaultMemory;
    FciSession session(files, settings);
    bool ok = session.Created();
    for (const CabinetInput& input : inputs)
        ok = ok && session.Add(input);
    ok = ok && session.Flush();
    // Destroy stands first so that it runs even after a failure, and before the error record is
    // copied out.
    ok = session.Destroy() && ok;
    return {ok, session.error, session.cabinets};
}

BOOL IsCabinet(MemoryCabinetFiles& files, const std::string& name, FDICABINETINFO& info, ERF& error)
{
    g_current = &files;
    HFDI fdi = FDICreate(Alloc, Free, FdiOpen, FdiRead, FdiWrite, FdiClose, FdiSeek, cpu80386, &error);
    int err = 0;
    const INT_PTR handle = files.Open(name.c_str(), _O_RDONLY | _O_BINARY, &err);
    const BOOL result = FDIIsCabinet(fdi, handle, &info);
    files.Close(handle);
    FDIDestroy(fdi);
    return result;
}

ReadOutcome ReadCabinet(MemoryCabinetFiles& files, const std::string& cabinet, const ReadSettings& settings)
{
    g_current = &files;
    // The record then covers this read alone, without what writing the cabinet asked for.
    files.largestAllocation = 0;
    ReadOutcome outcome;
    ReadState state{settings, outcome, cabinet};
    const NoDefaultMemory noDefaultMemory;
    HFDI fdi = FDICreate(Alloc, Free, FdiOpen, FdiRead, FdiWrite, FdiClose, FdiSeek, cpu80386, &outcome.error);
    if (!fdi)
        return outcome;
    for (;;) {
        // A copy, because Notify assigns state.current while FDICopy is still using the name.
        const std::string processed = state.current;
        outcome.ok = FDICopy(fdi, processed.c_str(), settings.path.c_str(), 0, Notify, nullptr, &state);
        if (state.output)
            files.Close(state.output);
        // For a set of a.cab and b.cab, the first pass ends with current at b.cab; the second
        // starts there, leaves it unchanged and ends the loop.
        if (!outcome.ok || !settings.followSet || state.current == processed)
            break;
    }
    FDIDestroy(fdi);
    return outcome;
}
