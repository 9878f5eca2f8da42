#include "foundation/log/UtilLogConsole.h"

#include "foundation/log/UtilLogMessage.h"
#include "foundation/text/DataTextEncoding.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsConsole(int descriptor)
{
    struct stat status {};
    return isatty(descriptor) || (fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode));
}

// Writes the bytes, or as many as the reader takes. A pipe whose reader has gone would end the program
// with SIGPIPE: the signal is held back for the write and a signal it raised is taken away again.
void WriteWithoutBrokenPipe(int descriptor, const std::string& bytes)
{
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);

    bool broken = false;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written >= 0) {
            done += static_cast<std::size_t>(written);
        } else if (errno != EINTR) {
            broken = errno == EPIPE;
            break;
        }
    }
    if (broken && !pendingBefore) {
        const timespec noWait{};
        sigtimedwait(&brokenPipe, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

CUtilLogConsole::CUtilLogConsole(Reach reach)
    : CUtilLog(CString(), false, 2, nullptr, false)
    , m_console(reach == Reach::anyErrorOutput || IsConsole(STDERR_FILENO) ? STDERR_FILENO : -1)
{
}

void CUtilLogConsole::WriteEntry(int, const CString&, const CUtilLogMessage& message)
{
    if (m_console < 0)
        return;
    CUtilThreadSafeLock lock(this);
    WriteWithoutBrokenPipe(m_console, EncodeText(message.GetText() + L'\n', textEncodingUtf8));
}
