#pragma once
// The shared-file client of a document: a file kept in the share folder is shared with other users
// through it, and it tracks which of them holds the file's lock. The sharing layer above the document
// installs the factory that makes the clients as the program starts; tests install their own. Without
// a factory no document gets a client.
//
// Shared files live under the share folder, which is in the user data folder: the program folder may
// be read-only, and the clients write there (the files and their locks).

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CVantorDoc;

class CVantorSharingClient {
public:
    // The client gives itself up: its workers may still end after the call. The owner never touches
    // it again.
    virtual void Release() = 0;

    // Whether this user holds the shared file's lock.
    virtual bool HoldsLock() const = 0;
    // Who holds it otherwise, and since when (an invalid time when the client does not know).
    virtual CString GetLockHolder() const = 0;
    virtual COleDateTime GetLockTime() const = 0;
    // The lock for a save, waiting with the busy window at the button's rectangle; true at once when
    // it holds the lock already.
    virtual bool TakeLock(const RECT& button) = 0;
    // Gives up the lock when it holds it, or in any case with force.
    virtual void ReleaseLock(bool force) = 0;
    // Shares the document's file, waiting at the anchor; true when the file is shared afterwards.
    virtual bool Share(const RECT& anchor) = 0;
    // Watches the shared file for newer revisions from now on; false when that cannot start.
    virtual bool StartWatching() = 0;
    // The notice that the lock could not be taken is not shown again by this client.
    virtual void QuietLockFailureNotice() = 0;
    // What the share service said of the last failure; empty when it said nothing.
    virtual CString GetFailureText() const { return CString(); }

protected:
    ~CVantorSharingClient() = default;
};

struct CVantorSharingClientRelease {
    void operator()(CVantorSharingClient* client) const { client->Release(); }
};
using CVantorSharingClientPtr = std::unique_ptr<CVantorSharingClient, CVantorSharingClientRelease>;

// The client serves the document given; null when it cannot be made. Null removes the factory.
using CVantorSharingClientFactory = CVantorSharingClient* (*)(CVantorDoc& document);
void SetSharingClientFactory(CVantorSharingClientFactory factory);
// Null without a factory.
CVantorSharingClientPtr CreateSharingClient(CVantorDoc& document);

// A code holding nothing but letters, digits and "-", which may name a folder.
bool IsShareCode(const CString& code);
// The data folder's "Share\" folder, followed by the subfolder and a backslash when one is given;
// empty when the data folder cannot be made, or for a subfolder of anything but letters, digits and "-".
CString GetShareFolder(const CString& subfolder = CString());
