#pragma once
// What a log-in sends for its password: the digest the sharing server compares with the one it keeps
// for the account, and the salt and digest an account's new password is kept as.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <vector>

// The installation setting "PasswordDigestKey", which the servers make their users' digests under.
const std::vector<BYTE>& SharingPasswordDigestKey();

// HMAC-SHA1 under the installation's password-digest key over the password followed by the salt, both
// as UTF-16LE without terminator; Base64. An empty password still has a digest.
CString SharingLoginDigest(const CString& password, const CString& salt);

struct SharingPasswordDigest {
    int salt = 0;
    CString digest;
};

// A new salt from 1000 to 1999, from the system's random source, and the log-in digest of the password
// over it: what a log-in answers when the server's challenge is that salt.
SharingPasswordDigest MakePasswordDigest(const CString& password);
