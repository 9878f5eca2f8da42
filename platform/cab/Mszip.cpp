#include "platform/cab/Mszip.h"

#include "platform/cab/CabinetCall.h"
#include "platform/cab/CabinetFormat.h"
#include "platform/cab/CallbackMemory.h"
#include "platform/cab/Fci.h"
#include "platform/cab/Fdi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWindowBits = -15;  // raw deflate with a window of 32 KB: the block carries no header
// The fastest matcher's strongest level: on the program's XML it packs twice as fast as the default
// level, into some 15 % more bytes.
constexpr int kLevel = 3;
// The level's matcher tuned: the strings of matches up to 16 bytes go into its hash chains (6 at the
// level), which are searched 16 deep (32); the other two are the level's. On the program's XML that
// packs some 15 % faster into some 7 % fewer bytes. A reset sets the level's values again.
struct MatcherTuning {
    int goodLength;
    int insertLength;
    int niceLength;
    int chainLength;
};
constexpr MatcherTuning kTuning{4, 16, 32, 16};
constexpr BYTE kSignature[2] = {'C', 'K'};
// An empty last block of fixed codes: after a flush that leaves the output on a byte boundary it ends
// the block's deflate stream as every reader expects, while the compressor's history goes on.
constexpr BYTE kFinalEmptyBlock[2] = {0x03, 0x00};

voidpf AllocateForZlib(voidpf memory, uInt items, uInt size)
{
    return static_cast<CallbackMemory*>(memory)->Allocate(static_cast<std::size_t>(items) * size);
}

void FreeForZlib(voidpf memory, voidpf block)
{
    static_cast<CallbackMemory*>(memory)->Free(block);
}

void UseMemory(z_stream& stream, CallbackMemory& memory)
{
    stream.zalloc = AllocateForZlib;
    stream.zfree = FreeForZlib;
    stream.opaque = &memory;
}

// What a failed initialisation means: no memory, or a fault of the compressor itself.
[[noreturn]] void FailInit(int result, int allocCode, int otherCode)
{
    throw CabinetFailure{result == Z_MEM_ERROR ? allocCode : otherCode};
}

}  // namespace

void MszipWindow::Append(std::span<const BYTE> data)
{
    const std::size_t capacity = sizeof m_bytes;
    if (data.size() >= capacity) {
        std::memcpy(m_bytes, data.data() + data.size() - capacity, capacity);
        m_size = capacity;
        return;
    }
    const std::size_t kept = std::min(m_size, capacity - data.size());
    std::memmove(m_bytes, m_bytes + m_size - kept, kept);
    std::memcpy(m_bytes + kept, data.data(), data.size());
    m_size = kept + data.size();
}

MszipCompressor::MszipCompressor(CallbackMemory& memory)
{
    UseMemory(m_stream, memory);
    const int result = deflateInit2(&m_stream, kLevel, Z_DEFLATED, kWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (result != Z_OK)
        FailInit(result, FCIERR_ALLOC_FAIL, FCIERR_MCI_FAIL);
}

MszipCompressor::~MszipCompressor()
{
    deflateEnd(&m_stream);
}

void MszipCompressor::StartFolder()
{
    m_window.Clear();
    m_inStep = false;
}

std::size_t MszipCompressor::Compress(std::span<const BYTE> block, BYTE* out)
{
    std::copy(kSignature, kSignature + 2, out);
    // The stream goes on from block to block, its history the dictionary, unless the block before was
    // not kept: then it starts again from the window.
    bool done = m_inStep || (Restart() &&
                             (m_window.Size() == 0 ||
                              deflateSetDictionary(&m_stream, m_window.Data(), m_window.Size()) == Z_OK));
    m_inStep = false;
    const uInt room = CabinetFormat::kMaxBlockData - 2 - sizeof kFinalEmptyBlock;
    if (done) {
        m_stream.next_in = const_cast<Bytef*>(block.data());
        m_stream.avail_in = static_cast<uInt>(block.size());
        m_stream.next_out = out + 2;
        m_stream.avail_out = room;
        // A full output may hold back part of the flush, so it counts as a failure.
        done = deflate(&m_stream, Z_SYNC_FLUSH) == Z_OK && m_stream.avail_in == 0 && m_stream.avail_out > 0;
    }
    if (!done)
        throw CabinetFailure{FCIERR_MCI_FAIL};
    BYTE* end = out + 2 + (room - m_stream.avail_out);
    end = std::copy(kFinalEmptyBlock, kFinalEmptyBlock + sizeof kFinalEmptyBlock, end);
    return static_cast<std::size_t>(end - out);
}

bool MszipCompressor::Restart()
{
    return deflateReset(&m_stream) == Z_OK &&
           deflateTune(&m_stream, kTuning.goodLength, kTuning.insertLength, kTuning.niceLength, kTuning.chainLength) ==
               Z_OK;
}

void MszipCompressor::Keep(std::span<const BYTE> block)
{
    m_window.Append(block);
    m_inStep = true;
}

MszipDecompressor::MszipDecompressor(CallbackMemory& memory)
{
    UseMemory(m_stream, memory);
    const int result = inflateInit2(&m_stream, kWindowBits);
    if (result != Z_OK)
        FailInit(result, FDIERROR_ALLOC_FAIL, FDIERROR_MDI_FAIL);
}

MszipDecompressor::~MszipDecompressor()
{
    inflateEnd(&m_stream);
}

void MszipDecompressor::Decompress(std::span<const BYTE> block, std::span<BYTE> out)
{
    if (block.size() < 2 || !std::equal(kSignature, kSignature + 2, block.data()))
        throw CabinetFailure{FDIERROR_MDI_FAIL};
    // A folder starts with an empty window; a later block's stream starts afresh but keeps the window,
    // zlib's one reset that does.
    int result = m_folderStart ? inflateReset(&m_stream) : inflateResetKeep(&m_stream);
    m_folderStart = false;
    if (result == Z_OK) {
        m_stream.next_in = const_cast<Bytef*>(block.data() + 2);
        m_stream.avail_in = static_cast<uInt>(block.size() - 2);
        m_stream.next_out = out.data();
        m_stream.avail_out = static_cast<uInt>(out.size());
        // Z_FINISH would leave the block out of the window when it is the first, as zlib then needs none.
        // zlib makes its window at the first block, so memory can run out here too.
        result = inflate(&m_stream, Z_NO_FLUSH);
    }
    if (result == Z_MEM_ERROR)
        throw CabinetFailure{FDIERROR_ALLOC_FAIL};
    // Ending early, or needing more room than the block declares, are both faults of the data.
    if (result != Z_STREAM_END || m_stream.avail_out != 0)
        throw CabinetFailure{FDIERROR_MDI_FAIL};
}
