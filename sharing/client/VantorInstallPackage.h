#pragma once
// The download of a newer program's install package that a sharing server offers: the record the
// starter and the worker share, the progress it reports, and the worker's part. The package comes
// over HTTPS from the installation's "UpgradeHost" only, and nothing of it is extracted or started
// unless its detached signature ("<package>.sig") verifies against the installation's
// "UpgradePublicKey" (PEM, Ed25519); without a key no upgrade is offered.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "platform/ui/WindowTypes.h"

#include <atomic>

class CVantorInstallVersionData {
public:
    CVantorInstallVersionData(const CString& packageLink, const CString& passPhrase);
    CVantorInstallVersionData(const CVantorInstallVersionData&) = delete;
    CVantorInstallVersionData& operator=(const CVantorInstallVersionData&) = delete;

    void AddRef();
    // The last release deletes the record.
    void Release();

    // The package's address, host first; an "https://" before it is allowed.
    const CString packageLink;
    const CString passPhrase;
    // Read and written by the starter and the worker.
    std::atomic<HWND> progressWindow = nullptr;
    std::atomic<bool> cancel = false;
    std::atomic<int> lastPercentage = -1;

private:
    ~CVantorInstallVersionData() = default;

    std::atomic<LONG> m_references = 0;
};

// Where packages may come from and the key their signatures verify against.
struct CVantorUpgradeSettings {
    CString host;
    // PEM; its lines may be joined by blanks. Empty: no upgrade is offered.
    CString publicKey;

    // The installation's "UpgradeHost" and "UpgradePublicKey", empty unless set.
    static CVantorUpgradeSettings Read();
};

// Why a download started no program.
enum class CVantorPackageResult {
    kStarted,
    kNoKey,
    kRefusedLink,  // not https, another host than "UpgradeHost", or no usable file name
    kDownloadFailed,  // a cancelled download too
    kBadSignature,
    kExtractFailed,
    kNoProgram,
    kStartFailed,
};

// The host of an https link, the rest from the first "/" on going to the path; a link without a
// scheme counts as https unless the scheme is required. Empty for any other link.
CString HostOfSecureLink(const CString& link, bool schemeRequired, CString* path);
// The message window's key of the phrase's icon.
CString UpgradeIconKey(UINT phrase);

// Done of total in percent without overflow for any size; 0 while the total is unknown.
int DownloadPercentage(ULONGLONG done, ULONGLONG total);
// The progress window's markup for the step.
CString InstallProgressMarkup(ULONGLONG done, ULONGLONG total, int percentage);
// The transfer's progress callback over the record: a new text to its window at every fifth percent;
// false once the download is cancelled.
bool InstallDownloadProgress(ULONGLONG done, ULONGLONG total, void* record);

// True when the signature of the bytes verifies against the PEM public key.
bool VerifyPackageSignature(const CStringA& bytes, const CStringA& signature, const CStringA& publicKeyPem);

// The worker's part for the program file (its folder gets "Upgrade\", its name is the new program's):
// the folder emptied, the package and its signature downloaded, verified and extracted there, and the
// new program handed to the function to start with "-upgrade". A package that fails is deleted.
using StartUpgradeProgram = bool (*)(const CString& program, const CString& folder);
CVantorPackageResult DownloadInstallPackage(CVantorInstallVersionData& record, const CVantorUpgradeSettings& settings,
    const CString& programFile, StartUpgradeProgram start);
