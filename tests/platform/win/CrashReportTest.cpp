/*
 * Crashes child processes on purpose and checks the exception filter, the report it writes and the
 * way the process ends. EXPECT_EXIT runs the crash in a forked child, which inherits g_reportPath
 * from the fixture's constructor; the test then sees the exit code or signal and reads the report
 * from the scratch folder. WriteReport produces that file, while CheckRecord puts its finding into
 * the exit code.
 */
#include "platform/win/processes/CrashHandler.h"
#include "platform/win/processes/CrashReport.h"
#include "platform/win/files/FileHandle.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/ModuleLoading.h"
#include "platform/win/NativePath.h"
#include "platform/win/processes/Process.h"
#include "platform/win/processes/Thread.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using DumpWriter = BOOL (*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION, PVOID, PVOID);

// Where the filter of the crashing child writes its report; set before the child is forked.
std::wstring g_reportPath;
// What the filter answers after writing it.
LONG g_answer = EXCEPTION_EXECUTE_HANDLER;

// The guard's filter, as the program's is: the report through dbghelp's function, looked up.
LONG WriteReport(EXCEPTION_POINTERS* pointers)
{
    const auto write = reinterpret_cast<DumpWriter>(GetProcAddress(LoadLibraryW(L"DBGHELP.DLL"), "MiniDumpWriteDump"));
    const HANDLE file = CreateFile(g_reportPath.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    // _exit leaves without running exit handlers or static destructors, which a crashed process
    // should not rely on. Codes 2 and 3 tell a file or function that could not be had from a
    // report that could not be written.
    if (!write || file == INVALID_HANDLE_VALUE)
        _exit(2);
    // FALSE says that the exception pointers are addresses in the process that writes the report,
    // not in another one.
    MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), pointers, FALSE};
    const BOOL written = write(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, &exception, nullptr, nullptr);
    CloseHandle(file);
    if (!written)
        _exit(3);
    // EXCEPTION_EXECUTE_HANDLER ends the process with 128 plus the signal's number;
    // EXCEPTION_CONTINUE_SEARCH lets the signal itself end it.
    return g_answer;
}

// Answers whether the record names the signal's code and, for a fault, its address.
LONG CheckRecord(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    const bool fault = record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION;
    // Does not return to the handler: the exit code is the verdict. 40 is an access violation with
    // 0x10 in both places, 41 an abort, 42 an illegal instruction and 43 anything else, including
    // a fault at another address.
    _exit(fault && record.ExceptionInformation[1] == 0x10 && record.ExceptionAddress == reinterpret_cast<PVOID>(0x10)
              ? 40
              : record.ExceptionCode == STATUS_FATAL_APP_EXIT ? 41
              : record.ExceptionCode == EXCEPTION_ILLEGAL_INSTRUCTION ? 42
                                                                     : 43);
}

// The write is volatile so that the compiler keeps it though nothing reads the value. Should it
// not fault, abort ends the process with a different signal, and the function still does not
// return.
[[noreturn]] void DereferenceAt(std::uintptr_t address)
{
    *reinterpret_cast<volatile int*>(address) = 1;
    std::abort();
}

// Needs no return value, since the call does not come back.
DWORD CrashOnALayerThread(LPVOID)
{
    DereferenceAt(0);
}

class CrashReportTest : public testing::Test {
protected:
    // The children are forked where they crash, so they share the report's path with the test.
    CrashReportTest() { g_reportPath = WindowsPathFromNative(Report().string()); }

    std::filesystem::path Report() const { return m_folder.Path() / "report.txt"; }

    // A report that was not written reads as an empty string, so the searches in it fail.
    std::string ReadReport() const
    {
        std::ifstream in(Report(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ScratchFolder m_folder;
};

}  // namespace

TEST_F(CrashReportTest, AFilterThatWritesTheReportEndsTheProcessWithItsAnswer)
{
    // SIGSEGV is 11, so the expected exit code is 139.
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(WriteReport);
            DereferenceAt(0);
        },
        testing::ExitedWithCode(128 + SIGSEGV), "");
    const std::string report = ReadReport();
    EXPECT_NE(report.find("Signal: SIGSEGV (11)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Exception: 0xC0000005\nAddress: 0x0000000000000000\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Program: " + std::filesystem::read_symlink("/proc/self/exe").string() + "\n"), std::string::npos);
    const std::size_t backtrace = report.find("Backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos) << report;
    // The heading with its newline takes 11 characters, so more than 9 have to follow it.
    EXPECT_GT(report.size(), backtrace + 20) << "frames follow";
}

TEST_F(CrashReportTest, ACrashOnALayerThreadIsReportedFromItsOwnStack)
{
    // The main thread sleeps so that the child is still alive when the other thread crashes; the
    // crash ends the whole process well before the ten seconds are over.
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(WriteReport);
            const HANDLE thread = CreateThread(nullptr, 0, CrashOnALayerThread, nullptr, 0, nullptr);
            Sleep(10000);
            CloseHandle(thread);
        },
        testing::ExitedWithCode(128 + SIGSEGV), "");
    EXPECT_NE(ReadReport().find("Signal: SIGSEGV"), std::string::npos);
}

TEST_F(CrashReportTest, WithoutAFilterOrWithItsRefusalTheSignalEndsTheProcess)
{
    // The answer is changed in the child only, so the other tests keep the default. The report is
    // written even though the filter then declines.
    EXPECT_EXIT(
        {
            g_answer = EXCEPTION_CONTINUE_SEARCH;
            SetUnhandledExceptionFilter(WriteReport);
            DereferenceAt(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    EXPECT_NE(ReadReport().find("Signal: SIGSEGV"), std::string::npos);
    // Setting a null filter removes the one before and returns it, so this crash meets no filter
    // at all.
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(WriteReport);
            EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), WriteReport);
            DereferenceAt(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
}

TEST_F(CrashReportTest, TheRecordNamesTheSignalsCodeAndAddress)
{
    // An address other than 0 shows that the record carries the real one and not just a zeroed
    // field.
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(CheckRecord);
            DereferenceAt(0x10);
        },
        testing::ExitedWithCode(40), "");
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(CheckRecord);
            std::abort();
        },
        testing::ExitedWithCode(41), "");
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(CheckRecord);
            raise(SIGILL);
        },
        testing::ExitedWithCode(42), "");
}

TEST(CrashReport, OnlyAFileOpenedForWritingTakesAReport)
{
    const ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "plain";
    std::ofstream(path) << "x";
    // Opened with no access rights: the handle is valid, yet nothing can be written through it, so
    // the report has to be refused.
    const HANDLE file = CreateFile(WindowsPathFromNative(path.string()).c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, nullptr, nullptr, nullptr));
    CloseHandle(file);
}
