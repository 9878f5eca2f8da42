#include "platform/mfc/files/File.h"
#include "platform/mfc/files/FileException.h"
#include "platform/win/ErrorCodes.h"
#include "tests/platform/mfc/CaughtException.h"
#include "tests/platform/mfc/FileBytes.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr UINT kLogWriter = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyWrite;
constexpr UINT kWriter = CFile::modeWrite | CFile::shareDenyNone;
constexpr UINT kReader = CFile::modeRead | CFile::shareDenyNone;

class FileTest : public ::testing::Test {
protected:
    FileTestFolder folder;
};

}  // namespace

TEST_F(FileTest, CreateTruncatesUnlessToldNotTo)
{
    const struct {
        UINT flags;
        const char* expected;
    } cases[] = {
        {CFile::modeCreate | CFile::modeWrite, "XY"},
        {CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, "XY"},
        {CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "XYllo"},
        {CFile::modeWrite, "XYllo"},
        {CFile::modeReadWrite | CFile::shareDenyWrite, "XYllo"},
    };
    for (const auto& c : cases) {
        folder.WriteFile("a.txt", "hello");
        CFile file;
        ASSERT_TRUE(file.Open(folder.Path(L"a.txt").c_str(), c.flags)) << "flags " << c.flags;
        WriteBytes(file, "XY");
        file.Close();
        EXPECT_EQ(folder.ReadFile("a.txt"), c.expected) << "flags " << c.flags;
    }
}

TEST_F(FileTest, CreateMakesAMissingFile)
{
    CFile file(folder.Path(L"new.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
    WriteBytes(file, "1");
    file.Close();
    EXPECT_EQ(folder.ReadFile("new.bin"), "1");
}

TEST_F(FileTest, OpenFailuresGiveCauseErrorAndPath)
{
    folder.MakeFolder("Sub");
    const struct {
        std::wstring path;
        UINT flags;
        int cause;
        DWORD error;
    } cases[] = {
        {folder.Path(L"missing.txt"), CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {folder.Path(L"NoFolder\\a.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath,
         ERROR_PATH_NOT_FOUND},
        {folder.Path(L"Sub"), CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {L"", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {L"C:\\Data\\a.txt", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause) << "path " << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(error.m_lOsError, static_cast<LONG>(c.error));
        EXPECT_EQ(error.m_strFileName, CString(c.path.c_str()));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags));  // without an exception object
    }
}

TEST_F(FileTest, OpeningConstructorThrowsTheFailure)
{
    const auto failure = CatchException<CFileException>([&] { CFile file(folder.Path(L"missing.txt").c_str(), CFile::modeRead); });
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(failure->m_strFileName, CString(folder.Path(L"missing.txt").c_str()));
}

TEST_F(FileTest, DenyWriteHoldsBackEveryOtherWriter)
{
    const struct {
        UINT first;
        UINT second;
        bool shared;
    } cases[] = {
        {kLogWriter, kWriter, false},
        {kLogWriter, kLogWriter, false},
        {kLogWriter, CFile::modeReadWrite, false},
        {kLogWriter, kReader, true},
        {kLogWriter, CFile::modeRead, true},
        {kWriter, kLogWriter, false},
        {kWriter, kWriter, true},
        {kReader, kLogWriter, true},
    };
    folder.WriteFile("Log.htm", "first");
    const CString path = folder.Path(L"Log.htm").c_str();
    for (const auto& c : cases) {
        CFile first;
        ASSERT_TRUE(first.Open(path, c.first));
        CFile second;
        CFileException error;
        EXPECT_EQ(second.Open(path, c.second, &error) != FALSE, c.shared) << c.first << " then " << c.second;
        if (!c.shared) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
            EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_SHARING_VIOLATION));
        }
    }
}

TEST_F(FileTest, RefusedOpenLeavesTheFileAloneAndTheLockEndsWithTheFile)
{
    folder.WriteFile("Log.htm", "held");
    const CString path = folder.Path(L"Log.htm").c_str();
    {
        CFile holder(path, kLogWriter);
        CFile truncating;
        EXPECT_FALSE(truncating.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite));
        EXPECT_EQ(folder.ReadFile("Log.htm"), "held");
    }
    CFile after;
    EXPECT_TRUE(after.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite));
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    CFile file(folder.Path(L"data.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    WriteBytes(file, "0123456789");
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    EXPECT_EQ(file.Seek(1, CFile::current), 7u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);

    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(file.SeekToEnd(), 4u);
    file.Flush();
    file.Close();
    EXPECT_EQ(folder.ReadFile("data.bin"), "0123");
}

TEST_F(FileTest, OperationFailuresThrowWithThePath)
{
    folder.WriteFile("a.txt", "abc");
    const CString path = folder.Path(L"a.txt").c_str();
    CFile writer(path, CFile::modeWrite);
    char buffer[4];
    CFile closed;
    const struct {
        const char* name;
        std::function<void()> action;
        int cause;
        DWORD error;
        CString fileName;
    } cases[] = {
        {"read from a writer", [&] { writer.Read(buffer, 4); }, CFileException::accessDenied, ERROR_ACCESS_DENIED, path},
        {"seek before the start", [&] { writer.Seek(-1, CFile::begin); }, CFileException::badSeek, ERROR_NEGATIVE_SEEK,
         path},
        {"seek from nowhere", [&] { writer.Seek(0, 3); }, CFileException::badSeek, ERROR_INVALID_PARAMETER, path},
        {"write to a closed file", [&] { WriteBytes(closed, "x"); }, CFileException::invalidFile, ERROR_INVALID_HANDLE,
         CString()},
        {"length of a closed file", [&] { closed.GetLength(); }, CFileException::invalidFile, ERROR_INVALID_HANDLE,
         CString()},
    };
    for (const auto& c : cases) {
        const auto failure = CatchException<CFileException>(c.action);
        ASSERT_NE(failure, nullptr) << c.name;
        EXPECT_EQ(failure->m_cause, c.cause) << c.name;
        EXPECT_EQ(failure->m_lOsError, static_cast<LONG>(c.error)) << c.name;
        EXPECT_EQ(failure->m_strFileName, c.fileName) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST_F(FileTest, PathAndNameAreThoseOfTheOpen)
{
    folder.MakeFolder("Sub");
    const CString path = folder.Path(L"Sub\\week.plorx8").c_str();
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), CString(L"week.plorx8"));
    file.Close();
    EXPECT_TRUE(file.GetFilePath().IsEmpty());
}

TEST_F(FileTest, SecondOpenIsRefusedAndKeepsTheFirstFile)
{
    folder.WriteFile("a.txt", "first");
    folder.WriteFile("b.txt", "second");
    CFile file(folder.Path(L"a.txt").c_str(), CFile::modeRead);
    CFileException error;
    EXPECT_FALSE(file.Open(folder.Path(L"b.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_INVALID_PARAMETER));
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(file.GetFileName(), CString(L"a.txt"));
}
