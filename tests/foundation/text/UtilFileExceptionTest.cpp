/*
 * Checks the record of the last file error, which each thread has for itself: it can be set,
 * thrown by address, overwritten and cleared.
 */
#include "foundation/text/UtilFileException.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

void ExpectRecord(int cause, LONG osError, const CString& fileName)
{
    EXPECT_EQ(g_FileException.m_cause, cause);
    EXPECT_EQ(g_FileException.m_lOsError, osError);
    EXPECT_EQ(g_FileException.m_strFileName, fileName);
}

TEST(UtilFileExceptionTest, ThrowsTheRecordThatHandlersReadAndKeep)
{
    ClearFileException();
    CFileException* caught = nullptr;
    try {
        ThrowFileException(CFileException(CFileException::accessDenied, 5, L"\\data\\a.txt"));
    } catch (CFileException* error) {
        caught = error;
        // The record is compared after this call, so Delete must leave it readable and not free
        // it.
        error->Delete();
    }
    ASSERT_EQ(caught, &g_FileException);
    ExpectRecord(CFileException::accessDenied, 5, L"\\data\\a.txt");

    // A second failure overwrites the first; clearing empties it.
    SetFileException(CFileException(CFileException::fileNotFound, 2, L"b.txt"));
    ExpectRecord(CFileException::fileNotFound, 2, L"b.txt");
    ClearFileException();
    // A cleared record has no cause, the system error -1 and an empty file name.
    ExpectRecord(CFileException::none, -1, L"");
}

TEST(UtilFileExceptionTest, EachThreadKeepsItsOwnLastError)
{
    SetFileException(CFileException(CFileException::sharingViolation, 32, L"mine.txt"));
    std::thread other([] {
        // A new thread starts with an empty record, although the first thread has already set its
        // own.
        ExpectRecord(CFileException::none, -1, L"");
        SetFileException(CFileException(CFileException::diskFull, 112, L"theirs.txt"));
    });
    // Joining first makes sure the other thread has stored its error; if the record were shared,
    // the check below would find disk full.
    other.join();
    ExpectRecord(CFileException::sharingViolation, 32, L"mine.txt");
}

}  // namespace
