// libFuzzer target of the sharing session's dispatch (tools/fuzz session): the input is the stream of
// a server's messages, headers and payloads as they come off the wire, fed to the dispatch of a
// session that has logged in to the test sharing server. A message the session cannot read ends its
// connection; the next input gets a session of its own.

#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/transport/RemoteDataChunks.h"
#include "tests/sharing/TestSharingServer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Small, so that counts and lengths run past it often.
constexpr UINT kLimit = 65536;

test::TestSharingServer& Server()
{
    static test::TestSharingServer* const server = [] {
        auto* made = new test::TestSharingServer();
        made->AddUser(L"fuzz", L"pass", L"salt", 1);
        return made;
    }();
    return *server;
}

// Logged in, or the run stops: an input fed to a session that never logged in tells nothing.
std::unique_ptr<CVantorRemoteClientThread> LoggedIn()
{
    auto session = std::make_unique<CVantorRemoteClientThread>(nullptr);
    const CVantorServerLogin login{L"127.0.0.1", Server().GetPort(), L"fuzz", L"pass"};
    if (!session->Connect(login, CString(), CString(), nullptr, false))
        std::abort();
    return session;
}

// The session of the inputs; the last one stays as the process exits, after the window system's
// objects that its end would wait on.
CVantorRemoteClientThread* g_session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_session == nullptr || g_session->IsClosed()) {
        delete g_session;
        g_session = LoggedIn().release();
    }
    const CRemoteTransportSettings settings{CRemoteTransportSettings::Installation().passPhrase, kLimit};
    CRemoteDataChunks receiver(g_session, settings);
    receiver.Assemble(data, static_cast<UINT>(size), SockAddrIn());
    return 0;
}
