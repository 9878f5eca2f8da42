#include "platform/mfc/files/ArchiveException.h"
#include "platform/mfc/files/FileException.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring MessageOf(const CException& exception, UINT size = 1024)
{
    std::wstring buffer(size, L'?');
    exception.GetErrorMessage(buffer.data(), size);
    return buffer.c_str();
}

class CCountedException : public CException {
public:
    using CException::CException;
    ~CCountedException() override { ++destroyed; }
    static inline int destroyed = 0;
};

}  // namespace

TEST(FileException, Win32ErrorsMapToTheFrameworkCauses)
{
    const struct {
        DWORD error;
        int cause;
    } cases[] = {
        {ERROR_SUCCESS, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_INVALID_NAME, CFileException::badPath},
        {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_WRITE_PROTECT, CFileException::accessDenied},
        {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_READ_FAULT, CFileException::hardIO},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NOT_SUPPORTED, CFileException::genericException},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(static_cast<LONG>(c.error)), c.cause) << "error " << c.error;
    EXPECT_EQ(CFileException::sharingViolation, 11);
}

TEST(FileException, MessageNamesTheFileAndFitsTheBuffer)
{
    const CFileException named(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"\\data\\week.plorx8");
    EXPECT_EQ(MessageOf(named), L"Could not find the file \"/data/week.plorx8\".");
    EXPECT_EQ(MessageOf(named, 10), L"Could not");

    const CFileException unnamed(CFileException::sharingViolation);
    EXPECT_EQ(MessageOf(unnamed), L"Could not use the file: it is in use elsewhere.");

    wchar_t buffer[8] = L"x";
    EXPECT_FALSE(CFileException().GetErrorMessage(buffer, 8));
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_TRUE(named.GetErrorMessage(nullptr, 0));
}

TEST(FileException, MessageNamesTheFileInTheSystemsForm)
{
    const struct {
        LPCTSTR path;
        LPCTSTR shown;
    } cases[] = {
        {L"\\home\\ana\\week.plorx8", L"/home/ana/week.plorx8"},
        {L"plans\\week.plorx8", L"plans/week.plorx8"},
        {L"week.plorx8", L"week.plorx8"},
        // No such volume here: named as it came rather than not at all.
        {L"C:\\plans\\week.plorx8", L"C:\\plans\\week.plorx8"},
    };
    for (const auto& c : cases) {
        const CFileException missing(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, c.path);
        EXPECT_EQ(MessageOf(missing), L"Could not find the file \"" + std::wstring(c.shown) + L"\".") << c.path;
        const CArchiveException archive(CArchiveException::readOnly, c.path);
        EXPECT_EQ(MessageOf(archive), L"Could not write to the file \"" + std::wstring(c.shown) + L"\": its archive is open for loading.")
            << c.path;
    }
}

TEST(ArchiveException, MessageTellsTheCause)
{
    EXPECT_EQ(MessageOf(CArchiveException(CArchiveException::endOfFile)),
              L"Reached the end of the file in the middle of a value.");
    EXPECT_EQ(MessageOf(CArchiveException(CArchiveException::readOnly, L"a.bin")),
              L"Could not write to the file \"a.bin\": its archive is open for loading.");
    wchar_t buffer[8] = L"x";
    EXPECT_FALSE(CArchiveException().GetErrorMessage(buffer, 8));
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_FALSE(CException().GetErrorMessage(buffer, 8));
}

TEST(Exception, DeleteFreesOnlyWhatIsAutoDeleted)
{
    CCountedException::destroyed = 0;
    (new CCountedException())->Delete();
    EXPECT_EQ(CCountedException::destroyed, 1);

    CCountedException kept(FALSE);
    kept.Delete();
    EXPECT_EQ(CCountedException::destroyed, 1);
}

TEST(Exception, ThrownAsPointersCaughtByTheirBase)
{
    try {
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, L"out.csv");
    } catch (CException* caught) {
        ASSERT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CFileException)));
        const auto* file = static_cast<CFileException*>(caught);
        EXPECT_EQ(file->m_cause, CFileException::diskFull);
        EXPECT_EQ(file->m_lOsError, static_cast<LONG>(ERROR_DISK_FULL));
        EXPECT_EQ(file->m_strFileName, CString(L"out.csv"));
        caught->Delete();
    }
    try {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    } catch (CException* caught) {
        EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CArchiveException)));
        EXPECT_FALSE(caught->IsKindOf(RUNTIME_CLASS(CFileException)));
        caught->Delete();
    }
}

TEST(Exception, MemoryExceptionIsOneRecordThatOutlivesDelete)
{
    CMemoryException* first = nullptr;
    CMemoryException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* caught) {
        first = caught;
        caught->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* caught) {
        second = caught;
        caught->Delete();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(MessageOf(*second).empty());
}
