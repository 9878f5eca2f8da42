/*
 * Exercises an in-memory compound storage through its COM interfaces: a growable byte array on a
 * global block, a storage built on that array, and named streams created in the storage. Results
 * are checked as exact HRESULTs, because callers tell refusals apart by them. Lifetime is checked
 * by comparing the counts of global blocks and COM objects before and after, so a test must
 * release what it takes or the final comparison fails. The storage owns the stream contents, and a
 * stream object is a view that can outlive them.
 */
#include "platform/win/com/ComObject.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/com/Storage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Sharing must be exclusive and the mode writable, or the storage is refused. Without STGM_CREATE,
// bytes that already hold data are refused as well.
constexpr DWORD kNewStorage = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kNewStream = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

ULARGE_INTEGER At(ULONGLONG offset)
{
    ULARGE_INTEGER at;
    at.QuadPart = offset;
    return at;
}

// A storage made as the rich edit's callback makes one: on growable bytes that go with the storage.
IStorage* NewStorage(DWORD mode = kNewStorage)
{
    ILockBytes* bytes = nullptr;
    // EXPECT is used because ASSERT can stand only in a function that returns void.
    EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
    IStorage* storage = nullptr;
    EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes, mode, 0, &storage), S_OK);
    // Drops the creator's reference. The storage holds its own, so the bytes live exactly as long
    // as the storage and go with its last release.
    bytes->Release();
    return storage;
}

std::string ReadAll(IStream* stream)
{
    // One read from the current position, at most 64 bytes, which is enough for the short contents
    // used here.
    char buffer[64] = {};
    ULONG read = 0;
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
    return std::string(buffer, read);
}

}  // namespace

TEST(GlobalLockBytes, ReadsAndWritesAtOffsetsFillingGapsWithZeros)
{
    // The count is taken first and compared at the end, so blocks held elsewhere in the process do
    // not disturb the check.
    const std::size_t blocks = GlobalBlocksInUse();
    ILockBytes* bytes = nullptr;
    ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
    ULONG written = 0;
    // Three bytes at offset 3 make the size 6 and leave zeros at 0 to 2. The next write replaces
    // byte 0 and does not shorten the array.
    EXPECT_EQ(bytes->WriteAt(At(3), "abc", 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(bytes->WriteAt(At(0), "x", 1, nullptr), S_OK);

    char buffer[8] = {};
    ULONG read = 0;
    EXPECT_EQ(bytes->ReadAt(At(0), buffer, sizeof buffer, &read), S_OK);
    // The length is given explicitly because the zeros inside the literal would otherwise end the
    // string after "x".
    EXPECT_EQ(std::string(buffer, read), std::string("x\0\0abc", 6));
    // A read that reaches the end still succeeds and reports the shorter count: from offset 4 of 6
    // bytes it gets two, and from offset 100 none.
    EXPECT_EQ(bytes->ReadAt(At(4), buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "bc");
    EXPECT_EQ(bytes->ReadAt(At(100), buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(read, 0u);

    STATSTG status;
    ASSERT_EQ(bytes->Stat(&status, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(status.type, STGTY_LOCKBYTES);
    EXPECT_EQ(status.cbSize.QuadPart, 6u);
    EXPECT_EQ(bytes->SetSize(At(2)), S_OK);
    ASSERT_EQ(bytes->Stat(&status, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(status.cbSize.QuadPart, 2u);
    EXPECT_EQ(bytes->Release(), 0u);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
}

TEST(MemoryStorage, KeepsNamedStreamsAndFreesEverythingWithItsLastReference)
{
    const std::size_t blocks = GlobalBlocksInUse();
    const std::size_t objects = ComObjectsInUse();
    IStorage* const storage = NewStorage();
    ASSERT_NE(storage, nullptr);

    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(L"Contents", kNewStream, 0, 0, &stream), S_OK);
    EXPECT_EQ(stream->Write("picture", 7, nullptr), S_OK);
    // Zero means the stream object is gone, yet its bytes stay in the storage under the name and
    // are read back further down.
    EXPECT_EQ(stream->Release(), 0u);
    ASSERT_EQ(storage->CreateStream(L"Other", kNewStream, 0, 0, &stream), S_OK);
    EXPECT_EQ(stream->Write("more", 4, nullptr), S_OK);
    stream->Release();

    ASSERT_EQ(storage->OpenStream(L"Contents", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &stream), S_OK);
    EXPECT_EQ(ReadAll(stream), "picture");
    EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    stream->Release();

    // STGM_CREATE on an existing name starts it again, empty.
    ASSERT_EQ(storage->CreateStream(L"Other", kNewStream, 0, 0, &stream), S_OK);
    EXPECT_EQ(ReadAll(stream), "");
    stream->Release();

    EXPECT_EQ(storage->DestroyElement(L"Other"), S_OK);
    EXPECT_EQ(storage->OpenStream(L"Other", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &stream), STG_E_FILENOTFOUND);
    // The variable still held the address of the stream released above, so this shows that a
    // failed open clears the result.
    EXPECT_EQ(stream, nullptr);

    STATSTG status;
    ASSERT_EQ(storage->Stat(&status, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(status.type, STGTY_STORAGE);
    EXPECT_EQ(status.grfMode, kNewStorage);
    EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);

    void* asked = nullptr;
    EXPECT_EQ(storage->QueryInterface(IID_IStream, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    // The storage's last release also takes the byte array and its block with it, which the two
    // counts below confirm.
    EXPECT_EQ(storage->Release(), 0u);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
    EXPECT_EQ(ComObjectsInUse(), objects);
}

TEST(MemoryStorage, StreamHeldPastItsStorageAnswersEPointerAndChangesNothing)
{
    const std::size_t blocks = GlobalBlocksInUse();
    const std::size_t objects = ComObjectsInUse();
    IStorage* const storage = NewStorage();
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(L"Contents", kNewStream, 0, 0, &stream), S_OK);
    EXPECT_EQ(stream->Write("abc", 3, nullptr), S_OK);
    // The stream is still held here, but the block is freed at once. The stream object stays valid
    // to call and answers E_POINTER from now on.
    storage->Release();
    EXPECT_EQ(GlobalBlocksInUse(), blocks);

    // The dashes and the count of 7 are marks: after the failed read the dash must remain and the
    // count must have been set to zero.
    char buffer[4] = {'-', '-', '-', '-'};
    ULONG count = 7;
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), E_POINTER);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(buffer[0], '-');
    EXPECT_EQ(stream->Write("x", 1, &count), E_POINTER);
    EXPECT_EQ(count, 0u);
    LARGE_INTEGER move;
    move.QuadPart = 0;
    EXPECT_EQ(stream->Seek(move, STREAM_SEEK_SET, nullptr), E_POINTER);
    EXPECT_EQ(stream->SetSize(At(0)), E_POINTER);
    STATSTG status;
    EXPECT_EQ(stream->Stat(&status, STATFLAG_NONAME), E_POINTER);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
    // The orphaned stream still counts as an object until this release.
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(ComObjectsInUse(), objects);
}

TEST(MemoryStorage, RefusesModesNamesAndSharingItDoesNotKeep)
{
    IStorage* const storage = NewStorage();
    IStream* held = nullptr;
    // Stays open through the whole table, so the "Open" rows meet a stream in use, while "Closed"
    // exists with no one holding it.
    ASSERT_EQ(storage->CreateStream(L"Open", kNewStream, 0, 0, &held), S_OK);
    IStream* closed = nullptr;
    ASSERT_EQ(storage->CreateStream(L"Closed", kNewStream, 0, 0, &closed), S_OK);
    closed->Release();

    // Flags are weighed before the name. With an empty name and kNewStream, opening reports the
    // flag, because STGM_CREATE has no place there, while creating accepts the flags and reports
    // the name. The last row's name is refused for its 34 characters.
    const struct {
        const wchar_t* name;
        DWORD mode;
        HRESULT created;
        HRESULT opened;
    } cases[] = {
        {L"Closed", STGM_SHARE_EXCLUSIVE | STGM_READWRITE, STG_E_FILEALREADYEXISTS, S_OK},
        {L"Open", kNewStream, STG_E_ACCESSDENIED, STG_E_INVALIDFLAG},
        {L"Open", STGM_SHARE_EXCLUSIVE | STGM_READ, STG_E_FILEALREADYEXISTS, STG_E_ACCESSDENIED},
        {L"New", STGM_READWRITE, STG_E_INVALIDFLAG, STG_E_INVALIDFLAG},
        {L"New", STGM_SHARE_EXCLUSIVE | STGM_WRITE | STGM_READWRITE, STG_E_INVALIDFLAG, STG_E_INVALIDFLAG},
        {L"New", STGM_SHARE_EXCLUSIVE | STGM_READWRITE | 0x00010000, STG_E_INVALIDFLAG, STG_E_INVALIDFLAG},
        {L"New", STGM_SHARE_EXCLUSIVE | STGM_READ, S_OK, STG_E_FILENOTFOUND},
        {L"", kNewStream, STG_E_INVALIDNAME, STG_E_INVALIDFLAG},
        {L"a/b", STGM_SHARE_EXCLUSIVE | STGM_READ, STG_E_INVALIDNAME, STG_E_INVALIDNAME},
        {L"0123456789012345678901234567890123", STGM_SHARE_EXCLUSIVE | STGM_READ, STG_E_INVALIDNAME,
            STG_E_INVALIDNAME},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(test.name).size() << " characters, mode " << test.mode);
        IStream* stream = nullptr;
        // Opening has to come before creating, or the "New" row that expects STG_E_FILENOTFOUND
        // would find the stream its own create had just made.
        EXPECT_EQ(storage->OpenStream(test.name, nullptr, test.mode, 0, &stream), test.opened);
        EXPECT_EQ(stream != nullptr, test.opened == S_OK);
        if (stream)
            stream->Release();
        EXPECT_EQ(storage->CreateStream(test.name, test.mode, 0, 0, &stream), test.created);
        EXPECT_EQ(stream != nullptr, test.created == S_OK);
        if (stream) {
            stream->Release();
            // Removes what the row created, so that a later row using the same name starts without
            // it.
            storage->DestroyElement(test.name);
        }
    }
    // A stream in use cannot be destroyed. The same call succeeds once the holder has released it.
    EXPECT_EQ(storage->DestroyElement(L"Open"), STG_E_ACCESSDENIED);
    EXPECT_EQ(storage->DestroyElement(L"Missing"), STG_E_FILENOTFOUND);
    held->Release();
    EXPECT_EQ(storage->DestroyElement(L"Open"), S_OK);
    storage->Release();
}

TEST(MemoryStorage, IsMadeOnlyExclusiveAndWritableAndEmptiesUsedBytesOnlyWhenAsked)
{
    const std::size_t objects = ComObjectsInUse();
    ILockBytes* bytes = nullptr;
    ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
    // Gives the array a size of 3, so that a refused call, which leaves it alone, differs from a
    // successful one, which empties it.
    ASSERT_EQ(bytes->WriteAt(At(0), "old", 3, nullptr), S_OK);

    const struct {
        DWORD mode;
        HRESULT made;
    } cases[] = {
        {STGM_SHARE_EXCLUSIVE | STGM_READWRITE, STG_E_FILEALREADYEXISTS},
        {STGM_CREATE | STGM_READWRITE, STG_E_INVALIDFLAG},
        {STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READ, STG_E_INVALIDFLAG},
        {STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | 0x00010000, STG_E_INVALIDFLAG},
        {STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, S_OK},
        {kNewStorage, S_OK},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << test.mode);
        IStorage* storage = nullptr;
        EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes, test.mode, 0, &storage), test.made);
        EXPECT_EQ(storage != nullptr, test.made == S_OK);
        STATSTG status;
        ASSERT_EQ(bytes->Stat(&status, STATFLAG_NONAME), S_OK);
        // The size is read while a new storage is still alive, so zero shows that making it
        // emptied the bytes, not releasing it.
        EXPECT_EQ(status.cbSize.QuadPart, test.made == S_OK ? 0u : 3u);
        if (storage) {
            storage->Release();
            // Puts the three bytes back for the next row. The array outlives each storage because
            // the test keeps its own reference.
            bytes->WriteAt(At(0), "old", 3, nullptr);
        }
    }
    IStorage* storage = nullptr;
    EXPECT_EQ(StgCreateDocfileOnILockBytes(nullptr, kNewStorage, 0, &storage), STG_E_INVALIDPOINTER);
    // A reserved argument other than zero is refused even though the bytes and the mode are fine.
    EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes, kNewStorage, 1, &storage), STG_E_INVALIDPARAMETER);
    EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes, kNewStorage, 0, nullptr), STG_E_INVALIDPOINTER);
    // Reaching zero here shows that neither the refused calls nor the released storages left a
    // reference on the array.
    EXPECT_EQ(bytes->Release(), 0u);
    EXPECT_EQ(ComObjectsInUse(), objects);
}
