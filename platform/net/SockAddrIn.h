#pragma once
// A socket address of fixed size, the system's generic storage. An IPv4 address is its first 16 bytes
// and compares and hashes by family, port and address alone, so that the padding of a received address
// never tells two peers apart.

#include "platform/mfc/values/String.h"

#include <sys/socket.h>

#include <cstddef>

struct SockAddrIn : sockaddr_storage {
    SockAddrIn() { Clear(); }

    void Clear();
    // Copies the family, then 16 bytes of an IPv4 address, otherwise the whole storage.
    void Assign(const sockaddr* address);
    bool IsEqual(const SockAddrIn& other) const;
    bool IsNull() const;
    // Clears, then the first address the resolver gives; false when there is none.
    bool Resolve(const CString& host, const CString& service, int family);
    // The IPv4 address plus the port as stored, in network order.
    int Hash() const;
    // The length to pass the system: that of an IPv4 address, otherwise the whole storage.
    socklen_t Size() const;
    // The port in host order, 0 for neither IPv4 nor IPv6.
    unsigned Port() const;

    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(this); }
    sockaddr* Address() { return reinterpret_cast<sockaddr*>(this); }
};

struct SockAddrInHash {
    std::size_t operator()(const SockAddrIn& address) const { return static_cast<std::size_t>(address.Hash()); }
};

struct SockAddrInEqual {
    bool operator()(const SockAddrIn& a, const SockAddrIn& b) const { return a.IsEqual(b); }
};
