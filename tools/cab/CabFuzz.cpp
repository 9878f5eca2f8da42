// libFuzzer target of the cabinet reader (tools/fuzz cab): any bytes are read as a cabinet in memory,
// through the same callbacks a caller gives, and every file it extracts must come out at exactly the
// size it declared. When the bytes hold a second cabinet signature after the first, the bytes from
// there on are the next cabinet of a set, whatever name the first gives it.

#include "platform/cab/Fdi.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

namespace {

constexpr INT_PTR kFirst = 1;
constexpr INT_PTR kNext = 2;
constexpr INT_PTR kOutput = 3;

std::string_view g_cabinets[3];
std::map<INT_PTR, std::size_t> g_positions;
// The size the file being extracted declared, and the bytes written to it so far.
LONG g_declared = 0;
std::size_t g_written = 0;

void* Alloc(ULONG size)
{
    return std::malloc(size);
}

void Free(void* block)
{
    std::free(block);
}

// The first open is the cabinet copied, any open while it is open the next one.
INT_PTR Open(const char*, int, int)
{
    const INT_PTR handle = g_positions.contains(kFirst) ? kNext : kFirst;
    if (g_positions.contains(handle))
        std::abort();  // a second next cabinet open at once
    g_positions[handle] = 0;
    return handle;
}

UINT Read(INT_PTR handle, void* buffer, UINT count)
{
    const std::string_view bytes = g_cabinets[handle];
    std::size_t& position = g_positions.at(handle);
    const std::size_t size = std::min<std::size_t>(count, bytes.size() - std::min(position, bytes.size()));
    std::memcpy(buffer, bytes.data() + position, size);
    position += size;
    return static_cast<UINT>(size);
}

UINT Write(INT_PTR handle, void*, UINT count)
{
    if (handle != kOutput)
        std::abort();
    g_written += count;
    if (g_written > static_cast<std::size_t>(g_declared))
        std::abort();
    return count;
}

int Close(INT_PTR handle)
{
    if (!g_positions.erase(handle))
        std::abort();
    return 0;
}

LONG Seek(INT_PTR handle, LONG offset, int origin)
{
    std::size_t& position = g_positions.at(handle);
    const long long base = origin == SEEK_SET   ? 0
                           : origin == SEEK_CUR ? static_cast<long long>(position)
                                                : static_cast<long long>(g_cabinets[handle].size());
    if (base + offset < 0)
        return -1;
    position = static_cast<std::size_t>(base + offset);
    return static_cast<LONG>(position);
}

INT_PTR Notify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION notification)
{
    switch (type) {
    case fdintCOPY_FILE:
        if (notification->cb < 0)
            std::abort();
        g_declared = notification->cb;
        g_written = 0;
        return kOutput;
    case fdintCLOSE_FILE_INFO:
        if (notification->hf != kOutput || g_written != static_cast<std::size_t>(g_declared))
            std::abort();
        return TRUE;
    default:
        return 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t second = bytes.size() > 4 ? bytes.rfind("MSCF") : std::string_view::npos;
    const bool set = second != std::string_view::npos && second > 0;
    g_cabinets[kFirst] = set ? bytes.substr(0, second) : bytes;
    g_cabinets[kNext] = set ? bytes.substr(second) : std::string_view();
    g_positions.clear();

    ERF error;
    HFDI fdi = FDICreate(Alloc, Free, Open, Read, Write, Close, Seek, cpu80386, &error);
    if (!fdi)
        std::abort();
    FDICABINETINFO info;
    const INT_PTR handle = Open("fuzz.cab", _O_RDONLY | _O_BINARY, 0);
    FDIIsCabinet(fdi, handle, &info);
    Close(handle);
    if (!FDICopy(fdi, "fuzz.cab", "", 0, Notify, nullptr, nullptr) && (error.erfOper < 1 || error.erfOper > 11))
        std::abort();
    // Every cabinet the copy opened is closed again.
    if (!g_positions.empty())
        std::abort();
    FDIDestroy(fdi);
    return 0;
}
