/*
 * Opens, connects, reads and writes sockets around one atomic descriptor. A new descriptor stays
 * in a local variable until its set-up has succeeded; only then does Attach publish it, and a
 * failed set-up closes it. Reads and writes go through Transfer, which waits with poll when a
 * time-out is given and otherwise makes the call directly. Failures are reported through the last
 * error, mostly as socket numbers made from errno.
 */
#include "platform/net/SocketHandle.h"

#include "platform/mfc/files/File.h"
#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketErrors.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace {

// A datagram socket's receive and send buffers: a burst of datagrams is not dropped for want of room.
constexpr int kDatagramBuffer = 10 * 1024 * 1024;

bool SetOption(SOCKET socket, int level, int name, int value)
{
    return setsockopt(socket, level, name, &value, sizeof(value)) == 0;
}

// False after closing the socket, for an option whose failure fails the call.
bool SetRequiredOption(SOCKET socket, int level, int name)
{
    if (SetOption(socket, level, name, 1))
        return true;
    // The error is recorded before close, which may change errno itself.
    SetLastSocketErrorFromErrno();
    close(socket);
    return false;
}

void SetNoDelay(SOCKET socket, UINT options)
{
    // A socket without Nagle only sends sooner: failing to turn it off fails nothing.
    if ((options & CSocketHandle::kNoDelay) != 0 && !SetOption(socket, IPPROTO_TCP, TCP_NODELAY, 1))
        SetLastSocketErrorFromErrno();
}

}  // namespace

// Refuses while this object already holds a socket. The new descriptor is not stored here: the
// caller owns it until Attach. SOCK_CLOEXEC keeps it from programs started later by this process.
SOCKET CSocketHandle::NewSocket(int family, int type) const
{
    if (IsOpen()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_SOCKET;
    }
    const SOCKET socket = ::socket(family, type | SOCK_CLOEXEC, 0);
    if (socket == INVALID_SOCKET)
        SetLastSocketErrorFromErrno();
    return socket;
}

namespace {

bool FailClosing(SOCKET socket)
{
    SetLastSocketErrorFromErrno();
    close(socket);
    return false;
}

// Apart from -1 for an error and from 0, which is a real result: the end of a stream or an empty
// datagram.
constexpr ssize_t kTimedOut = -2;

// Waits up to the time-out for the events: 1 when ready, 0 when timed out, -1 with the last error set.
int WaitReady(SOCKET socket, short events, DWORD timeout)
{
    pollfd entry{socket, events, 0};
    int ready = 0;
    do {
        // A time-out of (DWORD)-1 turns into poll's -1 and waits without limit. A positive result
        // can also mean an error or hang-up on the socket, which the caller's next call on it
        // brings out.
        ready = poll(&entry, 1, static_cast<int>(timeout));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        SetLastSocketErrorFromErrno();
    return ready;
}

// Connects the non-blocking socket within the time-out; on failure errno says why, ETIMEDOUT when the
// time ran out.
CSocketHandle::ConnectOutcome ConnectNonBlocking(SOCKET socket, const SockAddrIn& remote, DWORD timeout)
{
    using Outcome = CSocketHandle::ConnectOutcome;
    if (connect(socket, remote.Address(), remote.Size()) == 0)
        return Outcome::Connected;
    // An interrupted connect goes on in the background, as one in progress does.
    if (errno != EINPROGRESS && errno != EINTR)
        return Outcome::Failed;
    // The socket becomes writable once the connect has ended, whether well or badly, so readiness
    // alone proves nothing and SO_ERROR is asked for the result.
    const int ready = WaitReady(socket, POLLOUT, timeout);
    if (ready == 0) {
        // poll sets no errno when time runs out, and the callers build their last error from
        // errno.
        errno = ETIMEDOUT;
        return Outcome::TimedOut;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    if (ready < 0 || getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return Outcome::FailedInProgress;
    if (error != 0) {
        // A refused connection, for example, arrives here as ECONNREFUSED and reaches the caller
        // of ConnectWithin as WSAECONNREFUSED.
        errno = error;
        return Outcome::FailedInProgress;
    }
    return Outcome::Connected;
}

// Without a time-out the system's own bound applies, which for a host that never answers is minutes.
// False with errno set; the socket stays blocking either way.
bool Connect(SOCKET socket, const SockAddrIn& remote, DWORD timeout)
{
    if (timeout == static_cast<DWORD>(-1)) {
        int result = 0;
        do {
            result = connect(socket, remote.Address(), remote.Size());
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }
    const int flags = fcntl(socket, F_GETFL);
    if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    const bool connected = ConnectNonBlocking(socket, remote, timeout) == CSocketHandle::ConnectOutcome::Connected;
    // Restoring the flags may change errno, so the connect's own error is kept across it.
    const int error = errno;
    if (fcntl(socket, F_SETFL, flags) != 0)
        return false;
    errno = error;
    return connected;
}

// One call of a receive or a send once the socket is ready: its count, kTimedOut, or -1 with the
// last error set. A time-out of -1 waits for nothing.
template <class Call>
ssize_t Transfer(SOCKET socket, short events, DWORD timeout, Call call)
{
    if (socket == INVALID_SOCKET) {
        SetLastError(WSAENOTSOCK);
        return -1;
    }
    // With -1 the call itself decides: it blocks on a blocking socket and returns at once on a
    // non-blocking one. A time-out of 0 polls once without waiting.
    if (timeout != static_cast<DWORD>(-1)) {
        const int ready = WaitReady(socket, events, timeout);
        if (ready <= 0)
            return ready == 0 ? kTimedOut : -1;
    }
    ssize_t moved = 0;
    do {
        moved = call();
    } while (moved < 0 && errno == EINTR);
    if (moved < 0)
        SetLastSocketErrorFromErrno();
    return moved;
}

std::string ServiceText(const CString& service)
{
    // Port "0" lets the system choose a free port when the socket is bound.
    return service.IsEmpty() ? std::string("0") : WideToUtf8(static_cast<LPCTSTR>(service));
}

}  // namespace

CSocketHandle::~CSocketHandle()
{
    Close();
}

int CSocketHandle::GetSocketType() const
{
    const SOCKET socket = GetSocket();
    int type = 0;
    socklen_t length = sizeof(type);
    if (socket == INVALID_SOCKET || getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &length) != 0)
        return -1;
    return type;
}

bool CSocketHandle::Attach(SOCKET socket)
{
    SOCKET empty = INVALID_SOCKET;
    // Stores the descriptor only when none is held. On false the held one is unchanged and the
    // caller still owns the one it passed.
    return m_socket.compare_exchange_strong(empty, socket, std::memory_order_acq_rel);
}

SOCKET CSocketHandle::Detach()
{
    // The exchange hands the descriptor to exactly one of several threads, so two calls of Close
    // at once cannot close it twice; the other gets INVALID_SOCKET.
    return m_socket.exchange(INVALID_SOCKET, std::memory_order_acq_rel);
}

bool CSocketHandle::GetSockName(SockAddrIn& address) const
{
    return QueryName(getsockname, address);
}

bool CSocketHandle::GetPeerName(SockAddrIn& address) const
{
    return QueryName(getpeername, address);
}

bool CSocketHandle::QueryName(int (*query)(int, sockaddr*, socklen_t*), SockAddrIn& address) const
{
    // The room offered depends on the family already in address: a cleared one offers the whole
    // storage, one marked IPv4 only 16 bytes.
    socklen_t length = address.Size();
    if (!IsOpen() || query(GetSocket(), address.Address(), &length) != 0) {
        SetLastSocketErrorFromErrno();
        return false;
    }
    return true;
}

bool CSocketHandle::Close()
{
    // The descriptor leaves the object before it is closed, so later calls find no socket instead
    // of a number the system may have given to something else.
    const SOCKET socket = Detach();
    if (socket == INVALID_SOCKET)
        return false;
    // Wakes a thread blocked in a receive on a connected stream, which close alone does not do on
    // Linux.
    shutdown(socket, SHUT_RDWR);
    if (close(socket) != 0) {
        SetLastSocketErrorFromErrno();
        return false;
    }
    return true;
}

// Ends the traffic but keeps the descriptor open and attached. A stream's blocked Read then
// returns -1 with WSAECONNRESET, and Close is still due.
void CSocketHandle::Shutdown() const
{
    const SOCKET socket = GetSocket();
    if (socket != INVALID_SOCKET)
        shutdown(socket, SHUT_RDWR);
}

void CSocketHandle::ShutdownAndClose(SOCKET socket)
{
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

bool CSocketHandle::CreateSocket(const CString& localHost, const CString& service, int family, int type,
                                 UINT options)
{
    const SOCKET socket = NewSocket(family, type);
    if (socket == INVALID_SOCKET)
        return false;
    SetNoDelay(socket, options);
    // Address reuse has to be set before bind, which is the call that looks at it.
    if ((options & kReuseAddress) != 0 && !SetRequiredOption(socket, SOL_SOCKET, SO_REUSEADDR))
        return false;
    if (type == SOCK_DGRAM) {
        if (family == AF_INET && (options & kBroadcast) != 0 && !SetRequiredOption(socket, SOL_SOCKET, SO_BROADCAST))
            return false;
        // These results are ignored: the system may grant less than was asked, and the socket
        // works with smaller buffers too.
        SetOption(socket, SOL_SOCKET, SO_RCVBUF, kDatagramBuffer);
        SetOption(socket, SOL_SOCKET, SO_SNDBUF, kDatagramBuffer);
    }
    SockAddrIn local;
    // An empty localHost means the address of this machine's own name, not every local address.
    if (!ResolveAddress(localHost, service, family, local)) {
        close(socket);
        return false;
    }
    if (bind(socket, local.Address(), local.Size()) != 0)
        return FailClosing(socket);
    if (type == SOCK_STREAM && listen(socket, SOMAXCONN) != 0)
        return FailClosing(socket);
    Attach(socket);
    return true;
}

bool CSocketHandle::ConnectTo(const CString& localHost, const CString& remoteHost, const CString& service,
                              int family, int type, UINT options, DWORD timeout)
{
    const SOCKET socket = NewSocket(family, type);
    if (socket == INVALID_SOCKET)
        return false;
    SockAddrIn local;
    SockAddrIn remote;
    // The empty service becomes port 0, so the local end gets a port of the system's choice.
    if (!local.Resolve(localHost, CString(), family)) {
        close(socket);
        return false;
    }
    SetNoDelay(socket, options);
    if (bind(socket, local.Address(), local.Size()) != 0)
        return FailClosing(socket);
    if (!ResolveAddress(remoteHost, service, family, remote)) {
        close(socket);
        return false;
    }
    if (!Connect(socket, remote, timeout))
        return FailClosing(socket);
    Attach(socket);
    return true;
}

CSocketHandle::ConnectOutcome CSocketHandle::ConnectWithin(const SockAddrIn& remote, DWORD timeout)
{
    // Unlike after ConnectTo, the attached socket stays non-blocking: a Read with a time-out of -1
    // fails with WSAEWOULDBLOCK when nothing has arrived.
    const SOCKET socket = NewSocket(remote.ss_family, SOCK_STREAM | SOCK_NONBLOCK);
    if (socket == INVALID_SOCKET)
        return ConnectOutcome::Failed;
    const ConnectOutcome outcome = ConnectNonBlocking(socket, remote, timeout);
    if (outcome == ConnectOutcome::Connected)
        Attach(socket);
    else
        FailClosing(socket);
    return outcome;
}

// Returns the bytes received, 0 for a time-out or an empty datagram, and -1 with the last error
// set.
int CSocketHandle::Read(void* buffer, UINT size, SockAddrIn* sender, DWORD timeout)
{
    if (buffer == nullptr || size == 0) {
        SetLastError(WSAEINVAL);
        return -1;
    }
    const SOCKET socket = GetSocket();
    const ssize_t received = Transfer(socket, POLLIN, timeout, [&] {
        socklen_t length = sizeof(sockaddr_storage);
        return sender != nullptr ? recvfrom(socket, buffer, size, 0, sender->Address(), &length)
                                 : recv(socket, buffer, size, 0);
    });
    if (received == kTimedOut)
        return 0;
    // A stream gives 0 when the peer has closed its side. That is reported as WSAECONNRESET, which
    // IsConnectionDroppedError accepts, so it is not taken for a time-out.
    if (received == 0 && GetSocketType() == SOCK_STREAM) {
        SetLastError(WSAECONNRESET);
        return -1;
    }
    return static_cast<int>(received);
}

int CSocketHandle::Write(const void* bytes, UINT count, const SockAddrIn* destination, DWORD timeout)
{
    if (bytes == nullptr) {
        SetLastError(WSAEINVAL);
        return -1;
    }
    const SOCKET socket = GetSocket();
    if (destination != nullptr || timeout == static_cast<DWORD>(-1)) {
        // One call carries the whole datagram, which must not be split. MSG_NOSIGNAL turns a write
        // to a closed peer into EPIPE instead of a SIGPIPE, which by default ends the process.
        const ssize_t sent = Transfer(socket, POLLOUT, timeout, [&] {
            return destination != nullptr
                       ? sendto(socket, bytes, count, MSG_NOSIGNAL, destination->Address(), destination->Size())
                       : send(socket, bytes, count, MSG_NOSIGNAL);
        });
        return sent == kTimedOut ? 0 : static_cast<int>(sent);
    }
    // Piece by piece as room comes, all within the time-out: a peer that stops reading would otherwise
    // hold a blocking send, and the writer's lock with it, for good.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    const auto* next = static_cast<const BYTE*>(bytes);
    UINT sent = 0;
    while (sent < count) {
        // Each piece gets only what is left: with 1000 ms and 600 already gone, the next wait is
        // at most 400. A passed deadline is held at 0, since a negative value would turn into a
        // huge DWORD.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const ssize_t piece = Transfer(socket, POLLOUT, static_cast<DWORD>(std::max<long long>(left.count(), 0)),
                                       [&] { return send(socket, next + sent, count - sent, MSG_NOSIGNAL | MSG_DONTWAIT); });
        if (piece == kTimedOut)
            break;
        if (piece < 0) {
            // The room poll reported may be gone by the time of the send, so the loop waits again
            // within the same deadline.
            if (GetLastError() == WSAEWOULDBLOCK)
                continue;
            return -1;
        }
        sent += static_cast<UINT>(piece);
    }
    // After a time-out this is less than count, possibly 0, so the caller must compare the two. An
    // error gives -1 even when earlier pieces went out.
    return static_cast<int>(sent);
}

int CSocketHandle::WriteFromFile(CFile& file, const SockAddrIn* destination, DWORD timeout)
{
    const auto length = static_cast<UINT>(file.GetLength());
    if (length == 0)
        return 0;
    std::vector<BYTE> bytes(length);
    // Only the bytes really read are sent, which may be fewer than the length asked for above.
    const UINT read = file.Read(bytes.data(), length);
    return Write(bytes.data(), read, destination, timeout);
}

SOCKET CSocketHandle::Accept(SOCKET listening)
{
    SOCKET socket = INVALID_SOCKET;
    do {
        // An accepted socket does not inherit close-on-exec from the listening one, so it is asked
        // for here. The caller owns the result.
        socket = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    } while (socket == INVALID_SOCKET && errno == EINTR);
    if (socket == INVALID_SOCKET)
        SetLastSocketErrorFromErrno();
    return socket;
}

bool CSocketHandle::ResolveAddress(const CString& host, const CString& service, int family, SockAddrIn& address)
{
    CString hostName = host;
    if (hostName.IsEmpty() && !GetHostNameText(hostName))
        return false;
    addrinfo hints{};
    hints.ai_family = family;
    addrinfo* results = nullptr;
    const std::string node = WideToUtf8(static_cast<LPCTSTR>(hostName));
    const std::string port = ServiceText(service);
    if (getaddrinfo(node.c_str(), port.c_str(), &hints, &results) != 0 || results == nullptr) {
        // getaddrinfo reports failures by codes of its own, not through errno, so they are all
        // given as one number.
        SetLastError(WSAHOST_NOT_FOUND);
        return false;
    }
    // Only the first result is used, and it is copied before freeaddrinfo releases the memory it
    // lies in.
    address.Assign(results->ai_addr);
    freeaddrinfo(results);
    return true;
}

bool CSocketHandle::GetHostNameText(CString& name)
{
    char text[256] = {};
    // The last byte of the zeroed buffer is held back, so a name cut short still ends in a zero.
    if (gethostname(text, sizeof(text) - 1) != 0) {
        SetLastSocketErrorFromErrno();
        return false;
    }
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    addrinfo* results = nullptr;
    // The plain name stands when the lookup fails or gives no canonical name; the call succeeds
    // either way.
    std::string official = text;
    if (getaddrinfo(text, nullptr, &hints, &results) == 0) {
        if (results != nullptr && results->ai_canonname != nullptr)
            official = results->ai_canonname;
        freeaddrinfo(results);
    }
    name = Utf8ToWide(official).c_str();
    return true;
}

bool CSocketHandle::GetNumericHost(int family, const void* addressBytes, CString& text)
{
    if ((family != AF_INET && family != AF_INET6) || addressBytes == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    char numeric[INET6_ADDRSTRLEN] = {};
    if (inet_ntop(family, addressBytes, numeric, sizeof(numeric)) == nullptr) {
        SetLastSocketErrorFromErrno();
        return false;
    }
    text = Utf8ToWide(numeric).c_str();
    return true;
}

bool CSocketHandle::GetAddressText(const SockAddrIn& address, CString& text)
{
    if (address.ss_family == AF_INET)
        return GetNumericHost(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr, text);
    // Families other than IPv4 all come this way, and GetNumericHost refuses those that are not
    // IPv6: a cleared address gives false with ERROR_INVALID_PARAMETER.
    return GetNumericHost(address.ss_family, &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr, text);
}
