#pragma once

#include "foundation/files/DataMemoryFiles.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <memory>

// How long a link's server may take to connect, or stay silent while it sends.
inline constexpr DWORD kImpLinkTimeout = 20000;

// A link's download, shared by the waiting side and its worker, which downloads the link into its own
// memory files, under the link's text, and signals the event. Each side holds it by its own reference.
class CImpLinkDownload {
public:
    CImpLinkDownload(const CString& url, DWORD timeout);
    ~CImpLinkDownload();
    CImpLinkDownload(const CImpLinkDownload&) = delete;
    CImpLinkDownload& operator=(const CImpLinkDownload&) = delete;

    // Starts the worker; false when no thread could be started.
    static bool Start(const std::shared_ptr<CImpLinkDownload>& download);
    // The worker's part: nothing is fetched for a link that names no host of ours to reach.
    void Download();

    CString m_url;
    DWORD m_timeout;
    std::atomic<bool> m_cancelled{false};
    HANDLE m_done;  // auto-reset
    CDataMemoryFiles m_files;
    CStringA m_statusText;
    CStringA m_errorText;
};
