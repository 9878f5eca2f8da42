#pragma once
// The share service behind the shared-file clients: it keeps the shares, their revisions and their
// locks somewhere outside the program. The program installs none; the base class gives the answers of
// a service that is not there: sharing a new file and fetching by code fail, the newest revision is 0,
// every lock is granted and no release clears one. Each operation runs on a client's worker thread.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CVantorShareService {
public:
    // The exit codes of the fetch, lock and release operations.
    static constexpr int kFailed = 0;
    static constexpr int kDone = 1;
    // Of the lock alone: another user holds it.
    static constexpr int kHeldByOther = 2;

    struct CLockHolder {
        CString user;
        COleDateTime since;  // invalid when unknown
    };

    virtual ~CVantorShareService() = default;

    // The share's newest revision; false, with the failure text, when it cannot be asked.
    virtual bool QueryNewestRevision(const CString& code, int& revision, CStringA& failure);
    // The revision's file written over the local path.
    virtual bool FetchRevision(const CString& code, int revision, const CString& path, CStringA& failure);
    // A new share and its code.
    virtual bool CreateShare(CString& code, CStringA& failure);
    // The local file as the share's revision.
    virtual bool UploadFile(const CString& code, int revision, const CString& path, CStringA& failure);
    // The share's file written into the folder (the share folder of its code); its path in the
    // fetched file.
    virtual int FetchByCode(const CString& code, const CString& folder, CString& fetchedFile, CStringA& failure);
    // The lock of the share for the user; with kHeldByOther, who holds it.
    virtual int Lock(const CString& code, const CString& user, CLockHolder& holder, CStringA& failure);
    // kDone when the user's lock is given up.
    virtual int ReleaseLock(const CString& code, const CString& user, CStringA& failure);

    // The service in force until replaced; null restores the missing one.
    static void Install(CVantorShareService* service);
    static CVantorShareService& Get();
};
