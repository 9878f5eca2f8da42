/*
 * Runs the folder helpers against a scratch folder on disk and then looks at the result natively,
 * so the translation from backslash paths is checked along with the answers. Each test gets its
 * own FileTestFolder through the fixture: it prepares files and folders with native names, calls
 * the helpers with Path() and inspects the disk through IsFolder or std::filesystem.
 * CreateFolderPathError gives the error code, CreateFolderPath just success or failure.
 */
#include "foundation/files/UtilFolder.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class UtilFolderTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }
    bool IsFolder(const char* relative) const { return fs::is_directory(m_folder.Native(relative)); }

    FileTestFolder m_folder;
};

TEST_F(UtilFolderTest, CreatesTheMissingParents)
{
    m_folder.MakeFolder("A");
    EXPECT_EQ(CreateFolderPathError(Path(L"A\\B\\C")), ERROR_SUCCESS);
    EXPECT_TRUE(IsFolder("A/B/C"));
    EXPECT_EQ(CreateFolderPathError(Path(L"A\\D\\E\\")), ERROR_SUCCESS);
    EXPECT_TRUE(IsFolder("A/D/E"));
    EXPECT_TRUE(CreateFolderPath(Path(L"X\\" L"\U0001F600" L" Folder\\")));
    EXPECT_TRUE(IsFolder("X/\U0001F600 Folder"));
}

TEST_F(UtilFolderTest, AnExistingFolderIsSuccess)
{
    m_folder.MakeFolder("A");
    EXPECT_EQ(CreateFolderPathError(Path(L"A")), ERROR_SUCCESS);
    EXPECT_EQ(CreateFolderPathError(Path(L"A\\")), ERROR_SUCCESS);
    EXPECT_EQ(CreateFolderPathError(L"\\"), ERROR_SUCCESS);
    EXPECT_EQ(CreateFolderPathError(L""), ERROR_SUCCESS);
    // A is still empty, so neither call that named it made anything inside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Native("A")), fs::directory_iterator()), 0);
}

TEST_F(UtilFolderTest, AFileInTheWayStopsTheCreation)
{
    m_folder.MakeFolder("A");
    m_folder.WriteFile("A/B");
    // A file gives the same error whether it stands where a parent is needed or at the very end of
    // the path.
    EXPECT_EQ(CreateFolderPathError(Path(L"A\\B\\C")), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(CreateFolderPathError(Path(L"A\\B")), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateFolderPath(Path(L"A\\B\\C")));
    EXPECT_TRUE(fs::is_regular_file(m_folder.Native("A/B")));
}

TEST_F(UtilFolderTest, FoldersBeforeTheFailureStay)
{
    m_folder.WriteFile("F");
    // The path is walked part by part and not shortened first: N and N\M are made, the two ".."
    // lead back to the top, and the file F stops the walk before X. What was made by then is not
    // taken back.
    EXPECT_EQ(CreateFolderPathError(Path(L"N\\M\\..\\..\\F\\X")), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(IsFolder("N/M"));
}

TEST_F(UtilFolderTest, FoldersMadeMeanwhileByOthersAreSuccess)
{
    const CString path = Path(L"R\\a\\b\\c\\d\\e");
    // The start value is an error, so a thread that never stored its result would show. The vector
    // must not grow while the threads run, because each one holds a reference to its own element.
    std::vector<DWORD> results(8, ERROR_GEN_FAILURE);
    std::vector<std::thread> threads;
    for (DWORD& result : results)
        threads.emplace_back([&path, &result] { result = CreateFolderPathError(path); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(results, std::vector<DWORD>(8, ERROR_SUCCESS));
    EXPECT_TRUE(IsFolder("R/a/b/c/d/e"));
}

TEST_F(UtilFolderTest, DrivesAndSharesAreRefused)
{
    // Paths with a drive letter or a share are refused with an error code and are not mapped to
    // some native folder.
    EXPECT_EQ(CreateFolderPathError(L"C:\\Vantor\\Log"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(CreateFolderPathError(L"\\\\server\\share\\Log"), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(FolderExists(L"C:\\"));
}

TEST_F(UtilFolderTest, FolderExists)
{
    m_folder.MakeFolder("A");
    m_folder.WriteFile("f.txt");
    EXPECT_TRUE(FolderExists(Path(L"A")));
    EXPECT_TRUE(FolderExists(Path(L"A\\")));
    EXPECT_TRUE(FolderExists(L"\\"));
    EXPECT_FALSE(FolderExists(Path(L"f.txt")));
    EXPECT_FALSE(FolderExists(Path(L"missing")));
    // The empty text is no existing folder, although CreateFolderPathError above takes it as
    // success.
    EXPECT_FALSE(FolderExists(L""));
}

TEST_F(UtilFolderTest, TheProgramFolderHoldsTheProgramFile)
{
    const CString program = GetModulePath();
    const CString folder = GetModuleFolder();
    // The backslash and the 15 letters of the name make 16 characters. The program has no
    // extension here, and the module folder ends in the backslash, so cutting it off leaves the
    // bare name.
    EXPECT_EQ(program.Right(16), CString(L"\\test_foundation"));
    EXPECT_EQ(program.Left(folder.GetLength()), folder);
    EXPECT_EQ(program.Mid(folder.GetLength()), CString(L"test_foundation"));
    const DWORD attributes = GetFileAttributes(program);
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(UtilFolderTest, TheDataFolderIsTheUsersFolder)
{
    EXPECT_EQ(GetDataFolder(), Path(L"home\\"));
    EXPECT_TRUE(IsFolder("home"));
}

TEST_F(UtilFolderTest, ADataFolderThatCannotBeMadeIsEmpty)
{
    m_folder.WriteFile("file");
    // The home would have to lie below a regular file, so it cannot be created.
    setenv("VANTOR_HOME", m_folder.Native("file/home").c_str(), 1);
    // Cleared first, so that an error found afterwards must come from GetDataFolder.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetDataFolder(), CString());
    EXPECT_NE(GetLastError(), ERROR_SUCCESS);
}

}  // namespace
