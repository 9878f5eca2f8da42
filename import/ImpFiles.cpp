#include "import/ImpFiles.h"

#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/threads/UtilWaitable.h"
#include "import/ImpExpVault.h"
#include "import/ImpLinkDownload.h"
#include "import/ImpPreviewHost.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "options/xml/OptXml.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/files/File.h"
#include "platform/mfc/files/FileException.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Event.h"
#include "sharing/vault/VantorVaultExchange.h"
#include "sharing/vault/VantorVaultRuns.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kPhrasePleaseWait = 5455;
constexpr UINT kPhraseInternetProblem = 6495;
constexpr UINT kPhraseImportProblem = 6264;
constexpr UINT kPhraseWarning = 2981;
constexpr int kLinkTipTime = 4000;
constexpr UINT kPhraseEnterValue = 5810;
constexpr UINT kPhraseWrongPassword = 2813;
constexpr UINT kPhraseNoFiles = 6263;
constexpr UINT kPhraseProblem = 2211;
constexpr UINT kPhraseClose = 3677;
constexpr int kLoginTipTime = 2000;
constexpr int kReplyTipTime = 3000;
constexpr int kMarkupIconSizeClass = 2;
constexpr SIZE kProblemSize{300, 400};
// The exchange's own error when the service did not answer in time: no error of the service's.
constexpr char kVaultDeadlineCode[] = "<Code>VaultReplyTimeout</Code>";

// The rows of the source settings that hold a vault's login and its file list.
constexpr DWORD kUserNameRow = 64032;
constexpr DWORD kPasswordRow = 64033;
constexpr DWORD kFileListRow = 64035;

UINT VaultFetchThread(LPVOID parameter)
{
    RunVaultImport(*static_cast<CVantorVaultExchange*>(parameter));
    return 0;
}

CString IconKey(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetKeyText();
}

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
    m_template.m_pOwner = this;
}

CImpFiles::~CImpFiles()
{
    Clear(false);
}

bool CImpFiles::Run(const CString& fileList, int type, const RECT& anchor, bool fetch)
{
    Clear(true);
    // A page is only ever read from the bytes its link downloads: no browser opens it.
    fetch = fetch || type == kImpSourceWebPage;
    m_template.m_nType = type;
    m_template.m_strPath = fileList;
    m_template.m_bFetched = fetch;
    m_anchor = anchor;
    CString files = fileList;
    int sourceType = type;
    if (type == kImpSourceVault && m_selected != nullptr && m_selected->m_nKind == CImpExpVault::kVault) {
        if (!CheckVaultLogin(files) || !FetchVault(m_selected->m_strTerm, files))
            return false;
        fetch = true;
    } else {
        if (type == kImpSourceVault) {
            if (m_selected != nullptr && m_selected->m_nKind == CImpExpVault::kLink) {
                fetch = true;
                files = m_selected->m_strLink;
            }
            sourceType = kImpSourceText;
        }
        if (fetch && !FetchLink(files))
            return false;
    }
    for (const CString& entry : SplitList(files)) {
        if (entry.IsEmpty())
            continue;
        auto source = std::make_unique<CImpFile>(m_tree, m_fetched.get(), m_host);
        source->m_strPath = entry;
        source->m_bFetched = fetch;
        source->m_nType = sourceType;
        source->m_settings = m_template.m_settings;
        source->m_pOwner = this;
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
    const auto download = std::make_shared<CImpLinkDownload>(url, m_linkTimeout);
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

void CImpFiles::SaveSettings(CDataMemoryXml* out)
{
    if (m_sources.empty())
        m_template.WriteSettingsXml(out, false, nullptr);
    else
        m_sources.front()->WriteSettingsXml(out, false, this);
}

void CImpFiles::LoadSettings(const CDataMemoryXml* in)
{
    CStringArray problems;
    m_selected = nullptr;
    m_definitions.LoadAll(GetDataFolder(), true, problems);
    m_template.ReadSettingsXml(in);
}

void CImpFiles::WriteVaultsXml(CDataXml::xml_node settings) const
{
    if (m_definitions.GetCount() == 0)
        return;
    CDataXml::xml_node vaults = OptXml::AppendElement(settings, L"vaults");
    for (int i = 0; i < m_definitions.GetCount(); ++i) {
        CDataXml::xml_node vault = OptXml::AppendElement(vaults, L"vault");
        vault.append_attribute(L"id", m_definitions[i].m_strId);
        vault.append_attribute(L"userid", m_definitions[i].m_strUserName);
    }
}

void CImpFiles::ReadVaultsXml(CDataXml::xml_node settings)
{
    const CDataXml::xml_node vaults = OptXml::FindChild(settings, L"vaults");
    for (unsigned i = 0; i < vaults.child_count(); ++i) {
        const CDataXml::xml_node vault = vaults.child_at(i);
        if (vault.kind() != CDataXml::node_element)
            continue;
        const CString id = OptXml::AttributeText(vault, L"id");
        for (int k = 0; k < m_definitions.GetCount(); ++k) {
            if (m_definitions[k].m_strId == id) {
                m_definitions[k].m_strUserName = OptXml::AttributeText(vault, L"userid");
                break;
            }
        }
    }
}

bool CImpFiles::BuildImportItems(bool cancel, std::vector<CVantorImportItem>& items, CString& error)
{
    items.clear();
    for (const auto& source : m_sources) {
        CVantorImportItem& item = items.emplace_back();
        item.type = cancel ? kImpSourceNone : source->m_nType;
        item.path = source->m_strPath;
        source->m_settings = m_template.m_settings;
        source->WriteSettingsXml(&item.settings, true, nullptr);
        if (cancel || source->m_nType == kImpSourceWebPage)
            continue;
        item.data.emplace();
        if (!ReadSourceData(*source, *item.data, error)) {
            items.clear();
            return false;
        }
    }
    return true;
}

bool CImpFiles::ReadSourceData(const CImpFile& source, std::vector<BYTE>& data, CString& error) const
{
    // A definition's source names a file in its vault or folder, never one of this disk.
    if (source.m_bFetched || source.m_nType == kImpSourceVault) {
        CDataMemoryFile* file = m_fetched != nullptr ? m_fetched->GetFile(source.m_strPath) : nullptr;
        if (file == nullptr) {
            error = GetFileErrorText(CFileException(CFileException::fileNotFound, -1, source.m_strPath));
            return false;
        }
        data.resize(static_cast<size_t>(file->GetLength()));
        file->SeekToBegin();
        file->Read(data.data(), static_cast<UINT>(data.size()));
        file->SeekToBegin();
        return true;
    }
    if (source.m_nType != kImpSourceText && source.m_nType != kImpSourceXml && source.m_nType != kImpSourceAccess)
        return true;
    CFile file;
    CFileException problem;
    if (!file.Open(source.m_strPath, CFile::modeRead | CFile::shareDenyWrite, &problem)) {
        error = GetFileErrorText(problem);
        return false;
    }
    data.resize(static_cast<size_t>(file.GetLength()));
    if (file.Read(data.data(), static_cast<UINT>(data.size())) != data.size()) {
        error = GetFileErrorText(CFileException(CFileException::genericException, -1, source.m_strPath));
        return false;
    }
    return true;
}

void CImpFiles::ReportLinkProblem(const CImpLinkDownload& download) const
{
    if (m_host == nullptr)
        return;
    CString title = GetPhrase(kPhraseInternetProblem);
    // A server that never answered gave no status; the transport calls that 0.
    if (!download.m_statusText.IsEmpty() && download.m_statusText != "0")
        title += L" (" + CString(download.m_statusText) + L")";
    m_host->ShowTip(title + L"\r" + GetPhrase(kPhraseImportProblem), GetPhrase(kPhraseWarning), m_anchor, kLinkTipTime);
}

bool CImpFiles::CheckVaultLogin(CString& names)
{
    if (m_selected == nullptr)
        return false;
    // A password is sent as typed: blanks are a password too.
    m_selected->m_strUserName.Trim();
    m_selected->m_strTerm.Trim();
    names.Trim();
    if (!m_selected->m_strUserName.IsEmpty() && !m_selected->m_strPassword.IsEmpty() && !names.IsEmpty())
        return true;
    if (m_host != nullptr) {
        const DWORD row = m_selected->m_strUserName.IsEmpty()   ? kUserNameRow
                          : m_selected->m_strPassword.IsEmpty() ? kPasswordRow
                                                                : kFileListRow;
        m_host->ShowTipAtItem(row, GetPhrase(kPhraseEnterValue), CString(), kLoginTipTime);
    }
    return false;
}

bool CImpFiles::FetchVault(const CString& term, CString& names)
{
    m_fetched = std::make_unique<CDataMemoryFiles>();
    auto* exchange = new CVantorVaultExchange(m_selected->m_strId, m_selected->m_strUserName, m_selected->m_strPassword,
                                              m_fetched.get(), m_vaultSettings);
    exchange->AddRef();
    exchange->SetImportId(term);
    exchange->SetItemList(names);
    HANDLE done = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE waited = nullptr;
    DuplicateHandle(GetCurrentProcess(), done, GetCurrentProcess(), &waited, 0, FALSE, DUPLICATE_SAME_ACCESS);
    exchange->SetDoneEvent(done);
    exchange->AddRef();
    if (AfxBeginThread(&VaultFetchThread, exchange) == nullptr) {
        exchange->SignalDone();
        exchange->Release();
    }
    CWaitableHandle waitable(&waited);
    const int result = waitable.WaitWithBusyWindow(GetPhrase(kPhrasePleaseWait), &m_anchor, nullptr, nullptr, -1, true);
    CloseHandle(waited);
    bool fetched = false;
    if (result != CWaitable::kDone)
        exchange->Cancel();
    else if (m_fetched->IsEmpty())
        ReportVaultReply(*exchange);
    else {
        names = m_fetched->JoinNames(L'|');
        fetched = true;
    }
    exchange->Release();
    return fetched;
}

void CImpFiles::ReportVaultReply(const CVantorVaultExchange& exchange) const
{
    if (m_host == nullptr)
        return;
    const CString status(exchange.GetReplyText());
    const CString warning = GetPhrase(kPhraseWarning);
    if (status == L"upi")
        m_host->ShowTipAtItem(kPasswordRow, GetPhrase(kPhraseWrongPassword), warning, kReplyTipTime);
    else if (status == L"nf")
        m_host->ShowTipAtItem(kFileListRow, GetPhrase(kPhraseNoFiles), warning, kReplyTipTime);
    else if (!status.IsEmpty())
        return;
    else if (exchange.GetLastErrorText().IsEmpty() || exchange.GetLastErrorText().Find(kVaultDeadlineCode) >= 0)
        m_host->ShowTip(GetPhrase(kPhraseImportProblem), warning, m_anchor, kReplyTipTime);
    else
        m_host->ShowMessage(GetPhrase(kPhraseProblem), FormatVaultProblem(exchange.GetLastErrorText()), kProblemSize,
                            m_anchor);
}

CString CImpFiles::FormatVaultProblem(const CStringA& errorText)
{
    CString error(errorText);
    const int start = error.Find(L"<Message>");
    const int end = start >= 0 ? error.Find(L"</Message>", start) : -1;
    if (end >= 0)
        error = error.Mid(start + 9, end - start - 9);
    CString markup;
    markup.Format(L"|{[%s]}+{}+{%s}|{}+{}+{<%s}@{}+{[%s]>%s}+{%d}", IconKey(kPhraseWarning), GetPhrase(kPhraseImportProblem),
                  EscapeMarkup(error), IconKey(kPhraseClose), GetPhrase(kPhraseClose), 2);
    return markup;
}
