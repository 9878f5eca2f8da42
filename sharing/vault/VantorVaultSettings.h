#pragma once
// Where the vault exchange sends its requests and finds its replies: installation settings, empty
// unless set, so that an installation without a vault fails its exchanges at once.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

struct CVantorVaultSettings {
    static constexpr DWORD kDefaultReplyTimeout = 300'000;
    static constexpr UINT kDefaultReplyFileLimit = 256U * 1024 * 1024;

    // "host/account/name" of the FIFO queue that the requests go to.
    CStringA queueAddress;
    // The storage endpoint, which gives service and region, and the host that is connected to and
    // signed as host.
    CStringA bucketHost;
    CStringA bucketAliasHost;
    // For the bucket, and for the queue when they are set.
    CStringA accessKeyId;
    CStringA secretKey;
    // The HMAC key that turns a user's vault key into the pass phrase; every installation that shares a
    // vault has the same one.
    CStringA keyPhrase;
    // How long a run polls for the reply, in milliseconds.
    DWORD replyTimeout = kDefaultReplyTimeout;
    // The largest file a reply cabinet may give, in bytes: far above any timetable.
    UINT replyFileLimit = kDefaultReplyFileLimit;

    bool IsConfigured() const { return !queueAddress.IsEmpty() && !bucketHost.IsEmpty(); }

    // "VaultQueueAddress", "VaultBucketHost", "VaultBucketAliasHost" (the bucket host unless set),
    // "VaultAccessKeyId", "VaultSecretKey", "VaultKeyPhrase", "VaultReplyTimeout" (seconds) and the
    // sharing's "SharingMessageLimit" (bytes), read once.
    static const CVantorVaultSettings& Installation();
};
