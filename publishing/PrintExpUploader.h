#pragma once
// The upload of an export run's folder to a storage bucket, to an FTP server or to the partner's site:
// every file of the folder and its sub-folders, newest first, each tried up to three times, on a thread
// of its own with its progress in a modeless message window. The run stops at a file that failed three
// times; closing the window stops it after the file in hand, silently. An FTP server is reached over
// TLS only, unless the user allowed plain FTP for it.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "publishing/PrintExpProgressRun.h"

class CFtpConnection;
class COptExport;

class CPrintExpUploader : public CPrintExpProgressRun {
public:
    CPrintExpUploader();
    ~CPrintExpUploader() override;

    // On the main frame's thread: the texts trimmed, the window opened by the rectangle and the run
    // started; from then the run owns the uploader. False, nothing started and the uploader still the
    // caller's, when the window or the thread cannot be made.
    bool StartUpload(const CString& localFolder, const CString& user, const CString& password, const CString& server,
                     unsigned short port, bool passive, const CString& remoteFolder, const CString& subfolder,
                     const RECT& rect);
    bool StartUpload(const CString& localFolder, const CString& accessKey, const CString& secretKey,
                     const CString& bucketHost, const CString& remoteFolder, const CString& subfolder, const RECT& rect);
    // The link that the success text offers: empty but for the partner's site.
    void SetLink(const CString& link) { m_link = link; }

    // "/folder/subfolder/" with forward slashes, trimmed, without doubled slashes; "/" for neither.
    static CString JoinRemotePath(const CString& folder, const CString& subfolder);
    // The link in lower case without its "http://" or "https://".
    static CString GetLinkDisplayText(const CString& link);

    CString GetProgressTitle() const;
    // For the tests: the pause between the attempts at a file instead of 100 ms.
    void SetRetryPause(DWORD milliseconds) { m_retryPause = milliseconds; }

    enum Kind { kCloud, kFtp };

private:
    void Run() override;
    void OnAnswer(int answer) override;
    bool StartRun(Kind kind, const CString& localFolder, const CString& remoteFolder, const CString& subfolder,
                  const RECT& rect);
    // True when the file went within its attempts; else the error text of its last attempt.
    bool UploadFile(const CString& path, const CString& remoteName, CFtpConnection* connection, CString& error) const;
    void UpdateProgressTitle() { SetProgressTitle(GetProgressTitle()); }
    void ShowStartText();
    void ShowResultText();
    CString GetSuccessText() const;

    Kind m_kind = kCloud;
    CString m_localFolder;
    int m_total = 0;
    int m_sent = 0;
    CString m_link;
    CString m_bucketHost;
    CString m_remoteFolder;
    CString m_accessKey;
    CString m_secretKey;
    CString m_server;
    unsigned short m_port = 21;
    bool m_passive = false;
    bool m_plainPermitted = false;
    CString m_user;
    CString m_password;
    CString m_failedItem;
    CString m_errorText;
    DWORD m_retryPause = 100;
};

// The print/export dialog's upload after an export of the set to its cloud target: by the set's cloud
// type to the user's bucket (2), the FTP server (3) or the partner's site (4), whose keys the set's
// partner credential holds enciphered under the partner user name. While the main frame's uploader
// still runs its window comes to the front and nothing starts. False when nothing started.
bool UploadExportedFiles(const COptExport& set, const RECT& buttonRect);
// The same with another bucket host for the partner's site.
bool UploadExportedFiles(const COptExport& set, const RECT& buttonRect, const CString& partnerBucketHost);
