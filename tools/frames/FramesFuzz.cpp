// libFuzzer target of the sharing receiver (tools/fuzz frames): the bytes after the first are a peer's
// stream, fed to the assembler in blocks whose sizes the first byte draws, to an owner that reads each
// payload as a number and the rest as bytes. Nothing beyond the message limit may ever be queued.

#include "sharing/transport/RemoteDataChunks.h"
#include "sharing/transport/RemoteDataChunksOwner.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Small, so that the limit is crossed often.
constexpr UINT kLimit = 4096;

class ReadingOwner : public CRemoteDataChunksOwner {
    void OnMessageReceived(CRemoteDataChunks& message) override
    {
        LONG number = 0;
        message.GetArchive() >> number;
        BYTE rest[256];
        while (message.GetArchive().Read(rest, sizeof(rest)) == sizeof(rest)) {
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    ReadingOwner owner;
    CRemoteDataChunks receiver(&owner, CRemoteTransportSettings{L"tagwirx5108", kLimit});
    const SockAddrIn sender;
    std::uint32_t draw = data[0] | 1U;
    for (std::size_t at = 1; at < size;) {
        draw = draw * 1103515245U + 12345U;
        const std::size_t block = std::min<std::size_t>(1 + (draw >> 16) % 97, size - at);
        receiver.Assemble(data + at, static_cast<UINT>(block), sender);
        at += block;
        if (receiver.GetQueuedCount() > kLimit)
            std::abort();
    }
    return 0;
}
