// libFuzzer target of the sharing session's dispatch (tools/fuzz session): the input is the stream of
// a server's messages, headers and payloads as they come off the wire, fed to the dispatch of a
// session that has logged in to the test sharing server. Each input gets a session of its own, ended
// with the input, so that no thread of it is left blocked when the leak checks look; the server runs
// in a child process for the same reason.

#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/transport/RemoteDataChunks.h"
#include "tests/sharing/TestSharingServer.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Small, so that counts and lengths run past it often.
constexpr UINT kLimit = 65536;

int g_port = 0;

// Serves until this process ends, which ends it too.
[[noreturn]] void Serve(int portPipe)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    test::TestSharingServer server;
    server.AddUser(L"fuzz", L"pass", L"salt", 1);
    const int port = server.GetPort();
    if (write(portPipe, &port, sizeof port) != sizeof port)
        std::_Exit(1);
    for (;;)
        pause();
}

// Logged in, or the run stops: an input fed to a session that never logged in tells nothing.
std::unique_ptr<CVantorRemoteClientThread> LoggedIn()
{
    auto session = std::make_unique<CVantorRemoteClientThread>(nullptr);
    const CVantorServerLogin login{L"127.0.0.1", g_port, L"fuzz", L"pass"};
    if (!session->Connect(login, CString(), CString(), nullptr, false))
        std::abort();
    return session;
}

}  // namespace

// The server's process is forked before this one starts any thread.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    int portPipe[2];
    if (pipe(portPipe) != 0)
        std::abort();
    const pid_t server = fork();
    if (server < 0)
        std::abort();
    if (server == 0) {
        close(portPipe[0]);
        Serve(portPipe[1]);
    }
    close(portPipe[1]);
    if (read(portPipe[0], &g_port, sizeof g_port) != sizeof g_port)
        std::abort();
    close(portPipe[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<CVantorRemoteClientThread> session = LoggedIn();
    const CRemoteTransportSettings settings{CRemoteTransportSettings::Installation().passPhrase, kLimit};
    CRemoteDataChunks receiver(session.get(), settings);
    receiver.Assemble(data, static_cast<UINT>(size), SockAddrIn());
    return 0;
}
