#pragma once
// What every connection of the sharing transport shares with the sharing server: the pass phrase the
// packed payloads are enciphered under, and the largest message a peer may announce.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

struct CRemoteTransportSettings {
    static constexpr UINT kDefaultMessageLimit = 256U * 1024 * 1024;

    // The pass phrase is the one every installation and the servers outside this program share: it
    // keeps peers able to read each other, and protects nothing against a hostile network.
    CString passPhrase;
    // Far above any timetable; a length above it is invalid content before anything is buffered.
    UINT messageLimit = kDefaultMessageLimit;

    // "TransportPassPhrase" and "SharingMessageLimit" of the installation, read once.
    static const CRemoteTransportSettings& Installation();
};
