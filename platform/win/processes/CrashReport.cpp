#include "platform/win/processes/CrashReport.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileHandle.h"
#include "platform/win/processes/Thread.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kMostFrames = 64;

// Writes texts and numbers without allocating; the first failure is kept.
class ReportWriter {
public:
    explicit ReportWriter(int descriptor) : m_descriptor(descriptor) {}

    ReportWriter& Text(const char* text) { return Bytes(text, std::strlen(text)); }

    ReportWriter& Decimal(unsigned long value)
    {
        char digits[24];
        std::size_t at = sizeof digits;
        do {
            digits[--at] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        return Bytes(digits + at, sizeof digits - at);
    }

    ReportWriter& Hexadecimal(unsigned long value, int width)
    {
        char digits[2 + 16] = {'0', 'x'};
        for (int index = 0; index < width; ++index)
            digits[2 + index] = "0123456789ABCDEF"[(value >> (4 * (width - 1 - index))) & 0xF];
        return Bytes(digits, 2 + static_cast<std::size_t>(width));
    }

    bool Failed() const { return m_error != 0; }
    int Error() const { return m_error; }

private:
    ReportWriter& Bytes(const char* bytes, std::size_t count)
    {
        while (count > 0 && m_error == 0) {
            const ssize_t written = ::write(m_descriptor, bytes, count);
            if (written > 0) {
                bytes += written;
                count -= static_cast<std::size_t>(written);
            } else if (errno != EINTR) {
                m_error = errno;
            }
        }
        return *this;
    }

    const int m_descriptor;
    int m_error = 0;
};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "none";
    }
}

}  // namespace

BOOL MiniDumpWriteDump(HANDLE, DWORD processId, HANDLE file, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION exception,
    PVOID userStreams, PVOID callback)
{
    if (userStreams || callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int descriptor = WritableFileDescriptor(file);
    if (descriptor < 0)
        return FALSE;
    const EXCEPTION_POINTERS* pointers = exception ? exception->ExceptionPointers : nullptr;
    const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
    const int signal = pointers && pointers->ContextRecord ? pointers->ContextRecord->signal : 0;

    ReportWriter report(descriptor);
    report.Text("Crash report\nSignal: ").Text(SignalName(signal));
    report.Text(" (").Decimal(static_cast<unsigned>(signal)).Text(")\n");
    if (record) {
        report.Text("Exception: ").Hexadecimal(record->ExceptionCode, 8).Text("\nAddress: ")
            .Hexadecimal(reinterpret_cast<ULONG_PTR>(record->ExceptionAddress), 16).Text("\n");
    }
    report.Text("Thread: ").Decimal(exception ? exception->ThreadId : 0).Text("\n");
    report.Text("Process: ").Decimal(processId).Text("\n");
    char program[4096];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    program[length > 0 ? length : 0] = '\0';
    report.Text("Program: ").Text(program).Text("\n");
    if (exception && exception->ThreadId == GetCurrentThreadId()) {
        void* frames[kMostFrames];
        const int count = backtrace(frames, kMostFrames);
        report.Text("Backtrace:\n");
        if (!report.Failed())
            backtrace_symbols_fd(frames, count, descriptor);
    }
    if (report.Failed()) {
        SetLastError(Win32ErrorFromErrno(report.Error()));
        return FALSE;
    }
    return TRUE;
}
