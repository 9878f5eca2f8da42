#pragma once
// MSZIP, block by block: each block is "CK" followed by a complete deflate stream of at most 32 KB of
// data, compressed with the data of the block before it in the folder as its dictionary, so a folder
// compresses as well as one stream would while every block ends on its own. The compressor runs one
// stream through the folder, flushed and ended with an empty last block at each block's end. Both directions allocate
// zlib's state through the context's callback memory.

#include "platform/win/BaseTypes.h"

#include <cstddef>
#include <span>
#include <zlib.h>

class CallbackMemory;

// The last 32 KB of a folder's data, the dictionary of its next block.
class MszipWindow {
public:
    void Clear() { m_size = 0; }
    void Append(std::span<const BYTE> data);
    const BYTE* Data() const { return m_bytes; }
    uInt Size() const { return static_cast<uInt>(m_size); }

private:
    BYTE m_bytes[32768];  // only the first m_size are ever read, so never cleared
    std::size_t m_size = 0;
};

class MszipCompressor {
public:
    // Throws a CabinetFailure: FCIERR_ALLOC_FAIL when zlib gets no memory.
    explicit MszipCompressor(CallbackMemory& memory);
    ~MszipCompressor();
    MszipCompressor(const MszipCompressor&) = delete;
    MszipCompressor& operator=(const MszipCompressor&) = delete;

    // The next block starts a folder: it has no dictionary.
    void StartFolder();
    // Compresses one block of at most 32 KB into out, which holds CabinetFormat::kMaxBlockData bytes, and
    // gives the compressed size. Throws a CabinetFailure with FCIERR_MCI_FAIL when zlib fails.
    std::size_t Compress(std::span<const BYTE> block, BYTE* out);
    // The block compressed last is kept: it is the dictionary of the next one. Until then a failure to
    // keep its compressed bytes can be undone by compressing it again.
    void Keep(std::span<const BYTE> block);

private:
    // A new stream, without history.
    bool Restart();

    z_stream m_stream{};
    MszipWindow m_window;
    // The stream's history is the window: the last block compressed was kept.
    bool m_inStep = false;
};

class MszipDecompressor {
public:
    // Throws a CabinetFailure: FDIERROR_ALLOC_FAIL when zlib gets no memory.
    explicit MszipDecompressor(CallbackMemory& memory);
    ~MszipDecompressor();
    MszipDecompressor(const MszipDecompressor&) = delete;
    MszipDecompressor& operator=(const MszipDecompressor&) = delete;

    void StartFolder() { m_folderStart = true; }
    // Decompresses one block, which must give exactly out.size() bytes; throws a CabinetFailure with
    // FDIERROR_MDI_FAIL when it does not.
    void Decompress(std::span<const BYTE> block, std::span<BYTE> out);

private:
    z_stream m_stream{};
    // The dictionary of a block is the window zlib keeps of the folder's blocks before it, so no block
    // is copied into a window of ours and from there into zlib's.
    bool m_folderStart = true;
};
