/*
 * Tests a COM stream that reads and writes a global memory block. The flag given at creation
 * decides who frees the block: the stream with its last reference, or the caller. The stream keeps
 * one position shared by Seek, Read and Write, and the table test depends on it carrying over from
 * step to step. The other tests cover reference counts, growth past the end and blocks that cannot
 * grow.
 */
#include "platform/win/GlobalMemory.h"
#include "platform/win/com/Stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A stream over a movable block of "0123456789", owned by the stream.
IStream* DigitStream()
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10);
    // Copies the ten digits without a terminator, so the stream's size is exactly 10.
    std::memcpy(GlobalLock(block), "0123456789", 10);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    return stream;
}

LARGE_INTEGER Move(LONGLONG distance)
{
    LARGE_INTEGER move;
    move.QuadPart = distance;
    return move;
}

}  // namespace

TEST(GlobalStream, DeleteOnReleaseFreesTheBlockOnceWithTheLastReference)
{
    const std::size_t before = GlobalBlocksInUse();
    IStream* const stream = DigitStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(GlobalBlocksInUse(), before + 1);
    EXPECT_EQ(stream->AddRef(), 2u);
    void* asked = nullptr;
    // A successful query adds a reference, even for the same object. Creation, AddRef and two
    // queries make 4, and the refused query adds none, so the first Release below returns 3.
    ASSERT_EQ(stream->QueryInterface(IID_IStream, &asked), S_OK);
    EXPECT_EQ(asked, stream);
    EXPECT_EQ(stream->QueryInterface(IID_IUnknown, &asked), S_OK);
    EXPECT_EQ(stream->QueryInterface(GUID{1, 2, 3, {}}, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(stream->Release(), 3u);
    EXPECT_EQ(stream->Release(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(GlobalBlocksInUse(), before + 1) << "a reference is left";
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(GlobalBlocksInUse(), before);
}

TEST(GlobalStream, WithoutDeleteOnReleaseTheCallerFreesTheBlock)
{
    const std::size_t before = GlobalBlocksInUse();
    IStream* stream = nullptr;
    // With a null handle the stream allocates a block itself, but FALSE still leaves freeing that
    // block to the caller.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, &stream), S_OK);
    ASSERT_EQ(stream->Write("abc", 3, nullptr), S_OK);
    HGLOBAL block = nullptr;
    // The handle must be fetched while the stream is alive, since this test has no other way to
    // reach the block.
    ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    EXPECT_EQ(GlobalSize(block), 3u) << "writing grew the stream's own block";
    stream->Release();
    EXPECT_EQ(GlobalBlocksInUse(), before + 1);
    EXPECT_EQ(std::memcmp(GlobalLock(block), "abc", 3), 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);

    // The freed handle is refused, and the variable, which still held the released stream's
    // address, is cleared.
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), E_INVALIDARG) << "the block is gone";
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_POINTER);
    EXPECT_EQ(GlobalBlocksInUse(), before);
}

TEST(GlobalStream, SeekReadAndStatFollowThePosition)
{
    IStream* const stream = DigitStream();
    // The steps form a chain, since each read moves the position. Reading "0123" leaves it at 4,
    // so a move by 2 gives 6, and "6789" then ends at 10. A refused seek leaves it where it was,
    // while seeking 5 past the end is allowed and gives 15, where a read returns nothing.
    const struct {
        LONGLONG move;
        DWORD origin;
        HRESULT result;
        ULONGLONG position;  // after the seek
        std::string read;    // four bytes asked for
    } steps[] = {
        {0, STREAM_SEEK_SET, S_OK, 0, "0123"},
        {2, STREAM_SEEK_CUR, S_OK, 6, "6789"},
        {-3, STREAM_SEEK_END, S_OK, 7, "789"},
        {-20, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 10, ""},
        {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 10, ""},
        {5, STREAM_SEEK_END, S_OK, 15, ""},
        {3, 3, STG_E_INVALIDFUNCTION, 15, ""},
        {-10, STREAM_SEEK_END, S_OK, 0, "0123"},
        {-1, STREAM_SEEK_CUR, S_OK, 3, "3456"},
    };
    for (const auto& step : steps) {
        ULARGE_INTEGER position;
        position.QuadPart = 99;
        EXPECT_EQ(stream->Seek(Move(step.move), step.origin, &position), step.result) << step.move;
        ULARGE_INTEGER now;
        // A move by zero asks for the position without changing it, which also works after a
        // refused seek.
        stream->Seek(Move(0), STREAM_SEEK_CUR, &now);
        EXPECT_EQ(now.QuadPart, step.position) << step.move;
        char buffer[4] = {};
        // The 99 would show if a read at the end failed to report its count of zero.
        ULONG read = 99;
        EXPECT_EQ(stream->Read(buffer, 4, &read), S_OK) << step.move;
        EXPECT_EQ(std::string(buffer, read), step.read) << step.move;
    }
    STATSTG status;
    ASSERT_EQ(stream->Stat(&status, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(status.type, STGTY_STREAM);
    EXPECT_EQ(status.cbSize.QuadPart, 10u);
    EXPECT_EQ(status.pwcsName, nullptr);
    EXPECT_EQ(stream->Stat(nullptr, STATFLAG_DEFAULT), STG_E_INVALIDPOINTER);
    EXPECT_EQ(stream->Stat(&status, 7), STG_E_INVALIDFLAG);
    stream->Release();
}

TEST(GlobalStream, WritingPastTheEndFillsTheGapAndSetSizeKeepsThePosition)
{
    IStream* const stream = DigitStream();
    // Seeking past the end does not fail. The write then fills bytes 10 and 11 with zeros and puts
    // "xy" at 12, which makes 14 bytes.
    ASSERT_EQ(stream->Seek(Move(12), STREAM_SEEK_SET, nullptr), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write("xy", 2, &written), S_OK);
    EXPECT_EQ(written, 2u);
    HGLOBAL block = nullptr;
    GetHGlobalFromStream(stream, &block);
    ASSERT_EQ(GlobalSize(block), 14u);
    EXPECT_EQ(std::memcmp(GlobalLock(block), "0123456789\0\0xy", 14), 0);
    GlobalUnlock(block);

    ULARGE_INTEGER size;
    size.QuadPart = 4;
    ASSERT_EQ(stream->SetSize(size), S_OK);
    ULARGE_INTEGER position;
    stream->Seek(Move(0), STREAM_SEEK_CUR, &position);
    // Shrinking to 4 bytes leaves the position at 14, now well past the end.
    EXPECT_EQ(position.QuadPart, 14u);
    STATSTG status;
    stream->Stat(&status, STATFLAG_DEFAULT);
    EXPECT_EQ(status.cbSize.QuadPart, 4u);
    stream->Release();

    // A fixed block cannot grow under its handle.
    const HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 2);
    IStream* fixedStream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(fixed, TRUE, &fixedStream), S_OK);
    // A write that does not fit is refused whole, not cut to the two bytes there is room for. The
    // position stays at 0, so the two-byte write after it succeeds.
    EXPECT_EQ(fixedStream->Write("abc", 3, &written), STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(fixedStream->Write("ab", 2, &written), S_OK);
    fixedStream->Release();
}
