#include "import/ImpFiles.h"

#include "foundation/threads/UtilWaitable.h"
#include "import/ImpExpVault.h"
#include "import/ImpLinkDownload.h"
#include "import/ImpPreviewHost.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kPhrasePleaseWait = 5455;
constexpr UINT kPhraseInternetProblem = 6495;
constexpr UINT kPhraseImportProblem = 6264;
constexpr UINT kPhraseWarning = 2981;
constexpr int kLinkTipTime = 4000;

std::vector<CString> SplitList(const CString& list)
{
    std::vector<CString> entries;
    int start = 0;
    for (int bar = list.Find(L'|'); bar >= 0; bar = list.Find(L'|', start)) {
        entries.push_back(list.Mid(start, bar - start));
        start = bar + 1;
    }
    entries.push_back(list.Mid(start));
    return entries;
}

}  // namespace

CImpFiles::CImpFiles(CDataTree& tree, CImpPreviewHost* host)
    : m_template(tree, nullptr, host), m_tree(tree), m_host(host)
{
}

CImpFiles::~CImpFiles()
{
    Clear(false);
}

bool CImpFiles::Run(const CString& fileList, int type, const RECT& anchor, bool fetch)
{
    Clear(true);
    m_template.m_nType = type;
    m_template.m_strPath = fileList;
    m_template.m_bFetched = fetch;
    m_anchor = anchor;
    CString files = fileList;
    int sourceType = type;
    if (type == kImpSourceVault) {
        if (m_selected != nullptr && m_selected->m_nKind == CImpExpVault::kLink) {
            fetch = true;
            files = m_selected->m_strLink;
        }
        sourceType = kImpSourceText;
    }
    if (fetch && !FetchLink(files))
        return false;
    for (const CString& entry : SplitList(files)) {
        if (entry.IsEmpty())
            continue;
        auto source = std::make_unique<CImpFile>(m_tree, m_fetched.get(), m_host);
        source->m_strPath = entry;
        source->m_bFetched = fetch;
        source->m_nType = sourceType;
        source->m_settings = m_template.m_settings;
        m_sources.push_back(std::move(source));
    }
    const bool read = ReadAll(anchor);
    if (!read)
        Clear(true);
    return read;
}

void CImpFiles::Clear(bool removeTreeItems)
{
    bool removed = false;
    for (const auto& source : m_sources) {
        if (removeTreeItems && source->GetRootItem() != nullptr) {
            source->RemoveRootItem();
            removed = true;
        }
    }
    if (removed && m_host != nullptr)
        m_host->RedrawTree();
    m_sources.clear();
    m_fetched.reset();
}

bool CImpFiles::ReadAll(const RECT& anchor)
{
    m_anchor = anchor;
    CString problem;
    if (m_template.m_nType == kImpSourceVault && m_selected != nullptr &&
        m_fieldNames.LoadFile(m_selected->m_strPath, false, problem)) {
        // Stable, so that sources of equal order keep the order of the list.
        std::ranges::stable_sort(m_sources, [this](const auto& a, const auto& b) {
            return m_fieldNames.GetFileOrder(a->m_strPath) < m_fieldNames.GetFileOrder(b->m_strPath);
        });
    }
    for (const auto& source : m_sources)
        source->Read(source->m_strPath, source->m_nType, source->m_bFetched);
    for (const auto& source : m_sources) {
        if (source->GetRootItem() != nullptr)
            m_tree.SetExpanded(source->GetRootItem(), true);
    }
    return true;
}

bool CImpFiles::FetchLink(const CString& url)
{
    m_fetched = std::make_unique<CDataMemoryFiles>();
    const auto download = std::make_shared<CImpLinkDownload>(url);
    if (!CImpLinkDownload::Start(download))
        return false;
    CWaitableHandle waitable(&download->m_done);
    if (waitable.WaitWithBusyWindow(GetPhrase(kPhrasePleaseWait), &m_anchor, nullptr, nullptr, -1, true) !=
        CWaitable::kDone) {
        download->m_cancelled = true;
        return false;
    }
    if (download->m_files.IsEmpty()) {
        ReportLinkProblem(*download);
        return false;
    }
    download->m_files.MoveAllTo(*m_fetched);
    return true;
}

bool CImpFiles::HasNoMappedFields() const
{
    return std::ranges::none_of(m_sources, [](const auto& source) { return source->m_fields.HasMappedField(); });
}

int CImpFiles::GetImportedCount() const
{
    int count = 0;
    for (const auto& source : m_sources)
        count += source->m_nImportedObjects != 0 ? source->m_nImportedObjects : source->m_nImportedRows;
    return count;
}

void CImpFiles::SetSkipLines(int count)
{
    m_template.m_settings.m_skipLines = count;
    for (const auto& source : m_sources)
        source->m_settings.m_skipLines = count;
}

void CImpFiles::ReportLinkProblem(const CImpLinkDownload& download) const
{
    if (m_host == nullptr)
        return;
    CString title = GetPhrase(kPhraseInternetProblem);
    if (!download.m_statusText.IsEmpty())
        title += L" (" + CString(download.m_statusText) + L")";
    m_host->ShowTip(title + L"\r" + GetPhrase(kPhraseImportProblem), GetPhrase(kPhraseWarning), m_anchor, kLinkTipTime);
}
