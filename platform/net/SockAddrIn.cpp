/*
 * Treats a socket address as raw bytes, of which IPv4 uses 0-1 for the family, 2-3 for the port
 * and 4-7 for the address. Assign clears the storage first, so nothing of an earlier address stays
 * behind a shorter IPv4 one. Equal IPv4 addresses agree in all the bytes that Hash reads, as a
 * hashed container requires.
 */
#include "platform/net/SockAddrIn.h"

#include "platform/net/SocketHandle.h"

#include <netinet/in.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kIpv4Size = sizeof(sockaddr_in);
// Family, port and address: what tells two IPv4 peers apart.
constexpr std::size_t kIpv4Compared = 8;

}  // namespace

void SockAddrIn::Clear()
{
    std::memset(static_cast<sockaddr_storage*>(this), 0, sizeof(sockaddr_storage));
}

void SockAddrIn::Assign(const sockaddr* address)
{
    Clear();
    std::memcpy(this, address, address->sa_family == AF_INET ? kIpv4Size : sizeof(sockaddr_storage));
}

bool SockAddrIn::IsEqual(const SockAddrIn& other) const
{
    const std::size_t compared = ss_family == AF_INET ? kIpv4Compared : sizeof(sockaddr_storage);
    return std::memcmp(this, &other, compared) == 0;
}

bool SockAddrIn::IsNull() const
{
    return IsEqual(SockAddrIn());
}

bool SockAddrIn::Resolve(const CString& host, const CString& service, int family)
{
    Clear();
    return CSocketHandle::ResolveAddress(host, service, family, *this) && !IsNull();
}

int SockAddrIn::Hash() const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(this);
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::memcpy(&address, bytes + 4, sizeof(address));
    std::memcpy(&port, bytes + 2, sizeof(port));
    return static_cast<int>(address + static_cast<std::uint32_t>(static_cast<std::int16_t>(port)));
}

socklen_t SockAddrIn::Size() const
{
    return ss_family == AF_INET ? kIpv4Size : sizeof(sockaddr_storage);
}

unsigned SockAddrIn::Port() const
{
    if (ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(this)->sin_port);
    if (ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(this)->sin6_port);
    return 0;
}
