#include "import/ImpLinkDownload.h"

#include "foundation/files/DataMemoryFile.h"
#include "foundation/net/HttpTransfer.h"
#include "import/ImpLink.h"
#include "platform/mfc/WinThread.h"
#include "platform/win/sync/Event.h"

namespace {

UINT DownloadThread(LPVOID parameter)
{
    const std::unique_ptr<std::shared_ptr<CImpLinkDownload>> download(
        static_cast<std::shared_ptr<CImpLinkDownload>*>(parameter));
    (*download)->Download();
    SetEvent((*download)->m_done);
    return 0;
}

}  // namespace

CImpLinkDownload::CImpLinkDownload(const CString& url, DWORD timeout)
    : m_url(url), m_timeout(timeout), m_done(CreateEvent(nullptr, FALSE, FALSE, nullptr))
{
}

CImpLinkDownload::~CImpLinkDownload()
{
    CloseHandle(m_done);
}

bool CImpLinkDownload::Start(const std::shared_ptr<CImpLinkDownload>& download)
{
    auto* reference = new std::shared_ptr<CImpLinkDownload>(download);
    if (AfxBeginThread(&DownloadThread, reference) != nullptr)
        return true;
    delete reference;
    return false;
}

void CImpLinkDownload::Download()
{
    const std::optional<CImpLink> link = CImpLink::Parse(m_url);
    if (!link)
        return;
    CArray<BYTE, BYTE> body;
    if (!HttpRequest(link->m_host, link->m_path, &body, m_timeout, nullptr, nullptr, nullptr, link->m_secure, &m_errorText,
                     nullptr, &m_statusText, nullptr, false))
        return;
    CDataMemoryFile* file = m_files.GetFile(m_url, true);
    file->Write(body.GetData(), static_cast<UINT>(body.GetSize()));
    file->SeekToBegin();
}
