#include "platform/win/processes/CrashHandler.h"

#include "platform/win/processes/Process.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Enough for a filter that builds a path and shows a message box.
constexpr std::size_t kCrashStackBytes = 1 << 20;

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
std::atomic<bool> g_installed{false};
std::atomic_flag g_reporting = ATOMIC_FLAG_INIT;

class CrashStack {
public:
    void Prepare()
    {
        if (m_memory)
            return;
        void* memory = mmap(nullptr, kCrashStackBytes, PROT_READ | PROT_WRITE,
            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (memory == MAP_FAILED)
            return;
        stack_t stack{};
        stack.ss_sp = memory;
        stack.ss_size = kCrashStackBytes;
        if (sigaltstack(&stack, nullptr) != 0) {
            munmap(memory, kCrashStackBytes);
            return;
        }
        m_memory = memory;
    }

    ~CrashStack()
    {
        if (!m_memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(m_memory, kCrashStackBytes);
    }

private:
    void* m_memory = nullptr;
};

thread_local CrashStack t_crashStack;

DWORD ExceptionCode(int signal, int code)
{
    switch (signal) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        return code == FPE_INTDIV ? EXCEPTION_INT_DIVIDE_BY_ZERO
               : code == FPE_INTOVF ? EXCEPTION_INT_OVERFLOW
                                    : EXCEPTION_FLT_INVALID_OPERATION;
    default:
        return STATUS_FATAL_APP_EXIT;
    }
}

// Lets the signal take its default course once the handler returns.
void TakeDefaultCourse(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

void OnCrash(int signal, siginfo_t* information, void* native)
{
    const LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load();
    if (!filter || g_reporting.test_and_set()) {
        TakeDefaultCourse(signal);
        return;
    }
    EXCEPTION_RECORD record;
    record.ExceptionCode = ExceptionCode(signal, information->si_code);
    record.ExceptionAddress = information->si_addr;
    if (signal == SIGSEGV || signal == SIGBUS) {
        record.NumberParameters = 2;
        record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(information->si_addr);
    }
    CONTEXT context{signal, native};
    EXCEPTION_POINTERS pointers{&record, &context};
    if (filter(&pointers) == EXCEPTION_EXECUTE_HANDLER)
        _exit(kSignalExitBase + signal);
    TakeDefaultCourse(signal);
}

void InstallHandlers()
{
    // The first backtrace loads what it needs; a crash must not be the first.
    void* frame = nullptr;
    backtrace(&frame, 1);
    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCrashSignals)
        sigaction(signal, &action, nullptr);
    g_installed = true;
}

}  // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter)
{
    static std::once_flag installed;
    if (filter) {
        std::call_once(installed, InstallHandlers);
        PrepareCrashStack();
    }
    return g_filter.exchange(filter);
}

void PrepareCrashStack()
{
    if (g_installed)
        t_crashStack.Prepare();
}
