/*
 * Exercises CFiles, which offers open, read, write, seek, close and delete over disk files and
 * memory files alike. The first constructor argument supplies the memory files and may be null;
 * the second decides where new files go. Each test gets its own temporary folder and its own set
 * of memory files, so names can be reused between tests.
 */
#include "foundation/cabinet/CabinetFiles.h"
#include "foundation/files/DataMemoryFiles.h"
#include "platform/cab/CabinetTypes.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

using Cabinet::CFiles;

namespace {

constexpr int kCreate = _O_BINARY | _O_CREAT | _O_TRUNC | _O_WRONLY;
// With _O_CREAT, the _O_EXCL flag makes opening fail with EEXIST when the name is taken, where
// kCreate would empty the existing file.
constexpr int kCreateNew = _O_BINARY | _O_CREAT | _O_EXCL | _O_RDWR;
constexpr int kRead = _O_BINARY | _O_RDONLY;
constexpr int kMode = _S_IREAD | _S_IWRITE;

class CabinetFilesTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative) const { return m_folder.Path(relative).c_str(); }

    // Reads once into 64 bytes, so it suits only short contents. A failed read reports -1 as a
    // UINT, which is turned into length 0 here; otherwise the string would be built from a huge
    // count. The open is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::string ReadAll(CFiles& files, const CString& name)
    {
        int error = 0;
        const INT_PTR handle = files.Open(name, kRead, 0, error);
        EXPECT_NE(handle, -1) << error;
        char buffer[64];
        const UINT count = files.Read(handle, buffer, sizeof buffer, error);
        files.Close(handle, error);
        return std::string(buffer, count == static_cast<UINT>(-1) ? 0 : count);
    }

    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void Write(CFiles& files, const CString& name, const std::string& content)
    {
        int error = 0;
        const INT_PTR handle = files.Open(name, kCreate, kMode, error);
        ASSERT_NE(handle, -1) << error;
        EXPECT_EQ(files.Write(handle, content.data(), static_cast<UINT>(content.size()), error), content.size());
        EXPECT_EQ(files.Close(handle, error), 0);
    }

    FileTestFolder m_folder;
    CDataMemoryFiles m_memory;
};

}  // namespace

TEST_F(CabinetFilesTest, DiskFilesWithoutMemoryFiles)
{
    // Without memory files the flag has no effect: IsInMemory stays false and everything goes to
    // disk.
    CFiles files(nullptr, true);
    EXPECT_FALSE(files.IsInMemory());
    Write(files, Path(L"a.bin"), "disk bytes");
    EXPECT_EQ(m_folder.ReadFile("a.bin"), "disk bytes");
    EXPECT_EQ(ReadAll(files, Path(L"a.bin")), "disk bytes");
    int error = 0;
    EXPECT_EQ(files.Delete(Path(L"a.bin"), error), 0);
    EXPECT_FALSE(fs::exists(m_folder.Native("a.bin")));
    EXPECT_EQ(files.Open(Path(L"a.bin"), kRead, 0, error), -1);
    EXPECT_EQ(error, ENOENT);
    EXPECT_NE(files.Delete(Path(L"a.bin"), error), 0);
}

TEST_F(CabinetFilesTest, AMemoryFileIsReadBeforeTheDiskFileOfItsName)
{
    m_folder.WriteFile("a.bin", "on disk");
    MakeMemoryFile(m_memory, Path(L"a.bin"), "in memory");
    CFiles files(&m_memory, false);
    EXPECT_EQ(ReadAll(files, Path(L"a.bin")), "in memory");
    // Deleting the memory file uncovers the disk file, which shows that the earlier read neither
    // changed nor replaced it.
    m_memory.DeleteFile(Path(L"a.bin"));
    EXPECT_EQ(ReadAll(files, Path(L"a.bin")), "on disk");
}

TEST_F(CabinetFilesTest, InMemoryEveryFileWrittenIsAMemoryFileAndNoFolderIsMade)
{
    CFiles files(&m_memory, true);
    int error = 0;
    // In memory, folder creation reports success without touching the disk, so callers need no
    // special case.
    EXPECT_EQ(files.CreateFolder(Path(L"made\\deeper\\")), 0);
    EXPECT_FALSE(fs::exists(m_folder.Native("made")));
    Write(files, L"out\\xml", "memory bytes");
    ASSERT_TRUE(m_memory.GetFile(L"out\\xml"));
    EXPECT_EQ(ReadAll(files, L"out\\xml"), "memory bytes");
    EXPECT_EQ(files.Delete(L"out\\xml", error), 0);
    EXPECT_FALSE(m_memory.GetFile(L"out\\xml"));
    EXPECT_FALSE(fs::exists(m_folder.Native("out")));
}

TEST_F(CabinetFilesTest, OnDiskFoldersAreMadeWithTheirParents)
{
    CFiles files(&m_memory, false);
    EXPECT_EQ(files.CreateFolder(Path(L"made\\deeper\\")), 0);
    EXPECT_TRUE(fs::is_directory(m_folder.Native("made/deeper")));
    m_folder.WriteFile("file");
    // A plain file stands where the parent folder would have to be, so creation must fail.
    EXPECT_NE(files.CreateFolder(Path(L"file\\below\\")), 0);
}

TEST_F(CabinetFilesTest, ExclusiveCreationFailsOnANameThatIsTaken)
{
    m_folder.WriteFile("taken", "first");
    MakeMemoryFile(m_memory, L"taken", "first");
    for (const bool inMemory : {false, true}) {
        CFiles files(&m_memory, inMemory);
        // The name is taken on both sides, but memory files use the bare name while disk files
        // need the full path below the test folder.
        const CString name = inMemory ? CString(L"taken") : Path(L"taken");
        int error = 0;
        EXPECT_EQ(files.Open(name, kCreateNew, kMode, error), -1);
        EXPECT_EQ(error, EEXIST);
        EXPECT_EQ(ReadAll(files, name), "first");
        const CString fresh = inMemory ? CString(L"fresh") : Path(L"fresh");
        const INT_PTR handle = files.Open(fresh, kCreateNew, kMode, error);
        EXPECT_NE(handle, -1);
        files.Close(handle, error);
    }
}

TEST_F(CabinetFilesTest, HandlesOfBothKindsServeTheirOwnFiles)
{
    m_folder.WriteFile("disk", "0123456789");
    MakeMemoryFile(m_memory, L"memory", "abcdefghij");
    CFiles files(&m_memory, false);
    int error = 0;
    const INT_PTR disk = files.Open(Path(L"disk"), kRead, 0, error);
    const INT_PTR memory = files.Open(L"memory", kRead, 0, error);
    // The sign tells the two kinds apart: disk handles are positive and memory handles lie below
    // -1, which leaves -1 free to mean failure.
    ASSERT_GT(disk, 0);
    ASSERT_LT(memory, -1);
    char buffer[4] = {};
    EXPECT_EQ(files.Seek(disk, 6, SEEK_SET, error), 6);
    // Three bytes before the end of ten is position 7, so the read of four bytes below returns
    // only the three that are left, "hij".
    EXPECT_EQ(files.Seek(memory, -3, SEEK_END, error), 7);
    EXPECT_EQ(files.Read(disk, buffer, 4, error), 4U);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(files.Read(memory, buffer, 4, error), 3U);
    EXPECT_EQ(std::string(buffer, 3), "hij");
    // Both files now stand at position 10, and going back 20 would lead before the start.
    EXPECT_EQ(files.Seek(memory, -20, SEEK_CUR, error), -1);
    EXPECT_EQ(files.Seek(disk, -20, SEEK_CUR, error), -1);
    EXPECT_EQ(error, EINVAL);
    EXPECT_EQ(files.Close(disk, error), 0);
    EXPECT_EQ(files.Close(memory, error), 0);
    EXPECT_NE(files.Close(disk, error), 0);
    EXPECT_EQ(error, EBADF);
}

TEST_F(CabinetFilesTest, ABufferOfTheCallersCannotGrow)
{
    BYTE bytes[4] = {'a', 'b', 'c', 'd'};
    // The memory file works directly on these four bytes and may not enlarge them, so writing ten
    // bytes fails as a whole with ENOMEM instead of storing the first four.
    m_memory.GetFile(L"fixed", true)->Attach(bytes, sizeof bytes, false);
    CFiles files(&m_memory, true);
    int error = 0;
    const INT_PTR handle = files.Open(L"fixed", _O_BINARY | _O_WRONLY, 0, error);
    ASSERT_NE(handle, -1);
    EXPECT_EQ(files.Write(handle, "0123456789", 10, error), static_cast<UINT>(-1));
    EXPECT_EQ(error, ENOMEM);
    files.Close(handle, error);
    UINT length = 0;
    // The array ends with the test body while m_memory lives on in the fixture, so the buffer has
    // to be taken back first.
    m_memory.GetFile(L"fixed")->Detach(length);
}
