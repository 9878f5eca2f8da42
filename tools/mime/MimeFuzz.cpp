// libFuzzer target of the MIME message model and coders (tools/fuzz mime): the input is loaded as a
// message and stored again into a buffer of the message's own length, which must hold it; then every coder codes it both
// ways into buffers of 0 and 1 bytes and of its bound, each exactly that long, so that the address checks
// see any byte written beyond; and a bound must hold what the coder writes into more room.

#include "publishing/mime/MimeCoders.h"
#include "publishing/mime/UtilMimeCodeBase64.h"
#include "publishing/mime/UtilMimeCodeQP.h"
#include "publishing/mime/UtilMimeEncodedWord.h"
#include "publishing/mime/UtilMimeMessage.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int CodeInto(CUtilMimeCodeBase& coder, bool encode, int size)
{
    const std::unique_ptr<char[]> output(new char[size > 0 ? size : 1]);
    const int written = encode ? coder.Encode(output.get(), size) : coder.Decode(output.get(), size);
    if (written < 0 || written > size)
        std::abort();
    return written;
}

void Code(CUtilMimeCodeBase& coder, const char* input, int length)
{
    for (const bool encode : {true, false}) {
        coder.SetInput(input, length, encode);
        const int bound = coder.GetOutputLength();
        CodeInto(coder, encode, 0);
        CodeInto(coder, encode, 1);
        CodeInto(coder, encode, bound);
        if (CodeInto(coder, encode, bound + 64) > bound)
            std::abort();
    }
}

std::vector<std::unique_ptr<CUtilMimeCodeBase>> Coders()
{
    std::vector<std::unique_ptr<CUtilMimeCodeBase>> coders;
    coders.push_back(std::make_unique<CUtilMimeCodeBase>());
    coders.push_back(std::make_unique<CUtilMimeCodeQP>(false));
    coders.push_back(std::make_unique<CUtilMimeCodeQP>(true));
    coders.push_back(std::make_unique<CUtilMimeCodeBase64>(true));
    coders.push_back(std::make_unique<CUtilMimeCodeBase64>(false));
    for (const char* charset : {"", "UTF-8", "a-charset-name-far-longer-than-any-that-a-registry-holds-x-x-x-x-x"}) {
        coders.push_back(std::make_unique<CUtilMimeEncodedWord>('B', charset));
        coders.push_back(std::make_unique<CUtilMimeEncodedWord>('q', charset));
        for (const char* field : {"Subject", "To", "Content-Type", "X-Other"}) {
            std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder(field);
            coder->SetCharset(charset);
            coders.push_back(std::move(coder));
        }
    }
    return coders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* input = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    CUtilMimeMessage message;
    if (message.Load(input, length) > length)
        std::abort();
    const int room = message.GetLength();
    for (const int size : {room, room + 64}) {
        const std::unique_ptr<char[]> stored(new char[size > 0 ? size : 1]);
        if (message.Store(stored.get(), size) > room)
            std::abort();
    }

    for (const auto& coder : Coders())
        Code(*coder, input, length);
    return 0;
}
