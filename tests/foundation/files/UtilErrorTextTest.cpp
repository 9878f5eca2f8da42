/*
 * Checks the texts shown for system error codes and for file exceptions. The fixture installs a
 * phrase service that knows a single phrase, the advice added to sharing violations, so the
 * expected texts need no phrase data. An exception with no message of its own falls back to the
 * thread's last error, which then reads like any system code.
 */
#include "foundation/files/UtilErrorText.h"
#include "foundation/text/DataPhraseServices.h"
#include "platform/mfc/runtime/Exception.h"
#include "platform/mfc/files/FileException.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kAdvice[] = L"Is the file open in another application?";

class UtilErrorTextTest : public testing::Test {
protected:
    UtilErrorTextTest()
    {
        // Other phrase ids give an empty string, so the advice can appear in a text only if it was
        // asked for by this id.
        SetDataPhraseServices({[](UINT id, int) { return id == 5845 ? CString(kAdvice) : CString(); }, nullptr});
    }
    // The services are shared by the whole program, so they are emptied again before another test
    // runs.
    ~UtilErrorTextTest() override { SetDataPhraseServices({}); }
};

TEST_F(UtilErrorTextTest, SystemCodesReadAsTheirMessages)
{
    // A code without a message is shown in lower-case hexadecimal without a prefix: 12345 is
    // 0x3039 and reads "Unknown Error 3039".
    const struct {
        DWORD code;
        const wchar_t* text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, L"The file cannot be found."},
        {ERROR_ACCESS_DENIED, L"Access was denied."},
        {ERROR_SHARING_VIOLATION,
         L"The file cannot be used because another process is using it.\r\n\r\nIs the file open in another application?"},
        {ERROR_LOCK_VIOLATION, L"The file cannot be used because another process has locked a part of it."},
        {12345, L"Unknown Error 3039"},
        {0xDEADBEEF, L"Unknown Error deadbeef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSystemErrorText(c.code), CString(c.text)) << c.code;
}

TEST_F(UtilErrorTextTest, FileExceptionsReadAsTheirOwnMessages)
{
    const CFileException missing(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"a.txt");
    EXPECT_EQ(GetFileErrorText(missing), CString(L"Could not find the file \"a.txt\"."));

    const CFileException shared(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, L"a.txt");
    EXPECT_EQ(GetFileErrorText(shared),
              CString(L"Could not use the file \"a.txt\": it is in use elsewhere.\r\n\r\n") + kAdvice);

    // Without a message of its own, the thread's last error speaks.
    SetLastError(ERROR_DISK_FULL);
    EXPECT_EQ(GetFileErrorText(CFileException(CFileException::none)), CString(L"There is not enough space on the disk."));
    // The last error is set right before the call, since other system calls in between could
    // change it.
    SetLastError(ERROR_SHARING_VIOLATION);
    EXPECT_EQ(GetFileErrorText(CException()), GetSystemErrorText(ERROR_SHARING_VIOLATION));
}

}  // namespace
