#pragma once
// The 17 bytes before every sharing message on the wire, little-endian and unpadded: type, sequence,
// answered sequence, payload length, flags. Type 0 is never sent: a receiver holds it while no
// message is in progress.

#include "platform/net/SockAddrIn.h"
#include "platform/win/BaseTypes.h"

struct CRemoteDataHeader {
    static constexpr UINT kSize = 17;
    // On the wire: the payload is packed.
    static constexpr DWORD kPacked = 0x1;
    // In a receiver's copy only: the payload was unpacked, or was empty when it was to be.
    static constexpr DWORD kUnpacked = 0x4;

    void Decode(const BYTE (&wire)[kSize]);
    void Encode(BYTE (&wire)[kSize]) const;

    // The sender of the block that completed the header.
    SockAddrIn address;
    BYTE type = 0;
    int sequence = 0;
    // In a reply, the sequence of the message it answers; otherwise 0.
    int answered = 0;
    // After packing; a peer may announce anything here.
    int length = 0;
    DWORD flags = 0;
    // Payload bytes that arrived so far, and those the owner read while they arrived.
    int processed = 0;
    int consumedByOwner = 0;
};
